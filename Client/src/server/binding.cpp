#include "quillon/server/binding.h"

#include <strings.h>

#include <atomic>

#include "fundel/messages.h"
#include "junctor/rpc_advice.h"
#include "quillon/base/globals.h"
#include "quillon/base/message_ids.h"
#include "quillon/base/session_snapshot.h"
#include "quillon/base/worker_reports.h"
#include "quillon/server/call_context.h"
#include "quillon/server/diagnosis.h"
#include "rpc/status_text.h"

RPC_CSTR gpcStringBinding = nullptr;

namespace {

// Set by the first failure that shows the server gone, cleared when it answers again.
std::atomic<bool> gbConnectionLost{false};
std::atomic<PFN_ConnectionChanged> gpfnConnectionObserver{nullptr};

void NotifyConnectionChanged() {
  if (PFN_ConnectionChanged observer = gpfnConnectionObserver.load()) observer();
}

bool oIsConnectionLoss(RPC_STATUS status) {
  return status == RPC_S_SERVER_UNAVAILABLE || status == RPC_S_CALL_FAILED || status == RPC_S_CALL_FAILED_DNE ||
         status == RPC_S_COMM_FAILURE;
}

RPC_CSTR pText(const char* text) { return reinterpret_cast<RPC_CSTR>(const_cast<char*>(text)); }

// The loopback host by its special-use name gets the default authentication,
// any other host (its numeric address too) none.
RPC_STATUS SetAuthentication(const char* host) {
  if (strcasecmp(host, "localhost") == 0) {
    return RpcBindingSetAuthInfoA(ghBinding, pText(host), RPC_C_AUTHN_LEVEL_DEFAULT, RPC_C_AUTHN_DEFAULT, nullptr,
                                  RPC_C_AUTHZ_DEFAULT);
  }
  return RpcBindingSetAuthInfoA(ghBinding, pText(host), RPC_C_AUTHN_LEVEL_NONE, RPC_C_AUTHN_NONE, nullptr,
                                RPC_C_AUTHZ_NONE);
}

}  // namespace

void MarkTitleLine(std::wstring& text) {
  const std::size_t first = text.find(L'\n');
  if (first == std::wstring::npos) return;
  const std::size_t second = text.find(L'\n', first + 1);
  if (second == std::wstring::npos) return;
  text.insert(second, L" \u274C");
}

bool oRpcConnect(const char* host, const char* port) {
  ClearServerConnectionLost();
  RPC_STATUS status = RpcStringBindingComposeA(nullptr, pText("ncacn_ip_tcp"), pText(host), pText(port), nullptr,
                                               &gpcStringBinding);
  if (status == RPC_S_OK) status = RpcBindingFromStringBindingA(gpcStringBinding, &ghBinding);
  if (status == RPC_S_OK) status = SetAuthentication(host);
  if (status != RPC_S_OK) return ReportRpcStatus(status);
  try {
    ZERAN_Ping();  // a ping that answers false still counts as connected
  } catch (const CRpcException& failure) {
    if (DiagnoseCallFailed(failure.iStatus(), host)) return false;
    return ReportRpcStatus(failure.iStatus());
  }
  return true;
}

void RpcDisconnect() { RpcStringFreeA(&gpcStringBinding); }

std::wstring sRpcStatusBanner(RPC_STATUS status) {
  const auto language = static_cast<eLanguage>(rSession().miLanguage);
  std::wstring detail = sRpcStatusText(status, language == eLangGerman);
  RpcProblemAddSolution(status, detail);
  std::wstring text = sGetErrorTextW(language, MsgId{quillon_msg::kVeltronaZeranServerErrorError}, std::to_wstring(status), detail);
  MarkTitleLine(text);
  return text;
}

bool ReportRpcStatus(RPC_STATUS status) {
  if (oIsConnectionLoss(status)) {
    // The server that made the log-on context has gone: the next log-on
    // opens a new one. The loss is shown once, not by every caller.
    ghLoginContext = SContextHandle{};
    if (gbConnectionLost.exchange(true)) return false;
    NotifyConnectionChanged();
  }
  ReportToFrame(kReportErrorLine, sRpcStatusBanner(status));
  return false;
}

bool oServerConnectionLost() { return gbConnectionLost; }

void ClearServerConnectionLost() {
  if (gbConnectionLost.exchange(false)) NotifyConnectionChanged();
}

void SetConnectionObserver(PFN_ConnectionChanged observer) { gpfnConnectionObserver = observer; }

