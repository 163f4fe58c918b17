#include "quillon/toc/preview_files.h"

#include "quillon/cache/file_set.h"
#include "quillon/cache/local_cache.h"

namespace quillon {

namespace {

constexpr int kVersionCopy = 0, kWorkingCopy = 3;

}  // namespace

CFileSetPreview::CFileSetPreview(SFileSet& set, CLocalCache& cache) : mrSet(set), mrCache(cache) {}

const std::wstring& CFileSetPreview::rsModuleName() const { return mrSet.mvDocuments.front()->msName; }

DWORD CFileSetPreview::uModuleFileId() const { return static_cast<DWORD>(mrSet.mvDocuments.front()->miFileId); }

std::wstring CFileSetPreview::sModuleSource(bool workingCopy) {
  const SFileItem& module = *mrSet.mvDocuments.front();
  const auto language = static_cast<DWORD>(module.miLanguage);
  if (workingCopy) return mrCache.sGetCachePath(true, module.msName, uModuleFileId(), language, kWorkingCopy);
  if (!mrCache.oReserveFileSet(mrSet, 0)) return {};
  return mrCache.sGetCachePath(true, module.msName, uModuleFileId(), language, kVersionCopy);
}

std::size_t CFileSetPreview::uGraphicCount() const { return mrSet.mvGraphics.size(); }

bool CFileSetPreview::oFetchPreview(std::size_t graphic, std::wstring& path, std::wstring& name) {
  const SFileItem& item = *mrSet.mvGraphics.at(graphic);
  return mrCache.oFetchPreview(item.msName, static_cast<DWORD>(item.miFileId), path, name);
}

void CFileSetPreview::SaveCache() { mrCache.oSave(); }

}  // namespace quillon
