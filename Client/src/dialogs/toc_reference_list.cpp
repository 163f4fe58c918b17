// Rows and button states of the TOC reference list.
#include "quillon/dialogs/toc_reference_list.h"

#include "fundel/date_formats.h"
#include "fundel/numbers.h"
#include "quillon/base/globals.h"
#include "rpcmain/codec.h"

namespace quillon {

// Only the pointer is kept, so the records must stay alive while the list is used. Null counts as
// an empty list, and marks made for earlier records are dropped.
void CTocReferenceList::SetRecords(const STocOfFile* records, int count) {
  mpRecords = records;
  miCount = records == nullptr ? 0 : count;
  mvNoLongerLatest.assign(static_cast<std::size_t>(miCount), false);
}

std::vector<STocReferenceRow> CTocReferenceList::vRows(bool latestOnly) const {
  std::vector<STocReferenceRow> rows;
  for (int i = 0; i < miCount; ++i) {
    const STocItem& item = mpRecords[i].mItem;
    const bool latest = item.mbFlag && !mvNoLongerLatest[static_cast<std::size_t>(i)];
    if (latestOnly && !latest) continue;
    STocReferenceRow row;
    // The index into the records is stored because filtering shifts the rows: if record 1 of three
    // is left out, the rows carry 0 and 2.
    row.miRecord = i;
    row.moLatest = latest;
    row.miTocId = item.miNumber1;
    row.mvCells = {rpcmain::sTextOf(mpRecords[i].mpwText),
                   std::to_wstring(static_cast<std::uint32_t>(item.miNumber2)),
                   sGetDateLocW(item.mdTime, 2),
                   rpcmain::sTextOf(item.mpwText1),
                   rpcmain::sTextOf(item.mpwText2),
                   sGetStatusText(static_cast<std::uint32_t>(item.miNumber4)),
                   sGetStrDblW(item.mdTime),
                   std::to_wstring(item.miNumber1),
                   latest ? L"1" : L"0"};
    rows.push_back(std::move(row));
  }
  return rows;
}

// The records are read-only here, so the change is kept beside them and vRows combines both.
void CTocReferenceList::MarkNotLatest(int record) {
  if (record >= 0 && record < miCount) mvNoLongerLatest[static_cast<std::size_t>(record)] = true;
}

CTocReferenceList::SButtons CTocReferenceList::Buttons(const STocReferenceRow* selected, const SPane& pane) {
  SButtons buttons;
  if (selected == nullptr || !pane.moVisible || !selected->moLatest) return buttons;
  // An entry of the TOC already open can be marked or removed but not shown again; for another TOC
  // it is the other way round.
  const bool open = selected->miTocId == pane.miOpenTocId;
  buttons.moShow = !open && pane.moDocLanguage;
  buttons.moMark = open;
  buttons.moRemove = open;
  return buttons;
}

// The same test as for the Show button, except that the pane need not be visible.
bool CTocReferenceList::oShowsOnDoubleClick(const STocReferenceRow& row, const SPane& pane) {
  return row.miTocId != pane.miOpenTocId && pane.moDocLanguage && row.moLatest;
}

}  // namespace quillon
