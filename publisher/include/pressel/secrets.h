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
}  // namespace pressel
