// The PDF object family: the receiver interface of all layout output, the
// operator streams, numbered objects, content streams, pages, page-number
// masters, fonts, resource streams and tiling patterns; the note records.
//
// Content objects are filled by the one layout thread of their source and
// are not locked; the document writer owns every numbered object.
#pragma once

#include <atomic>
#include <cstdint>
#include <cstdio>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "fundel/geometry.h"
#include "win/types.h"

namespace fonts {
class CFontFile;
}

class CPDFMain;
class CPDFRender;
class CPDFOper;
class CPDFOperGraphic;
class CPDFOperTable;
class CPDFObjFont;
class CFolivoShownTexts;
class CPDFObjContent;
struct SNote;

extern const char* gpcDllNameFolivo;

// A page size in points.
struct SMediaBox {
  DWORD uWidth = 595;
  DWORD uHeight = 842;
  // "/MediaBox [ 0 0 w h ]"
  std::string sGetText() const;
};

// Bit 0: the vertical part of the move also changes the used height.
enum eTextMoveType : std::int32_t { eTextMoveOnly = 0, eTextMoveUsedHeight = 1 };
enum eStyleDir : std::int32_t { eStyleDirRight = 0, eStyleDirDown = 1, eStyleDirLeft = 2, eStyleDirUp = 3 };
enum eReplacableTextType : std::int32_t { eReplPageNum = 0, eReplPageCount = 1 };
// How a text is shaped: its bidi runs found and ordered, or all of it as one
// run of that direction (a run that a line's order has placed).
enum eTextDirection : std::int32_t { eTextBidi = 0, eTextLeftToRight = 1, eTextRightToLeft = 2 };
// Table cell markers of the recorded lists; streams ignore them.
enum eCellInfo : std::int32_t { eCellInfoNone = 0 };

// The abstract receiver of layout output.
class CPDFObjBase {
 public:
  CPDFObjBase() = default;
  // A receiver whose output goes to the parent (not owned).
  explicit CPDFObjBase(CPDFObjBase* parent);
  CPDFObjBase(const CPDFObjBase&) = default;
  CPDFObjBase& operator=(const CPDFObjBase&) = default;

  virtual ~CPDFObjBase() = default;
  // The height of the line laid out last.
  virtual void SetLastLineHeight(double height) = 0;
  virtual bool oIsBaseStream() const { return false; }
  // Hands what the receiver collected to its parent.
  virtual void OutToParent() = 0;
  // Replays the operators into the receiver; the receiver to go on with, null
  // in the base.
  virtual CPDFObjBase* pCOutOps(std::vector<CPDFOper*>& ops, CPDFOperTable* table) {
    (void)ops;
    (void)table;
    return nullptr;
  }
  // Appends operators as they are to the text, graphics or picture part.
  virtual void AddStreamTxt(const std::string& text) = 0;
  virtual void AddStreamGrf(const std::string& text) = 0;
  virtual void AddStreamImg(const std::string& text) = 0;
  // Text: the font and size, a shown string (hexadecimal or plain; a line
  // break after it on request), a string on a new line, a move of the text
  // position, a space of the amount.
  virtual void SetFont(double size, const CPDFObjFont* font) = 0;
  virtual void AddHexText(const std::string& hex, bool breakAfter) = 0;
  virtual void AddText(const std::string& text, bool breakAfter) = 0;
  virtual void AddTextNewLine(const std::string& text) = 0;
  virtual void AddTextMove(double dx, double dy, eTextMoveType type) = 0;
  virtual void AddTextSpace(DWORD amount) = 0;
  // Moves the text position along the line by the points (to the right
  // when positive), the line's start kept.
  virtual void AddTextShift(double points) = 0;
  // Shows the text as one run of that direction.
  virtual void AddTextRun(const std::string& text, eTextDirection direction) = 0;
  // The text state: character and word spacing, leading; the text position
  // at page coordinates.
  virtual void AddCharSpacing(double value) = 0;
  virtual void AddWordSpacing(double value) = 0;
  virtual void AddLineHeight(double height) = 0;
  virtual void SetTextPosAbs(double x, double y) = 0;
  // A mark of a table cell's layout; ignored in the base.
  virtual void AddCellInfo(eCellInfo info) { (void)info; }
  // Layout: a new line, a new page, the place where a page may break, and a
  // text of that width filled in later (page numbers).
  virtual void StartNewLine(double height, double lineHeight) = 0;
  virtual void StartNewPage(bool keep) = 0;
  virtual void SetPageBreakPos() = 0;
  virtual void AddReplacableText(eReplacableTextType type, double width) = 0;
  // The colour and rise of the text that follows.
  virtual void SetTextColor(DWORD colour) = 0;
  virtual void SetTextRise(double value) = 0;
  // Text that follows is filled and stroked in its colour (a line of a
  // thirtieth of the font size), a bold of a face that has none; off fills
  // it again.
  virtual void SetSyntheticBold(bool on) = 0;
  // Drawing at page coordinates: a filled or framed rectangle, a link's frame,
  // a note's icon, a line of the direction with mitred ends on request, and
  // pictures (by index, SVG text or CGM file) fitted into the box.
  virtual void RectFilled(double x, double y, double width, double height, DWORD colour) = 0;
  virtual void RectFrame(double x, double y, double width, double height, double lineWidth, DWORD colour) = 0;
  virtual void AnnotFrame(double x, double y, double width, double height, bool fileLink, DWORD linkNum) = 0;
  virtual void NoteIcon(double x, double y, SNote* note) = 0;
  virtual void DrawLineTilt(double x, double y, double length, double width, DWORD colour, eStyleDir dir,
                            bool mitreStart, bool mitreEnd, double widthBefore, double widthAfter) = 0;
  virtual void DrawImage(double x, double y, double width, double height, std::uint64_t imageIndex,
                         DWORD ignored, bool mirrorH, bool mirrorV) = 0;
  virtual void DrawImageSVG(double x, double y, double width, double height, const std::string& svg,
                            DWORD ignored) = 0;
  virtual void DrawImageCGM(double x, double y, double width, double height, const std::string& file,
                            DWORD ignored) = 0;

  // DrawLineTilt (x, y, length, 0.5, colour, right, no mitres, 0, 0).
  void DrawLineHorizontal(double x, double y, double length, DWORD colour) {
    DrawLineTilt(x, y, length, 0.5, colour, eStyleDirRight, false, false, 0, 0);
  }

  void SetParent(CPDFObjBase* parent) { mpCParent = parent; }
  CPDFObjBase* pCGetParent() const { return mpCParent; }
  void SetRender(CPDFRender* render) { mpCRender = render; }
  CPDFRender* pCGetRender() const { return mpCRender; }
  void SetIsMaster(bool master) { moIsMaster = master; }
  bool oIsMaster() const { return moIsMaster; }

 private:
  CPDFObjBase* mpCParent = nullptr;
  CPDFRender* mpCRender = nullptr;
  bool moIsMaster = false;
};

// The pending text state: fonts, leadings and moves are written only when
// text follows and they differ from what was last written.
struct STextState {
  static constexpr DWORD kFontPending = 1, kLeadingPending = 2;
  DWORD uFlags = 0;  // kFontPending, kLeadingPending
  const CPDFObjFont* pCFont = nullptr;
  const CPDFObjFont* pCFontWritten = nullptr;
  double dFontSize = 0.0;
  double dFontSizeWritten = 0.0;
  double dLeading = 0.0;
  double dLeadingWritten = 0.0;
  double dMoveX = 0.0;
  double dMoveY = 0.0;
  bool oSyntheticBold = false;
  double dBoldStrokeWritten = 0.0;  // the stroke width of the bold written, 0 for none
  DWORD uColor = 0;                 // the text colour, stroked by the bold

  // Appends what is pending to out.
  void Flush(std::string& out);
  // Appends the end of a synthetic bold written: filled text, the default
  // line width and a black stroke again.
  void EndBold(std::string& out);
};

// Turns every call into content operators in three strings.
class CPDFObjBaseStream : public CPDFObjBase {
 public:
  CPDFObjBaseStream() = default;
  CPDFObjBaseStream(const CPDFObjBaseStream&) = default;
  CPDFObjBaseStream& operator=(const CPDFObjBaseStream&) = default;
  CPDFObjBaseStream(CPDFObjBaseStream&& other) noexcept;
  CPDFObjBaseStream& operator=(CPDFObjBaseStream&& other) noexcept;
  ~CPDFObjBaseStream() override = default;

  void SetLastLineHeight(double height) override { mdLastLineHeight = height; }
  bool oIsBaseStream() const override { return true; }
  void OutToParent() override {}
  // Replays the operations, breaking pages at the text-area height while
  // bit 0 of the page-break mode is set; returns the content on which output
  // ended. Throws 38315 when an element does not fit on a page. The caller
  // keeps the operations.
  CPDFObjBaseStream* pCOutOps(std::vector<CPDFOper*>& ops, CPDFOperTable* table) override;
  void AddStreamTxt(const std::string& text) override { msStreamTxt += text; }
  void AddStreamGrf(const std::string& text) override { msStreamGrf += text; }
  void AddStreamImg(const std::string& text) override { msStreamImg += text; }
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
  void StartNewLine(double height, double lineHeight) override;
  void StartNewPage(bool) override {}
  void SetPageBreakPos() override {}
  void AddReplacableText(eReplacableTextType, double) override {}
  void SetTextColor(DWORD colour) override;
  void SetTextRise(double value) override;
  void SetSyntheticBold(bool on) override { mSTextState.oSyntheticBold = on; }
  void RectFilled(double x, double y, double width, double height, DWORD colour) override;
  void RectFrame(double x, double y, double width, double height, double lineWidth, DWORD colour) override;
  void AnnotFrame(double x, double y, double width, double height, bool fileLink, DWORD linkNum) override;
  void NoteIcon(double x, double y, SNote* note) override;
  void DrawLineTilt(double x, double y, double length, double width, DWORD colour, eStyleDir dir, bool mitreStart,
                    bool mitreEnd, double widthBefore, double widthAfter) override;
  void DrawImage(double x, double y, double width, double height, std::uint64_t imageIndex, DWORD ignored,
                 bool mirrorH, bool mirrorV) override;
  void DrawImageSVG(double x, double y, double width, double height, const std::string& svg,
                    DWORD ignored) override;
  void DrawImageCGM(double x, double y, double width, double height, const std::string& file,
                    DWORD ignored) override;
  // True for a page; Print writes a page through its document, nothing else.
  virtual bool oIsPage() const { return false; }
  virtual void Print() {}

  // AddTextMove (dx, dy, 1) then AddText (text, true).
  void AddTextRel(const std::string& text, double dx, double dy);

  const std::string& rsGetStreamTxt() const { return msStreamTxt; }
  const std::string& rsGetStreamGrf() const { return msStreamGrf; }
  const std::string& rsGetStreamImg() const { return msStreamImg; }
  DWORD uGetTextColor() const { return muTextColor; }
  double dGetTextOffsetX() const { return mdTextOffsetX; }
  double dGetFontHeight() const { return mdFontHeight; }
  double dGetLineHeight() const { return mdLineHeight; }
  double dGetLastLineHeight() const { return mdLastLineHeight; }
  double dGetUsedHeight() const { return mdUsedHeight; }
  void SetUsedHeight(double height) { mdUsedHeight = height; }
  const CPDFObjFont* pCGetFont() const { return mpCFont; }
  bool oIsSyntheticBold() const { return mSTextState.oSyntheticBold; }
  DWORD uGetPageBreakMode() const { return muPageBreakMode; }
  void SetPageBreakMode(DWORD mode) { muPageBreakMode = mode; }
  const STextState& rSGetTextState() const { return mSTextState; }

  // "%.2f" in the C locale; a value equal to 0 gives "0.00".
  static std::string sFormat(double value);
  static void AppendFormat(double value, std::string& out);
  // "x y", each as AppendFormat writes it.
  static void AppendFormatPair(double x, double y, std::string& out);
  // That text ending at end, with kFormatPairRoom bytes before end (the
  // bytes before the text may be overwritten); returns its first byte, or
  // null where AppendFormatPair writes it by AppendFormat.
  static constexpr int kFormatPairRoom = 48;
  static char* pcFormatPairBefore(double x, double y, char* end);
  // Rounded to two decimals.
  static double dFormat(double value);
  // Three components and " rg\r\n" (fill) or " RG\r\n".
  static void SetColor(DWORD colour, bool fill, std::string& out);
  // Backslashes doubled, then parentheses escaped.
  static std::string sReplSpecChar(const std::string& text);
  static std::string sReplSpecChar(char c);
  // A complete PDF string: literal, or UTF-16BE hex with FEFF when a code
  // unit is 256 or above.
  static std::string sPdfStringEncoding(const std::wstring& text);

 protected:
  std::string msStreamTxt;
  std::string msStreamGrf;
  std::string msStreamImg;

  // The open path of the box whose top-left corner is (x, y), into the
  // graphics stream.
  void Rect(double x, double y, double width, double height);
  // The table operator draws the frames of a split row on each page.
  friend class CPDFOperTable;
  // Replays the graphics visible on this content (all on a master).
  void OutGraphics(const std::vector<CPDFOperGraphic*>& graphics);
  // Those of the graphics that start above the cut (page space); with
  // endAtCut those that reach below it end there (the page's content ends
  // at the cut, a table's last row that stays on the page).
  void OutGraphicsAbove(const std::vector<CPDFOperGraphic*>& graphics, double cut, bool endAtCut = false);
  // Replays the operations that are graphics visible on this content.
  void OutGraphics(const std::vector<CPDFOper*>& ops);

  // Clears the three strings and frees their memory.
  void ReleaseStreams();
  // Ends a synthetic bold written (before the text object ends, so that
  // nothing after it is stroked).
  void EndSyntheticBold();

 private:
  void AppendShow(const char* open, const std::string& text, const char* close);
  // Flush, the number, the operator.
  void AppendValueOp(double value, const char* op);

  DWORD muTextColor = 0;
  double mdTextOffsetX = 0.0;
  double mdUsedHeight = 0.0;
  const CPDFObjFont* mpCFont = nullptr;
  double mdFontHeight = 0.0;
  double mdLineHeight = 0.0;
  DWORD muPageBreakMode = 1;
  double mdLastLineHeight = 0.0;
  // The word spacing last set: composite fonts add it after each blank.
  double mdWordSpacing = 0.0;
  STextState mSTextState;
  // Shows the text in the pending font: glyph numbers for a font of a
  // system face, else a string with the operator after it.
  void AppendShowText(const std::string& text, const char* op, eTextDirection direction = eTextBidi);
};

// A numbered PDF object.
class CPDFObj : public CPDFObjBaseStream {
 public:
  explicit CPDFObj(std::uint64_t objNum) : muObjNum(objNum) {}
  CPDFObj(const CPDFObj&) = default;
  CPDFObj& operator=(const CPDFObj&) = default;
  CPDFObj(CPDFObj&&) noexcept = default;
  CPDFObj& operator=(CPDFObj&&) noexcept = default;
  ~CPDFObj() override = default;

  // Writes sGetStream at position and advances it by its length.
  virtual void Print(CPDFMain& doc, std::FILE* file, std::uint64_t& position);
  using CPDFObjBaseStream::Print;

  // The object text; records the position; the strings stay.
  std::string sGetStream(std::uint64_t position);

  std::uint64_t uGetObjNum() const { return muObjNum; }
  std::string sGetObjNum() const { return std::to_string(muObjNum); }
  std::uint64_t uGetBytePos() const { return muBytePos; }
  std::string sGetBytePos() const { return std::to_string(muBytePos); }

 protected:
  void SaveBytePos(std::uint64_t position) { muBytePos = position; }
  void SetObjNum(std::uint64_t objNum) { muObjNum = objNum; }

 private:
  std::uint64_t muObjNum;
  std::uint64_t muBytePos = 0;
};

// A content stream.
class CPDFObjContent : public CPDFObj {
 public:
  explicit CPDFObjContent(std::uint64_t objNum) : CPDFObj(objNum) {}
  CPDFObjContent(const CPDFObjContent&) = default;
  CPDFObjContent& operator=(const CPDFObjContent&) = default;
  CPDFObjContent(CPDFObjContent&&) noexcept = default;
  CPDFObjContent& operator=(CPDFObjContent&&) noexcept = default;
  ~CPDFObjContent() override = default;

  bool oIsPrinted() const { return moPrinted; }
  bool oIsTextOpen() const { return moTextOpen; }
  // Empties the three streams and closes the text object.
  void EmptyContent() {
    msStreamTxt.clear();
    msStreamGrf.clear();
    msStreamImg.clear();
    moTextOpen = false;
  }

  // Opens a text object with the font, size and leading (the size unless
  // given); EndText ends a synthetic bold and closes it.
  void StartText(double fontSize, const CPDFObjFont* font, double leading);
  void StartText(double fontSize, const CPDFObjFont* font) { StartText(fontSize, font, fontSize); }
  void EndText();
  // The text at page coordinates, a line break after it.
  void AddTextAbs(const std::string& text, double x, double y);
  // Clips the graphics that follow to the band of the height and width from
  // x 0 at y.
  void SetClippingY(double y, double height, double width);
  // The bytes between "stream" and "endstream" and whether they are
  // Flate-compressed.
  struct SPackedBody {
    std::string sBytes;
    bool oCompressed = false;
  };
  // Closes the content, packs it (Flate-compressed when asked and when that
  // fits), empties the content and marks the object printed. Touches only
  // this object: it needs no document lock.
  SPackedBody SPackBody(bool compress);
  // The stream object around a packed body is its head (which records the
  // position), the body's bytes and kStreamTail: written as they are, the
  // body is not copied into one string with them.
  std::string sGetStreamHead(std::uint64_t position, const SPackedBody& body);
  static constexpr std::string_view kStreamTail = "endstream\r\nendobj\r\n";
  // The body packed ahead, else SPackBody now.
  SPackedBody STakePackedBody(bool compress);
  // That body in its stream object, as one string.
  std::string sGetStream(std::uint64_t position, bool compress);
  using CPDFObj::sGetStream;
  // SPackBody now, kept for the sGetStream that writes it, so that the
  // packing of many contents can run on several threads before they are
  // written in order.
  void PackAhead(bool compress) {
    mSPackedAhead = SPackBody(compress);
    moPackedAhead = true;
  }

 private:
  SPackedBody mSPackedAhead;
  bool moPackedAhead = false;
  bool moPrinted = false;
  bool moTextOpen = false;
};

// A page.
class CPDFObjPage : public CPDFObjContent {
 public:
  // A page of the document (not owned) with a copy of the size (none for
  // null); a copy shares the other's masters, links and notes.
  CPDFObjPage(CPDFMain* doc, std::uint64_t objNum, const SMediaBox* size);
  CPDFObjPage(const CPDFObjPage& other);
  CPDFObjPage& operator=(const CPDFObjPage&) = delete;
  ~CPDFObjPage() override = default;

  bool oIsPage() const override { return true; }
  // Has the document write the page (CPDFMain::PrintPage).
  void Print() override;
  using CPDFObj::Print;

  const SMediaBox* pSGetPageSize() const { return mpSPageSize.get(); }
  CPDFMain* pCGetDoc() const { return mpCDoc; }
  void SetPageNum(std::uint64_t num) { muPageNum = num; }
  std::uint64_t uGetPageNum() const { return muPageNum; }
  void SetTocEntry(const std::string& title) { msTocTitle = title; }
  void SetTocEntry(const char* title) { msTocTitle = title ? title : ""; }
  const std::string& rsGetTocTitle() const { return msTocTitle; }
  bool oHasTocTitle() const { return !msTocTitle.empty(); }
  void AddMasterContent(const CPDFObjContent* master) { mvMasters.push_back(master); }
  void ClearMasters() { mvMasters.clear(); }
  const std::vector<const CPDFObjContent*>& rvGetMasters() const { return mvMasters; }
  void SetGraphicStatePerPage(bool on) { moGraphicStatePerPage = on; }
  bool oIsGraphicStatePerPage() const { return moGraphicStatePerPage; }
  SPoint& rSGetLastNotePos() { return mSLastNotePos; }
  // Each note has its text annotation and its popup.
  std::size_t uGetNoteCount() const { return mvNotes.size() / 2; }
  // Lists a note's text annotation and popup (not owned).
  void AddNoteObjects(CPDFObj* text, CPDFObj* popup);
  const std::vector<CPDFObj*>& rvGetLinks() const { return mvLinks; }
  const std::vector<CPDFObj*>& rvGetNotes() const { return mvNotes; }

  // A link annotation over the box whose top-left corner is (x, y), to
  // "VX.Link.File<n>" or "VX.Link.Attach<n>".
  void AddAnnot(double x, double y, double width, double height, bool fileLink, DWORD linkNum);
  // A text annotation and its popup; the icon stands 20 points left of x,
  // or 18 right of the last note at the same y. An empty colour is yellow.
  // The text annotation's /P is completed when the page is written.
  void AddNote(double x, double y, const std::wstring& date, const std::wstring& colour,
               const std::wstring& author, const std::wstring& text);
  void AddNote(double x, double y, const SNote* note);
  // Number and offset of the page dictionary; completes the notes' /P.
  void SetFrameValues(std::uint64_t objNum, std::uint64_t bytePos);
  std::uint64_t uGetFrameObjNum() const { return muFrameObjNum; }
  std::string sGetFrameObjNum() const { return std::to_string(muFrameObjNum); }
  std::uint64_t uGetFrameBytes() const { return muFrameBytes; }
  // The order of the pages tree.
  static bool oCompare(const CPDFObjPage* first, const CPDFObjPage* second);

 private:
  std::unique_ptr<SMediaBox> mpSPageSize;
  std::string msTocTitle;
  std::vector<const CPDFObjContent*> mvMasters;
  std::vector<CPDFObj*> mvLinks;
  std::vector<CPDFObj*> mvNotes;
  // Text annotations waiting for the page dictionary's number, with the
  // dictionary text that follows their /P line.
  std::vector<std::pair<CPDFObj*, std::string>> mvPendingNotes;
  std::uint64_t muFrameObjNum = 0;
  std::uint64_t muFrameBytes = 0;
  SPoint mSLastNotePos;
  CPDFMain* mpCDoc;
  std::uint64_t muPageNum = 0;
  bool moGraphicStatePerPage = false;
};

// The page-number content of a master.
class CPDFObjPageNum : public CPDFObjContent {
 public:
  CPDFObjPageNum(std::uint64_t objNum, const CPDFObjPage* page) : CPDFObjContent(objNum), mpCPage(page) {}
  ~CPDFObjPageNum() override = default;
  const CPDFObjPage* pCGetPage() const { return mpCPage; }

 private:
  const CPDFObjPage* mpCPage;
};

// How one Unicode character is written: font (-1 the current one, 21 none:
// the text is written), byte code, replacement text.
struct SSpecChar {
  std::int32_t iFontID;
  BYTE uCode;
  const char* pcText;
};

// One font of a document.
class CPDFObjFont : public CPDFObj {
 public:
  enum eFontID : std::int32_t {
    eFontNone = -1,
    eHelvetica = 0,
    eHelveticaOblique = 1,
    eHelveticaBold = 2,
    eHelveticaBoldOblique = 3,
    eTimesRoman = 4,
    eTimesItalic = 5,
    eTimesBold = 6,
    eTimesBoldItalic = 7,
    eCourier = 8,
    eCourierOblique = 9,
    eCourierBold = 10,
    eCourierBoldOblique = 11,
    eSymbol = 12,
    eZapfDingbats = 13,
    eArialMT = 14,
    eArialEX = 15,
    eLucidaSansUnicode = 16,
    eSimSun = 17,
    eMSSansSerif = 18,
    eMSMincho = 19,
    eGulim = 20,
    eFontReplaced = 21,
  };

  // The first id of the fonts chosen for characters the style's font lacks.
  static constexpr std::int32_t kFallbackBase = 32;

  CPDFObjFont(std::uint64_t objNum, eFontID id, std::uint64_t index);
  ~CPDFObjFont() override;

  eFontID eGetFontID() const { return meFontID; }
  std::uint64_t uGetIndex() const { return muIndex; }
  DWORD uGetCharWidth(unsigned char code) const {
    if (mpuMeasure) return mpuMeasure[code];
    if (code >= muFirstCode && code <= muLastCode) return mpuWidths[code - muFirstCode];
    return muDefaultWidth == 0xFFFFFFFFu ? 500 : muDefaultWidth;
  }
  // The sum over the characters up to the first zero byte (UTF-8 for a
  // font of system face that takes text, bytes otherwise).
  DWORD uGetCharWidth(const std::string& text) const;
  // The width of the character at pos, moving pos past it.
  DWORD uGetCodeWidth(const std::string& text, std::size_t& pos) const;

  // A font of a system face, embedded as a subset: text is shown as glyph
  // numbers; the text it takes is UTF-8 (oIsUtf8) or the bytes of the
  // symbol or dingbat encoding.
  bool oIsUnicode() const { return mpCFace != nullptr; }
  bool oIsUtf8() const { return mpCFace != nullptr && miInput == 0; }
  const fonts::CFontFile* pCGetFace() const { return mpCFace; }
  // The text operator for the text: "[<glyphs> adjustments ...] TJ". The
  // word spacing (points) is added after each blank; records the glyphs
  // (a bracket mirrored in right-to-left text as the bracket drawn).
  std::string sShowText(const std::string& text, double wordSpacing, double size,
                        eTextDirection direction = eTextBidi) const;
  // The same operator appended to out.
  void AppendShownText(const std::string& text, double wordSpacing, double size, eTextDirection direction,
                       std::string& out) const;
  // How far the text moves the text position when it is shown, in points:
  // its shaped glyphs (its byte widths in a font of no system face), the
  // word spacing after each blank and the character spacing after each
  // glyph.
  double dGetShownWidth(const std::string& text, double size, double wordSpacing, double charSpacing,
                        eTextDirection direction) const;
  // The face of a font id; null for one that is not of a system face.
  static const fonts::CFontFile* pCGetFaceOf(eFontID id);
  // Finds and reads the faces of all style fonts now, once per process
  // (otherwise each is read at the first text measured in it, and the other
  // workers that need it wait); a caller may run it on a thread of its own
  // ahead of the layout.
  static void LoadStyleFaces();
  // The font for a character: the given one when its face has it, else the
  // fallback face with its style; eFontNone when no installed face has it.
  static eFontID eGetFontFor(char32_t code, eFontID id);
  // Whether text of a bold style font shown in the chosen font is to be
  // made bold by stroking: the chosen font's face has no bold of its own
  // (a fallback face of one weight).
  static bool oNeedsSyntheticBold(eFontID style, eFontID chosen);
  // The character of a byte of the symbol (12) or dingbat (13) encoding.
  static char32_t cDecodeByte(eFontID id, unsigned char code);

  static eFontID eGetFontID(const std::string& name);
  static eFontID eGetFontFrom(eFontID style, eFontID family);
  static eFontID eGetFontStyleBold(eFontID id, bool bold);
  static eFontID eGetFontStyleItalic(eFontID id, bool italic);
  static const SSpecChar& rSGetSpecChar(wchar_t c);
  static std::string sConvertHexFont(eFontID id, const std::string& text);

 private:
  eFontID meFontID;
  std::uint64_t muIndex;
  const DWORD* mpuWidths = nullptr;
  DWORD muFirstCode = 0xFFFFFFFFu;
  DWORD muLastCode = 0;
  DWORD muDefaultWidth = 500;
  // All 256 codes resolved as above (table or default), built at load.
  const DWORD* mpuMeasure = nullptr;
  const fonts::CFontFile* mpCFace = nullptr;
  std::int32_t miInput = 0;  // 0 UTF-8, 12 symbol bytes, 13 dingbat bytes
  struct SUsed {
    std::mutex mLock;
    std::map<unsigned, std::string> mGlyphs;  // glyph: the UTF-8 text it stands for
    std::atomic<std::uint64_t> aSeen[1024] = {};  // glyphs with their text, one bit each
    // Glyphs met only inside clusters of several glyphs so far: their text
    // is the character they are the glyph of, if any, until met alone.
    std::atomic<std::uint64_t> aInCluster[1024] = {};
    // Counts the changes of mGlyphs: parts made from an earlier count are
    // out of date.
    std::uint64_t uChanges = 0;
  };
  std::unique_ptr<SUsed> mpSUsed;  // the glyphs shown and their texts
  std::unique_ptr<CFolivoShownTexts> mpShown;  // the operators of its short texts shown
  std::unique_ptr<DWORD[]> mpuFaceMeasure;

  // The text as UTF-8 for shaping: bytes that are no UTF-8 read as
  // Windows-1252, those of a symbol or dingbat font decoded.
  std::string sGetShapingText(const std::string& text) const;
  // sShowText without the kept operators.
  std::string sShapeAndShow(const std::string& text, double wordSpacing, double size, eTextDirection direction) const;
  // The parts of a font of a system face that name no object: its subset
  // name, the streams of its subset program and ToUnicode map, its widths.
  struct SUnicodeParts {
    std::string sName;
    std::string sProgram;
    std::string sWidths;
    std::string sToUnicode;
    std::uint64_t uChanges = 0;  // of the glyphs they were made from
  };
  std::unique_ptr<SUnicodeParts> mpSPartsAhead;  // made by MakePartsAhead
  SUnicodeParts SMakeUnicodeParts() const;
  // Whether the parts made ahead show every glyph shown so far.
  bool oPartsAheadCurrent() const;
  // Writes the dictionaries, the subset and the ToUnicode map.
  void PrintUnicode(CPDFMain& doc, std::FILE* file, std::uint64_t& position);

 public:
  // Makes the subset program and ToUnicode map of a font of a system face
  // now (any thread, one at a time for a font), for its printing to write;
  // nothing for another font. Glyphs shown after it make them again here
  // or at the printing.
  void MakePartsAhead();
  void Print(CPDFMain& doc, std::FILE* file, std::uint64_t& position) override;
  using CPDFObjBaseStream::Print;
};

// An embedded font (ids 14 to 20).
class CPDFObjFontTrueType : public CPDFObjFont {
 public:
  using CPDFObjFont::CPDFObjFont;
  ~CPDFObjFontTrueType() override = default;
  void Print(CPDFMain& doc, std::FILE* file, std::uint64_t& position) override;
  using CPDFObjBaseStream::Print;
};

// A stream copied from a compressed resource of the library.
class CPDFObjResourceStream : public CPDFObj {
 public:
  CPDFObjResourceStream(std::uint64_t objNum, DWORD resource, DWORD length1)
      : CPDFObj(objNum), muResource(resource), muLength1(length1) {}
  ~CPDFObjResourceStream() override = default;
  void Print(CPDFMain& doc, std::FILE* file, std::uint64_t& position) override;
  using CPDFObjBaseStream::Print;
  DWORD uGetResource() const { return muResource; }
  DWORD uGetLength1() const { return muLength1; }

 private:
  DWORD muResource;
  DWORD muLength1;
};

// A tiling pattern.
class CPDFObjPattern : public CPDFObj {
 public:
  // Takes the document's next object number.
  explicit CPDFObjPattern(CPDFMain& doc);
  CPDFObjPattern(const CPDFObjPattern&) = default;
  CPDFObjPattern& operator=(const CPDFObjPattern&) = default;
  CPDFObjPattern(CPDFObjPattern&&) noexcept = default;
  CPDFObjPattern& operator=(CPDFObjPattern&&) noexcept = default;
  ~CPDFObjPattern() override = default;

  void SetIndex(DWORD index) { muIndex = index; }
  DWORD uGetPatIndex() const { return muIndex; }
  void SetBox(const SPoint& first, const SPoint& second) {
    mSBox1 = first;
    mSBox2 = second;
  }
  void SetRotation(double radians) { mdRotation = radians; }
  void AppendStrm(const std::string& text) { msStreamGrf += text; }
  DWORD uGetPatternType() const { return muPatternType; }
  DWORD uGetPaintType() const { return muPaintType; }
  DWORD uGetTilingType() const { return muTilingType; }
  double dGetRotation() const { return mdRotation; }
  const SPoint& rSGetBox1() const { return mSBox1; }
  const SPoint& rSGetBox2() const { return mSBox2; }
  // Writes the pattern object (content uncompressed) and advances the
  // position by its length; nothing is written without a file.
  void Print(std::FILE* file, std::uint64_t& position);
  using CPDFObj::Print;

 private:
  DWORD muIndex = 0;
  DWORD muPatternType = 1;
  DWORD muPaintType = 1;
  DWORD muTilingType = 1;
  double mdRotation = 0.0;
  SPoint mSBox1;
  SPoint mSBox2;
};

// One note.
struct SNote {
  std::wstring sDate;
  std::wstring sAnchor;
  std::wstring sAuthor;
  std::wstring sText;
  std::wstring sColor;

  SNote() = default;
  SNote(const std::wstring& date, const std::wstring& colour, const std::wstring& anchor,
        const std::wstring& author, const std::wstring& text)
      : sDate(date), sAnchor(anchor), sAuthor(author), sText(text), sColor(colour) {}
};

// The notes per source file, keyed by the lower-cased file name without
// folder and extension. The collection owns its notes; a copy owns copies.
// Not locked: filled before the layout threads start, then only read.
class CNoteInfos {
 public:
  CNoteInfos() = default;
  ~CNoteInfos() { Clear(); }
  CNoteInfos(const CNoteInfos& other);
  CNoteInfos& operator=(const CNoteInfos& other);

  void AddNote(const std::wstring& file, const std::wstring& date, const std::wstring& colour,
               const std::wstring& anchor, const std::wstring& author, const std::wstring& text);
  // The same with 8-bit texts, widened byte by byte.
  void AddNote(const std::string& file, const std::string& date, const std::string& colour,
               const std::string& anchor, const std::string& author, const std::string& text);
  // The notes of the file in the order added (still owned by the collection);
  // empty when it has none.
  std::vector<SNote*> rvGetNotes(const std::string& file) const;
  // Moves the notes of oldFile to newFile; notes newFile had are deleted.
  void ReplaceFilename(const std::string& oldFile, const std::string& newFile);
  bool oIsEmpty() const { return mNotes.empty(); }
  // Deletes every note.
  void Clear();

  // The key of a file name.
  static std::wstring sGetFileKey(const std::wstring& file);

 protected:
  std::map<std::wstring, std::vector<SNote*>> mNotes;

 private:
  void AddNote(const std::wstring& file, SNote* note);
};
