// File hashes of the fill, the grouping of modules and publication-module
// entries, group titles and PDF descriptions.
#include "pubdb/pubdb_files.h"

#include <algorithm>

#include "fundel/cpu_affinity.h"
#include "fundel/digests.h"
#include "input/dmc.h"
#include "input/file_head.h"
#include "module/mod.h"
#include "pressel/toc_entry_toc.h"
#include "pubdb/pubdb_groups.h"

std::wstring sMakeFileHashPath(const std::wstring& folder, const std::wstring& name, const std::wstring& ext) {
  auto backslashed = [](std::wstring text) {
    for (wchar_t& c : text)
      if (c == L'/') c = L'\\';
    return text;
  };
  std::wstring path = backslashed(folder);
  if (!path.empty()) path += L'\\';
  path += backslashed(name);
  if (!ext.empty()) path += L"." + ext;
  return path;
}

std::wstring sGetFileHashMD5(const std::wstring& fullPath, const std::wstring& folder, const std::wstring& name,
                             const std::wstring& ext, TFileHashPair& hashes) {
  if (hashes.oDraft) return std::wstring();
  const std::wstring key = sMakeFileHashPath(folder, name, ext);
  auto found = hashes.second.find(key);
  if (found != hashes.second.end()) return found->second;
  std::wstring hash;
  if (!CalcMD5HashFromBigFile(fullPath, hash) || hash.empty()) return std::wstring();
  hashes.second.emplace(key, hash);
  return hash;
}

CFileHashAhead::CFileHashAhead(const std::vector<std::wstring>& fullPaths) {
  if (fullPaths.empty()) return;
  mvPaths = fullPaths;
  mvPromises.resize(fullPaths.size());
  for (std::promise<std::wstring>& promise : mvPromises) mvHashes.push_back(promise.get_future());
  // The thread keeps off the processor of the fill, which goes on beside it.
  const int fillCpu = iCurrentCpu();
  mThread = std::thread([this, fillCpu] {
    oMoveThreadOffCpu(fillCpu);
    std::size_t i = 0;
    try {
      for (; i < mvPaths.size(); ++i) {
        std::wstring hash;
        mvPromises[i].set_value(CalcMD5HashFromBigFile(mvPaths[i], hash) ? hash : std::wstring());
      }
    } catch (...) {  // (no digest library, no memory): each Take meets it
      for (; i < mvPromises.size(); ++i) mvPromises[i].set_exception(std::current_exception());
    }
  });
}

CFileHashAhead::~CFileHashAhead() {
  if (mThread.joinable()) mThread.join();
}

void CFileHashAhead::Take(const std::wstring& fullPath, const std::wstring& folder, const std::wstring& name,
                          const std::wstring& ext, TFileHashPair& hashes) {
  if (hashes.oDraft) return;
  const auto listed = std::find(mvPaths.begin(), mvPaths.end(), fullPath);
  const auto index = static_cast<std::size_t>(listed - mvPaths.begin());
  if (index >= mvHashes.size() || !mvHashes[index].valid()) return;
  const std::wstring hash = mvHashes[index].get();
  if (!hash.empty()) hashes.second.emplace(sMakeFileHashPath(folder, name, ext), hash);
}

namespace pressel_pubdb_groups {
// What the groups read of modules and TOC entries.
const CFileHead* pModFileHead(const CMod* mod) { return mod != nullptr ? mod->pGetFileHead() : nullptr; }
std::wstring sModTechname(const CMod* mod) { return mod != nullptr ? mod->rsGetTechname() : std::wstring(); }
std::wstring sTocEntryCodeOf(const CTocEntryTOC* entry) {
  return entry != nullptr ? entry->rsGetCode() : std::wstring();
}
std::wstring sTocEntryTitle(const CTocEntryTOC* entry) {
  return entry != nullptr ? entry->rsGetTitle() : std::wstring();
}
const CDmc* pModDmc(const CMod* mod) {
  const CFileHead* head = pModFileHead(mod);
  return head ? head->pCGetDmc() : nullptr;
}
}  // namespace pressel_pubdb_groups

void CDBModList::GroupModsBySNS(bool bySystem, TModGroupMap& groups) {
  using namespace pressel_pubdb_groups;
  auto dmcText = [](CMod* mod) {
    const CDmc* dmc = pModDmc(mod);
    return dmc ? dmc->rsGetDMC() : std::wstring();
  };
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

std::string sGetPdfDescription(const std::string& title, const std::string& author) {
  std::string text = title;
  if (!title.empty() && !author.empty()) text += ", ";
  if (!author.empty()) text += "by " + author;
  return text;
}

double dGetPdfDbDate(double modified, double created, double fileTime) {
  if (modified != 0) return modified;
  return created != 0 ? created : fileTime;
}
