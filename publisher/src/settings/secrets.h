// The publishing library's secrets: registry values below HKEY_LOCAL_MACHINE
// "SOFTWARE\Veltrona\Pressel", each with its default. They never reach a
// message or a log.
#pragma once

#include <string>

namespace pressel {
inline constexpr const wchar_t* kSecretsKey = L"SOFTWARE\\Veltrona\\Pressel";

std::string sGetAccessDbPassword();   // "AccessDbPassword"
std::string sGetViewerServletKey();   // "ViewerServletKey"
std::string sGetPackagePassword();    // "PackagePassword"
// The marker of the viewer's delete requests ("ViewerDeleteMarker"); no
// default: empty when it is not set.
std::string sGetViewerDeleteMarker();
}  // namespace pressel
