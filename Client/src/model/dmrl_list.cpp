// The DMRL list: entries in reading order, the import list's rows and the
// skeleton files of the chosen entries.
#include "quillon/model/dmrl_list.h"

#include "fenestra/lists.h"
#include "fenestra/messages.h"
#include "fundel/messages.h"
#include "quillon/base/worker_reports.h"
#include "quillon/model/messages.h"

namespace quillon {

CDMRLList::CDMRLList(IDMRLFile* reader, IDataModuleFile* writer) : mpReader(reader), mpWriter(writer) {}

CDMRLList::~CDMRLList() {
  Clear();
  delete mpWriter;
  delete mpReader;
}

bool CDMRLList::oRead(const std::wstring& path) { return mpReader && mpReader->oRead(*this, path); }

bool CDMRLList::oAdd(CDataModule* entry) {
  // Equal codes have equal texts; the text only narrows the comparison.
  const std::wstring text = entry->rGetCode().sGetDMC();
  const auto [first, last] = mByCode.equal_range(text);
  for (auto held = first; held != last; ++held)
    if (held->second->rGetCode().oIsEqual(entry->rGetCode())) return false;
  mvpEntries.push_back(entry);
  mByCode.emplace(text, entry);
  return true;
}

void CDMRLList::Clear() {
  for (CDataModule* entry : mvpEntries) delete entry;
  mvpEntries.clear();
  mByCode.clear();
}

void CDMRLList::FillList(CSortListCtrl& list) const {
  if (!mpReader) return;
  list.DeleteAllItems();
  list.DeleteAllColumns();
  for (const SDMRLListColumn* column : mpReader->rGetColumns())
    list.iAddColumn(column->msTitle, static_cast<DWORD>(column->miWidth), eSortText, LVCFMT_LEFT);
  list.iAddColumn(L"", 0, eSortText, LVCFMT_LEFT);
  list.SetHiddenCols(1);
  for (std::size_t i = 0; i < mvpEntries.size(); ++i) mvpEntries[i]->AddToList(list, i);
}

void CDMRLList::SetWriterContext(const SDmWriteContext& context) {
  if (mpWriter) mpWriter->SetContext(context);
}

bool CDMRLList::oCreateModules(const std::vector<std::int32_t>& indexes, const std::wstring& folder, bool withPrefix,
                               bool sgmlExtension, QWidget* owner) {
  SProgressOpen open;
  open.msTitle = sGetErrorTextW(eGetUserLanguage(), MsgId{guMsgReadingDmrl});
  open.mbCancelAllowed = true;
  open.miKind = 1;
  open.mpOwner = owner;
  ReportToFrame(kReportOpenProgress, &open);
  ReportToFrame(kReportRestartBar, nullptr);
  DWORD steps = static_cast<DWORD>(indexes.size());
  ReportToFrame(kReportStepCount, &steps);
  bool written = false;
  bool cancelled = false;
  for (const std::int32_t index : indexes) {
    if (index < 0 || static_cast<std::size_t>(index) >= mvpEntries.size()) continue;
    CDataModule& entry = *mvpEntries[static_cast<std::size_t>(index)];
    ReportToFrame(kReportNextStep, entry.rGetCode().sGetDMC());
    if (mpWriter && mpWriter->oWrite(entry, folder, withPrefix, sgmlExtension)) written = true;
    bool cancel = false;
    ReportToFrame(kReportCancelQuery, &cancel);
    if (cancel) {
      cancelled = true;
      break;
    }
  }
  ReportToFrame(kReportCloseProgress, nullptr);
  return written && !cancelled;
}

}  // namespace quillon
