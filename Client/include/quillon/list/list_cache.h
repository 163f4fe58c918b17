// What the document lists ask of the local cache. The client's cache object
// answers through an adapter once the shell holds one; until then the
// default answers "nothing cached" and says that the step is not built yet.
#pragma once

#include <string>

#include "win/types.h"

class IListCache {
 public:
  virtual ~IListCache() = default;
  virtual bool oIsCheckedOut(bool document, DWORD fileId) const = 0;
  virtual bool oIsLocalCopyChanged(bool document, const std::wstring& name, DWORD fileId, DWORD language) const = 0;
  // action 4 releases a check-out, 5 removes the file.
  virtual bool oHasFile(bool document, DWORD fileId, DWORD action) = 0;
  virtual bool oHasPreview(DWORD graphicId, DWORD action) = 0;
  virtual bool oSave() = 0;
};

// The cache the lists use (never null).
IListCache& rGetListCache();
// Tests and the shell put their own in place; null restores the default.
void SetListCache(IListCache* cache);
