// The data set's BREX modules: collection, lookup and the cascade of all.
#include "pressel/data_set.h"
#include "pressel/dm_key.h"

namespace pressel_brex_data_set {
const CFileHead& rCHeadOfBrex(const CBrex* brex) { return *brex->pGetFileHead(); }
}  // namespace pressel_brex_data_set

// The first module for a key made from the DMC alone wins; a later one with that key is dropped
// before it is parsed. mvBrexes owns the objects, and both maps hold plain pointers to them, which
// stay valid when the vector grows because it stores unique_ptrs.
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

// Runs in two passes: the cascades of the start modules are evaluated before any module merges its
// own.
void CPubDataSet::LinkBrexes() {
  for (const std::unique_ptr<CBrex>& brex : mvBrexes)
    if (brex->oIsStartBrex()) brex->EvalCascade(brex->rsGetDMC());
  for (const std::unique_ptr<CBrex>& brex : mvBrexes) brex->MergeCascade();
}

// The fallbacks in the modules' order, without their messages.
CBrex* CPubDataSet::pCFindBrexByDMCNotConst(const std::wstring& key) {
  auto it = mwBrexByDMKey.find(key);
  if (it != mwBrexByDMKey.end()) return it->second;
  SDMKeyFallbacks fb;
  GetDMKeyFallbacks(key, fb);
  if (fb.sAny.empty()) return nullptr;
  std::vector<const std::wstring*> candidates;
  // The order of the candidates decides, as the first hit is returned. The first two are tried
  // only if sDme is filled.
  if (!fb.sDme.empty()) candidates = {&fb.sSameIssNo, &fb.sSameDme};
  candidates.push_back(&fb.sAnyDmeIssNo);
  candidates.push_back(&fb.sAny);
  for (const std::wstring* candidate : candidates)
    if ((it = mwBrexByDMKey.find(*candidate)) != mwBrexByDMKey.end()) return it->second;
  return nullptr;
}

const CBrex* CPubDataSet::pCFindBrexByFile(const std::wstring& file) const {
  auto found = mwBrexByFile.find(file);
  return found == mwBrexByFile.end() ? nullptr : found->second;
}
