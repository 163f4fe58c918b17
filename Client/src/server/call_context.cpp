/*
 * Keeps the client's log-on context, turns server errors into reports and builds the lists and
 * texts that go into RPC calls. Error texts are taken over and freed by the report functions,
 * which return false so that a caller can return their result directly. When a call is refused,
 * oReport may probe whether the server still knows the log-on; if not, one restart notice replaces
 * the refusals until ShowRefusalsAgain clears the flag.
 */
#include "quillon/server/call_context.h"

#include <atomic>
#include <cstdlib>
#include <cwchar>

#include "fundel/messages.h"
#include "quillon/base/globals.h"
#include "quillon/base/session_snapshot.h"
#include "quillon/base/worker_reports.h"
#include "rpcmain/codec.h"
#include "rpcmain/wire.h"

SContextHandle ghLoginContext{};

namespace {
std::atomic<PFN_LogOnLost> gpfnLogOnLostObserver{nullptr};
// Set when the restart is shown, cleared by the next log-on or by
// ShowRefusalsAgain: meanwhile the server refuses every call of the ended
// log-on, and the one notice stands for all of those refusals.
std::atomic<bool> gbLogOnEndedByRestart{false};
}  // namespace

bool oLogOnForgottenByServer() {
  // Without a context or a user there is no log-on to lose, so the server is not asked.
  if (ghLoginContext.oIsNull() || rSession().miUserId == 0) return false;
  const SSessionContext copy = rSession();
  try {
    ZERAN_UpdateSession(ghLoginContext, &copy);
    return false;
  } catch (const CRpcException& failure) {
    // Only a context mismatch proves that the server has forgotten the log-on. Other failures,
    // such as an unreachable server, leave the context in place.
    if (failure.iStatus() != RPC_X_SS_CONTEXT_MISMATCH) return false;
  }
  // Once the context is null a second probe returns false at once, so oReport has to look at the
  // restart flag before it probes.
  ghLoginContext = SContextHandle{};
  return true;
}

void ReportServerRestarted() {
  // The atomic exchange lets one of several failing threads show the notice and call the observer;
  // the others return here.
  if (gbLogOnEndedByRestart.exchange(true)) return;
  const bool german = static_cast<eLanguage>(rSession().miLanguage) == eLangGerman;
  ReportToFrame(kReportErrorLine,
                german ? L"Der Server wurde neu gestartet; Ihre Anmeldung dort ist beendet. Melden Sie sich mit "
                         L"Projekt > Neu anmelden wieder an."
                       : L"The server was restarted; your log-on there has ended. Log on again with "
                         L"Project > New Login.");
  if (PFN_LogOnLost observer = gpfnLogOnLostObserver.load()) observer();
}

void SetLogOnLostObserver(PFN_LogOnLost observer) { gpfnLogOnLostObserver = observer; }

bool oLogOnEndedByRestart() { return gbLogOnEndedByRestart; }

void ShowRefusalsAgain() { gbLogOnEndedByRestart = false; }

namespace {

constexpr std::int32_t kNoRights = 6;

template <class T>
TRpcList<T>* pNewList(std::size_t count) {
  // The zeroed block leaves pointer items null until they are filled. It comes from calloc, so it
  // has to be released with free.
  auto* list = static_cast<TRpcList<T>*>(std::calloc(1, RpcListBytes<T>(count)));
  list->miCount = static_cast<std::int32_t>(count);
  return list;
}

bool oReport(DWORD code, wchar_t* error) {
  // A server that has forgotten the log-on refuses every call: one notice
  // of the restart stands for all of them, those still under way when it
  // was shown included.
  if (error != nullptr && oLogOnEndedByRestart()) {
    std::free(error);
    return false;
  }
  if (error != nullptr && code == kReportErrorLine && oLogOnForgottenByServer()) {
    std::free(error);
    ReportServerRestarted();
    return false;
  }
  if (error != nullptr) {
    ReportToFrame(code, error);
    std::free(error);
  }
  return false;
}

}  // namespace

void ResetUserRights(SUserRights& rights) {
  rights.mbAdministration = false;
  rights.mbReviewWorkflowStatus = false;
  rights.miLevel1 = kNoRights;
  rights.miDocuments = kNoRights;
  rights.miGraphics = kNoRights;
  rights.miToc = kNoRights;
}

// Null and empty text both become a null pointer, so the receiver can't tell them apart. The copy
// belongs to the caller and is released with free.
wchar_t* pDupForRpc(const wchar_t* text) {
  if (text == nullptr || *text == L'\0') return nullptr;
  const std::size_t length = std::wcslen(text) + 1;
  auto* copy = static_cast<wchar_t*>(std::malloc(length * sizeof(wchar_t)));
  std::wmemcpy(copy, text, length);
  return copy;
}

wchar_t* pDupForRpc(const std::wstring& text) { return pDupForRpc(text.c_str()); }

SIntList* MakeRpcIntArray(const std::vector<int>& values) {
  if (values.empty()) return nullptr;
  SIntList* list = pNewList<std::int32_t>(values.size());
  for (std::size_t i = 0; i < values.size(); ++i) list->pItems()[i] = values[i];
  return list;
}

// The set hands its keys over in ascending order and without duplicates.
SIntList* MakeRpcIntArrayFromKeys(const std::set<int>& keys) {
  return MakeRpcIntArray(std::vector<int>(keys.begin(), keys.end()));
}

SStringList* MakeRpcStringArray(const std::vector<std::wstring>& texts) {
  if (texts.empty()) return nullptr;
  SStringList* list = pNewList<wchar_t*>(texts.size());
  // An empty text leaves a null item but keeps its place, so the indexes still match those of
  // texts.
  for (std::size_t i = 0; i < texts.size(); ++i) list->pItems()[i] = pDupForRpc(texts[i]);
  return list;
}

SIntPairList* MakeRpcPairArray(const std::map<int, int>& pairs) {
  if (pairs.empty()) return nullptr;
  SIntPairList* list = pNewList<SIntPair>(pairs.size());
  std::size_t i = 0;
  for (const auto& [key, value] : pairs) list->pItems()[i++] = SIntPair{key, value};
  return list;
}

SIdNameList* MakeRpcIdNameArray(const std::vector<SClientIdName>& items) {
  if (items.empty()) return nullptr;
  SIdNameList* list = pNewList<SIdName>(items.size());
  for (std::size_t i = 0; i < items.size(); ++i) list->pItems()[i] = SIdName{items[i].iId, pDupForRpc(items[i].sName)};
  return list;
}

bool oReportServerError(wchar_t* error) { return oReport(kReportErrorLine, error); }

// Skips the restart check of oReport, so the refusal of a new log-on is shown even while the
// restart flag is set.
bool oReportLogOnRefused(wchar_t* error) {
  if (error != nullptr) ReportToFrame(kReportErrorLine, error);
  std::free(error);
  return false;
}
bool oReportServerError2(wchar_t* error) { return oReport(kReportWarningLine, error); }

void ReportMessageError(DWORD messageId, const std::wstring& text) {
  ReportToFrame(kReportErrorLine, sGetErrorTextW(static_cast<eLanguage>(rSession().miLanguage), MsgId{messageId}, text));
}

// Takes over text in both outcomes: it is freed and set to null, while target changes only on
// success.
bool oTakeRpcText(bool ok, wchar_t*& text, std::wstring& target) {
  if (ok) target = rpcmain::sTextOf(text);
  std::free(text);
  text = nullptr;
  return ok;
}

bool oTakeRpcText(bool ok, char*& text, std::string& target) {
  if (ok) target = text != nullptr ? text : "";
  std::free(text);
  text = nullptr;
  return ok;
}
