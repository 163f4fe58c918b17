// The recent projects of the main frame, most recent first, each with its
// last TOC, the last folders of the two folder panes and its document
// language: entries "project,toc,document folder,graphic folder,language"
// (missing fields read as the caller's default). The names of the projects
// are held in memory only, filled from the server's project list.
#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "fundel/mru.h"
#include "rpcmain/records_session.h"

class CMruProjects : public CMruListBaseW {
 public:
  static constexpr DWORD kMaxEntries = 10;
  enum eField { kProject = 0, kToc = 1, kDocFolder = 2, kImgFolder = 3, kDocLanguage = 4 };

  // The list below sGetRegKeyClientSettings() + "\Project2Toc".
  CMruProjects();
  CMruProjects(const std::wstring& key, DWORD maxCount);

  static int iGetField(const std::wstring& entry, int field, int fallback);
  int iGetValue(std::uint32_t projectId, int field, int fallback) const;
  std::uint32_t uGetLastToc(std::uint32_t projectId) const;
  int iGetFolderID(std::uint32_t projectId, bool documents) const;
  int iGetDocLanguage(std::uint32_t projectId) const;
  int iGetLatestValue(int field) const;
  std::uint32_t uGetLatestProject() const;
  // The entry at the position (0 = most recent): its project id, and true
  // with the name when the name is known.
  bool oGetProject(DWORD position, std::wstring& name, std::uint32_t& projectId) const;
  std::wstring sGetName(DWORD position) const;

  // Sets a field of the project's entry in place; a new entry goes first.
  void SetValue(std::uint32_t projectId, int value, int field);
  void SetLastToc(std::uint32_t projectId, std::uint32_t tocId) { SetValue(projectId, static_cast<int>(tocId), kToc); }
  void SetDocLanguage(std::uint32_t projectId, int language) { SetValue(projectId, language, kDocLanguage); }
  void SetLatest(std::uint32_t projectId);
  void DeleteProject(std::uint32_t projectId);
  void SetName(std::uint32_t projectId, const std::wstring& name) { mmapNames[projectId] = name; }
  // Refills the names from the list, or from the server when none is given;
  // a failed or doubtful answer keeps the names held.
  void UpdateNames(const SProjectList* projects = nullptr);

 private:
  // The entry of the project, empty when it has none.
  std::wstring sFindEntry(std::uint32_t projectId) const;
  // Replaces an entry's text keeping every entry's place.
  void ReplaceInPlace(const std::wstring& oldText, const std::wstring& newText);

  std::map<std::uint32_t, std::wstring> mmapNames;
};
