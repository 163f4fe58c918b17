// Recording lists, handing them on, page-number fields and the fit tests of
// the renderer that recorded graphics ask.
#include "layout/oper_lists.h"

#include <algorithm>

#include "folivo/document.h"
#include "folivo/formats.h"

namespace folivo_oper_lists {

// Without a renderer nothing can be judged and the graphic is drawn.
bool oFitsOn(CPDFObjBase& target, double y, double extent, bool full) {
  // With full the whole extent has to lie in the body; without it an overlap is enough.
  const CPDFRender* render = target.pCGetRender();
  if (!render) return true;
  return full ? render->oFitsFull(y, extent) : render->oFits(y, extent);
}

}  // namespace folivo_oper_lists

// Tests for overlap, with y the upper edge and extent reaching down from it. For a body from 800
// down to 100, y 850 with extent 100 passes, as its lower edge 750 is inside. Touching the top
// from above counts, while y equal to bottom does not.
bool CPDFRender::oFits(double y, double extent) const {
  const SDimParam& dim = mrCSource.rSGetDimParam();
  const double top = dim.dBodyTop;
  const double bottom = top - dim.dBodyHeight;
  return y > bottom && y - extent <= top;
}

// Both edges must lie in the body, and edges exactly on its limits still fit.
bool CPDFRender::oFitsFull(double y, double extent) const {
  const SDimParam& dim = mrCSource.rSGetDimParam();
  const double top = dim.dBodyTop;
  const double bottom = top - dim.dBodyHeight;
  return y <= top && y - extent >= bottom;
}

bool CPDFOperRectFilled::oIsVisible(CPDFObjBase& target) {
  return folivo_oper_lists::oFitsOn(target, mdY, mdHeight, false);
}
bool CPDFOperRectFrame::oIsVisible(CPDFObjBase& target) {
  return folivo_oper_lists::oFitsOn(target, mdY, mdHeight, false);
}
bool CPDFOperAnnotFrame::oIsVisible(CPDFObjBase& target) {
  return folivo_oper_lists::oFitsOn(target, mdY, mdHeight, false);
}
bool CPDFOperNoteIcon::oIsVisible(CPDFObjBase& target) { return folivo_oper_lists::oFitsOn(target, mdY, 0, false); }
// The test wants the upper end. An upward line starts at its lower end, so its length is added to
// mdY first; a horizontal line is tested as a single height.
bool CPDFOperLineTilt::oIsVisible(CPDFObjBase& target) {
  if (meDir == eStyleDirDown) return folivo_oper_lists::oFitsOn(target, mdY, mdLength, false);
  if (meDir == eStyleDirUp) return folivo_oper_lists::oFitsOn(target, mdY + mdLength, mdLength, false);
  return folivo_oper_lists::oFitsOn(target, mdY, 0, false);
}
// Here mdY is the lower edge, unlike in the rectangles, and muExtra reaches further down. With mdY
// 200, height 50 and extra 10 the range 250 to 190 must fit completely.
bool CPDFOperImageBase::oIsVisible(CPDFObjBase& target) {
  return folivo_oper_lists::oFitsOn(target, mdY + mdHeight, mdHeight + muExtra, true);
}

// Uses the same three cases as oIsVisible; the two have to agree on which end mdY is.
void CPDFOperLineTilt::GetSpan(double& low, double& high) const {
  if (meDir == eStyleDirDown)
    SpanBetween(mdY, mdLength, low, high);
  else if (meDir == eStyleDirUp)
    SpanBetween(mdY + mdLength, mdLength, low, high);
  else
    SpanBetween(mdY, 0, low, high);
}

// Draws only the part above bottom and leaves the operator itself unchanged. From mdY 300 with
// height 250 and bottom 100, a height of 200 is drawn. bottom must lie below mdY, or the height
// turns negative.
void CPDFOperRectFilled::OutCutTo(CPDFObjBase& target, double bottom) {
  target.RectFilled(mdX, mdY, mdWidth, std::min(mdHeight, mdY - bottom), muColor);
}

void CPDFOperRectFrame::OutCutTo(CPDFObjBase& target, double bottom) {
  target.RectFrame(mdX, mdY, mdWidth, std::min(mdHeight, mdY - bottom), mdLineWidth, muColor);
}

// The end at the cut loses its mitre and neighbour width, while the other end keeps both. An
// upward line from 80 with length 300, cut at 100, starts at 100 with length 280, so its upper end
// stays at 380. Lines that do not cross bottom are drawn whole.
void CPDFOperLineTilt::OutCutTo(CPDFObjBase& target, double bottom) {
  if (meDir == eStyleDirDown && mdY - mdLength < bottom)
    target.DrawLineTilt(mdX, mdY, mdY - bottom, mdWidth, muColor, meDir, moMitreStart, false, mdBefore, 0);
  else if (meDir == eStyleDirUp && mdY < bottom)
    target.DrawLineTilt(mdX, bottom, mdLength - (bottom - mdY), mdWidth, muColor, meDir, false, moMitreEnd, 0,
                        mdAfter);
  else
    OutTo(target);
}

// Makes room downwards by dy while upper ends stay put. An upward line from 100 with length 50 and
// dy 20 becomes 80 and 70, still ending at 150. Leftward lines sink as a whole; the remaining
// directions do not move.
void CPDFOperLineTilt::Stretch(double dy) {
  switch (meDir) {
    case eStyleDirDown:
      mdLength += dy;
      break;
    case eStyleDirLeft:
      mdY -= dy;
      break;
    case eStyleDirUp:
      mdY -= dy;
      mdLength += dy;
      break;
    default:
      break;
  }
}

CPDFObjOperList::~CPDFObjOperList() { DeleteOps(); }

void CPDFObjOperList::DeleteOps() {
  for (CPDFOper* op : mvOps) delete op;
  // Clearing lets this run again, as the destructor does after OutToParent, without deleting
  // anything twice.
  mvOps.clear();
}

void CPDFObjOperList::Append(CPDFOper* op) {
  // Holds the operator until the vector has it, so that it is deleted when no list records or
  // push_back throws.
  std::unique_ptr<CPDFOper> owned(op);
  CPDFObjOperList* list = pCRecordingList();
  if (!list) return;
  // Most lists take a few operators: room for them at once, not grown one
  // by one.
  if (list->mvOps.capacity() == 0) list->mvOps.reserve(kFirstOpsRoom);
  list->mvOps.push_back(op);
  owned.release();
}

// Without a parent the operations stay in this list.
void CPDFObjOperList::OutToParent() {
  CPDFObjBase* parent = pCGetParent();
  if (!parent) return;
  CPDFObjBase* ended = parent->pCOutOps(mvOps, nullptr);
  if (!ended) {
    // A null result means the parent now owns the operators: the pointers may still stand here and
    // must be forgotten, not deleted.
    mvOps.clear();
    return;
  }
  // The parent only replayed the operators, so they still belong to this list. Later output has to
  // go on where the replay ended.
  SetParent(ended);
  DeleteOps();
}

CPDFObjBase* CPDFObjOperList::pCOutOps(std::vector<CPDFOper*>& ops, CPDFOperTable* table) {
  (void)table;
  // An empty list takes the caller's vector over: a large block's lines are
  // not copied at every level they pass on their way to the page.
  if (mvOps.empty())
    mvOps.swap(ops);
  else
    mvOps.insert(mvOps.end(), ops.begin(), ops.end());
  // Null tells the caller that ownership has passed. After the insert above, its vector still
  // holds the same pointers.
  return nullptr;
}

void CPDFObjOperList::StretchOps(double dy) {
  for (CPDFOper* op : mvOps) op->Stretch(dy);
}

// Searches backwards, so the latest entry that sets a height decides.
double CPDFObjOperList::dGetEndLineHeight(double fallback) const {
  for (auto it = mvOps.rbegin(); it != mvOps.rend(); ++it) {
    const CPDFOper* op = *it;
    if (op->uGetKind() == eOperKindTable) return fallback;
    if (op->uGetKind() == eOperKindNewLine) {
      const double height = static_cast<const CPDFOperStartNewLine*>(op)->dGetLineHeight();
      // A line height of 0 keeps the earlier one, so the search goes on: lines with 14 and then 0
      // give 14.
      if (height != 0.0) return height;
    } else if (const auto* mark = dynamic_cast<const CPDFOperLastLineHeight*>(op)) {
      // Unlike a new line, a mark counts even when its value is 0.
      return mark->GetValue();
    }
  }
  return fallback;
}

bool CPDFObjOperList::oHasLine() const {
  for (const CPDFOper* op : mvOps)
    if (op->uGetKind() == eOperKindNewLine || op->uGetKind() == eOperKindTable) return true;
  return false;
}

// For text, new line, text, text the result is 2; the new line itself is at index 1.
std::size_t CPDFObjOperList::uLastLineEnd() const {
  std::size_t start = mvOps.size();
  while (start > 0 && mvOps[start - 1]->uGetKind() != eOperKindNewLine &&
         mvOps[start - 1]->uGetKind() != eOperKindTable)
    --start;
  return start;
}

double CPDFObjOperList::dGetLastLineHeight() const {
  const std::size_t end = uLastLineEnd();
  double total = 0;
  // Steps back by one to include the new line or table itself, which carries its own height. With
  // neither recorded, the whole list is summed.
  for (std::size_t i = end == 0 ? 0 : end - 1; i < mvOps.size(); ++i) {
    double height = 0;
    // The bool is ignored on purpose: a text move that counts as used height sets height but
    // returns false. Other moves leave height alone, hence the reset to 0 in every round.
    mvOps[i]->oGetHeight(height);
    total += height;
  }
  return total;
}

double CPDFObjOperList::dGetHeightToFirstBreak() const { return dHeightOfOps(true); }
double CPDFObjOperList::dGetTotalHeight() const { return dHeightOfOps(false); }

double CPDFObjOperList::dHeightOfOps(bool toFirstBreak) const {
  double total = 0;
  for (const CPDFOper* op : mvOps) {
    double height = 0;
    op->oGetHeight(height);
    total += height;
    // Stops after adding, so the height of the operator that allows the break is included.
    if (toFirstBreak && op->oIsBreakPos()) break;
  }
  return total;
}

void CPDFObjOperList::KeepLastLineWithNext() {
  const std::size_t start = uLastLineEnd();
  // With no line or table recorded there is nothing to keep, and break positions stay as they are.
  if (start == 0) return;
  // After a table its last row is what comes along.
  if (mvOps[start - 1]->uGetKind() == eOperKindTable)
    static_cast<CPDFOperTable*>(mvOps[start - 1])->KeepLastRowWithNext();
  // A break position in front of the last new line survives, so the line can still move to the
  // next page together with what follows.
  DropBreaksFrom(start);
}

// The kept operators close up in the list itself: a large block's list is
// not copied (a copy grew beside the list to twice its size).
void CPDFObjOperList::DropBreaksFrom(std::size_t start) {
  std::size_t kept = start;
  for (std::size_t i = start; i < mvOps.size(); ++i) {
    CPDFOper* op = mvOps[i];
    if (dynamic_cast<CPDFOperPageBreakPos*>(op) != nullptr) {
      delete op;
      continue;
    }
    // A text must still be written, so it loses only its break flag, whereas a pure break position
    // is deleted.
    if (op->oIsText()) static_cast<CPDFOperTextBase*>(op)->ClearBreak();
    mvOps[kept++] = op;
  }
  // Cuts off stale pointers: A, break, B has become A, B, B at this point, and B would otherwise
  // be deleted twice.
  mvOps.resize(kept);
}

bool CPDFObjOperList::oMayBreakInside() const {
  const std::size_t last = uLastLineEnd();
  // Leaves out the last new line or table itself. Writing i + 1 < last instead of subtracting from
  // last avoids unsigned wrap-around when last is 0.
  for (std::size_t i = 0; i + 1 < last; ++i)
    if (mvOps[i]->oIsBreakPos()) return true;
  return false;
}

double CPDFObjOperList::dKeepWhole(double height) {
  const double total = dGetTotalHeight();
  // A list exactly as tall as height is still kept whole. One with a recorded page start counts
  // 999999 for it and so exceeds any ordinary height. An empty list also gives 0.
  if (total > height) return 0;
  DropBreaksFrom(0);
  return total;
}

void CPDFObjOperList::SetLastLineHeight(double height) { Append(new CPDFOperLastLineHeight(height)); }
// Only the font pointer is recorded, so the font has to live until the operations have been
// replayed.
void CPDFObjOperList::SetFont(double size, const CPDFObjFont* font) { Append(new CPDFOperFont(size, font)); }
void CPDFObjOperList::AddHexText(const std::string& hex, bool breakAfter) {
  Append(new CPDFOperHexText(hex, breakAfter));
}
void CPDFObjOperList::AddText(const std::string& text, bool breakAfter) { Append(new CPDFOperText(text, breakAfter)); }
void CPDFObjOperList::AddTextNewLine(const std::string& text) { Append(new CPDFOperTextNewLine(text)); }
void CPDFObjOperList::AddTextMove(double dx, double dy, eTextMoveType type) {
  Append(new CPDFOperTextMove(dx, dy, type));
}
void CPDFObjOperList::AddTextSpace(DWORD amount) { Append(new CPDFOperTextSpace(amount)); }
void CPDFObjOperList::AddTextShift(double points) { Append(new CPDFOperTextShift(points)); }
void CPDFObjOperList::AddTextRun(const std::string& text, eTextDirection direction) {
  Append(new CPDFOperTextRun(text, direction));
}
void CPDFObjOperList::AddCharSpacing(double value) { Append(new CPDFOperCharSpacing(value)); }
void CPDFObjOperList::AddWordSpacing(double value) { Append(new CPDFOperWordSpacing(value)); }
void CPDFObjOperList::AddLineHeight(double height) { Append(new CPDFOperLineHeight(height)); }
void CPDFObjOperList::SetTextPosAbs(double x, double y) { Append(new CPDFOperTextPos(x, y)); }
void CPDFObjOperList::AddCellInfo(eCellInfo info) { Append(new CPDFOperCellInfo(info)); }
void CPDFObjOperList::StartNewLine(double height, double lineHeight) {
  // The line shares the element name current at this moment. A later SetElement makes a new string
  // and does not rename lines already recorded.
  Append(new CPDFOperStartNewLine(height, lineHeight, mpsElement));
}

const std::string& CPDFOperStartNewLine::rsGetElement() const {
  // A static string, because the caller gets a reference that must outlast the call.
  static const std::string none;
  return mpsElement ? *mpsElement : none;
}
void CPDFObjOperList::StartNewPage(bool keep) { Append(new CPDFOperStartNewPage(keep)); }
void CPDFObjOperList::SetPageBreakPos() { Append(new CPDFOperPageBreakPos()); }
void CPDFObjOperList::AddReplacableText(eReplacableTextType type, double width) {
  Append(new CPDFOperReplacableText(type, width));
}
void CPDFObjOperList::SetTextColor(DWORD colour) { Append(new CPDFOperTextColor(colour)); }
void CPDFObjOperList::SetTextRise(double value) { Append(new CPDFOperTextRise(value)); }

void CPDFObjOperList::SetSyntheticBold(bool on) { Append(new CPDFOperSyntheticBold(on)); }
void CPDFObjOperList::RectFilled(double x, double y, double width, double height, DWORD colour) {
  Append(new CPDFOperRectFilled(x, y, width, height, colour));
}
void CPDFObjOperList::RectFrame(double x, double y, double width, double height, double lineWidth, DWORD colour) {
  Append(new CPDFOperRectFrame(x, y, width, height, lineWidth, colour));
}
void CPDFObjOperList::AnnotFrame(double x, double y, double width, double height, bool fileLink, DWORD linkNum) {
  Append(new CPDFOperAnnotFrame(x, y, width, height, fileLink, linkNum));
}
void CPDFObjOperList::NoteIcon(double x, double y, SNote* note) {
  std::unique_ptr<SNote> owned(note);
  Append(new CPDFOperNoteIcon(x, y, owned.get()));
  // The operator owns the note by now, and if no list recorded it, the note was deleted along with
  // it. Keeping it here would delete it a second time.
  owned.release();
}
void CPDFObjOperList::DrawLineTilt(double x, double y, double length, double width, DWORD colour, eStyleDir dir,
                                   bool mitreStart, bool mitreEnd, double widthBefore, double widthAfter) {
  Append(new CPDFOperLineTilt(x, y, length, width, colour, dir, mitreStart, mitreEnd, widthBefore, widthAfter));
}
void CPDFObjOperList::DrawImage(double x, double y, double width, double height, std::uint64_t imageIndex,
                                DWORD extra, bool, bool) {
  Append(new CPDFOperImage(x, y, width, height, extra, imageIndex));
}
void CPDFObjOperList::DrawImageSVG(double x, double y, double width, double height, const std::string& svg,
                                   DWORD extra) {
  Append(new CPDFOperImageSVG(x, y, width, height, extra, svg));
}
void CPDFObjOperList::DrawImageCGM(double x, double y, double width, double height, const std::string& file,
                                   DWORD extra) {
  Append(new CPDFOperImageCGM(x, y, width, height, extra, file));
}

void CPDFObjOperListShift::OutToParent() {
  CPDFObjBase* parent = pCGetParent();
  if (!parent) return;
  // Sent before the operations so that it takes effect ahead of them.
  if (mdMoveX != 0 || mdMoveY != 0) parent->AddTextMove(mdMoveX, mdMoveY, eTextMoveUsedHeight);
  // Must come before the hand-over, which leaves mvOps empty.
  ShiftOps(mdShiftX, mdShiftY, mvOps);
  CPDFObjOperList::OutToParent();
}

// The same text operators are overwritten for each target, so every target has to be replayed
// before the next one is filled in.
void CPDFObjOperPageNum::OutPageNums(double fontSize, const CPDFObjFont* font, CPDFMain& doc) {
  for (CPDFObjContent* target : mvTargets) {
    target->StartText(fontSize, font, fontSize * 1.15);
    const auto* pageNum = dynamic_cast<const CPDFObjPageNum*>(target);
    // A target that is not page-number content, or has no page, shows page number 0.
    const CPDFObjPage* page = pageNum ? pageNum->pCGetPage() : nullptr;
    double correction = 0;
    for (std::size_t i = 0; i < mvOps.size(); ++i) {
      if (mvOps[i]->uGetKind() != eOperKindReplacableText) continue;
      const auto* field = static_cast<const CPDFOperReplacableText*>(mvOps[i]);
      std::string text = "0";
      if (field->eGetType() == eReplPageNum)
        text = std::to_string(page ? page->uGetPageNum() : 0);
      else if (field->eGetType() == eReplPageCount)
        text = std::to_string(doc.uGetPageCount());
      // A field that no text follows is dropped.
      for (std::size_t j = i + 1; j < mvOps.size(); ++j) {
        // The number replaces the first text after the field; whatever that text held before is
        // lost.
        if (!mvOps[j]->oIsText()) continue;
        static_cast<CPDFOperTextBase*>(mvOps[j])->SetText(text);
        // Adds one field width for each character short of six: "12" with width 5 gives 4 * 5 =
        // 20. The size check also keeps the unsigned subtraction from wrapping.
        if (text.size() < 6) correction += static_cast<double>(6 - text.size()) * field->dGetWidth();
        break;
      }
    }
    // Copies the pointers only, so that the move below never enters the recorded list and each
    // target gets its own.
    std::vector<CPDFOper*> copy = mvOps;
    std::unique_ptr<CPDFOperTextMove> move;
    if (correction != 0 && muAlign != 0 && !copy.empty()) {
      // Alignment 2 moves by half the correction, 10 out of 20, other nonzero values by all of it,
      // and 0 by nothing.
      move = std::make_unique<CPDFOperTextMove>(muAlign == 2 ? correction / 2 : correction, 0, eTextMoveOnly);
      // Goes in behind the first operator, which is why an empty list is excluded above.
      copy.insert(copy.begin() + 1, move.get());
    }
    // The list keeps its operators for the next target and move dies at the end of this round, so
    // a target must replay them here and not hold on to the pointers.
    target->pCOutOps(copy, nullptr);
  }
}
