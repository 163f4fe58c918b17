// Recorded output: one operation object per call of the content interface,
// the lists that record them and hand them on, the list that adds a text
// move and a shift, and the page-number list replayed into every page.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "folivo/objects.h"
#include "layout/operators.h"

// ---- text operations ----
class CPDFOperTextBase : public CPDFOper {
 public:
  CPDFOperTextBase(const std::string& text, bool breakAfter) : msText(text), moBreak(breakAfter) {}
  bool oIsText() const override { return true; }
  bool oIsBreakPos() const override { return moBreak; }
  const std::string& rsGetText() const { return msText; }
  void SetText(const std::string& text) { msText = text; }
  void ClearBreak() { moBreak = false; }

 protected:
  std::string msText;
  bool moBreak;
};

class CPDFOperText : public CPDFOperTextBase {
 public:
  using CPDFOperTextBase::CPDFOperTextBase;
  void OutTo(CPDFObjBase& target) override { target.AddText(msText, moBreak); }
};
class CPDFOperHexText : public CPDFOperTextBase {
 public:
  using CPDFOperTextBase::CPDFOperTextBase;
  void OutTo(CPDFObjBase& target) override { target.AddHexText(msText, moBreak); }
};
class CPDFOperTextRun : public CPDFOperTextBase {
 public:
  CPDFOperTextRun(const std::string& text, eTextDirection direction)
      : CPDFOperTextBase(text, true), meDirection(direction) {}
  void OutTo(CPDFObjBase& target) override { target.AddTextRun(msText, meDirection); }

 private:
  eTextDirection meDirection;
};
class CPDFOperTextNewLine : public CPDFOperTextBase {
 public:
  explicit CPDFOperTextNewLine(const std::string& text) : CPDFOperTextBase(text, true) {}
  void OutTo(CPDFObjBase& target) override { target.AddTextNewLine(msText); }
};

// ---- layout operations ----
class CPDFOperStartNewLine : public CPDFOper {
 public:
  CPDFOperStartNewLine(double advance, double lineHeight, std::shared_ptr<const std::string> element = nullptr)
      : mdAdvance(advance), mdLineHeight(lineHeight), mpsElement(std::move(element)) {}
  void OutTo(CPDFObjBase& target) override { target.StartNewLine(mdAdvance, mdLineHeight); }
  DWORD uGetKind() const override { return eOperKindNewLine; }
  bool oGetHeight(double& height) const override {
    height = mdAdvance;
    return true;
  }
  // The line height the text position is aligned to after the line; 0 keeps
  // the one before.
  double dGetLineHeight() const { return mdLineHeight; }
  // The element of the page source whose line this is; empty when unknown.
  const std::string& rsGetElement() const;

 private:
  double mdAdvance, mdLineHeight;
  std::shared_ptr<const std::string> mpsElement;
};
class CPDFOperStartNewPage : public CPDFOper {
 public:
  explicit CPDFOperStartNewPage(bool flag) : moFlag(flag) {}
  void OutTo(CPDFObjBase& target) override { target.StartNewPage(moFlag); }
  DWORD uGetKind() const override { return eOperKindNewPage; }
  bool oGetHeight(double& height) const override {
    height = 999999.0;
    return true;
  }
  bool oGetFlag() const { return moFlag; }

 private:
  bool moFlag;
};
class CPDFOperPageBreakPos : public CPDFOper {
 public:
  void OutTo(CPDFObjBase& target) override { target.SetPageBreakPos(); }
  bool oIsBreakPos() const override { return true; }
};
class CPDFOperCellInfo : public CPDFOper {
 public:
  explicit CPDFOperCellInfo(eCellInfo info) : meInfo(info) {}
  void OutTo(CPDFObjBase& target) override { target.AddCellInfo(meInfo); }
  DWORD uGetKind() const override { return eOperKindCellInfo; }
  eCellInfo eGetInfo() const { return meInfo; }

 private:
  eCellInfo meInfo;
};
class CPDFOperReplacableText : public CPDFOper {
 public:
  CPDFOperReplacableText(eReplacableTextType type, double width) : meType(type), mdWidth(width) {}
  void OutTo(CPDFObjBase& target) override { target.AddReplacableText(meType, mdWidth); }
  DWORD uGetKind() const override { return eOperKindReplacableText; }
  eReplacableTextType eGetType() const { return meType; }
  double dGetWidth() const { return mdWidth; }

 private:
  eReplacableTextType meType;
  double mdWidth;
};

// One recorded call with one argument.
template <class T, void (CPDFObjBase::*Call)(T)>
class TPDFOperValue : public CPDFOper {
 public:
  explicit TPDFOperValue(T value) : mValue(value) {}
  void OutTo(CPDFObjBase& target) override { (target.*Call)(mValue); }
  T GetValue() const { return mValue; }

 private:
  T mValue;
};
using CPDFOperCharSpacing = TPDFOperValue<double, &CPDFObjBase::AddCharSpacing>;
using CPDFOperWordSpacing = TPDFOperValue<double, &CPDFObjBase::AddWordSpacing>;
using CPDFOperLineHeight = TPDFOperValue<double, &CPDFObjBase::AddLineHeight>;
using CPDFOperLastLineHeight = TPDFOperValue<double, &CPDFObjBase::SetLastLineHeight>;
using CPDFOperTextSpace = TPDFOperValue<DWORD, &CPDFObjBase::AddTextSpace>;
using CPDFOperTextShift = TPDFOperValue<double, &CPDFObjBase::AddTextShift>;
using CPDFOperTextColor = TPDFOperValue<DWORD, &CPDFObjBase::SetTextColor>;
using CPDFOperTextRise = TPDFOperValue<double, &CPDFObjBase::SetTextRise>;
using CPDFOperSyntheticBold = TPDFOperValue<bool, &CPDFObjBase::SetSyntheticBold>;

class CPDFOperTextPos : public CPDFOper {
 public:
  CPDFOperTextPos(double x, double y) : mdX(x), mdY(y) {}
  void OutTo(CPDFObjBase& target) override { target.SetTextPosAbs(mdX, mdY); }

 private:
  double mdX, mdY;
};
class CPDFOperTextMove : public CPDFOper {
 public:
  CPDFOperTextMove(double dx, double dy, eTextMoveType type) : mdX(dx), mdY(dy), meType(type) {}
  void OutTo(CPDFObjBase& target) override { target.AddTextMove(mdX, mdY, meType); }
  DWORD uGetKind() const override { return eOperKindTextMove; }
  // A move that counts as used height changes the height; no break test.
  bool oGetHeight(double& height) const override {
    if (meType & eTextMoveUsedHeight) height = -mdY;
    return false;
  }
  double dGetX() const { return mdX; }
  double dGetY() const { return mdY; }

 private:
  double mdX, mdY;
  eTextMoveType meType;
};
class CPDFOperFont : public CPDFOper {
 public:
  CPDFOperFont(double size, const CPDFObjFont* font) : mdSize(size), mpCFont(font) {}
  void OutTo(CPDFObjBase& target) override { target.SetFont(mdSize, mpCFont); }

 private:
  double mdSize;
  const CPDFObjFont* mpCFont;
};

// ---- graphics ----
class CPDFOperRectFilled : public CPDFOperGraphic {
 public:
  CPDFOperRectFilled(double x, double y, double width, double height, DWORD colour)
      : CPDFOperGraphic(x, y), mdWidth(width), mdHeight(height), muColor(colour) {}
  void OutTo(CPDFObjBase& target) override { target.RectFilled(mdX, mdY, mdWidth, mdHeight, muColor); }
  bool oIsVisible(CPDFObjBase& target) override;
  void GetSpan(double& low, double& high) const override { SpanBetween(mdY, mdHeight, low, high); }
  double dGetTop() const override { return mdY; }
  void OutCutTo(CPDFObjBase& target, double bottom) override;

 private:
  double mdWidth, mdHeight;
  DWORD muColor;
};
class CPDFOperRectFrame : public CPDFOperGraphic {
 public:
  CPDFOperRectFrame(double x, double y, double width, double height, double lineWidth, DWORD colour)
      : CPDFOperGraphic(x, y), mdWidth(width), mdHeight(height), mdLineWidth(lineWidth), muColor(colour) {}
  void OutTo(CPDFObjBase& target) override {
    target.RectFrame(mdX, mdY, mdWidth, mdHeight, mdLineWidth, muColor);
  }
  bool oIsVisible(CPDFObjBase& target) override;
  void GetSpan(double& low, double& high) const override { SpanBetween(mdY, mdHeight, low, high); }
  double dGetTop() const override { return mdY; }
  void OutCutTo(CPDFObjBase& target, double bottom) override;
  void Stretch(double dy) override { mdHeight += dy; }
  double dGetHeight() const { return mdHeight; }

 private:
  double mdWidth, mdHeight, mdLineWidth;
  DWORD muColor;
};
class CPDFOperAnnotFrame : public CPDFOperGraphic {
 public:
  CPDFOperAnnotFrame(double x, double y, double width, double height, bool fileLink, DWORD linkNum)
      : CPDFOperGraphic(x, y), mdWidth(width), mdHeight(height), moFileLink(fileLink), muLinkNum(linkNum) {}
  void OutTo(CPDFObjBase& target) override {
    target.AnnotFrame(mdX, mdY, mdWidth, mdHeight, moFileLink, muLinkNum);
  }
  bool oIsVisible(CPDFObjBase& target) override;
  void GetSpan(double& low, double& high) const override { SpanBetween(mdY, mdHeight, low, high); }
  // A link moved whole to the next page leaves neither its area nor its page number behind.
  double dGetTop() const override { return mdY; }

 private:
  double mdWidth, mdHeight;
  bool moFileLink;
  DWORD muLinkNum;
};
// Owns its note; every replay hands the target a copy of its own.
class CPDFOperNoteIcon : public CPDFOperGraphic {
 public:
  CPDFOperNoteIcon(double x, double y, SNote* note) : CPDFOperGraphic(x, y), mpSNote(note) {}
  void OutTo(CPDFObjBase& target) override { target.NoteIcon(mdX, mdY, mpSNote ? new SNote(*mpSNote) : nullptr); }
  bool oIsVisible(CPDFObjBase& target) override;
  void GetSpan(double& low, double& high) const override { SpanBetween(mdY, 0, low, high); }

 private:
  std::unique_ptr<SNote> mpSNote;
};
class CPDFOperLineTilt : public CPDFOperGraphic {
 public:
  CPDFOperLineTilt(double x, double y, double length, double width, DWORD colour, eStyleDir dir, bool mitreStart,
                   bool mitreEnd, double widthBefore, double widthAfter)
      : CPDFOperGraphic(x, y),
        mdLength(length),
        mdWidth(width),
        muColor(colour),
        meDir(dir),
        moMitreStart(mitreStart),
        moMitreEnd(mitreEnd),
        mdBefore(widthBefore),
        mdAfter(widthAfter) {}
  void OutTo(CPDFObjBase& target) override {
    target.DrawLineTilt(mdX, mdY, mdLength, mdWidth, muColor, meDir, moMitreStart, moMitreEnd, mdBefore, mdAfter);
  }
  bool oIsVisible(CPDFObjBase& target) override;
  void GetSpan(double& low, double& high) const override;
  double dGetTop() const override { return meDir == eStyleDirUp ? mdY + mdLength : mdY; }
  // A vertical line ends at the bottom, without its mitre there.
  void OutCutTo(CPDFObjBase& target, double bottom) override;
  void Stretch(double dy) override;
  double dGetLength() const { return mdLength; }

 private:
  double mdLength, mdWidth;
  DWORD muColor;
  eStyleDir meDir;
  bool moMitreStart, moMitreEnd;
  double mdBefore, mdAfter;
};
class CPDFOperImageBase : public CPDFOperGraphic {
 public:
  CPDFOperImageBase(double x, double y, double width, double height, DWORD extra)
      : CPDFOperGraphic(x, y), mdWidth(width), mdHeight(height), muExtra(extra) {}
  bool oIsVisible(CPDFObjBase& target) override;
  void GetSpan(double& low, double& high) const override {
    SpanBetween(mdY + mdHeight, mdHeight + muExtra, low, high);
  }

 protected:
  double mdWidth, mdHeight;
  DWORD muExtra;
};
class CPDFOperImage : public CPDFOperImageBase {
 public:
  CPDFOperImage(double x, double y, double width, double height, DWORD extra, std::uint64_t index)
      : CPDFOperImageBase(x, y, width, height, extra), muIndex(index) {}
  void OutTo(CPDFObjBase& target) override {
    target.DrawImage(mdX, mdY, mdWidth, mdHeight, muIndex, muExtra, false, false);
  }

 private:
  std::uint64_t muIndex;
};
// An SVG or CGM picture placed from its file.
template <void (CPDFObjBase::*Draw)(double, double, double, double, const std::string&, DWORD)>
class TPDFOperImageFile : public CPDFOperImageBase {
 public:
  TPDFOperImageFile(double x, double y, double width, double height, DWORD extra, const std::string& file)
      : CPDFOperImageBase(x, y, width, height, extra), msFile(file) {}
  void OutTo(CPDFObjBase& target) override { (target.*Draw)(mdX, mdY, mdWidth, mdHeight, msFile, muExtra); }

 private:
  std::string msFile;
};
using CPDFOperImageSVG = TPDFOperImageFile<&CPDFObjBase::DrawImageSVG>;
using CPDFOperImageCGM = TPDFOperImageFile<&CPDFObjBase::DrawImageCGM>;

// Records every call; owns its operations. Raw stream text is dropped.
class CPDFObjOperList : public CPDFObjBase {
 public:
  explicit CPDFObjOperList(CPDFObjBase* parent = nullptr) : CPDFObjBase(parent) {}
  CPDFObjOperList(const CPDFObjOperList&) = delete;
  CPDFObjOperList& operator=(const CPDFObjOperList&) = delete;
  ~CPDFObjOperList() override;

  void SetLastLineHeight(double height) override;
  // Hands the operations to the parent: a list takes them over; a stream
  // replays them and becomes the parent where its output ended.
  void OutToParent() override;
  // Takes the operations over (they must not be deleted by the caller; its
  // vector may be left holding none).
  CPDFObjBase* pCOutOps(std::vector<CPDFOper*>& ops, CPDFOperTable* table) override;
  void AddStreamTxt(const std::string&) override {}
  void AddStreamGrf(const std::string&) override {}
  void AddStreamImg(const std::string&) override {}
  void SetFont(double size, const CPDFObjFont* font) override;
  void AddHexText(const std::string& hex, bool breakAfter) override;
  void AddText(const std::string& text, bool breakAfter) override;
  void AddTextNewLine(const std::string& text) override;
  void AddTextMove(double dx, double dy, eTextMoveType type) override;
  void AddTextSpace(DWORD amount) override;
  void AddTextShift(double points) override;
  void AddTextRun(const std::string& text, eTextDirection direction) override;
  void AddCharSpacing(double value) override;
  void AddWordSpacing(double value) override;
  void AddLineHeight(double height) override;
  void SetTextPosAbs(double x, double y) override;
  void AddCellInfo(eCellInfo info) override;
  void StartNewLine(double height, double lineHeight) override;
  void StartNewPage(bool keep) override;
  void SetPageBreakPos() override;
  void AddReplacableText(eReplacableTextType type, double width) override;
  void SetTextColor(DWORD colour) override;
  void SetTextRise(double value) override;
  void SetSyntheticBold(bool on) override;
  void RectFilled(double x, double y, double width, double height, DWORD colour) override;
  void RectFrame(double x, double y, double width, double height, double lineWidth, DWORD colour) override;
  void AnnotFrame(double x, double y, double width, double height, bool fileLink, DWORD linkNum) override;
  // Takes the note over.
  void NoteIcon(double x, double y, SNote* note) override;
  void DrawLineTilt(double x, double y, double length, double width, DWORD colour, eStyleDir dir, bool mitreStart,
                    bool mitreEnd, double widthBefore, double widthAfter) override;
  void DrawImage(double x, double y, double width, double height, std::uint64_t imageIndex, DWORD extra, bool mirrorH,
                 bool mirrorV) override;
  void DrawImageSVG(double x, double y, double width, double height, const std::string& svg, DWORD extra) override;
  void DrawImageCGM(double x, double y, double width, double height, const std::string& file, DWORD extra) override;

  // A copy of the operation pointers; the list keeps them.
  std::vector<CPDFOper*> vGetOps() const { return mvOps; }
  // The operation pointers themselves (to shift them: no copy per call).
  const std::vector<CPDFOper*>& rvGetOps() const { return mvOps; }
  // Forgets the operations without deleting them (another owner took them).
  void ReleaseOps() { mvOps.clear(); }
  void StretchOps(double dy);
  // The line height the text position is aligned to after the recorded
  // operations: that of the last new line or line-height mark; the fallback
  // when there is none or a table is recorded after it.
  double dGetEndLineHeight(double fallback) const;
  // Takes the break positions after the start of the last recorded line
  // away, so that what comes next cannot start a page without that line;
  // when a table is recorded last, its last row is kept with what comes.
  void KeepLastLineWithNext();
  // Takes every break position away when the whole list is at most height
  // tall, so that no page starts inside it: then its height, else 0.
  double dKeepWhole(double height);
  // The height from the start of the last recorded line to the end, and
  // the height up to the first break position: together what a kept line
  // and the first line of the next block need on one page.
  double dGetLastLineHeight() const;
  double dGetTotalHeight() const;
  // Whether a page may break before the last recorded line.
  bool oMayBreakInside() const;
  double dGetHeightToFirstBreak() const;
  // Whether a line (or a table) is recorded.
  bool oHasLine() const;
  // The element of the page source whose lines the list records (its name,
  // class and id), carried by each line so that content cut at a page's
  // foot can be named.
  void SetElement(std::string element) { mpsElement = std::make_shared<const std::string>(std::move(element)); }

 protected:
  // Every recording call ends here: the operation goes to the list that
  // records (this one unless a subclass files it elsewhere); with none it is
  // deleted.
  void Append(CPDFOper* op);
  static constexpr std::size_t kFirstOpsRoom = 8;
  virtual CPDFObjOperList* pCRecordingList() { return this; }
  void DeleteOps();
  // The index after the last new line or table; 0 with none.
  std::size_t uLastLineEnd() const;
  // Takes the break positions from the operation start on away.
  void DropBreaksFrom(std::size_t start);
  // The height of the operations, up to the first break position or all.
  double dHeightOfOps(bool toFirstBreak) const;
  std::vector<CPDFOper*> mvOps;
  std::shared_ptr<const std::string> mpsElement;
};

// A list that adds its text move (counting as used height) and shifts its
// operations when it is handed on.
class CPDFObjOperListShift : public CPDFObjOperList {
 public:
  using CPDFObjOperList::CPDFObjOperList;
  void OutToParent() override;
  void AddMove(double dx, double dy) {
    mdMoveX += dx;
    mdMoveY += dy;
  }
  void AddShift(double dx, double dy) {
    mdShiftX += dx;
    mdShiftY += dy;
  }

 private:
  double mdMoveX = 0, mdMoveY = 0, mdShiftX = 0, mdShiftY = 0;
};

// The operations of a page-number or page-count field, replayed into the
// page-number content of every page.
class CPDFObjOperPageNum : public CPDFObjOperList {
 public:
  explicit CPDFObjOperPageNum(DWORD align) : muAlign(align) {}
  void AddTarget(CPDFObjContent* target) { mvTargets.push_back(target); }
  const std::vector<CPDFObjContent*>& rvGetTargets() const { return mvTargets; }
  // Writes the numbers of each target's page and the document's page count
  // into the texts and replays the list into every target.
  void OutPageNums(double fontSize, const CPDFObjFont* font, CPDFMain& doc);

 private:
  std::vector<CPDFObjContent*> mvTargets;  // not owned
  DWORD muAlign;
};
