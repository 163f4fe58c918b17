// What the list tests share: a cache that answers from a table, and records.
#pragma once

#include <set>

#include "quillon/list/list_cache.h"
#include "quillon/operations/docum.h"

namespace listtest {

class CFakeCache : public IListCache {
 public:
  CFakeCache() { SetListCache(this); }
  ~CFakeCache() override { SetListCache(nullptr); }
  bool oIsCheckedOut(bool, DWORD id) const override { return msetCheckedOut.count(id) != 0; }
  bool oIsLocalCopyChanged(bool, const std::wstring&, DWORD id, DWORD) const override { return msetChanged.count(id) != 0; }
  bool oHasFile(bool, DWORD id, DWORD action) override {
    mvActions.push_back({id, action});
    return true;
  }
  bool oHasPreview(DWORD id, DWORD action) override {
    mvPreviews.push_back({id, action});
    return true;
  }
  bool oSave() override { return true; }

  std::set<DWORD> msetCheckedOut, msetChanged;
  std::vector<std::pair<DWORD, DWORD>> mvActions, mvPreviews;
};

inline CDocum Record(std::int32_t id, const wchar_t* name) {
  CDocum record;
  record.miDocID = id;
  record.miDocListID = id;
  record.msFileName = name;
  record.mbIsDocument = true;
  record.miLanguage = 2;
  return record;
}

}  // namespace listtest
