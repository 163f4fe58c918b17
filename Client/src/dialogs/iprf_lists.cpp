// The filter, history state, marking and import deletion of the review lists.
#include "quillon/dialogs/iprf_lists.h"

#include "fundel/date_formats.h"
#include "junctor/names.h"
#include "quillon/base/session_snapshot.h"
#include "quillon/dialogs/attached_files.h"
#include "fundel/strings.h"
#include "quillon/server/file_calls.h"
#include "quillon/server/review_calls.h"
#include "quillon/base/globals.h"
#include "rpcmain/codec.h"
#include "rpcmain/free.h"

namespace quillon {

int& riIprfFilter() {
  static int filter = kReviewRequest;
  return filter;
}

std::wstring sIprfDateCell(double date) { return date == 0 ? std::wstring() : sGetDateLocW(date, 2); }

std::wstring sIprfContentCell(const SIprfRecord& record) {
  return sReplCRLF(rpcmain::sTextOf(record.mpwText7), true);
}

void CIprfHistory::Fill(const SIprfRecord* records, int count, bool hideEmpty) {
  mvRows.clear();
  mpCurrent = nullptr;
  moClassified = false;
  miHighestEntry = miHighestRequest = miNewestClass = 0;
  for (int i = 0; i < count; ++i) {
    const SIprfRecord& record = records[i];
    if (oIsCurrentVersion(record)) mpCurrent = &record;
    if (hideEmpty && record.miValue4 == 0) continue;
    const int reviewClass = iReviewClass(record);
    if (reviewClass != kReviewNone) {
      moClassified = true;
      if (record.miNumber1 > miHighestEntry) {
        miHighestEntry = record.miNumber1;
        miNewestClass = reviewClass;
      }
      if (reviewClass == kReviewRequest && record.miNumber1 > miHighestRequest) miHighestRequest = record.miNumber1;
    }
    mvRows.push_back(i);
  }
}

CIprfHistory::SButtons CIprfHistory::Buttons(const SIprfRecord* selected) const {
  SButtons buttons;
  if (selected == nullptr) return buttons;
  const int reviewClass = iReviewClass(*selected);
  // A new response needs the current version's record to belong to.
  buttons.moNewResponse = reviewClass == kReviewRequest && selected->miNumber1 == miHighestRequest &&
                          miNewestClass != kReviewFinal && mpCurrent != nullptr;
  buttons.moRead = reviewClass != kReviewNone;
  const bool newest = selected->miNumber1 == miHighestEntry;
  buttons.moEdit = newest && (reviewClass == kReviewInterim || reviewClass == kReviewFinal);
  buttons.moDelete = buttons.moEdit;
  return buttons;
}

int iIprfMarkId(const SIprfRecord& record, int labelId) {
  if (oIsCurrentVersion(record)) return record.miNumber3;
  const SFileLangKey key{true, record.miNumber4, static_cast<std::int32_t>(record.miValue2)};
  int fileId = 0;
  return oRpcFindFileId(rSession(), key, labelId, fileId) ? fileId : 0;
}

std::wstring sIprfServerPath(int attachmentId) {
  return sGetProjPath(std::wstring(L"IPR.xml"), static_cast<DWORD>(rSession().miProjectId), L"Attach",
                      static_cast<DWORD>(attachmentId));
}

bool oReadIprfForm(const SIprfRecord& record) {
  std::wstring local;
  if (!oFetchFile(rsAttachFolder(), L"IPR.xml", sIprfServerPath(record.miValue4), local)) return false;
  OpenFetchedFile(local, true);
  return true;
}

bool oDeleteIprfImports(const std::vector<int>& importIds, SIprfImportList*& imports) {
  bool all = true;
  for (const int id : importIds) {
    SIprfImportList* answer = nullptr;
    if (!oRpcIprfImportList(rSession(), id, answer)) {
      all = false;
      continue;
    }
    FreeRpcIprfImports(imports);
    imports = answer;
  }
  return all;
}

}  // namespace quillon
