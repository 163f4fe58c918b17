/*
 * Builds project folder paths under the cache root and refuses, with a message, an export folder
 * that is this root or lies below it.
 */
#include "quillon/cache/project_folders.h"

#include <algorithm>
#include <cwctype>

#include "fenestra/messages.h"
#include "quillon/base/globals.h"
#include "quillon/base/message_ids.h"
#include "quillon/base/session_snapshot.h"

std::wstring sGetBaseFolderPath(const std::wstring& name) { return rsCacheRoot() + L"/" + name; }
std::wstring sGetProjectFolder() { return rsCacheRoot() + L"/" + rOpenProject().msName; }

bool oIsExportFolderAllowed(const std::wstring& folder) {
  // The added slash makes the root itself count as inside while a sibling does not: with root
  // "/data/cache", "/data/cache/x" is refused and "/data/cache2" allowed.
  const std::wstring cache = rsCacheRoot() + L"/";
  const std::wstring chosen = folder + L"/";
  const bool inside = chosen.size() >= cache.size() &&
                      std::equal(cache.begin(), cache.end(), chosen.begin(), [](wchar_t a, wchar_t b) {
                        return std::towlower(a) == std::towlower(b);
                      });
  if (!inside) return true;
  oErrorMsg(quillon_msg::kCacheDirectoryItsSubdirectoriesMay);
  return false;
}
