// The CGM library's message ids (38900 to 38975) and the two ways it reports
// them: as an exception with log level 3, or as a UTF-8 message text in the
// current language added once to the caller's message set.
#pragma once

#include <string>

#include "metafold/message_ids.h"
#include "win/types.h"

struct SGlobalParams;

// The library's own file name, "Metafold64.dll".
extern const char* gpcDllNameMetafold;

constexpr DWORD guCgmMsgFirst = 38900;
constexpr DWORD guCgmMsgCount = 76;     // texts 38900 to 38975
constexpr DWORD guCgmRangeCount = 100;  // registered range 38900 to 38999

// Short names of the ids the elements report most.
inline constexpr MsgId guCgmErrPrematureEnd = metafold_msg::kPrematureEndFileStructureByte;
inline constexpr MsgId guCgmErrNotImplemented = metafold_msg::kFeatureNotImplementedYet;
inline constexpr MsgId guCgmErrSdrLength = metafold_msg::kSDRLengthIncorrect;
inline constexpr MsgId guCgmErrRealFormat = metafold_msg::kInvalidRealFormatSupportedFormats;
inline constexpr MsgId guCgmMsgUndefinedIndex = metafold_msg::kCGMGraphicUsesUndefinedIndex;
inline constexpr MsgId guCgmMsgPlaceholder = metafold_msg::kSomeCharactersNotPresentableThose;
inline constexpr MsgId guCgmMsgAxesNormalised = metafold_msg::kAxesNormalizedDueAppliedIsoDraw;

// Throws CVXExceptionA with the id, the parameters and log level 3.
[[noreturn]] void ThrowCgm(MsgId id, const std::string& p1 = {}, const std::string& p2 = {});

// The text of the id in the basic library's language with the parameters
// (narrow, Latin-1) filled in, as UTF-8.
std::string sCgmMessageText(MsgId id, const char* p1 = nullptr, const char* p2 = nullptr, const char* p3 = nullptr,
                            const char* p4 = nullptr);

// sCgmMessageText added to the state's message set (once; nothing without a
// set).
void AddCgmMessage(const SGlobalParams& state, MsgId id, const char* p1 = nullptr, const char* p2 = nullptr,
                   const char* p3 = nullptr, const char* p4 = nullptr);
