#include "system/services.h"

#include <chrono>
#include <string>
#include <thread>

#include "fundel/exception.h"
#include "fundel/message_ids.h"
#include "services/services.h"
#include "win/utf8.h"

namespace {

// Throws the width's exception with its one parameter.
struct SNarrow {
  const char* pcName;
  std::string sUtf8() const { return sLatin1ToUtf8(pcName ? pcName : ""); }
  [[noreturn]] void Throw(DWORD id, const char* param) const { throw CVXExceptionA(MsgId{id}, std::string(param)); }
  [[noreturn]] void Throw(DWORD id) const { throw CVXExceptionA(MsgId{id}, std::string(pcName ? pcName : "")); }
};

struct SWide {
  const wchar_t* pcName;
  std::string sUtf8() const { return sUtf16ToUtf8(pcName ? pcName : L""); }
  [[noreturn]] void Throw(DWORD id, const char* param) const {
    std::string text(param);
    throw CVXExceptionW(MsgId{id}, std::wstring(text.begin(), text.end()));
  }
  [[noreturn]] void Throw(DWORD id) const { throw CVXExceptionW(MsgId{id}, std::wstring(pcName ? pcName : L"")); }
};

template <class W>
void Start(const W& width, DWORD waitMs) {
  auto control = pOpenServiceControl();
  if (!control->oConnected()) width.Throw(fundel_msg::kNoAccessServiceControlManager, "StartService");
  std::string name = width.sUtf8();
  if (!control->oExists(name)) width.Throw(fundel_msg::kServiceDoesNotExist);
  DWORD state = 0;
  if (control->oQueryState(name, state) && state == SERVICE_RUNNING) return;  // running already: nothing to do
  if (!control->oStart(name)) width.Throw(fundel_msg::kServiceCouldNotStarted);
  if (waitMs == 0xFFFFFFFFu) return;
  for (int attempt = 0; attempt < 20; ++attempt) {
    if (!control->oQueryState(name, state)) width.Throw(fundel_msg::kServiceCouldNotStarted);
    if (state & SERVICE_RUNNING) return;  // running, continue pending, pause pending, paused (4 to 7)
    std::this_thread::sleep_for(std::chrono::milliseconds(waitMs / 20));
  }
  width.Throw(fundel_msg::kServiceCouldNotStarted);
}

template <class W>
void Stop(const W& width, bool throwOnFailure) {
  auto control = pOpenServiceControl();
  if (!control->oConnected()) width.Throw(fundel_msg::kNoAccessServiceControlManager, "StopService");
  std::string name = width.sUtf8();
  if (!control->oExists(name)) {
    if (throwOnFailure) width.Throw(fundel_msg::kServiceDoesNotExist);
    return;
  }
  DWORD state = 0;
  if (control->oQueryState(name, state) && state == SERVICE_STOPPED) return;
  if (control->oStop(name)) return;
  if (throwOnFailure) width.Throw(fundel_msg::kServiceCouldNotStopped);
}

bool oRunning(const std::string& name) {
  auto control = pOpenServiceControl();
  DWORD state = 0;
  return control->oConnected() && control->oQueryState(name, state) && state == SERVICE_RUNNING;
}

}  // namespace

void ServiceStart(const char* name, DWORD waitMs) { Start(SNarrow{name}, waitMs); }
void ServiceStart(const wchar_t* name, DWORD waitMs) { Start(SWide{name}, waitMs); }
void ServiceStop(const char* name, bool throwOnFailure) { Stop(SNarrow{name}, throwOnFailure); }
void ServiceStop(const wchar_t* name, bool throwOnFailure) { Stop(SWide{name}, throwOnFailure); }
bool oIsServiceRunning(const char* name) { return oRunning(SNarrow{name}.sUtf8()); }
bool oIsServiceRunning(const wchar_t* name) { return oRunning(SWide{name}.sUtf8()); }
