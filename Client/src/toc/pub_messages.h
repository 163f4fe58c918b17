// The message ids of the viewer publishing files.
#pragma once

#include "win/types.h"

namespace pubmsg {
constexpr DWORD kNotFound = 39014;       // "File '%1' was not found."
constexpr DWORD kNotOnServer = 39015;    // "File '%1' was not found on the server."
constexpr DWORD kCannotSave = 39018;     // "File '%1' cannot be saved."
constexpr DWORD kGeneralError = 39020;   // "General error: %1"
constexpr DWORD kPlain = 39035;          // "%1"
constexpr DWORD kClose = 39069;          // "Close"
constexpr DWORD kProjectName = 50193;
constexpr DWORD kCannotUnzip = 50198;
constexpr DWORD kCannotOpenZip = 50199;
constexpr DWORD kConfigPrepare = 50259;
constexpr DWORD kViewerConfig = 50260;   // "Error getting Leafscope configuration: %1"
constexpr DWORD kNoViewer = 50261;
constexpr DWORD kXmlProject = 50262;
constexpr DWORD kLogMissing = 50264;
constexpr DWORD kSaveTrace = 50435;
constexpr DWORD kChecks = 50475;
constexpr DWORD kSaveTitle = 50695;
constexpr DWORD kSaveFilter = 50696;
constexpr DWORD kCriticalEnd = 50745;
constexpr DWORD kPublication = 50748;
constexpr DWORD kCannotDelete = 50906;
constexpr DWORD kStyles = 50907;
constexpr DWORD kInstallFailed = 50908;
}  // namespace pubmsg
