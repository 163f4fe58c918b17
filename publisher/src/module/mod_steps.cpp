/*
 * Gives the module model its table-of-contents root, its default business rules and the result of
 * checking a document against them, with empty or null results where the entry, run or registry is
 * missing.
 */
#include "module/mod_steps.h"

#include "brex/brex.h"
#include "helpers/brex_registry.h"
#include "module/mod.h"
#include "pressel/run_query.h"
#include "pressel/toc_entry.h"

namespace pressel_mod {
STocRootInfo GetTocRootInfo(const CTocEntryFile* entry) {
  STocRootInfo info;
  if (entry == nullptr) return info;
  const CTocEntry* root = entry->pCGetRoot();
  info.oFileList = root != nullptr && root->eGetType() == CTocEntry::TE_LIST;
  info.sRootFile = entry->sGetRootFileName(L"-");
  return info;
}

const CBrex* pCGetDefaultBrex(CPubMainBase* run) {
  const IBrexRegistry* brexes = run != nullptr ? run->pGetBrexRegistry() : nullptr;
  return brexes != nullptr ? brexes->pCGetBrex() : nullptr;
}

// The rules must not be null here, although pCGetDefaultBrex can return null. Null entities are
// left out of the notations handed to the check.
DWORD uBrexCheckDM(const CBrex* brex, const CXmlNode& root, const std::map<std::wstring, CEntity*>& entities,
                   eModType type) {
  std::map<std::wstring, std::wstring> notations;
  for (const auto& [name, entity] : entities)
    if (entity != nullptr) notations.emplace(name, entity->rsGetNotation());
  return brex->uCheckDM(root, notations, type);
}
}  // namespace pressel_mod
