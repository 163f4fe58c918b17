#include "module/wiring_mod.h"

#include "module/mod.h"
#include "tags/tag_refs.h"

bool oIsWiringMod(const CMod* module) {
  if (module == nullptr) return false;
  if (module->oIsWrngdata()) return true;
  if (!module->oIsContainer()) return false;
  // The first reference bound to a module that is neither missing nor defect decides.
  for (const CTagRexDM* ref : module->rvGetRexDMs())
    if (ref != nullptr && ref->miLinkState != 1 && ref->miLinkState != 2 && ref->mpTargetMod != nullptr)
      return ref->mpTargetMod->oIsWrngdata();
  return false;
}
