// Render blocks: walking an element, child blocks, insets, frames, line
// layout and the output of the pending commands.
#include <algorithm>
#include <memory>
#include <utility>

#include "folivo/document.h"
#include "folivo/message_ids.h"
#include "fundel/convert.h"
#include "fundel/exception.h"
#include "fundel/strings.h"
#include "helper/attribute_text.h"
#include "images/image.h"
#include "layout/headfoot.h"
#include "layout/oper_lists.h"
#include "layout/operators.h"
#include "layout/render.h"
#include "layout/tables.h"
#include "library/globals.h"
#include "library/messages.h"

namespace folivo_render_block {

// The caller owns the result; both constructors put it straight into mpBlkFormat. The given flag
// matters to uGetTextAlign, which lets right-to-left text change alignment 0 only while the flag
// is false.
CPDFBlkFormat* pNewBlkFormat(DWORD textAlign, bool given = false) {
  auto* format = new CPDFBlkFormat();
  format->muTextAlign = textAlign;
  format->moTextAlignGiven = given;
  return format;
}

// Answers 0 for null and for output that is not a base stream, such as a recorded list.
double dUsedHeightOf(const CPDFObjBase* content) {
  return content && content->oIsBaseStream() ? static_cast<const CPDFObjBaseStream*>(content)->dGetUsedHeight() : 0;
}

// Tabs and line ends become blanks, runs of blanks one blank.
std::wstring sNormaliseText(std::wstring text) {
  // Done before the collapsing, so that a mixed run counts as one run of blanks: "a\r\n\tb" first
  // becomes a, three blanks, b and then "a b".
  for (wchar_t& c : text)
    if (c == L'\t' || c == L'\r' || c == L'\n') c = L' ';
  return sCollapseBlanks(std::move(text));
}

// The element as a message names it: <name class="..." id="...">.
std::string sDescribeElement(const CXmlNode& element, const std::string& name) {
  std::string text = "<" + name;
  for (const char* attribute : {"class", "id"}) {
    const std::string value = element.sGetAttributeUtf8(attribute);
    if (!value.empty()) text += std::string(" ") + attribute + "=\"" + value + "\"";
  }
  return text + ">";
}

}  // namespace folivo_render_block

// The child starts from copies of the parent's measures but shares its vertical position through
// mpdY, so whatever the child takes off is already off for the parent. The given flag is copied
// with the alignment; otherwise a child of an explicitly left-aligned block would turn to the
// right in right-to-left text.
CPDFRenderBlock::CPDFRenderBlock(int kind, CPDFRenderBlock& parent, CPDFObjBase* output)
    : miKind(kind),
      mpdY(parent.mpdY),
      mpCParent(&parent),
      mdX(parent.mdX),
      mdWidth(parent.mdWidth),
      meFont(parent.meFont),
      mdFontSize(parent.mdFontSize),
      mdLineHeight(parent.mdLineHeight),
      mdRise(parent.mdRise),
      moRightToLeft(parent.moRightToLeft),
      mrCRender(parent.mrCRender),
      mpBlkFormat(folivo_render_block::pNewBlkFormat(parent.mpBlkFormat->muTextAlign, parent.mpBlkFormat->moTextAlignGiven)) {
  if (!output) {
    auto* list = new CPDFObjOperList(parent.mpCOutput);
    // The parent may have no output yet (a body before its first page), and then the renderer
    // comes from the block itself.
    list->SetRender(parent.mpCOutput ? parent.mpCOutput->pCGetRender() : &mrCRender);
    list->SetIsMaster(false);
    output = list;
  }
  mpCOutput = output;
  moOwnsOutput = true;
  mvFormats.reserve(kFormatsRoom);
  mvFormats.push_back(new CPDFInlFormat(parent.rCGetFormat()));
}

// Only a pointer to the position is kept, so the master block must outlive this block and its
// children. The width stays 0 here.
CPDFRenderBlock::CPDFRenderBlock(int kind, DWORD textAlign, double x, CPDFMasterBlock* position, CPDFRender& render)
    : miKind(kind),
      mpdY(&position->mdY),
      mdX(x),
      mrCRender(render),
      mpBlkFormat(folivo_render_block::pNewBlkFormat(textAlign)) {
  const CPDFInlFormat* base = render.pCGetBaseFormat();
  mvFormats.reserve(kFormatsRoom);
  // One format is pushed in either case, because rCGetFormat takes the last entry without a test.
  mvFormats.push_back(base ? new CPDFInlFormat(*base) : new CPDFInlFormat());
}

CPDFRenderBlock::~CPDFRenderBlock() {
  // An output taken over by SetOutput is not owned and stays alive. mpCLastText points into mvCmds
  // and needs no deletion of its own.
  if (moOwnsOutput) delete mpCOutput;
  for (CPDFInlFormat* format : mvFormats) delete format;
  for (CPDFCmdBase* command : mvCmds) delete command;
}

CPDFMain& CPDFRenderBlock::rCGetDoc() const { return mrCRender.rCGetPDFMain(); }

double CPDFRenderBlock::dGetBodyTop() const { return mrCRender.rCGetSource().rSGetDimParam().dBodyTop; }

// Inline elements recurse on this same block between BeginElement and EndElement, so their text
// lands in the same pending commands. A block element first closes the lines gathered so far and
// is then built as a child with its own output. An element that is not displayed is skipped with
// all of its content.
void CPDFRenderBlock::Build(const CXmlNode& element) {
  if (!mpBlkFormat->moDisplay || !rCGetFormat().moDisplay) return;
  const bool inNote = folivo_attributes::sElementName(element) == "note";
  const bool freesLaidOut = oFreesLaidOutChildren();
  CXmlNode parent = element;
  CXmlNode next;
  for (CXmlNode child = element.firstChild(); child; child = next) {
    // Fetched before the child is handled, since the child may be freed at the end of the step.
    next = child.nextSibling();
    const eXmlNodeType type = child.eType();
    if (type == eXmlElement) {
      const std::string name = folivo_attributes::sElementName(child);
      const int id = static_cast<int>(uGetTagId(name));
      if (id < eHtmlP) {
        moKeepNextChild = false;
        BeginElement(child, id, name);
        Build(child);
        EndElement();
        continue;
      }
      // The order matters: LayoutLines sets mdUsedHeight anew, FlushCommands may add a pending
      // move to it, and pCBuildChild then takes it off the position so that the child starts below
      // these lines.
      LayoutLines();
      FlushCommands();
      // Before the block's first line a break would leave its frame empty
      // at the page foot: the break before the block itself serves.
      const auto* list = dynamic_cast<const CPDFObjOperList*>(mpCOutput);
      if (miKind == eHtmlBody || list == nullptr || list->oHasLine()) mpCOutput->SetPageBreakPos();
      std::unique_ptr<CPDFRenderBlock> block(pCBuildChild(child, id, name, true));
      if (id == eHtmlHeadFoot) {
        // The node is kept because FollowPage lays it out again when the page size changes; for
        // the same reason it is not freed below.
        mHeadFoot = child;
        muHeadFootWidth = mrCRender.rCGetSource().rSGetPageSize().uWidth;
        muHeadFootHeight = mrCRender.rCGetSource().rSGetPageSize().uHeight;
      } else if (block) {
        // Needs the block alive: the page on which its output ended is read from it.
        FollowPage(child, id, *block);
        moKeepNextChild = block->mpBlkFormat->moKeepWithNext;
      }
      // The block's lines are recorded: a large source's tree need not live
      // beside all of them until the body is written.
      if (freesLaidOut && id != eHtmlHeadFoot) parent.FreeChild(child);
    } else if (type == eXmlText && !inNote) {
      const std::wstring text = folivo_render_block::sNormaliseText(child.sNodeValue());
      // A lone blank between two blocks leaves the request to keep them together in force; real
      // text ends it.
      if (!text.empty() && text != L" ") moKeepNextChild = false;
      AddTextNode(text);
    }
  }
}

bool CPDFRenderBlock::oFreesLaidOutChildren() const {
  if (!mrCRender.oFreesLaidOutElements()) return false;
  // The whole chain of ancestors is tested, so a paragraph deep inside a table cell is not freed
  // either.
  for (const CPDFRenderBlock* block = this; block != nullptr; block = block->mpCParent)
    if ((block->miKind >= eHtmlTable && block->miKind <= eHtmlTd) || block->miKind == eHtmlHeadFoot) return false;
  return true;
}

void CPDFRenderBlock::FollowPage(const CXmlNode& element, int kind, const CPDFRenderBlock& child) {
  (void)element;
  // By now the child's output has been replayed, and its parent is the stream on which that ended.
  // When it is still this block's output, no page was changed and nothing has to follow.
  CPDFObjBase* ended = child.mpCOutput->pCGetParent();
  if (!ended || ended == mpCOutput) return;
  // The position is then set from the new stream: with 120 already used on it, mdY becomes -120.
  SetOutput(ended);
  *mpdY = -folivo_render_block::dUsedHeightOf(ended);
  if (kind != eHtmlPageBreak) return;
  CPDFSource& source = mrCRender.rCGetSource();
  // The page after an explicit page break may have another size, so the width is read again from
  // the source.
  mdWidth = source.rSGetDimParam().dBodyWidth;
  // A null mHeadFoot means that no header or footer element has been met yet. With an unchanged
  // page size the existing layout serves on.
  if (mHeadFoot && (source.rSGetPageSize().uWidth != muHeadFootWidth ||
                    source.rSGetPageSize().uHeight != muHeadFootHeight)) {
    const std::string name = folivo_attributes::sElementName(mHeadFoot);
    std::unique_ptr<CPDFRenderBlock> header(pCBuildChild(mHeadFoot, eHtmlHeadFoot, name, false));
    muHeadFootWidth = source.rSGetPageSize().uWidth;
    muHeadFootHeight = source.rSGetPageSize().uHeight;
    // Comes after the rebuild, because the page was started before the new masters existed.
    mrCRender.TransferMasters2CurrPage();
  }
}

void CPDFRenderBlock::AddTextNode(const std::wstring& text) {
  // An output with a parent takes text. Without one, blank text is dropped and other text is an
  // error. The blank between the parts of a header or footer is dropped too, so that it makes no
  // line.
  if (mpCOutput && mpCOutput->pCGetParent()) {
    if (text == L" " && mpCParent && mpCParent->miKind == eHtmlHeadFoot) return;
    AddWideText(text);
    return;
  }
  if (text.empty() || text == L" ") return;
  throw CVXExceptionA(folivo_msg::kTextInlineTagNotSupported, rCGetDoc().sGetCurrFile(), sToString(text));
}

// The caller owns the result. Tables and headers have classes of their own; other kinds share the
// plain block, whose null output makes the constructor create a recorded list. Only the header
// uses forceBreak.
CPDFRenderBlock* CPDFRenderBlock::pCCreateChild(int kind, bool forceBreak) {
  if (kind == eHtmlTable) return new CPDFTable(*this, kind);
  if (kind == eHtmlHeadFoot) return new CPDFHeader(*this, kind, forceBreak);
  return new CPDFRenderBlock(kind, *this, nullptr);
}

// Lays the child out completely into its own output, then adds its frame, link area and page-break
// rules, and only at the end replays it into the parent. The position must already be clear of
// pending lines, as Build ensures by flushing first.
CPDFRenderBlock* CPDFRenderBlock::pCBuildChild(const CXmlNode& element, int kind, const std::string& name,
                                               bool forceBreak) {
  *mpdY -= mdUsedHeight;
  // The outer top edge, before the child's top inset. Positions fall, so the height is top minus
  // the final position: from -100 to -160 gives 60.
  const double top = *mpdY;
  // Held by a smart pointer until the release at the end, so an exception during the build deletes
  // the child.
  std::unique_ptr<CPDFRenderBlock> child(pCCreateChild(kind, forceBreak));
  if (!child) return nullptr;
  if (auto* list = dynamic_cast<CPDFObjOperList*>(child->mpCOutput))
    list->SetElement(folivo_render_block::sDescribeElement(element, name));
  // Must come before the tests of the block format and before the insets, which depend on the
  // element's style.
  child->BeginElement(element, kind, name);
  // The request holds for one following child only, so it is cleared as it is read.
  const bool keptByPrevious = std::exchange(moKeepNextChild, false);
  if (child->mpBlkFormat->moKeepWithPrevious)
    if (auto* list = dynamic_cast<CPDFObjOperList*>(mpCOutput)) list->KeepLastLineWithNext();
  // Narrows the width before anything inside is measured. ApplyInsets only records the text move,
  // so the position is lowered separately, here and at the bottom.
  child->ApplyInsets(true);
  *mpdY -= child->dGetInsetTop();
  child->Build(element);
  child->EndElement();
  *mpdY -= child->dGetInsetBottom();
  // Lays out what is left after the last inner block, or all the text when there was none.
  child->LayoutLines();
  child->FlushCommands();
  child->ApplyInsets(false);
  double whole = 0;
  if (child->mpBlkFormat->moKeepTogether)
    if (auto* list = dynamic_cast<CPDFObjOperList*>(child->mpCOutput))
      whole = list->dKeepWhole(mrCRender.rCGetSource().rSGetDimParam().dBodyHeight);
  child->mpCOutput->SetPageBreakPos();
  // The run of lines kept together up to the end of this block: with the
  // run before when the block is kept with it, and all of the block when no
  // page may break inside it.
  const auto* list = dynamic_cast<const CPDFObjOperList*>(mpCOutput);
  // A run that is already kept together counts in full: with a last line of 12 and a run of 40,
  // the next block has to fit beside 40.
  const double before = list != nullptr ? std::max(list->dGetLastLineHeight(), mdKeptRun) : 0;
  const bool kept = keptByPrevious && oKeepLastLineWithFirstOf(*child, before);
  const auto* own = dynamic_cast<const CPDFObjOperList*>(child->mpCOutput);
  const double total = own != nullptr ? own->dGetTotalHeight() : 0;
  // With a run of 40 before and an unbreakable child of 20, the run becomes 60 when the two are
  // kept together and 20 when not. It is 0 when a page may break inside the child.
  mdKeptRun = own != nullptr && (whole > 0 || !own->oMayBreakInside()) ? (kept ? before : 0) + total : 0;
  *mpdY -= child->dGetUsedHeight();
  // Such a child of a cell gets its frame recorded with height 0 in the cell's frame list, or in
  // its own output when there is no such list.
  if (miKind == eHtmlTd && child->mpBlkFormat->mdHeight == 100)
    child->DrawFrame(top, 0, pCGetFrameList());
  else
    child->DrawFrame(top, top - *mpdY, nullptr);
  if (child->mpLink) {
    child->AddAttachFrame(top, top - *mpdY, *child->mpLink);
    child->mpLink.reset();
  }
  // Last, because frame, link area and break positions have to be in the child's output when it is
  // replayed.
  child->mpCOutput->OutToParent();
  return child.release();
}

// Returns true only when the break was really taken away; the caller then adds the earlier run to
// the new one.
bool CPDFRenderBlock::oKeepLastLineWithFirstOf(const CPDFRenderBlock& child, double before) {
  auto* list = dynamic_cast<CPDFObjOperList*>(mpCOutput);
  const auto* next = dynamic_cast<const CPDFObjOperList*>(child.mpCOutput);
  if (!list || !next) return false;
  // Lines that would not fit together even on an empty page keep nothing:
  // the run kept before (a block kept whole, blocks of one line each kept
  // one with the next) and the next block's first line.
  if (before + next->dGetHeightToFirstBreak() > mrCRender.rCGetSource().rSGetDimParam().dBodyHeight) return false;
  list->KeepLastLineWithNext();
  return true;
}

// The arrays run top, right, bottom, left. The sum is rounded once, so the running position and
// the recorded text move use the same value.
double CPDFRenderBlock::dGetInsetTop() const {
  return CPDFObjBaseStream::dFormat(mpBlkFormat->mdMargin[0] + mpBlkFormat->mdBorderWidth[0] +
                                    mpBlkFormat->mdPadding[0]);
}
double CPDFRenderBlock::dGetInsetRight() const {
  return CPDFObjBaseStream::dFormat(mpBlkFormat->mdMargin[1] + mpBlkFormat->mdBorderWidth[1] +
                                    mpBlkFormat->mdPadding[1]);
}
double CPDFRenderBlock::dGetInsetBottom() const {
  return CPDFObjBaseStream::dFormat(mpBlkFormat->mdMargin[2] + mpBlkFormat->mdBorderWidth[2] +
                                    mpBlkFormat->mdPadding[2]);
}
double CPDFRenderBlock::dGetInsetLeft() const {
  return CPDFObjBaseStream::dFormat(mpBlkFormat->mdMargin[3] + mpBlkFormat->mdBorderWidth[3] +
                                    mpBlkFormat->mdPadding[3]);
}

// The end call only moves the text back to the left and down by the bottom inset. mdX and mdWidth
// stay at the content box, because DrawFrame reads them afterwards. With insets of 10 left and 5
// right, a width of 500 becomes 485 and x grows by 10.
void CPDFRenderBlock::ApplyInsets(bool start) {
  const double left = dGetInsetLeft();
  const double right = dGetInsetRight();
  double dx = 0, dy = 0;
  if (start) {
    mdX += left;
    mdWidth -= left + right;
    dx = left;
    dy = -dGetInsetTop();
  } else {
    dx = -left;
    dy = -dGetInsetBottom();
  }
  if (dx != 0 || dy != 0) mpCOutput->AddTextMove(dx, dy, eTextMoveUsedHeight);
}

void CPDFRenderBlock::DrawFrame(double top, double height, CPDFObjBase* target) {
  const CPDFBlkFormat& f = *mpBlkFormat;
  const double* b = f.mdBorderWidth;
  const double* m = f.mdMargin;
  const double* p = f.mdPadding;
  const DWORD* c = f.muBorderColor;
  const bool borders = b[0] != 0 || b[1] != 0 || b[2] != 0 || b[3] != 0;
  // The background value 0xFFFFFF stands for no fill, so a block without borders then records
  // nothing.
  if (!borders && f.muBackgroundColor == 0xFFFFFFu) return;
  CPDFObjBase& out = target ? *target : *mpCOutput;
  // The rectangle runs along the middle of the borders, inside the margins. With mdX 50, width
  // 100, paddings of 4 and borders of 2, x is 45 and the width 110, so the border covers 44 to 46
  // on the left and 154 to 156 on the right.
  const double x = mdX - (b[3] * 0.5 + p[3]);
  // top counts from the top of the text area, so the body top turns it into a page coordinate:
  // -100 with body top 800, margin 10 and border 2 gives 689.
  const double y = top + dGetBodyTop() - (b[0] * 0.5 + m[0]);
  const double width = p[3] + mdWidth + p[1] + (b[1] + b[3]) * 0.5;
  const double h = height - m[0] - m[2] - (b[2] + b[0]) * 0.5;
  // Filled before the borders are drawn, so that they lie on top of it.
  if (f.muBackgroundColor != 0xFFFFFFu) out.RectFilled(x, y, width, h, f.muBackgroundColor);
  if (!borders) return;
  if (b[0] == b[1] && b[0] == b[2] && b[0] == b[3] && c[0] == c[1] && c[0] == c[2] && c[0] == c[3]) {
    out.RectFrame(x, y, width, h, b[0], c[0]);
    return;
  }
  // The sides go clockwise, each starting at the corner where the one before ends. An end is
  // marked as tilted only where the neighbouring side exists and has another colour.
  if (b[0] != 0)
    out.DrawLineTilt(x, y, width, b[0], c[0], eStyleDirRight, b[3] != 0 && c[0] != c[3], b[1] != 0 && c[0] != c[1],
                     b[3], b[1]);
  if (b[1] != 0)
    out.DrawLineTilt(x + width, y, h, b[1], c[1], eStyleDirDown, b[0] != 0 && c[1] != c[0],
                     b[2] != 0 && c[1] != c[2], b[0], b[2]);
  if (b[2] != 0)
    out.DrawLineTilt(x + width, y - h, width, b[2], c[2], eStyleDirLeft, b[1] != 0 && c[2] != c[1],
                     b[3] != 0 && c[2] != c[3], b[1], b[3]);
  if (b[3] != 0)
    out.DrawLineTilt(x, y - h, h, b[3], c[3], eStyleDirUp, b[2] != 0 && c[3] != c[2], b[0] != 0 && c[3] != c[0],
                     b[2], b[0]);
}

// Measures the pending commands into lines and finishes the last line; nothing is written until
// FlushCommands. The used height starts at 0 again because pCBuildChild has already taken the
// earlier lines off the position.
void CPDFRenderBlock::LayoutLines() {
  if (!mpBlkFormat->moDisplay || !rCGetFormat().moDisplay) {
    mdUsedHeight = 0;
    mdWidth = 0;
    return;
  }
  mLine = SLineState();
  mLine.dAvailWidth = mdWidth;
  mLine.uAlign = uGetTextAlign();
  mdUsedHeight = 0;
  for (CPDFCmdBase* command : mvCmds) command->Measure(*this);
  if (!mpCLastText) return;
  // Goes back to the first text command that is not finished, which is where the open last line
  // starts.
  CPDFCmdText* start = mpCLastText;
  while (start->pCGetPrev() && !start->pCGetPrev()->oIsFinished()) start = start->pCGetPrev();
  SLinePiece* first = nullptr;
  CPDFCmdText* image = nullptr;
  for (CPDFCmdText* command = start; command; command = command->pCGetNext()) {
    SLinePiece* piece = command->pEmitRest(command == start, mLine.dWidth, mLine);
    if (command == start) first = piece;
    if (!image && command->oIsImage()) image = command;
  }
  // Only a last line that contains an image needs the shift below.
  if (!image || !mLine.pSCurrent) return;
  const double h = mLine.pSCurrent->dLineHeight + mLine.pSCurrent->dAscent + mLine.pSCurrent->dDescent;
  double offset = 0;
  if (first && (mLine.uAlign == 1 || mLine.uAlign == 2)) {
    // A line of 300 in a width of 500 moves by 200 when aligned right and by 100 when centred.
    offset = mdWidth - first->dLineWidth;
    if (mLine.uAlign == 2) offset /= 2;
  }
  for (CPDFCmdText* command = image; command; command = command->pCGetNext())
    command->dShiftForAlignment(offset, -h, false);
}

void CPDFRenderBlock::FlushCommands() {
  for (CPDFCmdBase* command : mvCmds) command->Output(*this);
  // A separate loop, so that no command is deleted while a linked neighbour still has to be
  // written.
  for (CPDFCmdBase* command : mvCmds) delete command;
  mvCmds.clear();
  // This and the line state point to deleted commands or their pieces and must not survive them.
  mpCLastText = nullptr;
  moLineOrdered = false;
  mLine.pSCurrent = nullptr;
  mLine.pCBreakCmd = nullptr;
  // Brings the text position back to the line's start after the last piece. mdPendingDy counts
  // downwards, hence its opposite sign in the move.
  if (mdPendingDx != 0 || mdPendingDy != 0) {
    mdUsedHeight += mdPendingDy;
    mpCOutput->AddTextMove(mdPendingDx, -mdPendingDy, eTextMoveOnly);
    mdPendingDx = 0;
    mdPendingDy = 0;
  }
}

void CPDFRenderBlock::AddTextCmd(const std::string& text) {
  if (text.empty()) return;
  // Only the very last command can take more text; any other command in between starts a new one.
  if (!mvCmds.empty() && mvCmds.back()->oIsPlainText()) {
    static_cast<CPDFCmdText*>(mvCmds.back())->AppendText(text);
    return;
  }
  PushText(new CPDFCmdText(text, mpCLastText));
}

// Takes ownership. The guard deletes the command if push_back throws and lets go once the list
// holds it. The backward link was set when the command was constructed, so only the forward link
// is made here.
void CPDFRenderBlock::PushText(CPDFCmdText* command) {
  std::unique_ptr<CPDFCmdText> owned(command);
  mvCmds.push_back(command);
  owned.release();
  if (mpCLastText) mpCLastText->SetNext(command);
  mpCLastText = command;
}

// x counts from the line's start, and the pending move undoes the previous piece's offset. Pieces
// at 30 and then 50 move by 30 and by 20. x is rounded first so that the way back matches the move
// exactly.
void CPDFRenderBlock::AddTextPiece(const std::string& text, double x) {
  x = CPDFObjBaseStream::dFormat(x);
  mpCOutput->AddTextMove(x + mdPendingDx, -mdLineHeight, eTextMoveOnly);
  mpCOutput->AddText(text, true);
  mdPendingDx = -x;
}

void CPDFRenderBlock::SetOutput(CPDFObjBase* output) {
  // Without this test an owned output would be deleted and then set again.
  if (output == mpCOutput) return;
  if (moOwnsOutput) delete mpCOutput;
  moOwnsOutput = false;
  mpCOutput = output;
}

void CPDFRenderBlock::AddAttachFrame(double top, double height, SLink& link) {
  const std::size_t index = rCGetDoc().uAddAttach(link);
  mpCOutput->AnnotFrame(mdX, top + dGetBodyTop(), mdWidth, height, link.oIsFileLink, static_cast<DWORD>(index));
}

const CPDFObjFont* CPDFRenderBlock::pCGetFont(CPDFObjFont::eFontID id) const {
  return rCGetDoc().pCAddFont(id == CPDFObjFont::eFontNone ? CPDFObjFont::eHelvetica : id);
}

// The first text command decides, even when it has no piece yet; the result may be null.
SLinePiece* CPDFRenderBlock::pCGetFirstLine() const {
  for (CPDFCmdBase* command : mvCmds)
    if (command->oIsText()) return static_cast<CPDFCmdText*>(command)->pSGetFirstPiece();
  return nullptr;
}

CPDFObjImage* CPDFRenderBlock::pCLoadImage(const std::string& source, const std::string& dummy, bool& owned) {
  owned = false;
  const std::string end = source.size() >= 4 ? sToLower(source.substr(source.size() - 4)) : std::string();
  // The caller must delete such an image, as owned tells it. With a dummy given, these formats go
  // through the document like the others.
  if (dummy.empty() && (end == ".svg" || end == ".cgm")) {
    auto image = std::make_unique<CPDFObjImage>(rCGetDoc().sGetFullImageName(source, dummy), 0, nullptr);
    image->oAnalyse();
    owned = true;
    return image.release();
  }
  return const_cast<CPDFObjImage*>(rCGetDoc().pCAddImage(source, dummy, &mrCRender, nullptr));
}

DWORD CPDFRenderBlock::uGetTextAlign() const {
  const DWORD align = mpBlkFormat->muTextAlign;
  // Alignment 0 becomes 1 in right-to-left text unless it was given explicitly, so a stated left
  // alignment holds.
  return align == 0 && moRightToLeft && !mpBlkFormat->moTextAlignGiven ? 1 : align;
}

// Counts the pending commands only, so it is 0 after FlushCommands.
double CPDFRenderBlock::dGetContentWidth() const {
  double width = 0;
  for (const CPDFCmdBase* command : mvCmds) width += command->SGetLineWidths().first;
  return width;
}

void CPDFRenderBlock::TruncateToWidth(double width) {
  double running = 0;
  double size = mdFontSize;
  CPDFObjFont::eFontID font = meFont;
  CPDFCmdText* firstText = nullptr;
  for (CPDFCmdBase* command : mvCmds) {
    if (!command->oIsText()) {
      // Commands between the texts can change font and size, so both are tracked to measure each
      // text with its own.
      command->GetFontChange(size, font);
      continue;
    }
    auto* text = static_cast<CPDFCmdText*>(command);
    if (!firstText) firstText = text;
    // Past the limit every later text goes and the width stays.
    const double before = running;
    running = text->dFitPiecesToWidth(running, width, *pCGetFont(font), size);
    if (before > width) running = before;
  }
  // The first piece carries the width of the whole line, from which LayoutLines works out the
  // offset for alignment.
  if (firstText && firstText->pSGetFirstPiece()) firstText->pSGetFirstPiece()->dLineWidth = running;
}
