// Replaying recorded operations onto page streams, with page breaks.
#include <optional>
#include <unordered_map>
#include <vector>

#include "content/graphic_window.h"
#include "folivo/document.h"
#include "folivo/formats.h"
#include "folivo/message_ids.h"
#include "fundel/convert.h"
#include "fundel/exception.h"
#include "layout/oper_lists.h"
#include "layout/operators.h"
#include "library/messages.h"
#include "win/utf8.h"

namespace {

constexpr double kFolivoNewPageHeight = 999999.0;

// The element of the page source whose line is the first from the operation at on: ", <p ...>", or
// empty when no line from there names one.
std::wstring sFolivoCutElement(const std::vector<CPDFOper*>& ops, std::size_t at) {
  for (std::size_t k = at; k < ops.size(); ++k)
    if (const auto* line = dynamic_cast<const CPDFOperStartNewLine*>(ops[k]))
      return line->rsGetElement().empty() ? std::wstring() : L", " + sUtf8ToUtf16(line->rsGetElement());
  return std::wstring();
}

// The message's parameter: the page source and the element the cut content belongs to.
std::wstring sFolivoCutPlace(const CPDFRender* render, const std::vector<CPDFOper*>& ops, std::size_t at) {
  const CPDFMain* doc = render ? &render->rCGetPDFMain() : CPDFMain::pCGetCurrentDoc();
  return sToWString(doc ? doc->sGetCurrFile() : std::string("-")) + sFolivoCutElement(ops, at);
}

[[noreturn]] void FolivoThrowNoRoom(const CPDFRender* render, const std::vector<CPDFOper*>& ops, std::size_t at) {
  throw CVXExceptionA(folivo_msg::kElementFileNeedsMoreSpace, sToString(sFolivoCutPlace(render, ops, at)));
}

// Content that needs more than a whole page (one line of a huge font, say) is written at the top of
// a page of its own, cut at the page's foot, and what follows goes on: a major message (38315)
// names the page source and the element of the source it belongs to, so that the run reports the
// cut content.
void FolivoReportCut(const CPDFRender* render, const std::vector<CPDFOper*>& ops, std::size_t at) {
  const CPDFMain* doc = render ? &render->rCGetPDFMain() : CPDFMain::pCGetCurrentDoc();
  const std::wstring place = sFolivoCutPlace(render, ops, at);
  if (!doc || !doc->oWriteRunMessage(MSG_MAJOR, folivo_msg::kElementFileNeedsMoreSpace, place, L"", L"", L""))
    CPDFMessage::rCGetInst().Write(MSG_MAJOR, folivo_msg::kElementFileNeedsMoreSpace, place.c_str(), L"", L"", L"");
}

CPDFObjFont::eFontID eFolivoFontId(const CPDFObjFont* font) {
  return font ? font->eGetFontID() : CPDFObjFont::eFontNone;
}

// The height up to the first break position after the operation at when it
// is a table whose last row is kept with what follows; else 0.
double dFolivoKeptAfter(const std::vector<CPDFOper*>& ops, std::size_t at) {
  if (!(ops[at]->uGetKind() & eOperKindTable) || !static_cast<const CPDFOperTable*>(ops[at])->oKeepsLastRowWithNext())
    return 0;
  double kept = 0;
  for (std::size_t k = at + 1; k < ops.size() && !(ops[k]->uGetKind() & eOperKindNewPage); ++k) {
    double height = 0;
    ops[k]->oGetHeight(height);
    kept += height;
    if (ops[k]->oIsBreakPos()) break;
  }
  return kept;
}

// Whether a line is recorded between the operations from and to: one that
// no break position parts from what follows it.
bool oFolivoLineBetween(const std::vector<CPDFOper*>& ops, std::size_t from, std::size_t to) {
  for (std::size_t k = from; k < to; ++k)
    if (ops[k]->uGetKind() == eOperKindNewLine) return true;
  return false;
}

}  // namespace

void ShiftOps(double dx, double dy, const std::vector<CPDFOper*>& ops) {
  for (CPDFOper* op : ops) op->Shift(dx, dy);
}

void CPDFObjBaseStream::OutGraphics(const std::vector<CPDFOperGraphic*>& graphics) {
  for (CPDFOperGraphic* graphic : graphics)
    if (oIsMaster() || graphic->oIsVisible(*this)) graphic->OutTo(*this);
}

void CPDFObjBaseStream::OutGraphicsAbove(const std::vector<CPDFOperGraphic*>& graphics, double cut, bool endAtCut) {
  for (CPDFOperGraphic* graphic : graphics) {
    if (graphic->dGetTop() <= cut || (!oIsMaster() && !graphic->oIsVisible(*this))) continue;
    if (endAtCut)
      graphic->OutCutTo(*this, cut);
    else
      graphic->OutTo(*this);
  }
}

void CPDFObjBaseStream::OutGraphics(const std::vector<CPDFOper*>& ops) {
  for (CPDFOper* op : ops)
    if (op->oIsGraphic() && static_cast<CPDFOperGraphic*>(op)->oIsVisible(*this)) op->OutTo(*this);
}

CPDFObjBaseStream* CPDFObjBaseStream::pCOutOps(std::vector<CPDFOper*>& ops, CPDFOperTable* table) {
  std::vector<CPDFOperGraphic*> graphics;
  std::vector<CPDFOper*> others;
  for (CPDFOper* op : ops)
    if (op->oIsGraphic()) graphics.push_back(static_cast<CPDFOperGraphic*>(op));
  // Without graphics the rest is the input itself. With them the input's
  // vector is given up while the rest is replayed (a large block's list
  // holds millions of lines) and made again in its order at the end, in
  // the rest's storage.
  std::vector<bool> graphicAt;
  struct SGivenUp {
    std::vector<CPDFOper*>& rOps;
    std::vector<CPDFOper*>& rOthers;
    const std::vector<CPDFOperGraphic*>& rGraphics;
    const std::vector<bool>& rGraphicAt;
    ~SGivenUp() {
      if (rGraphicAt.empty()) return;
      std::size_t other = rOthers.size();
      std::size_t graphic = rGraphics.size();
      rOthers.resize(rGraphicAt.size());
      for (std::size_t k = rGraphicAt.size(); k-- > 0;)
        rOthers[k] = rGraphicAt[k] ? static_cast<CPDFOper*>(rGraphics[--graphic]) : rOthers[--other];
      rOps.swap(rOthers);
    }
  } givenUp{ops, others, graphics, graphicAt};
  if (!graphics.empty()) {
    others.reserve(ops.size());
    graphicAt.reserve(ops.size());
    for (CPDFOper* op : ops) {
      graphicAt.push_back(op->oIsGraphic());
      if (!op->oIsGraphic()) others.push_back(op);
    }
    std::vector<CPDFOper*>().swap(ops);
  }
  const std::vector<CPDFOper*>& rest = graphics.empty() ? ops : others;
  // Only graphics and tables move when shifted (every other operation
  // ignores it). From the first break on, the graphics move as a window
  // does, and a table by the window's offset when it is written: each once.
  std::optional<CPDFGraphicWindow> window;
  // The count of the window's offsets each table has, by its index in rest
  // (only tables have one: a list of a large source has millions of lines).
  std::unordered_map<std::size_t, std::size_t> tableShifts;
  auto settle = [&](std::size_t k) {
    if (window && (rest[k]->uGetKind() & eOperKindTable)) window->Settle(*rest[k], tableShifts[k]);
  };
  auto replay = [&](std::size_t k, CPDFObjBase& target) {
    settle(k);
    rest[k]->OutTo(target);
  };

  CPDFObjBaseStream* cur = this;
  CPDFRender* render = pCGetRender();
  // The graphics that can show on the stream: those near its text area
  // (all on a master, or where another renderer judges what is visible).
  auto near = [&](CPDFObjBaseStream& stream) -> const std::vector<CPDFOperGraphic*>& {
    if (!window) return graphics;
    if (stream.oIsMaster() || !render || stream.pCGetRender() != render) return window->rvGetAll();
    const SDimParam& dim = render->rCGetSource().rSGetDimParam();
    return window->rvGetNear(dim.dBodyTop - dim.dBodyHeight, dim.dBodyTop);
  };
  const double textHeight = render ? render->rCGetSource().rSGetDimParam().dBodyHeight : 0;
  // The graphics of a page are drawn when the page is left: a frame or
  // background that starts below where the page ends goes only to the next
  // page (a block moved whole leaves no empty frame behind).
  const bool deferred = render != nullptr && !(uGetPageBreakMode() & 2) && !table;
  bool pending = deferred;
  if (!deferred) OutGraphics(graphics);
  double measured = dGetUsedHeight();
  std::size_t replayed = 0;  // the first operation of rest not replayed yet
  std::size_t steps = 0;
  bool broke = false;
  std::size_t lastI = 0, lastC = 0;
  for (std::size_t i = 0; i < rest.size();) {
    if (steps > 10 && i < 2) FolivoThrowNoRoom(render, rest, i);
    std::size_t next = i + 1;
    double dh = 0;
    if (uGetPageBreakMode() & 1) {
      const bool test = rest[i]->oGetHeight(dh);
      if (test && render) {
        measured += dh;
        const double keptAfter = dFolivoKeptAfter(rest, i);
        if (measured + keptAfter > textHeight) {
          if (broke && lastI == i && lastC == replayed && !render->pCGetPageCreator()) {
            // A fresh page and still no room: written here, cut at the foot; the next one breaks.
            FolivoReportCut(render, rest, i);
            for (std::size_t k = replayed; k <= i; ++k) replay(k, *cur);
            replayed = i + 1;
            broke = false;
            measured = textHeight;
            ++steps;
            i = next;
            continue;
          }
          broke = true;
          lastI = i;
          lastC = replayed;
          // After the last break position before i; never before what is
          // already replayed.
          std::size_t j = i;
          for (std::size_t k = 0; k < i && j > 0 && !rest[j - 1]->oIsBreakPos(); ++k) --j;
          if (j < replayed) j = replayed;
          for (std::size_t k = replayed; k < j; ++k) replay(k, *cur);

          CPDFObjPage* page = render->pCStartNewPage(dGetFontHeight(), pCGetFont(), dGetLineHeight(),
                                                     dGetTextOffsetX(), rest[i]);
          if (eFolivoFontId(cur->pCGetFont()) != eFolivoFontId(page->pCGetFont()) ||
              page->dGetFontHeight() != cur->dGetFontHeight())
            page->SetFont(cur->dGetFontHeight(), cur->pCGetFont());
          if (page->dGetLineHeight() != cur->dGetLineHeight()) {
            const double before = page->dGetLineHeight();
            page->AddLineHeight(cur->dGetLineHeight());
            page->AddTextMove(0, -0.2 * (before - cur->dGetLineHeight()), eTextMoveOnly);
          }
          // A table that would write no row here takes the lines kept with it
          // (a heading before it) to the next page, when they are not the
          // first there already.
          bool isTable = (rest[i]->uGetKind() & eOperKindTable) != 0;
          if (isTable && !table && j > replayed && oFolivoLineBetween(rest, j, i) &&
              textHeight - (measured - dh) < static_cast<const CPDFOperTable*>(rest[i])->dGetFirstRowHeight())
            isTable = false;
          // Where the page ends: a table that writes no row here moves whole,
          // and so does its frame.
          double usedHere = cur->dGetUsedHeight();
          const std::size_t textHere = cur->rsGetStreamTxt().size();
          if (isTable)
            for (std::size_t k = j; k < i; ++k) replay(k, *cur);
          if (cur->dGetTextOffsetX() != page->dGetTextOffsetX())
            page->AddTextMove(cur->dGetTextOffsetX() - page->dGetTextOffsetX(), 0, eTextMoveOnly);
          if (cur->uGetTextColor() != 0) page->SetTextColor(cur->uGetTextColor());
          if (cur->oIsSyntheticBold()) page->SetSyntheticBold(true);

          CPDFObjBaseStream* target = page;
          double shift = 0;
          if (isTable) {
            double out = 0;
            auto* split = static_cast<CPDFOperTable*>(rest[i]);
            settle(i);
            split->SetHeightKeptAfter(keptAfter);
            target = split->pCOutSplit(cur, page, out, table);
            if (cur->rsGetStreamTxt().size() != textHere) usedHere = cur->dGetUsedHeight();
            j = i + 1;
            if (target == cur) {
              out = 0;
              target = page;
            }
            SetPageBreakMode(1);
            shift = out;
          }
          if (!(uGetPageBreakMode() & 2) && !table) {
            // Rows that go on leave no frame below the last row that stays.
            if (pending)
              cur->OutGraphicsAbove(near(*cur), render->rCGetSource().rSGetDimParam().dBodyTop - usedHere, isTable);
            shift += cur->dGetUsedHeight();
            if (!window) {
              window.emplace(graphics);
              tableShifts.clear();
            }
            window->Shift(shift);
            if (deferred)
              pending = true;
            else
              target->OutGraphics(near(*target));
            cur->Print();
          } else if (pending) {
            cur->OutGraphics(window ? window->rvGetAll() : graphics);
            pending = false;
          }
          measured = target->dGetUsedHeight();
          replayed = j;
          cur = target;
          next = dh == kFolivoNewPageHeight ? j + 1 : j;
        }
      } else {
        measured += dh;
      }
    }
    ++steps;
    i = next;
  }
  for (std::size_t k = replayed; k < rest.size(); ++k) replay(k, *cur);
  if (pending) cur->OutGraphics(near(*cur));
  return cur;
}
