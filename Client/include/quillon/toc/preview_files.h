// The module preview's view of a file set of the local cache: the set's
// first document is the module, its graphics are the set's graphics.
#pragma once

#include "quillon/toc/viewer_runs.h"

class CLocalCache;
struct SFileSet;

namespace quillon {

class CFileSetPreview : public IPreviewFiles {
 public:
  // The set must hold one document; set and cache outlive the view.
  CFileSetPreview(SFileSet& set, CLocalCache& cache);
  const std::wstring& rsModuleName() const override;
  DWORD uModuleFileId() const override;
  std::wstring sModuleSource(bool workingCopy) override;
  std::size_t uGraphicCount() const override;
  bool oFetchPreview(std::size_t graphic, std::wstring& path, std::wstring& name) override;
  void SaveCache() override;

 private:
  SFileSet& mrSet;
  CLocalCache& mrCache;
};

}  // namespace quillon
