// Calls of the module model into the TOC entries and the business rules of
// its run.
#pragma once

#include <map>
#include <string>

#include "input/file_head.h"
#include "module/mod_toc_root.h"
#include "win/types.h"

class CBrex;
class CEntity;
class CPubMainBase;
class CTocEntryFile;
class CXmlNode;

namespace pressel_mod {
// The place of the entry in its table of contents (a default one without entry).
STocRootInfo GetTocRootInfo(const CTocEntryFile* entry);
// The data set's default business-rules module; null without one.
const CBrex* pCGetDefaultBrex(CPubMainBase* run);
// The defect bits of the business-rules check of the module's document.
DWORD uBrexCheckDM(const CBrex* brex, const CXmlNode& root, const std::map<std::wstring, CEntity*>& entities,
                   eModType type);
}  // namespace pressel_mod
