// Calls of the module model into components that later work fills: each
// writes the warning "<name>: not built yet" and gives the empty result.
#pragma once

#include <map>
#include <string>

#include "pressel/file_head.h"
#include "win/types.h"

class CBrex;
class CEntity;
class CTocEntryFile;
class CXmlNode;

namespace pressel_mod {
void NotBuilt(const wchar_t* name);

// Where a TOC entry naming a BREX module sits: whether its root entry is a
// file list, and the root file's name ("-" without root).
struct STocRootInfo {
  bool oFileList = false;
  std::wstring sRootFile = L"-";
};
STocRootInfo GetTocRootInfo(const CTocEntryFile* entry);
// The data set's default business-rules module; null without one.
const CBrex* pCGetDefaultBrex();
// The defect bits of the business-rules check of the module's document.
DWORD uBrexCheckDM(const CBrex* brex, const CXmlNode& root, const std::map<std::wstring, CEntity*>& entities,
                   eModType type);
}  // namespace pressel_mod
