#include "run/unreadable_inputs.h"

#include <vector>

#include "fundel/strings.h"
#include "fundel/thread_pool.h"
#include "pressel/file_head.h"
#include "pressel/file_list.h"
#include "pressel/run.h"

namespace pressel::steps {
namespace {
bool oIsUnusedInput(const CFileHead& head) { return !head.oIsUsed() && !head.oIsSystemFile(); }
}  // namespace

bool oFindUnreadableCited(const CFileList& list, const std::wstring& dmc, SUnreadableFile& why) {
  if (dmc.empty()) return false;
  const std::wstring code = sToUpper(dmc);
  for (CFileHead* head : list.rvGetFiles()) {
    if (head->eGetType() != CFileHead::FT_NONE || !oIsUnusedInput(*head)) continue;
    if (sToUpper(head->rsGetFile()).find(code) == std::wstring::npos) continue;
    if (oIsReadableXml(head->rsGetFileComplete(), sJobRelativePath(head->rsGetFileInput()), why)) continue;
    ShiftToInputLine(why, head->rsGetFileInput(), head->rsGetFileComplete());
    head->SetUsed(true);
    return true;
  }
  return false;
}

void WarnUnreadableUnused(const CFileList& list) {
  struct SCandidate {
    const CFileHead* pHead;
    SUnreadableFile why;
    bool oUnreadable;
  };
  std::vector<SCandidate> candidates;
  for (const CFileHead* head : list.rvGetFiles()) {
    const bool kind = head->eGetType() == CFileHead::FT_NONE ||
                      (head->eGetType() == CFileHead::FT_DM && head->eGetModType() != BREX);
    if (kind && oIsUnusedInput(*head)) candidates.push_back({head, SUnreadableFile(), false});
  }
  if (candidates.empty()) return;
  // Each file is read whole: on the run's cores, the warnings in the list's order.
  std::vector<SCandidate*> items;
  for (SCandidate& candidate : candidates) items.push_back(&candidate);
  {
    CThreadPool<SCandidate> pool(items);
    if (gpCPubMain != nullptr && gpCPubMain->uGetUsedCores() < pool.uGetMaxThreads())
      pool.SetMaxThreads(gpCPubMain->uGetUsedCores());
    pool.Run([](SCandidate* candidate) {
      const CFileHead& head = *candidate->pHead;
      candidate->oUnreadable =
          !oIsReadableXml(head.rsGetFileComplete(), sJobRelativePath(head.rsGetFileInput()), candidate->why);
      if (candidate->oUnreadable) ShiftToInputLine(candidate->why, head.rsGetFileInput(), head.rsGetFileComplete());
      return true;
    });
  }
  for (const SCandidate& candidate : candidates)
    if (candidate.oUnreadable) WriteUnreadable(MSG_WARN, candidate.why);
}
}  // namespace pressel::steps
