#include "quillon/tools/mru_projects.h"

#include <cwchar>
#include <vector>

#include "fundel/strings.h"
#include "junctor/names.h"
#include "quillon/base/globals.h"
#include "quillon/base/session_snapshot.h"
#include "quillon/server/session_calls.h"
#include "rpcmain/free.h"

namespace {

std::vector<std::wstring> vSplitFields(const std::wstring& entry) {
  std::vector<std::wstring> fields;
  SplitString(fields, entry, L',');
  return fields;
}

std::wstring sJoinFields(const std::vector<std::wstring>& fields) {
  std::wstring entry;
  for (std::size_t i = 0; i < fields.size(); ++i) entry += (i ? L"," : L"") + fields[i];
  return entry;
}

}  // namespace

CMruProjects::CMruProjects() : CMruProjects(sGetRegKeyClientSettings() + L"\\Project2Toc", kMaxEntries) {}

CMruProjects::CMruProjects(const std::wstring& key, DWORD maxCount) : CMruListBaseW(key, maxCount) {}

int CMruProjects::iGetField(const std::wstring& entry, int field, int fallback) {
  if (entry.empty() || field < 0) return fallback;
  const std::vector<std::wstring> fields = vSplitFields(entry);
  if (static_cast<std::size_t>(field) >= fields.size()) return fallback;
  return static_cast<int>(std::wcstol(fields[static_cast<std::size_t>(field)].c_str(), nullptr, 10));
}

std::wstring CMruProjects::sFindEntry(std::uint32_t projectId) const {
  if (projectId == 0) return {};
  std::vector<std::wstring> entries;
  GetAllValues(entries);
  for (const std::wstring& entry : entries)
    if (static_cast<std::uint32_t>(iGetField(entry, kProject, 0)) == projectId) return entry;
  return {};
}

int CMruProjects::iGetValue(std::uint32_t projectId, int field, int fallback) const {
  return iGetField(sFindEntry(projectId), field, fallback);
}

std::uint32_t CMruProjects::uGetLastToc(std::uint32_t projectId) const {
  return static_cast<std::uint32_t>(iGetValue(projectId, kToc, 0));
}

int CMruProjects::iGetFolderID(std::uint32_t projectId, bool documents) const {
  return iGetValue(projectId, documents ? kDocFolder : kImgFolder, 0);
}

int CMruProjects::iGetDocLanguage(std::uint32_t projectId) const { return iGetValue(projectId, kDocLanguage, -1); }

int CMruProjects::iGetLatestValue(int field) const { return iGetField(sGetLatest(0), field, 0); }

std::uint32_t CMruProjects::uGetLatestProject() const { return static_cast<std::uint32_t>(iGetLatestValue(kProject)); }

bool CMruProjects::oGetProject(DWORD position, std::wstring& name, std::uint32_t& projectId) const {
  projectId = static_cast<std::uint32_t>(iGetField(sGetLatest(position), kProject, 0));
  auto it = mmapNames.find(projectId);
  if (it == mmapNames.end()) return false;
  name = it->second;
  return true;
}

std::wstring CMruProjects::sGetName(DWORD position) const {
  std::wstring name;
  std::uint32_t projectId = 0;
  return oGetProject(position, name, projectId) ? name : std::wstring();
}

void CMruProjects::ReplaceInPlace(const std::wstring& oldText, const std::wstring& newText) {
  std::vector<std::wstring> order;
  for (DWORD i = 0; !sGetLatest(i).empty(); ++i) order.push_back(sGetLatest(i));
  ChangeElem(oldText, newText);
  // ChangeElem puts the entry first: the old order is laid down again,
  // oldest first.
  for (auto it = order.rbegin(); it != order.rend(); ++it) AddNewElem(*it == oldText ? newText : *it);
}

void CMruProjects::SetValue(std::uint32_t projectId, int value, int field) {
  // Project 0 is "no project": an entry for it would push a real one out.
  if (projectId == 0 || field < 0) return;
  const std::wstring entry = sFindEntry(projectId);
  std::vector<std::wstring> fields = entry.empty() ? std::vector<std::wstring>{std::to_wstring(projectId)}
                                                   : vSplitFields(entry);
  while (fields.size() <= static_cast<std::size_t>(field)) fields.emplace_back(L"0");
  fields[static_cast<std::size_t>(field)] = std::to_wstring(value);
  if (entry.empty())
    AddNewElem(sJoinFields(fields));
  else
    ReplaceInPlace(entry, sJoinFields(fields));
}

void CMruProjects::SetLatest(std::uint32_t projectId) {
  if (projectId == 0) return;
  const std::wstring entry = sFindEntry(projectId);
  AddNewElem(entry.empty() ? std::to_wstring(projectId) : entry);
}

void CMruProjects::DeleteProject(std::uint32_t projectId) {
  const std::wstring entry = sFindEntry(projectId);
  if (!entry.empty()) DeleteElem(entry);
}

void CMruProjects::UpdateNames(const SProjectList* projects) {
  SProjectList* fetched = nullptr;
  DeleteRpcProjectList guard(fetched);
  if (!projects) {
    bool doubtful = false;
    if (!oRpcProjectList(rSession(), nullptr, fetched, &doubtful) || doubtful) return;
    projects = fetched;
  }
  mmapNames.clear();
  if (!projects) return;
  for (std::int32_t i = 0; i < projects->miCount; ++i) {
    const SProject& project = projects->pItems()[i];
    mmapNames[static_cast<std::uint32_t>(project.miId)] = project.mpwName ? project.mpwName : L"";
  }
}
