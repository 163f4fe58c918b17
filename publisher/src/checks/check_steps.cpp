#include "checks/check_steps.h"

#include "pressel/graph.h"
#include "pressel/mod.h"
#include "run/named_steps.h"

namespace pressel_checks {
void NotBuilt(const wchar_t* name) { pressel::steps::NotBuiltYet(name); }

std::vector<CTagFigure*> vModFigures(const CMod&) {
  NotBuilt(L"CMod::rvGetFigures");
  return {};
}
std::vector<CTagSymbol*> vModSymbols(const CMod&) {
  NotBuilt(L"CMod::rvGetSymbols");
  return {};
}
std::vector<CTagMedia*> vModMultimedias(const CMod&) {
  NotBuilt(L"CMod::rvGetMultimedias");
  return {};
}
std::vector<CTagTable*> vModTables(const CMod&) {
  NotBuilt(L"CMod::rvGetTables");
  return {};
}
std::vector<CTagXREF*> vModXREFs(const CMod&) {
  NotBuilt(L"CMod::rvGetXREFs");
  return {};
}
std::vector<CTagRexDM*> vModRexDMs(const CMod&) {
  NotBuilt(L"CMod::rvGetRexDMs");
  return {};
}
std::vector<CTagRexDM*> vModContRefDMs(const CMod&) {
  NotBuilt(L"CMod::rvGetContRefDMs");
  return {};
}
std::vector<CTagCSNRef*> vModCSNRefs(const CMod&) {
  NotBuilt(L"CMod::rvGetCSNRefs");
  return {};
}
std::vector<CTagTRRef*> vModTRRefs(const CMod&) {
  NotBuilt(L"CMod::rvGetTRRefs");
  return {};
}
std::vector<CTagRefWaCa*> vModRefWaCas(const CMod&) {
  NotBuilt(L"CMod::rvGetRefWaCas");
  return {};
}
CTagApplic* pModApplic(const CMod&) {
  NotBuilt(L"CMod::pGetApplic");
  return nullptr;
}
std::vector<CTagApplic*> vModInlineApplics(const CMod&) {
  NotBuilt(L"CMod::rvpGetInlineApplics");
  return {};
}
void AddModXREF(CMod&, CTagXREF*) { NotBuilt(L"CMod::rvGetXREFs"); }

const std::map<std::wstring, std::wstring>* pGraphHotspots(const CGraph&) {
  NotBuilt(L"CGraphHotspots::rvGetApsid2Apsname");
  return nullptr;
}
bool oGraphHotspotExists(const CGraph&, const std::wstring&) {
  NotBuilt(L"CGraphHotspots::oHotspotExists");
  return false;
}

std::wstring sIPCOwnIPPN(const CModIPC&) {
  NotBuilt(L"CModIPC::pGetIPP");
  return {};
}
std::vector<std::wstring> vIPCItemISNs(const CModIPC&, const std::wstring&, const std::wstring&) {
  NotBuilt(L"CModIPC::pFindCSNByCSNIPP");
  return {};
}
bool oIPCHasCSNISN(const CModIPC&, const std::wstring&, const std::wstring&) {
  NotBuilt(L"CModIPC::oHasCSNISN");
  return false;
}
}  // namespace pressel_checks
