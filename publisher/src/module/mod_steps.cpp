#include "module/mod_steps.h"

#include "pressel/run.h"
#include "run/named_steps.h"

namespace pressel_mod {
void NotBuilt(const wchar_t* name) { pressel::steps::NotBuiltYet(name); }

STocRootInfo GetTocRootInfo(const CTocEntryFile*) {
  NotBuilt(L"CTocEntry::pCGetRoot");
  return STocRootInfo();
}

const CBrex* pCGetDefaultBrex() {
  if (gpCPubMain == nullptr || gpCPubMain->pCGetDataSet() == nullptr) return nullptr;
  NotBuilt(L"CPubDataSet::pCGetBrex");
  return nullptr;
}

DWORD uBrexCheckDM(const CBrex*, const CXmlNode&, const std::map<std::wstring, CEntity*>&, eModType) {
  NotBuilt(L"CBrex::uCheckDM");
  return 0;
}
}  // namespace pressel_mod
