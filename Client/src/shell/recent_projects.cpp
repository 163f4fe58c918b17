/*
 * Hands out the recent-projects list through a pointer that SetRecentProjects can exchange. Until
 * then a fallback object answers, which prints a warning on each call and stores nothing.
 */
#include "quillon/shell/recent_projects.h"

#include "quillon/shell/not_built.h"

namespace {

class CRecentProjectsNotBuilt : public IRecentProjects {
 public:
  std::int32_t iGetDocLanguage(std::int32_t) override {
    WarnNotBuiltYet("CMruProjects::iGetDocLanguage");
    return -1;
  }
  void SetDocLanguage(std::int32_t, std::int32_t) override { WarnNotBuiltYet("CMruProjects::SetDocLanguage"); }
  std::uint32_t uGetLastToc(std::int32_t) override {
    WarnNotBuiltYet("CMruProjects::uGetLastToc");
    return 0;
  }
  std::int32_t iGetFolderId(std::int32_t, int) override {
    WarnNotBuiltYet("CMruProjects::iGetFolderId");
    return 0;
  }
  void AddProject(std::int32_t) override { WarnNotBuiltYet("CMruProjects::AddProject"); }
};

CRecentProjectsNotBuilt gNotBuilt;
IRecentProjects* gpRecentProjects = &gNotBuilt;

}  // namespace

IRecentProjects& rGetRecentProjects() { return *gpRecentProjects; }
// Null brings the fallback back. The list is not owned here and must outlive its use.
void SetRecentProjects(IRecentProjects* list) { gpRecentProjects = list ? list : &gNotBuilt; }
