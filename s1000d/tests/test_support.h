// Fixture paths and the results of one read through the reader front.
#pragma once

#include <string>
#include <vector>

#include "front/reader.h"

std::string sDataPath(const std::string& name);
// Debian's ISO 8879 entity catalogue (the SGML fixtures use its entities).
extern const char* const gpcIsoCatalog;

// Everything GetModuleInfo hands out.
struct SReadResult {
  SModuleInfo info;
  std::vector<std::string> entityNames;
  std::vector<SEntity> entities;
  std::vector<std::string> targetIds;
  std::vector<SXREFTarget> targets;
  std::vector<std::string> supplyIds;
  std::vector<SSplySeqiSpre> supplies;
  std::vector<std::string> csnRefKeys;
  std::vector<SCsnRef> csnRefs;
  std::vector<SRefdm> refdms;
  std::vector<SXREF> xrefs;

  void From(CQuirevoReadBase& front);
  // The target with the ID; fails the test when there is none.
  const SXREFTarget& rTarget(const std::string& id) const;
  const SSplySeqiSpre* pSupply(const std::string& id) const;
};

// A front of the type with the fixture catalogues (types other than 4) or the
// fixture folder's parent as search folder (type 4).
void SetUpFront(CQuirevoReadBase& front, DWORD type);
// The fixture "<name>.sgm" for type 1, "<name>.xml" otherwise.
std::string sModule(const std::string& name, DWORD type);

// Reads one fixture module through a new front.
struct SFrontRead {
  SFrontRead(DWORD type, const std::string& module, DWORD chapter = 4, IpcFieldDefMap* defs = nullptr,
             const SIniParsS1000D& settings = {});
  SReadResult result;
  DWORD chapter;
  bool ipcFlag = true;
  bool isDModule = false;
};
