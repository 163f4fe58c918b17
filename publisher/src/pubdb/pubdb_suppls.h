// The sub-TOC map the supplement rows of a version resolve their references by.
#pragma once

#include <map>
#include <string>

class CTOCFile;
class CTocEntryTOC;

namespace pressel_pubdb_suppls {
// Every TOC-level entry of the run's TOC by its code (the first one wins);
// none without a TOC.
void CollectTocMap(const CTOCFile* toc, std::map<std::wstring, CTocEntryTOC*>& tocs);
}  // namespace pressel_pubdb_suppls
