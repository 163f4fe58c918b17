#include "run/unreadable_inputs.h"

#include <algorithm>
#include <unordered_map>
#include <vector>

#include "fundel/strings.h"
#include "fundel/thread_pool.h"
#include "fundel/threads.h"
#include "input/file_head.h"
#include "input/file_list.h"
#include "pressel/run.h"
#include "run/current_run.h"

namespace pressel::steps {
namespace {
bool oIsUnusedInput(const CFileHead& head) { return !head.oIsUsed() && !head.oIsSystemFile(); }

bool oIsCandidate(const CFileHead& head) {
  const bool kind = head.eGetType() == CFileHead::FT_NONE ||
                    (head.eGetType() == CFileHead::FT_DM && head.eGetModType() != BREX);
  return kind && oIsUnusedInput(head);
}

struct SCandidate {
  const CFileHead* pHead;
  SUnreadableFile why;
  bool oUnreadable;
};

bool oHasFault(const CFileHead& head) { return head.rGetFault().uId != 0; }

// The message on a module file whose schema the run lacks.
void WriteFault(eMessageType type, const CFileHead& head) {
  const SModuleFault& fault = head.rGetFault();
  rCGetMsgInst().Write(type, MsgId{fault.uId}, sJobRelativePath(head.rsGetFileInput()), fault.sSchema, fault.sDetail);
}

// The file of no kind is the module of the code: its name holds the code
// (without regard to case), or its head gives it.
bool oIsFileOfCode(const CFileHead& head, const std::wstring& code) {
  if (sToUpper(head.rsGetFile()).find(code) != std::wstring::npos) return true;
  return head.oHasDMC() && sToUpper(head.rsGetDMC()) == code;
}

std::vector<SCandidate> vCandidates(const CFileList& list) {
  std::vector<SCandidate> candidates;
  for (const CFileHead* head : list.rvGetFiles())
    if (oIsCandidate(*head)) candidates.push_back({head, SUnreadableFile(), false});
  return candidates;
}

std::vector<SCandidate*> vPointers(std::vector<SCandidate>& candidates) {
  std::vector<SCandidate*> items;
  items.reserve(candidates.size());
  for (SCandidate& candidate : candidates) items.push_back(&candidate);
  return items;
}

// Each file is read whole, on the run's cores, or on the share of them
// given (beside other work).
void ReadCandidates(std::vector<SCandidate*>& items, DWORD coresShare = 1) {
  if (items.empty()) return;
  CThreadPool<SCandidate> pool(items);
  DWORD cores = pool.uGetMaxThreads();
  if (gpCPubMain != nullptr && gpCPubMain->uGetUsedCores() < cores) cores = gpCPubMain->uGetUsedCores();
  pool.SetMaxThreads(std::max<DWORD>(1, cores / coresShare));
  pool.Run([](SCandidate* candidate) {
    const CFileHead& head = *candidate->pHead;
    if (oHasFault(head)) {
      candidate->oUnreadable = true;
      return true;
    }
    candidate->oUnreadable =
        !oIsReadableXml(head.rsGetFileComplete(), sJobRelativePath(head.rsGetFileInput()), candidate->why);
    if (candidate->oUnreadable) ShiftToInputLine(candidate->why, head.rsGetFileInput(), head.rsGetFileComplete());
    return true;
  });
}

// The warnings in the list's order.
void WriteWarnings(const std::vector<SCandidate>& candidates) {
  for (const SCandidate& candidate : candidates) {
    if (!candidate.oUnreadable) continue;
    if (oHasFault(*candidate.pHead))
      WriteFault(MSG_WARN, *candidate.pHead);
    else
      WriteUnreadable(MSG_WARN, candidate.why);
  }
}
}  // namespace

bool oReportBadCited(const CFileList& list, const std::wstring& dmc) {
  if (dmc.empty()) return false;
  const std::wstring code = sToUpper(dmc);
  for (CFileHead* head : list.rvGetFiles()) {
    if (head->eGetType() != CFileHead::FT_NONE || !oIsUnusedInput(*head) || !oIsFileOfCode(*head, code)) continue;
    if (oHasFault(*head)) {
      WriteFault(MSG_MAJOR, *head);
    } else {
      SUnreadableFile why;
      if (oIsReadableXml(head->rsGetFileComplete(), sJobRelativePath(head->rsGetFileInput()), why)) continue;
      ShiftToInputLine(why, head->rsGetFileInput(), head->rsGetFileComplete());
      WriteUnreadable(MSG_MAJOR, why);
    }
    head->SetUsed(true);
    return true;
  }
  return false;
}

void WarnUnreadableUnused(const CFileList& list) {
  std::vector<SCandidate> candidates = vCandidates(list);
  std::vector<SCandidate*> items = vPointers(candidates);
  ReadCandidates(items);
  WriteWarnings(candidates);
}

// The read beside the module parse takes a quarter of the run's cores: the
// files are few beside the modules, and more threads only wait for cores.
constexpr DWORD kAheadCoresShare = 4;

// The read on its own thread. A pool that cannot start leaves its files
// unread: Warn reads them then.
struct CUnreadableUnusedAhead::SRead final : IRunnable {
  std::vector<SCandidate> vCandidates;
  bool oRead = false;
  HANDLE hThread = nullptr;
  DWORD uRun() override {
    try {
      std::vector<SCandidate*> items = vPointers(vCandidates);
      ReadCandidates(items, kAheadCoresShare);
      oRead = true;
    } catch (...) {
    }
    return 0;
  }
  void Wait() {
    if (hThread == nullptr) return;
    WaitForThread(hThread, INFINITE_WAIT);
    CloseThreadHandle(hThread);
    hThread = nullptr;
  }
};

CUnreadableUnusedAhead::CUnreadableUnusedAhead(const CFileList& list) : mrList(list), mpRead(std::make_unique<SRead>()) {
  mpRead->vCandidates = vCandidates(list);
  if (!mpRead->vCandidates.empty()) mpRead->hThread = CThread(mpRead.get()).hStart();
}

CUnreadableUnusedAhead::~CUnreadableUnusedAhead() { mpRead->Wait(); }

void CUnreadableUnusedAhead::Warn() {
  mpRead->Wait();
  // The files unused now, with what was read of them before.
  std::unordered_map<const CFileHead*, const SCandidate*> read;
  if (mpRead->oRead)
    for (const SCandidate& candidate : mpRead->vCandidates) read.emplace(candidate.pHead, &candidate);
  std::vector<SCandidate> candidates = vCandidates(mrList);
  std::vector<SCandidate*> unread;
  for (SCandidate& candidate : candidates) {
    auto found = read.find(candidate.pHead);
    if (found != read.end())
      candidate = *found->second;
    else
      unread.push_back(&candidate);
  }
  ReadCandidates(unread);
  WriteWarnings(candidates);
}
}  // namespace pressel::steps
