// The tests of the directories page: the folders' rules, the place of a
// moved cache and the old cache's content.
#include <sys/statfs.h>

#include <algorithm>
#include <cwchar>
#include <filesystem>
#include <vector>

#include "fundel/files.h"
#include "fundel/message_ids.h"
#include "fundel/paths.h"
#include "fundel/strings.h"
#include "quillon/base/message_ids.h"
#include "quillon/cache/local_cache.h"
#include "quillon/tools/options_dir.h"
#include "win/utf8.h"

namespace {

constexpr unsigned long long kSizeHighest = 4000000000ull;

constexpr long kNfs = 0x6969;
constexpr long kCifs = 0xFF534D42;
constexpr long kSmb = 0x517B;
constexpr long kSmb2 = 0xFE534D42;
constexpr long kNinePee = 0x01021997;
constexpr long kFuse = 0x65735546;
constexpr long kAfs = 0x5346414F;
constexpr long kCeph = 0x00C36400;
constexpr long kIso9660 = 0x9660;
constexpr long kUdf = 0x15013346;

struct SPathRule {
  std::wstring SDirValues::*pPath;
  bool mbMustExist;
  DWORD muInvalid;
  DWORD muMissing;  // empty (may-be-missing folders) or not existing
};
// In the order of the tests.
const SPathRule kRules[] = {
    {&SDirValues::msImportDoc, true, 50158, 50159}, {&SDirValues::msImportImg, true, 50209, 50210},
    {&SDirValues::msCache, false, 50232, 50296},    {&SDirValues::msExport, false, 50173, 50167},
    {&SDirValues::msPublish, false, 50273, 50258},
};

bool oParseSize(const std::wstring& text, std::uint32_t& size) {
  if (text.empty() || text.size() > 10 || !std::all_of(text.begin(), text.end(), iswdigit)) return false;
  const unsigned long long value = std::wcstoull(text.c_str(), nullptr, 10);
  if (value < 1 || value > kSizeHighest) return false;
  size = static_cast<std::uint32_t>(value);
  return true;
}

}  // namespace

eDriveKind eDriveKindOfType(long type) {
  switch (type) {
    case kNfs: case kCifs: case kSmb: case kSmb2: case kNinePee: case kFuse: case kAfs: case kCeph:
      return eDriveKind::kNetwork;
    case kIso9660: case kUdf: return eDriveKind::kOptical;
    default: return eDriveKind::kLocal;
  }
}

bool oStatFileSystemType(const std::wstring& folder, long& type) {
  struct statfs info {};
  if (statfs(sUtf16ToUtf8(folder).c_str(), &info) != 0) return false;
  type = static_cast<long>(info.f_type);
  return true;
}

eDriveKind eGetDriveKind(const std::wstring& path, std::wstring& missing, const FnFileSystemType& fileSystemType) {
  const std::filesystem::path full(path);
  auto part = full.begin();
  if (part != full.end() && part->has_root_directory()) ++part;
  if (part != full.end()) {
    const std::filesystem::path first = full.root_path() / *part;
    if (!oDirExist(first.wstring())) {
      missing = first.wstring();
      return eDriveKind::kMissing;
    }
  }
  std::filesystem::path folder = full;
  while (!oDirExist(folder.wstring()) && folder.has_relative_path()) folder = folder.parent_path();
  long type = 0;
  return fileSystemType(folder.wstring(), type) ? eDriveKindOfType(type) : eDriveKind::kLocal;
}

std::wstring sFirstFilledProject(const std::wstring& oldRoot) {
  std::vector<std::wstring> projects;
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(oldRoot), error))
    if (entry.is_directory(error)) projects.push_back(entry.path().filename().wstring());
  std::sort(projects.begin(), projects.end());
  for (const std::wstring& project : projects) {
    CLocalCache cache;
    cache.SetRootPath(oldRoot);
    try {
      cache.SetProjectName(project);
    } catch (...) {
      continue;
    }
    if (cache.oLoad() && !cache.rmapGetEntries().empty()) return project;
  }
  return {};
}

SDirVerdict ValidateDirs(SDirValues& values, const std::wstring& cacheAtStart, const FnFileSystemType& fileSystemType) {
  SDirVerdict verdict;
  for (std::wstring* path : {&values.msImportDoc, &values.msImportImg, &values.msCache, &values.msExport, &values.msPublish})
    *path = sTrimBlanks(*path, true);
  if (!oParseSize(values.msSizeCache, verdict.muSizeCacheMb)) {
    verdict.muMessage = fundel_msg::kEnterValueBetween;
    verdict.msParam1 = L"1";
    verdict.msParam2 = std::to_wstring(kSizeHighest);
    return verdict;
  }
  for (const SPathRule& rule : kRules) {
    const std::wstring& path = values.*rule.pPath;
    if (!rule.mbMustExist && path.empty()) verdict.muMessage = rule.muMissing;
    else if (!oIsPathValid(path, false)) verdict.muMessage = rule.muInvalid;
    else if (rule.mbMustExist && !oDirExist(path)) verdict.muMessage = rule.muMissing;
    if (verdict.muMessage) return verdict;
  }
  if (values.msCache == cacheAtStart) return verdict;
  std::wstring missing;
  switch (eGetDriveKind(values.msCache, missing, fileSystemType)) {
    case eDriveKind::kMissing: verdict.muMessage = fundel_msg::kDriveDoesNotExist; verdict.msParam1 = missing; return verdict;
    case eDriveKind::kNetwork: verdict.muMessage = quillon_msg::kCacheDirectoryMayNotNetwork; return verdict;
    case eDriveKind::kOptical: verdict.muMessage = quillon_msg::kCacheDirectoryMustNotCD; return verdict;
    case eDriveKind::kLocal: break;
  }
  const std::wstring filled = sFirstFilledProject(cacheAtStart);
  if (!filled.empty()) {
    verdict.muMessage = quillon_msg::kCacheDirectoryCannotChangedBecause;
    verdict.msParam1 = filled;
    return verdict;
  }
  verdict.mbCacheMoved = true;
  return verdict;
}
