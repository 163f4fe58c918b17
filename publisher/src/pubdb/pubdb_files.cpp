// The grouping of modules and publication-module entries, group titles and
// PDF descriptions.
#include "pubdb/pubdb_files.h"

#include <algorithm>

#include "input/dmc.h"
#include "input/file_head.h"
#include "module/mod.h"
#include "pressel/toc_entry_toc.h"
#include "pubdb/pubdb_groups.h"

namespace pressel_pubdb_groups {
// What the groups read of modules and TOC entries.
const CFileHead* pModFileHead(const CMod* mod) { return mod != nullptr ? mod->pGetFileHead() : nullptr; }
// This and the next two readers turn a null pointer into an empty text, so the grouping and title
// code needs no null checks of its own.
std::wstring sModTechname(const CMod* mod) { return mod != nullptr ? mod->rsGetTechname() : std::wstring(); }
std::wstring sTocEntryCodeOf(const CTocEntryTOC* entry) {
  return entry != nullptr ? entry->rsGetCode() : std::wstring();
}
std::wstring sTocEntryTitle(const CTocEntryTOC* entry) {
  return entry != nullptr ? entry->rsGetTitle() : std::wstring();
}
// Null for a null module as well as for one without a file head; callers must check the result.
const CDmc* pModDmc(const CMod* mod) {
  const CFileHead* head = pModFileHead(mod);
  return head ? head->pCGetDmc() : nullptr;
}
}  // namespace pressel_pubdb_groups

// The DMC text serves the sorting and the key function decides the group, so both have to cope
// with modules that have no DMC.
void CDBModList::GroupModsBySNS(bool bySystem, TModGroupMap& groups) {
  using namespace pressel_pubdb_groups;
  auto dmcText = [](CMod* mod) {
    const CDmc* dmc = pModDmc(mod);
    return dmc ? dmc->rsGetDMC() : std::wstring();
  };
  // Parts M, A and 32 with section 10 give "M-A-32-10"; without the flag the key is "-" and the
  // subject. The fallbacks "---" and "-" are what these forms yield when all their parts are
  // empty.
  auto key = [bySystem](CMod* mod) {
    const CDmc* dmc = pModDmc(mod);
    if (!dmc) return bySystem ? std::wstring(L"---") : std::wstring(L"-");
    if (!bySystem) return L"-" + dmc->sGetSUBJECT();
    return dmc->rsGetPart(0) + L"-" + dmc->rsGetPart(1) + L"-" + dmc->rsGetPart(2) + L"-" + dmc->sGetSECTION();
  };
  GroupItems(*this, groups, bySystem, dmcText, key);
}

void CDBTocList::GroupTocsByCode(bool sortFirst, TTocGroupMap& groups) {
  using namespace pressel_pubdb_groups;
  GroupItems(*this, groups, sortFirst, sTocEntryCodeOf,
             [](CTocEntryTOC* entry) { return sTocGroupKey(sTocEntryCodeOf(entry)); });
}

std::wstring sGetModGroupTitle(const std::vector<CMod*>& mods, bool comma) {
  return pressel_pubdb_groups::sGroupTitle(mods, comma, pressel_pubdb_groups::sModTechname);
}

std::wstring sGetTocGroupTitle(const std::vector<CTocEntryTOC*>& entries, bool comma) {
  return pressel_pubdb_groups::sGroupTitle(entries, comma, pressel_pubdb_groups::sTocEntryTitle);
}

// Title T and author A give "T, by A", an author alone "by A", and two empty texts an empty one.
std::string sGetPdfDescription(const std::string& title, const std::string& author) {
  std::string text = title;
  if (!title.empty() && !author.empty()) text += ", ";
  if (!author.empty()) text += "by " + author;
  return text;
}

// 0 counts as not given: (0, 45000.5, 45010) yields 45000.5, and three zeros yield 0.
double dGetPdfDbDate(double modified, double created, double fileTime) {
  if (modified != 0) return modified;
  return created != 0 ? created : fileTime;
}
