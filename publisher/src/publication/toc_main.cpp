#include "publication/toc_main.h"

#include "pressel/toc_entry_toc.h"
#include "toc/toc_file.h"

namespace pressel {
STocMainData GetTocMainData(const CTOCFile* toc) {
  STocMainData data;
  const CTocEntryTOC* main = toc != nullptr ? toc->pGetMainTocEntry() : nullptr;
  if (main == nullptr) return data;
  data.oExists = true;
  data.uType = static_cast<DWORD>(main->eGetType());
  data.sTitle = main->rsGetTitle();
  data.sModelIdent = main->rsGetModelic();
  data.sIssue = main->sGetTxtIssNo();
  data.sMaterialNo = main->rsGetTMmaterialNo();
  data.sTechRegCode = main->rsGetTMtrCode();
  return data;
}
}  // namespace pressel
