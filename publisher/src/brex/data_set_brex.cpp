// The data set's BREX modules: collection, lookup and the cascade of all.
#include "pressel/data_set.h"
#include "pressel/dm_key.h"

namespace pressel_brex_data_set {
const CFileHead& rCHeadOfBrex(const CBrex* brex) { return *brex->pGetFileHead(); }
}  // namespace pressel_brex_data_set

void CPubDataSet::AddBrex(const CFileHead* head) {
  if (head == nullptr || !head->oHasDMC()) return;
  if (mwBrexByDMKey.count(sMakeDMKey(L"", L"", head->rsGetDMC(), L"", L"")) != 0) return;
  auto brex = std::make_unique<CBrex>(head);
  brex->Parse();
  CBrex* added = brex.get();
  mvBrexes.push_back(std::move(brex));
  InsertByDMKey(mwBrexByDMKey, added, pressel_brex_data_set::rCHeadOfBrex);
  mwBrexByFile.emplace(head->rsGetFile(), added);
}

void CPubDataSet::LinkBrexes() {
  for (const std::unique_ptr<CBrex>& brex : mvBrexes)
    if (brex->oIsStartBrex()) brex->EvalCascade(brex->rsGetDMC());
  for (const std::unique_ptr<CBrex>& brex : mvBrexes) brex->MergeCascade();
}

CBrex* CPubDataSet::pCFindBrexByDMCNotConst(const std::wstring& key) {
  return pFindByDMKey(mwBrexByDMKey, key, pressel_brex_data_set::rCHeadOfBrex);
}

const CBrex* CPubDataSet::pCFindBrexByFile(const std::wstring& file) const {
  auto found = mwBrexByFile.find(file);
  return found == mwBrexByFile.end() ? nullptr : found->second;
}
