// The supplement rows of a version: every supplement of the data set, in
// its order, after the acts of the publication are in the database.
#include <map>
#include <string>
#include <vector>

#include "fundel/convert.h"
#include "fundel/numbers.h"
#include "pressel/data_set.h"
#include "pressel/db_publish.h"
#include "pressel/run.h"
#include "pressel/toc_entry.h"
#include "pressel/toc_entry_toc.h"
#include "pressel/toc_file.h"
#include "pubdb/pubdb_suppls.h"

void pressel_pubdb_suppls::PersistSupplRows(CDBPublish& writer, TFileHashPair& hashes) {
  CPubMainBase* run = gpCPubMain;
  if (run == nullptr || run->pCGetDataSet() == nullptr || writer.pCGetTabs() == nullptr) return;
  const auto& suppls = run->pCGetDataSet()->rvGetSuppls();
  if (suppls.empty()) return;
  std::wstring version;
  if (run->oIsCreaSUPPL() && writer.pCGetPrevVersion() != nullptr)
    version = sGetStrW(writer.pCGetPrevVersion()->muPVRelID);
  std::map<std::wstring, CTocEntryTOC*> tocMap;
  if (const CTOCFile* toc = run->pCGetToc()) {
    std::vector<CTocEntry*> entries;
    toc->BuildVector(entries, CTocEntry::TE_TOC);
    for (CTocEntry* entry : entries)
      if (auto* tocEntry = dynamic_cast<CTocEntryTOC*>(entry)) tocMap.emplace(tocEntry->rsGetCode(), tocEntry);
  }
  for (const std::unique_ptr<CSuppl>& suppl : suppls)
    suppl->Persist(writer.pCGetCore(), version, *writer.pCGetTabs(), tocMap, run->rsGetPathInModule(), hashes);
}
