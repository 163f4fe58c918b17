/*
 * Gives the reader tests their fixture paths and a one-step read. SFrontRead sets up a front,
 * hands it the settings, parses and then copies the results into SReadResult, in that order, since
 * the catalogues must be known before parsing. The lookups then search the copied vectors, in
 * which an ID and its record share an index.
 */
#include "test_support.h"

#include <gtest/gtest.h>

const char* const gpcIsoCatalog = "/usr/share/sgml/entities/sgml-iso-entities-8879.1986/catalog";

std::string sDataPath(const std::string& name) { return std::string(ZERAN_TEST_DATA) + "/" + name; }

void SReadResult::From(CQuirevoReadBase& front) {
  front.GetModuleInfo(info, entityNames, entities, targetIds, targets, supplyIds, supplies, csnRefKeys, csnRefs,
                      refdms, xrefs);
}

const SXREFTarget& SReadResult::rTarget(const std::string& id) const {
  // Static, because the function returns a reference. ADD_FAILURE does not stop the test, so the
  // caller goes on with this empty target.
  static const SXREFTarget none;
  for (std::size_t i = 0; i < targetIds.size(); ++i)
    if (targetIds[i] == id) return targets[i];
  ADD_FAILURE() << "no target " << id;
  return none;
}

// The pointer leads into supplies and becomes invalid when that vector grows, for example through
// another From.
const SSplySeqiSpre* SReadResult::pSupply(const std::string& id) const {
  for (std::size_t i = 0; i < supplyIds.size(); ++i)
    if (supplyIds[i] == id) return &supplies[i];
  return nullptr;
}

void SetUpFront(CQuirevoReadBase& front, DWORD type) {
  if (type == 4) {
    front.AddSearchDir((std::string(ZERAN_TEST_DATA) + "/..").c_str());
    return;
  }
  front.AddCatalog(gpcIsoCatalog);
  front.AddCatalog(sDataPath(type == 1 ? "catalog" : "catalog_xml").c_str());
}

std::string sModule(const std::string& name, DWORD type) { return sDataPath(name + (type == 1 ? ".sgm" : ".xml")); }

SFrontRead::SFrontRead(DWORD type, const std::string& module, DWORD startChapter, IpcFieldDefMap* defs,
                       const SIniParsS1000D& settings)
    : chapter(startChapter) {
  CQuirevoReadBase front(type, 0);
  SetUpFront(front, type);
  front.Init(settings, defs);
  front.Parse(sModule(module, type).c_str(), chapter, ipcFlag, false, nullptr);
  result.From(front);
  isDModule = front.oIsDMODULE();
}
