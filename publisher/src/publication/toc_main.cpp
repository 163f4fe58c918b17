#include "publication/toc_main.h"

#include "pressel/run.h"
#include "pressel/toc_file.h"
#include "run/named_steps.h"

namespace pressel {
STocMainData GetTocMainData() {
  STocMainData data;
  const CTOCFile* toc = gpCPubMain != nullptr ? gpCPubMain->pCGetToc() : nullptr;
  if (toc == nullptr || toc->pGetMainTocEntry() == nullptr) return data;
  // The entry's getters come with the TOC entry classes.
  steps::NotBuiltYet(L"CTocEntryTOC::eGetType");
  return data;
}
}  // namespace pressel
