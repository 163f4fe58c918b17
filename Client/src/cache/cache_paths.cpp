/*
 * Builds names and paths purely from strings, without touching the disk. The language functions
 * all go through sLangShort, and the version path through sVersionName, so each naming rule has
 * one place. Callers must test for an empty result before using it as a path.
 */
#include "cache/cache_paths.h"

#include "fundel/messages.h"
#include "fundel/numbers.h"
#include "fundel/paths.h"
#include "fundel/strings.h"

namespace cache {

std::wstring sLangShort(DWORD language) { return language < 7 ? gppcLangShortW[language] : L""; }

// Lower case makes names that differ only in case equal, so "Pump.XML" and "pump.xml" give one
// result.
std::wstring sLangName(DWORD language, const std::wstring& name) {
  std::wstring shortCode = sLangShort(language);
  return shortCode.empty() ? std::wstring() : shortCode + sToLower(name);
}

// The id keeps files of the same name apart: "Pump.xml" with id 12 becomes "Pump_12.xml".
std::wstring sVersionName(const std::wstring& name, DWORD fileId) {
  std::wstring stem, ext;
  SplitPath(name, nullptr, &stem, &ext);
  return stem + L"_" + sGetStrW(fileId) + L"." + ext;
}

std::wstring sVersionPath(const std::wstring& folder, const std::wstring& subFolder, const std::wstring& name,
                          DWORD fileId) {
  if (folder.empty()) return {};
  return folder + L"/__Versions/" + subFolder + L"/" + sVersionName(name, fileId);
}

std::wstring sLangFolder(const std::wstring& folder, DWORD language) {
  std::wstring shortCode = sLangShort(language);
  if (folder.empty() || shortCode.empty()) return {};
  return folder + L"/" + shortCode;
}

std::wstring sReadFolder(const std::wstring& folder, DWORD fileId) {
  if (folder.empty()) return {};
  return folder + L"/__Read/Doc" + sGetStrW(fileId);
}

std::wstring sInFolder(const std::wstring& folder, const std::wstring& name) {
  if (folder.empty()) return {};
  return folder + L"/" + name;
}

}  // namespace cache
