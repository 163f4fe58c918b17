/*
 * Gives the document lists one access point to the local file cache, which other code puts in
 * place through SetListCache. Until that happens, or after it is set to null, a built-in fallback
 * answers each question with false and a warning, so callers never have to test for a missing
 * cache.
 */
#include "quillon/list/list_cache.h"

#include "quillon/base/not_built.h"

namespace {

// Its false answers read as "not checked out", "unchanged" and "not there", and a save reports
// failure. Callers can't tell them from a real cache's answers except by the warning.
class CNotBuiltCache : public IListCache {
 public:
  bool oIsCheckedOut(bool, DWORD) const override { return Warn("CLocalCache::oIsCheckedOut"); }
  bool oIsLocalCopyChanged(bool, const std::wstring&, DWORD, DWORD) const override {
    return Warn("CLocalCache::oIsLocalCopyChanged");
  }
  bool oHasFile(bool, DWORD, DWORD) override { return Warn("CLocalCache::oHasFile"); }
  bool oHasPreview(DWORD, DWORD) override { return Warn("CLocalCache::oHasPreview"); }
  bool oSave() override { return Warn("CLocalCache::oSave"); }

 private:
  static bool Warn(const char* name) {
    WarnNotBuiltYet(name);
    return false;
  }
};

CNotBuiltCache gNotBuilt;
IListCache* gpCache = nullptr;

}  // namespace

IListCache& rGetListCache() { return gpCache ? *gpCache : gNotBuilt; }
// The cache isn't owned here and must live until another one or null is set.
void SetListCache(IListCache* cache) { gpCache = cache; }
