// The document lists ask the client's local cache about their files.
#include "quillon/shell/list_cache_link.h"

#include "quillon/cache/local_cache.h"
#include "quillon/list/list_cache.h"

namespace {

class CLocalListCache : public IListCache {
 public:
  bool oIsCheckedOut(bool document, DWORD fileId) const override { return gLocalCache.oIsCheckedOut(document, fileId); }
  bool oIsLocalCopyChanged(bool document, const std::wstring& name, DWORD fileId, DWORD language) const override {
    return gLocalCache.oIsLocalCopyChanged(document, name, fileId, language);
  }
  bool oHasFile(bool document, DWORD fileId, DWORD action) override {
    return gLocalCache.oHasFile(document, fileId, action);
  }
  bool oHasPreview(DWORD graphicId, DWORD action) override { return gLocalCache.oHasPreview(graphicId, action); }
  bool oSave() override { return gLocalCache.oSave(); }
};

}  // namespace

void AttachListsToLocalCache() {
  static CLocalListCache cache;
  SetListCache(&cache);
}
