// Calls of the module model into the TOC entries and the run.
#pragma once

#include <map>
#include <string>

#include "input/file_head.h"
#include "win/types.h"

class CBrex;
class CEntity;
class CPubMainBase;
class CTocEntryFile;
class CXmlNode;

namespace pressel_mod {
// Where a TOC entry naming a BREX module sits: whether its root entry is a
// file list, and the root file's name ("-" without root).
struct STocRootInfo {
  bool oFileList = false;
  std::wstring sRootFile = L"-";
};
STocRootInfo GetTocRootInfo(const CTocEntryFile* entry);
// The data set's default business-rules module; null without one.
const CBrex* pCGetDefaultBrex(CPubMainBase* run);
// The defect bits of the business-rules check of the module's document.
DWORD uBrexCheckDM(const CBrex* brex, const CXmlNode& root, const std::map<std::wstring, CEntity*>& entities,
                   eModType type);
}  // namespace pressel_mod
