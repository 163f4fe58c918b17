#include "quillon/tools/recent_projects.h"

#include "quillon/tools/mru_projects.h"

namespace {

// The client's recent-projects list, read from the settings on first use.
class CRecentProjectsOfMru : public IRecentProjects {
 public:
  std::int32_t iGetDocLanguage(std::int32_t projectId) override { return mList.iGetDocLanguage(uId(projectId)); }
  void SetDocLanguage(std::int32_t projectId, std::int32_t language) override {
    mList.SetDocLanguage(uId(projectId), language);
  }
  std::uint32_t uGetLastToc(std::int32_t projectId) override { return mList.uGetLastToc(uId(projectId)); }
  std::int32_t iGetFolderId(std::int32_t projectId, int field) override {
    return mList.iGetFolderID(uId(projectId), field == CMruProjects::kDocFolder);
  }
  void AddProject(std::int32_t projectId) override { mList.SetLatest(uId(projectId)); }
  CMruProjects& rList() { return mList; }

 private:
  static std::uint32_t uId(std::int32_t projectId) { return static_cast<std::uint32_t>(projectId); }
  CMruProjects mList;
};

IRecentProjects* gpRecentProjects = nullptr;

CRecentProjectsOfMru& rClientList() {
  static CRecentProjectsOfMru list;
  return list;
}

}  // namespace

IRecentProjects& rGetRecentProjects() { return gpRecentProjects ? *gpRecentProjects : rClientList(); }
void SetRecentProjects(IRecentProjects* list) { gpRecentProjects = list; }

CMruProjects& rGetMruProjects() { return rClientList().rList(); }
