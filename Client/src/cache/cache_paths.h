// How the cache names its folders and copies. Every function gives "" when
// the cache has no folder or the language has no short code, so that no path
// outside a cache folder is ever formed.
#pragma once

#include <string>

#include "win/types.h"

namespace cache {

// The short code of a language 0 to 6 ("xx", "de", ...); "" above 6.
std::wstring sLangShort(DWORD language);
// Short code followed by the lower-case name.
std::wstring sLangName(DWORD language, const std::wstring& name);
// stem + "_" + id + "." + extension.
std::wstring sVersionName(const std::wstring& name, DWORD fileId);
// folder + "/__Versions/" + sub-folder + "/" + version name.
std::wstring sVersionPath(const std::wstring& folder, const std::wstring& subFolder, const std::wstring& name,
                          DWORD fileId);
// folder + "/" + short code.
std::wstring sLangFolder(const std::wstring& folder, DWORD language);
// folder + "/__Read/Doc" + id.
std::wstring sReadFolder(const std::wstring& folder, DWORD fileId);
// folder + "/" + name.
std::wstring sInFolder(const std::wstring& folder, const std::wstring& name);

}  // namespace cache
