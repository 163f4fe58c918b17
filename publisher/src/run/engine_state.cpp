// The engine's process-wide state and the job description.
#include <atomic>

#include "library/message_ids.h"
#include "fundel/exception.h"
#include "fundel/messages.h"
#include "pressel/run.h"
#include "run/current_run.h"
#include "run/engine_flags.h"

namespace {
std::atomic<eLanguage> gEngineLanguage {eLangGerman};
// Written by the client, read by every thread of the run.
std::atomic<bool> gEngineStop {false};
}  // namespace

CPubMainBase* gpCPubMain = nullptr;
CPubMainBase* pressel::pCCurrentRun() { return gpCPubMain; }
bool goRegDeveloper = false;
CLoggingPub CPubMainBase::gmVXInternalLog;
std::atomic<bool> gPubCleanUpSP {false};

void SetPubDllLanguage(eLanguage language) {
  gEngineLanguage = language;
  SetBasicLanguage(language, true);
  // The threads the run starts carry the caller's UI language on.
  SetUILanguage(static_cast<DWORD>(language));
}

eLanguage eGetPubDllLanguage() { return gEngineLanguage; }
void SetPubDllStop() { gEngineStop = true; }
void ResetPubDllStop() { gEngineStop = false; }
bool oGetPubDllStop() { return gEngineStop; }

void CheckPubDllStop() {
  if (gEngineStop) throw CVXExceptionW(pressel_msg::kTerminationUser, nullptr, nullptr, nullptr, nullptr, eLogError);
}

void SPublish::addParam(const std::wstring& name, const std::wstring& value) {
  if (value.empty()) return;
  if (!sParams.empty()) sParams += L"\r\n";
  sParams += name + L"\r\n" + value;
}
