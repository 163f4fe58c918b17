// The layout of one source: the running vertical position, render blocks
// (one box of the layout each: the body, a paragraph, a list, ...) and the
// element table.
//
// A block and its commands belong to the worker thread that lays out the
// block's source; nothing here is locked.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "folivo/formats.h"
#include "folivo/objects.h"
#include "fundel/xml_dom.h"
#include "layout/commands.h"
#include "win/types.h"

class CPDFRender;
class CPDFMain;
class CPDFObjImage;
struct SLink;

// Element ids of the element table; ids below 18 are inline elements.
enum eHtmlTag : std::int32_t {
  eHtmlB = 0,
  eHtmlI = 1,
  eHtmlU = 2,
  eHtmlA = 3,
  eHtmlTT = 4,
  eHtmlSpan = 5,
  eHtmlImg = 6,
  eHtmlSup = 7,
  eHtmlSub = 8,
  eHtmlNobr = 9,
  eHtmlLastPageMarker = 10,
  eHtmlPageNum = 11,
  eHtmlPageCount = 12,
  eHtmlPrintDate = 13,
  eHtmlAttachLink = 14,
  eHtmlFileLink = 15,
  eHtmlNote = 16,
  eHtmlBody = 17,
  eHtmlP = 18,
  eHtmlDiv = 19,
  eHtmlDetails = 20,
  eHtmlSummary = 21,
  eHtmlBr = 22,
  eHtmlHr = 23,
  eHtmlUl = 24,
  eHtmlOl = 25,
  eHtmlLi = 26,
  eHtmlInput = 27,
  eHtmlTable = 28,
  eHtmlTr = 29,
  eHtmlTh = 30,
  eHtmlTd = 31,
  eHtmlH1 = 32,
  eHtmlPageBreak = 38,
  eHtmlHeadFoot = 39,
};

// The id of an element name (case-sensitive). Throws 38307 with the name
// for a name the table lacks.
DWORD uGetTagId(const std::string& name);

// The running vertical position of a source's layout on its current page,
// from the top of the text area (0) downwards (negative).
class CPDFMasterBlock {
 public:
  double mdY = 0;
};

// One box of the layout. Deleting a block deletes its block format, its
// output when it owns it, its inline formats and its pending commands.
//
// The data members are the block's measuring and output state, read and
// written by the inline commands.
class CPDFRenderBlock {
 public:
  // A child block; without output a new recorded list under the parent's
  // output. The block owns its output in both cases.
  CPDFRenderBlock(int kind, CPDFRenderBlock& parent, CPDFObjBase* output);
  // The body block: no output until the first page.
  CPDFRenderBlock(int kind, DWORD textAlign, double x, CPDFMasterBlock* position, CPDFRender& render);
  CPDFRenderBlock(const CPDFRenderBlock&) = delete;
  CPDFRenderBlock& operator=(const CPDFRenderBlock&) = delete;
  virtual ~CPDFRenderBlock();

  // Walks the element's child nodes into the block. Throws 38307 for an
  // unknown element, 38308 for text directly in the body.
  virtual void Build(const CXmlNode& element);
  virtual double dGetUsedHeight() const { return mdUsedHeight; }
  // The list that takes the frames of the block's children; null: its own
  // output.
  virtual CPDFObjBase* pCGetFrameList() { return nullptr; }

  // Null for a kind that is not built yet (the warning is logged).
  CPDFRenderBlock* pCCreateChild(int kind, bool forceBreak);
  // Lays the block element out as a child and hands its output on; the
  // caller deletes the result. Null when the kind is not built yet.
  CPDFRenderBlock* pCBuildChild(const CXmlNode& element, int kind, const std::string& name, bool forceBreak);
  // Takes the page breaks between the last recorded line and the built
  // child's first line away, when both fit on one page.
  bool oKeepLastLineWithFirstOf(const CPDFRenderBlock& child, double before);

  void BeginElement(const CXmlNode& element, int kind, const std::string& name);
  void EndElement();

  void LayoutLines();
  void FlushCommands();
  void ApplyInsets(bool start);
  // target null: the block's output.
  void DrawFrame(double top, double height, CPDFObjBase* target);
  void AddAttachFrame(double top, double height, SLink& link);

  void AddTextCmd(const std::string& text);
  void AddWideText(const std::wstring& text);
  void AddSpecialChar(std::string& pending, const SSpecChar& record);
  void PushText(CPDFCmdText* command);
  void AddTextPiece(const std::string& text, double x);
  void SetOutput(CPDFObjBase* output);

  // The body's layout: builds the element's "body" child, flushes what is
  // left of its inline content and writes the last-page marker. Throws
  // 38323 without a body.
  void ParseBody(const CXmlNode& element);

  // Services for the commands.
  const CPDFObjFont* pCGetFont(CPDFObjFont::eFontID id) const;
  // The alignment of the block's lines (0 left, 1 right, 2 centre, 3
  // justified): the style's, else the start of the paragraph's direction.
  DWORD uGetTextAlign() const;
  SLinePiece* pCGetFirstLine() const;
  // The image and whether the command owns it (a private SVG or CGM).
  CPDFObjImage* pCLoadImage(const std::string& source, const std::string& dummy, bool& owned);
  double dGetContentWidth() const;
  void TruncateToWidth(double width);
  double dGetInsetTop() const;
  double dGetInsetRight() const;
  double dGetInsetBottom() const;
  double dGetInsetLeft() const;

  CPDFRender& rCGetRender() const { return mrCRender; }
  CPDFMain& rCGetDoc() const;
  CPDFInlFormat& rCGetFormat() const { return *mvFormats.back(); }
  CPDFBlkFormat& rCGetBlkFormat() const { return *mpBlkFormat; }
  const std::vector<CPDFCmdBase*>& rvGetCmds() const { return mvCmds; }
  CPDFCmdText* pCGetLastText() const { return mpCLastText; }
  // The top of the text area of the source's pages.
  double dGetBodyTop() const;

  int miKind;
  CPDFObjBase* mpCOutput = nullptr;
  bool moOwnsOutput = false;
  // The last child block asks to be kept with the next one's first line
  // (page-break-after: avoid), with no text between them.
  bool moKeepNextChild = false;
  // The height of the lines no page may part that end with the last child
  // block; 0 when a break may follow its last line.
  double mdKeptRun = 0;
  double* mpdY;
  CPDFRenderBlock* mpCParent = nullptr;
  double mdX = 0;
  double mdWidth = 0;
  double mdUsedHeight = 0;
  CPDFObjFont::eFontID meFont = CPDFObjFont::eFontNone;
  double mdFontSize = 0;
  double mdLineHeight = 0;
  double mdRise = 0;
  double mdPendingDx = 0;
  double mdPendingDy = 0;
  SLineState mLine;
  // The block's paragraphs are right to left: the first letter of its
  // element's text is, or, without a letter, its parent's are.
  bool moRightToLeft = false;
  // The line being written is placed in visual order (oOrderLine); the text
  // position is then that many points right of the line's start.
  bool moLineOrdered = false;
  double mdLineX = 0;
  // The width of the ordered line as its shaped glyphs show it.
  double mdOrderedWidth = 0;

 protected:
  CPDFRender& mrCRender;
  std::unique_ptr<SLink> mpLink;
  std::vector<CPDFCmdBase*> mvCmds;  // owned
  CPDFCmdText* mpCLastText = nullptr;
  std::vector<CPDFInlFormat*> mvFormats;  // owned, never empty
  // Room for the block's format and a few inline elements inside each other.
  static constexpr std::size_t kFormatsRoom = 4;
  std::unique_ptr<CPDFBlkFormat> mpBlkFormat;

 private:
  void AddElementContent(const CXmlNode& element, int kind);
  void AddPrintDate(const CXmlNode& element);
  void AddLink(const CXmlNode& element, int kind);
  void AddNote(const CXmlNode& element);
  void AddListItem(const CXmlNode& element);
  void ApplyBlockPresets(const CXmlNode& element, int kind);
  // The text of a text node, blanks normalised.
  void AddTextNode(const std::wstring& text);
  // Whether the walk frees the block children it has laid out: with a
  // renderer that owns its document, outside tables and headers, whose
  // parts are measured or laid out again.
  bool oFreesLaidOutChildren() const;
  // After a child that ended on a later page: output and position follow.
  void FollowPage(const CXmlNode& element, int kind, const CPDFRenderBlock& child);

  // The last header/footer element with the page size it was laid out for.
  CXmlNode mHeadFoot;
  DWORD muHeadFootWidth = 0;
  DWORD muHeadFootHeight = 0;
};
