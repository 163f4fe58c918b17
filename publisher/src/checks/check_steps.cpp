/*
 * Gives the checks their view of a module: copies of its element lists, its applicability, and
 * lookups in graphic hotspots and IPC parts data. A list read first passes its member name to
 * TraceList, which records it if SetListTrace has installed a set on this thread, and then copies
 * the pointers into a new vector. The elements themselves are not copied, so a result is usable
 * only as long as they live. The hotspot and IPC lookups leave no trace.
 */
#include "checks/check_steps.h"

#include <set>

#include "input/graph.h"
#include "module/mod.h"
#include "module/mod_types.h"
#include "tags/tag_parts.h"

namespace pressel_checks {
namespace {
// One pointer per thread: a set installed on one thread sees nothing of the reads made on another.
// The set belongs to the caller, who must call SetListTrace with null before destroying it.
thread_local std::set<std::wstring>* gpCheckListTrace = nullptr;
void TraceList(const wchar_t* name) {
  // A set keeps one copy of a name, so the trace tells which lists were read, not how often or in
  // what order.
  if (gpCheckListTrace != nullptr) gpCheckListTrace->insert(name);
}
}  // namespace

void SetListTrace(std::set<std::wstring>* trace) { gpCheckListTrace = trace; }

std::vector<CTagFigure*> vModFigures(const CMod& module) {
  TraceList(L"CMod::rvGetFigures");
  const auto& list = module.rvGetFigures();
  // The copy is a snapshot: a loop over it stays valid if the module's own list grows meanwhile,
  // but does not see the new elements.
  return std::vector<CTagFigure*>(list.begin(), list.end());
}
std::vector<CTagSymbol*> vModSymbols(const CMod& module) {
  TraceList(L"CMod::rvGetSymbols");
  const auto& list = module.rvGetSymbols();
  return std::vector<CTagSymbol*>(list.begin(), list.end());
}
std::vector<CTagMedia*> vModMultimedias(const CMod& module) {
  TraceList(L"CMod::rvGetMultimedias");
  const auto& list = module.rvGetMultimedias();
  return std::vector<CTagMedia*>(list.begin(), list.end());
}
std::vector<CTagTable*> vModTables(const CMod& module) {
  TraceList(L"CMod::rvGetTables");
  const auto& list = module.rvGetTables();
  return std::vector<CTagTable*>(list.begin(), list.end());
}
std::vector<CTagXREF*> vModXREFs(const CMod& module) {
  TraceList(L"CMod::rvGetXREFs");
  const auto& list = module.rvGetXREFs();
  return std::vector<CTagXREF*>(list.begin(), list.end());
}
std::vector<CTagRexDM*> vModRexDMs(const CMod& module) {
  TraceList(L"CMod::rvGetRexDMs");
  const auto& list = module.rvGetRexDMs();
  return std::vector<CTagRexDM*>(list.begin(), list.end());
}
std::vector<CTagRexDM*> vModContRefDMs(const CMod& module) {
  TraceList(L"CMod::rvGetContRefDMs");
  const auto& list = module.rvGetContRefDMs();
  return std::vector<CTagRexDM*>(list.begin(), list.end());
}
std::vector<CTagCSNRef*> vModCSNRefs(const CMod& module) {
  TraceList(L"CMod::rvGetCSNRefs");
  const auto& list = module.rvGetCSNRefs();
  return std::vector<CTagCSNRef*>(list.begin(), list.end());
}
std::vector<CTagTRRef*> vModTRRefs(const CMod& module) {
  TraceList(L"CMod::rvGetTRRefs");
  const auto& list = module.rvGetTRRefs();
  return std::vector<CTagTRRef*>(list.begin(), list.end());
}
std::vector<CTagRefWaCa*> vModRefWaCas(const CMod& module) {
  TraceList(L"CMod::rvGetRefWaCas");
  const auto& list = module.rvGetRefWaCas();
  return std::vector<CTagRefWaCa*>(list.begin(), list.end());
}
CTagApplic* pModApplic(const CMod& module) {
  TraceList(L"CMod::pGetApplic");
  // The const is cast away, so a caller can change the applicability of a module it holds as
  // const.
  return const_cast<CTagApplic*>(module.pGetApplic());
}
std::vector<CTagApplic*> vModInlineApplics(const CMod& module) {
  TraceList(L"CMod::rvpGetInlineApplics");
  const auto& list = module.rvpGetInlineApplics();
  return std::vector<CTagApplic*>(list.begin(), list.end());
}

const std::map<std::wstring, std::wstring>* pGraphHotspots(const CGraph& graphic) {
  const auto* hotspots = dynamic_cast<const CGraphHotspots*>(&graphic);
  // The pointer leads to the graphic's own map and must not outlive the graphic.
  return hotspots != nullptr ? &hotspots->rvGetApsid2Apsname() : nullptr;
}
bool oGraphHotspotExists(const CGraph& graphic, const std::wstring& name) {
  const auto* hotspots = dynamic_cast<const CGraphHotspots*>(&graphic);
  // False covers both a graphic without hotspot data and an unknown name; pGraphHotspots tells the
  // two apart.
  return hotspots != nullptr && hotspots->oHotspotExists(name);
}

std::wstring sIPCOwnIPPN(const CModIPC& module) { return module.rsGetIPPN(); }
std::vector<std::wstring> vIPCItemISNs(const CModIPC& module, const std::wstring& csn, const std::wstring& ipp) {
  std::vector<std::wstring> isns;
  // An unknown CSN gives an empty list, the same as a CSN without items. Repeated ISNs are kept.
  if (const CTagCSN* found = module.pFindCSNByCSNIPP(csn, ipp))
    for (const std::unique_ptr<CTagISN>& isn : found->mvpISNs) isns.push_back(isn->msISN);
  return isns;
}
bool oIPCHasCSNISN(const CModIPC& module, const std::wstring& csn, const std::wstring& isn) {
  return module.oHasCSNISN(csn, isn);
}
}  // namespace pressel_checks
