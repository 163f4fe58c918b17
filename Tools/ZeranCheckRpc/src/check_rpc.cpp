// The check: compose, bind, set authentication, ping.
#include "check_rpc.h"

#include "rpc/ndr.h"
#include "rpc/status_text.h"
#include "win/utf8.h"

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>
#include <thread>
#include <unistd.h>

namespace {

// The program's implicit binding handle and its string binding; both live
// until the process ends.
RPC_BINDING_HANDLE ghBinding = nullptr;
RPC_CSTR gpcStringBinding = nullptr;
// Seconds the whole check may take.
int giTimeoutSeconds = 5;

// ZERAN_Ping: opnum 0 of the server interface, no parameters, a boolean.
bool ZERAN_Ping() {
  const SRpcClientInterface iface{SRpcSyntaxId::FromString("3fa489aa-f3d6-411e-94f7-46045dbe00c8", 1, 0), {}};
  const std::vector<std::uint8_t> response = vRpcCall(ghBinding, iface, 0, {});
  CNdrReader out(response);
  return out.oReadBoolean();
}

void PrintStep(const char* label, RPC_STATUS status) {
  std::printf("Function Call : %s [%s]\n", label, status == RPC_S_OK ? "OK" : "ERR");
  std::fflush(stdout);
  if (status != RPC_S_OK) ExitWithRpcError(status);
}

}  // namespace

void SetTextColor(int attribute) {
  if (!::isatty(STDOUT_FILENO)) return;
  const char* code = "97";
  switch (attribute) {
    case 9: code = "94"; break;
    case 8: code = "90"; break;
    case 10: code = "92"; break;
    case 12: code = "91"; break;
    default: break;
  }
  std::printf("\033[%sm", code);
  std::fflush(stdout);
}

int iGetTimeoutSeconds() {
  const char* text = std::getenv("ZERAN_CHECK_RPC_TIMEOUT");
  if (text == nullptr || *text == 0) return 5;
  char* end = nullptr;
  const long seconds = std::strtol(text, &end, 10);
  return *end == 0 && seconds > 0 && seconds <= 3600 ? static_cast<int>(seconds) : 5;
}

namespace {
// A time-out names the time waited; every other status its system text.
std::string sFailureText(RPC_STATUS status) {
  if (status == RPC_S_CALL_CANCELLED)
    return "The server did not answer within " + std::to_string(giTimeoutSeconds) + " s.";
  return sUtf16ToUtf8(sRpcStatusText(status, false));
}
}  // namespace

namespace {
// The error block; the exit code of the status.
int iPrintRpcError(RPC_STATUS status) {
  SetTextColor(12);
  std::printf("\n--- RPC Error ---\nError Code: %d (%s)\n", static_cast<int>(status), sFailureText(status).c_str());
  SetTextColor(15);
  std::fflush(stdout);
  const int code = static_cast<int>(static_cast<std::uint32_t>(status) & 0xFF);
  return code == 0 ? 255 : code;
}

// The time-out of the whole check: a peer that answers byte by byte keeps
// no single wait long, so the checker ends at the deadline itself (the
// step's line and the time-out's block), whatever the call is doing.
class CDeadline {
 public:
  explicit CDeadline(int seconds)
      : mWatch([this, seconds] {
          std::unique_lock lock(mMutex);
          if (mDone.wait_for(lock, std::chrono::seconds(seconds), [this] { return mFinished; })) return;
          std::printf("Function Call : ZERAN_Ping(). . . . . . . . . . . . [ERR]\n");
          std::_Exit(iPrintRpcError(RPC_S_CALL_CANCELLED));
        }) {}
  ~CDeadline() {
    {
      std::lock_guard lock(mMutex);
      mFinished = true;
    }
    mDone.notify_all();
    mWatch.join();
  }

 private:
  std::mutex mMutex;
  std::condition_variable mDone;
  bool mFinished = false;
  std::thread mWatch;
};
}  // namespace

void ExitWithRpcError(RPC_STATUS status) { std::exit(iPrintRpcError(status)); }

int iCheckRpcConnection(const char* host, unsigned port) {
  std::printf("Checking RPC Connection...\n");
  const std::string endpoint = std::to_string(port);
  PrintStep("RpcStringBindingCompose() . . . . .",
            RpcStringBindingComposeA(nullptr, (RPC_CSTR) "ncacn_ip_tcp", (RPC_CSTR)host, (RPC_CSTR)endpoint.c_str(),
                                     nullptr, &gpcStringBinding));
  PrintStep("RpcBindingFromStringBinding() . . .", RpcBindingFromStringBindingA(gpcStringBinding, &ghBinding));
  giTimeoutSeconds = iGetTimeoutSeconds();
  RpcBindingSetOption(ghBinding, RPC_C_OPT_CALL_TIMEOUT, static_cast<std::uintptr_t>(giTimeoutSeconds) * 1000);
  PrintStep("RpcBindingSetAuthInfo() . . . . . .",
            RpcBindingSetAuthInfoA(ghBinding, (RPC_CSTR)host, RPC_C_AUTHN_LEVEL_NONE, RPC_C_AUTHN_NONE, nullptr,
                                   RPC_C_AUTHZ_NONE));
  RPC_STATUS status = RPC_S_OK;
  {
    const CDeadline deadline(giTimeoutSeconds);
    try {
      ZERAN_Ping();  // the answer is not looked at: a ping that returns succeeds
    } catch (const CRpcException& e) {
      status = e.iStatus();
    } catch (...) {
      status = RPC_S_CALL_FAILED;
    }
  }
  PrintStep("ZERAN_Ping(). . . . . . . . . . . .", status);
  std::printf("\n");
  SetTextColor(10);
  std::printf("Connection succeeded :-)\n");
  SetTextColor(15);
  std::fflush(stdout);
  return 0;
}
