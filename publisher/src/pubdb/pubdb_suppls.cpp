// The sub-TOC map of the supplement rows of a version.
#include "pubdb/pubdb_suppls.h"

#include <vector>

#include "pressel/toc_entry.h"
#include "pressel/toc_entry_toc.h"
#include "toc/toc_file.h"

void pressel_pubdb_suppls::CollectTocMap(const CTOCFile* toc, std::map<std::wstring, CTocEntryTOC*>& tocs) {
  if (toc == nullptr) return;
  std::vector<CTocEntry*> entries;
  toc->BuildVector(entries, CTocEntry::TE_TOC);
  for (CTocEntry* entry : entries)
    if (auto* tocEntry = dynamic_cast<CTocEntryTOC*>(entry)) tocs.emplace(tocEntry->rsGetCode(), tocEntry);
}
