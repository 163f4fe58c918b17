// What the project lifecycle reads and writes of the recent-projects list:
// per project the last TOC, the selected folders of the documents and
// graphics panes and the document language. By default the client's list
// (`CMruProjects` of the tools family) in the settings.
#pragma once

#include <cstdint>

class IRecentProjects {
 public:
  virtual ~IRecentProjects() = default;
  // The remembered document language of the project; -1 when none.
  virtual std::int32_t iGetDocLanguage(std::int32_t projectId) = 0;
  virtual void SetDocLanguage(std::int32_t projectId, std::int32_t language) = 0;
  // The last TOC of the project; 0 when none.
  virtual std::uint32_t uGetLastToc(std::int32_t projectId) = 0;
  // Field 2 (documents pane) or 3 (graphics pane) of the project's element; 0 when none.
  virtual std::int32_t iGetFolderId(std::int32_t projectId, int field) = 0;
  // Makes the project the most recent one; nothing for id 0.
  virtual void AddProject(std::int32_t projectId) = 0;
};

// The installed list; SetRecentProjects(nullptr) brings back the client's
// list. The caller keeps the object alive while it is installed.
IRecentProjects& rGetRecentProjects();
// The main frame's recent-projects list itself (the client's list behind
// rGetRecentProjects when no other is installed).
class CMruProjects;
CMruProjects& rGetMruProjects();
void SetRecentProjects(IRecentProjects* list);
