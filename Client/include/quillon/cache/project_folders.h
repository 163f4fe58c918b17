// The open project's folders below the cache root, and the export check
// that keeps exports out of the cache.
#pragma once

#include <string>

// The cache root + "/" + name.
std::wstring sGetBaseFolderPath(const std::wstring& name);
std::wstring sGetProjectFolder();
// False (with message 50172) for the cache root and every folder below it.
bool oIsExportFolderAllowed(const std::wstring& folder);
