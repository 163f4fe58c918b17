// Recorded operations as a page stream replays them, the page-creator
// interface, and the renderer of one source.
//
// Only what the replay onto pages calls is declared here: the operations
// and their base answers, graphics with their visibility test, the table
// operation's kind and split, and the renderer's plain members with its
// page start.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <span>
#include <vector>

#include "folivo/objects.h"
#include "win/types.h"

class CPDFSource;
class CPDFMasterBlock;
class CPDFObjOperPageNum;
class CPDFInlFormat;
class CPDFRenderBlock;
class CPDFObjOperList;
class CXmlNode;

// Kind bits of recorded operations.
enum eOperKind : DWORD {
  eOperKindOther = 0,
  eOperKindReplacableText = 1,
  eOperKindTable = 2,
  eOperKindNewLine = 4,
  eOperKindCellInfo = 8,
  eOperKindTextMove = 16,
  eOperKindNewPage = 32,
};

// Hands out the pages on which output continues (a table written across
// pages).
class CPDFNewPageCreator {
 public:
  virtual ~CPDFNewPageCreator() = default;
  virtual CPDFObjPage* pCNextPage(double fontSize, const CPDFObjFont* font, double lineHeight) = 0;
};

// One recorded call of the content interface.
class CPDFOper {
 public:
  CPDFOper() = default;
  CPDFOper(const CPDFOper&) = default;
  CPDFOper& operator=(const CPDFOper&) = default;

  // Replays the call into the target.
  virtual void OutTo(CPDFObjBase& target) = 0;
  virtual bool oIsText() const { return false; }
  // A page may be broken after this operation.
  virtual bool oIsBreakPos() const { return false; }
  virtual bool oIsGraphic() const { return false; }
  virtual DWORD uGetKind() const { return eOperKindOther; }
  virtual void Shift(double dx, double dy) {
    (void)dx;
    (void)dy;
  }
  // Shift(0, dy) for each of the offsets in turn: each step rounds as it
  // would alone.
  virtual void ShiftEach(std::span<const double> dys) {
    for (double dy : dys) Shift(0, dy);
  }
  // The height the operation adds to a page; true when a break test follows.
  virtual bool oGetHeight(double& height) const {
    (void)height;
    return false;
  }
  virtual void Stretch(double dy) { (void)dy; }
  virtual ~CPDFOper() = default;
};

// A recorded drawing at a position that Shift moves.
class CPDFOperGraphic : public CPDFOper {
 public:
  CPDFOperGraphic(double x, double y) : mdX(x), mdY(y) {}
  bool oIsGraphic() const override { return true; }
  void Shift(double dx, double dy) final {
    mdX += dx;
    mdY += dy;
  }
  void ShiftEach(std::span<const double> dys) final {
    if (dys.empty()) return;
    mdX += 0.0;
    for (double dy : dys) mdY += dy;
  }
  // Whether the graphic falls on the text area of the target's page.
  virtual bool oIsVisible(CPDFObjBase& target) = 0;
  // The top of a frame, background or rule (page space); others count as
  // starting at the top of everything.
  virtual double dGetTop() const { return 1e300; }
  // Replays the graphic ended at the bottom (page space) where it reaches
  // below it: the part of a frame, background or rule that lies on a page
  // whose content ends there. Others are replayed whole.
  virtual void OutCutTo(CPDFObjBase& target, double bottom) {
    (void)bottom;
    OutTo(target);
  }
  // The lowest and highest y (page space) that the visibility test looks
  // at: a graphic is visible on no text area that this span misses. One
  // without a span of its own (or with a position that is not a number)
  // reaches everywhere.
  virtual void GetSpan(double& low, double& high) const {
    low = -std::numeric_limits<double>::infinity();
    high = std::numeric_limits<double>::infinity();
  }
  double dGetX() const { return mdX; }
  double dGetY() const { return mdY; }

 protected:
  // The span between y and y - extent.
  static void SpanBetween(double y, double extent, double& low, double& high) {
    low = std::min(y, y - extent);
    high = std::max(y, y - extent);
    if (!std::isfinite(low) || !std::isfinite(high)) {
      low = -std::numeric_limits<double>::infinity();
      high = std::numeric_limits<double>::infinity();
    }
  }

  double mdX;
  double mdY;
};

// Shift (dx, dy) on every operation, in order.
void ShiftOps(double dx, double dy, const std::vector<CPDFOper*>& ops);

// A recorded table: header rows, body rows and footer rows, written whole
// when it fits and otherwise split between body rows with the header and
// footer rows repeated on every page. While a row taller than a page is
// written it hands out the pages of that row (as the renderer's page
// creator). Owns its lists.
class CPDFOperTable : public CPDFOper, public CPDFNewPageCreator {
 public:
  CPDFOperTable();
  ~CPDFOperTable() override;
  CPDFOperTable(const CPDFOperTable&) = delete;
  CPDFOperTable& operator=(const CPDFOperTable&) = delete;

  // Replays the table unsplit, page breaking off on a page stream.
  void OutTo(CPDFObjBase& target) override;
  DWORD uGetKind() const override { return eOperKindTable; }
  // The total row height and the top edge; a break test follows.
  bool oGetHeight(double& height) const override {
    height = mdTotal + mdTopEdge;
    return true;
  }
  void Shift(double dx, double dy) override;
  void ShiftEach(std::span<const double> dys) override;
  // Row heights: header sum, footer sum, then one per body row.
  void SetLayout(double total, double topEdge, std::uint64_t bodyRows, const std::vector<double>& rowHeights,
                 const std::vector<std::uint64_t>& keepCounts);
  // The last body row shares the page of what follows the table (a block
  // that allows no page break before it).
  void KeepLastRowWithNext() { moLastRowKept = true; }
  bool oKeepsLastRowWithNext() const { return moLastRowKept; }
  // The height of what follows that must stand on the last row's page; the
  // split takes it into account.
  void SetHeightKeptAfter(double height) { mdKeptAfter = height; }
  // The height the table needs to write its first body row (with the rows
  // kept with it) on a page: top edge, header and footer rows included.
  double dGetFirstRowHeight() const;
  // Writes the table across the stream it begins in and the new page;
  // returns the stream on which output continues.
  virtual CPDFObjBaseStream* pCOutSplit(CPDFObjBaseStream* stream, CPDFObjPage* page, double& offset,
                                        const CPDFOperTable* outer);
  // One body row taller than a page.
  CPDFObjBaseStream* pCOutRowSplit(CPDFObjBaseStream* stream, CPDFObjPage* page, DWORD row, double& offset);
  CPDFObjPage* pCNextPage(double fontSize, const CPDFObjFont* font, double lineHeight) override;
  // The used heights of the row's pages before the page (all when it is
  // not one of them).
  double dGetHeightBefore(const CPDFObjBaseStream* page) const;

  CPDFObjOperList& rCGetHead() { return *mpCHead; }
  CPDFObjOperList& rCGetFoot() { return *mpCFoot; }
  std::vector<CPDFObjOperList*>& rvGetBodyRows() { return mvBody; }

 private:
  void ReplayList(CPDFObjOperList& list, CPDFObjBase& target);
  void ShiftBodyRows(std::size_t from, double dy);

  double mdTotal = 0;
  double mdTopEdge = 0;
  bool moLastRowKept = false;
  double mdKeptAfter = 0;
  std::vector<double> mvRowHeights;
  std::vector<std::uint64_t> mvKeepCounts;
  CPDFObjOperList* mpCHead;
  CPDFObjOperList* mpCFoot;
  std::vector<CPDFObjOperList*> mvBody;  // owned
  std::vector<CPDFObjBaseStream*> mvPages;
  DWORD muNextPage = 0;
};

// The renderer of one source document. Not copyable.
class CPDFRender {
 public:
  CPDFRender(CPDFMain& doc, CPDFSource& source) : mrCDoc(doc), mrCSource(source) {}
  ~CPDFRender();
  CPDFRender(const CPDFRender&) = delete;
  CPDFRender& operator=(const CPDFRender&) = delete;

  CPDFMain& rCGetPDFMain() const { return mrCDoc; }
  CPDFSource& rCGetSource() const { return mrCSource; }
  CPDFObjPage* pCGetCurrPage() const { return mpCCurrPage; }
  void AddMaster(CPDFObjContent* master) { mvMasters.push_back(master); }
  // Empties the masters and page-number lists without deleting anything.
  void ClearAllMasters() {
    mvMasters.clear();
    mvPageNums.clear();
  }
  const std::vector<CPDFObjContent*>& rvGetMasters() const { return mvMasters; }
  void SetMaster(CPDFMasterBlock* block) { mpCMaster = block; }
  CPDFMasterBlock* pCGetMaster() const { return mpCMaster; }
  void SetHasHeader() { moHasHeaders = true; }
  bool oHasHeaders() const { return moHasHeaders; }
  // Null removes the creator.
  void SetPageCreator(CPDFNewPageCreator* creator) { mpCPageCreator = creator; }
  CPDFNewPageCreator* pCGetPageCreator() const { return mpCPageCreator; }
  // The source's document is the renderer's own: the body's walk frees each
  // block element once its block is laid out (CPDFRenderBlock::Build).
  void SetFreesLaidOutElements() { moFreesLaidOut = true; }
  bool oFreesLaidOutElements() const { return moFreesLaidOut; }
  void AssertFinished() {}
  // The next page: the page creator's when one is set (nothing else is
  // done then). Otherwise a new page of the source, landscape after a
  // pending landscape page start, clipped to the text area, with the text
  // at the area's top left (moved right by indent), the masters and a
  // page-number content per page-number list.
  CPDFObjPage* pCStartNewPage(double fontSize, const CPDFObjFont* font, double lineHeight, double indent,
                              CPDFOper* pending);
  // The body block of the document element (owned by the caller), on the
  // source's first page; reads the last-page marker into the source.
  CPDFRenderBlock* pCPrepareMainBlock(const CXmlNode& element);
  // Makes the finished content a page-number field aligned by align; the
  // first page gets it at once while the source has one page and no
  // headers.
  void AddPageNum(CPDFObjBase* content, DWORD align);
  // The current page's masters become the renderer's masters and
  // page-number contents.
  void TransferMasters2CurrPage();
  const std::vector<CPDFObjOperPageNum*>& rvGetPageNums() const { return mvPageNums; }
  // The last one is the base format of every new block.
  const CPDFInlFormat* pCGetBaseFormat() const { return mvFormats.empty() ? nullptr : mvFormats.back(); }
  // The range from y down to y - extent reaches into the text area of the
  // source's pages (strict at the bottom), or lies fully inside it.
  bool oFits(double y, double extent) const;
  bool oFitsFull(double y, double extent) const;

 private:
  CPDFMain& mrCDoc;
  CPDFSource& mrCSource;
  CPDFObjPage* mpCCurrPage = nullptr;
  std::vector<CPDFObjContent*> mvMasters;
  CPDFMasterBlock* mpCMaster = nullptr;
  std::vector<CPDFObjOperPageNum*> mvPageNums;
  bool moHasHeaders = false;
  bool moFreesLaidOut = false;
  std::vector<CPDFInlFormat*> mvFormats;  // owned
  CPDFNewPageCreator* mpCPageCreator = nullptr;
};
