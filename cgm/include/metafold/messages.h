// The CGM library's message ids (38900 to 38975) and the two ways it reports
// them: as an exception with log level 3, or as a UTF-8 message text in the
// current language added once to the caller's message set.
#pragma once

#include <string>

#include "win/types.h"

struct SGlobalParams;

// The library's own file name, "Metafold64.dll".
extern const char* gpcDllNameMetafold;

constexpr DWORD guCgmMsgFirst = 38900;
constexpr DWORD guCgmMsgCount = 76;     // texts 38900 to 38975
constexpr DWORD guCgmRangeCount = 100;  // registered range 38900 to 38999

constexpr DWORD guCgmErrPrematureEnd = 38901;
constexpr DWORD guCgmErrNotImplemented = 38903;
constexpr DWORD guCgmErrSdrLength = 38904;
constexpr DWORD guCgmErrRealFormat = 38911;
constexpr DWORD guCgmMsgUndefinedIndex = 38928;
constexpr DWORD guCgmMsgPlaceholder = 38930;
constexpr DWORD guCgmMsgAxesNormalised = 38956;

// Throws CVXExceptionA with the id, the parameters and log level 3.
[[noreturn]] void ThrowCgm(DWORD id, const std::string& p1 = {}, const std::string& p2 = {});

// The text of the id in the basic library's language with the parameters
// (narrow, Latin-1) filled in, as UTF-8.
std::string sCgmMessageText(DWORD id, const char* p1 = nullptr, const char* p2 = nullptr, const char* p3 = nullptr,
                            const char* p4 = nullptr);

// sCgmMessageText added to the state's message set (once; nothing without a
// set).
void AddCgmMessage(const SGlobalParams& state, DWORD id, const char* p1 = nullptr, const char* p2 = nullptr,
                   const char* p3 = nullptr, const char* p4 = nullptr);
