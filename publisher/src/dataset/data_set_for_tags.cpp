/*
 * Answers what the element objects ask of the data set, mostly by passing the call straight to
 * mrDataSet, so the registries and their rules stay there. Two calls add logic of their own: the
 * lookup of a referenced module, which may add it from the run's file list, and AddTR, which picks
 * the target method by number.
 */
#include "dataset/data_set_for_tags.h"

#include "dataset/data_set.h"
#include "fundel/locks.h"
#include "fundel/thread_pool.h"
#include "input/file_list.h"
#include "module/mod.h"
#include "pressel/run_query.h"

CMod* CDataSetForTags::pCFindOrAddReferenced(const std::wstring& key, const std::wstring& code, bool pursue) {
  // A module registered already is found under the registry's reader lock
  // (a lookup that finds nothing says nothing).
  if (CMod* found = mrDataSet.pCFindModuleByDMCNotConst(key)) return found;
  // With no module pool published there is no lock to take, and the section gets null. Otherwise
  // it is held to the end of the method, over the addition and the note of a missing module alike.
  CCritSect lock(CMod::gmpCPool != nullptr ? &CMod::gmpCPool->rGetLock() : nullptr);
  // Another worker may have added the module between the first lookup and the lock; without this
  // second lookup it could be added again or noted as missing.
  if (CMod* found = mrDataSet.pCFindModuleByDMCNotConst(key)) return found;
  const CFileList* files = mrRun.pCGetFileList();
  const CFileHead* input = pursue && files != nullptr ? files->pCFindByDMC(key) : nullptr;
  // A file that yields no module falls through, so the code is noted as missing just as when
  // pursue is false or no file matches.
  if (input != nullptr)
    if (CMod* added = mrDataSet.pCAddModule(input, nullptr)) return added;
  mrDataSet.oInsertMissingDM(code);
  return nullptr;
}

bool CDataSetForTags::oHasPlaceholder(const std::wstring& dmc, std::wstring& techName, std::wstring& infoName) const {
  // The unreadable modules are asked first; the unprinted ones are looked up only when that finds
  // nothing.
  return mrDataSet.oFindUnreadableCited(dmc, &techName, &infoName) ||
         mrDataSet.oFindNotPrinted(dmc, nullptr, &techName, &infoName);
}

CTagModel* CDataSetForTags::pAddApplModel(ITagModule* module, const CXmlNode& node, const std::wstring* text,
                                          const std::wstring& key, bool isInline, bool modelFlag) {
  return mrDataSet.pAddApplModel(module, node, text, key, isInline, modelFlag);
}

void CDataSetForTags::AddApplEmptyAll1OnlyEMPTY() { mrDataSet.AddApplEmptyAll1OnlyEMPTY(); }

void CDataSetForTags::AddApplEmptyAll1OnlyOTHER() { mrDataSet.AddApplEmptyAll1OnlyOTHER(); }

bool CDataSetForTags::oHasCSNNSN(const std::wstring& nsn) const { return mrDataSet.oHasCSNNSN(nsn); }

bool CDataSetForTags::oHasCSNIPP(const std::wstring& csn, std::wstring& ipp) const {
  return mrDataSet.pCFindCSNIPP(csn, ipp) != nullptr;
}

bool CDataSetForTags::oHasCSNIdentNo(const std::wstring& mfc, const std::wstring& pnr) const {
  return mrDataSet.oHasCSNIdentNo(mfc, pnr);
}

void CDataSetForTags::AddTR(unsigned kind, const std::wstring& key, CModTechRep* module) {
  using FAdd = void (CPubDataSet::*)(const std::wstring&, CModTechRep*);
  // The position in the table is the kind less 81: kind 81 calls AddTRAccpnl, 85 AddTRCon and 89
  // AddTRZone. A new entry must keep this order and widen the range test below; kinds outside it
  // are ignored.
  static const FAdd kAdds[] = {&CPubDataSet::AddTRAccpnl,    &CPubDataSet::AddTREin, &CPubDataSet::AddTRCb,
                               &CPubDataSet::AddTRConsupply, &CPubDataSet::AddTRCon, &CPubDataSet::AddTROrganization,
                               &CPubDataSet::AddTRPart,      &CPubDataSet::AddTRTool, &CPubDataSet::AddTRZone};
  if (kind >= 81 && kind <= 89) (mrDataSet.*kAdds[kind - 81])(key, module);
}
