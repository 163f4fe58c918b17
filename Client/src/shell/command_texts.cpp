#include "quillon/shell/command_texts.h"

#include <algorithm>
#include <iterator>

#include "quillon/base/commands.h"
#include "quillon/tools/recent_projects.h"
#include "quillon/tools/mru_projects.h"

namespace {

using C = eCommand;

std::vector<SMenuEntry> RecentProjects() {
  std::vector<SMenuEntry> items;
  for (auto id = uCommandId(C::kRecentProjectFirst); id <= uCommandId(C::kRecentProjectLast); ++id)
    items.push_back(MenuItem(id));
  return items;
}

}  // namespace

const std::vector<SMenuEntry>& rGetToolbarMenu() {
  static const std::vector<SMenuEntry> menu = {MenuItem(C::kToolbarStandard),  MenuItem(C::kToolbarFile),
                                               MenuItem(C::kToolbarTools),     MenuItem(C::kToolbarToc),
                                               MenuItem(C::kToolbarView),      MenuSeparator(),
                                               MenuItem(C::kCustomizeToolbars)};
  return menu;
}

const std::vector<SMenuEntry>& rGetMainMenu() {
  static const std::vector<SMenuEntry> menu = {
      MenuPopup(
          L"&Project", L"&Projekt",
          {MenuItem(C::kOpenProject), MenuPopup(L"Recent &Projects", L"&Zuletzt geöffnete Projekte", RecentProjects()),
           MenuSeparator(), MenuItem(C::kRefresh), MenuSeparator(), MenuItem(C::kNewLogin),
           MenuItem(C::kChangePassword), MenuItem(C::kSettings), MenuSeparator(), MenuItem(C::kExit)}),
      MenuPopup(L"&Edit", L"&Bearbeiten",
                {MenuItem(C::kRead), MenuItem(C::kEdit), MenuSeparator(), MenuItem(C::kCheckOut), MenuItem(C::kCheckIn),
                 MenuItem(C::kTempCheckIn), MenuItem(C::kUndoCheckout), MenuSeparator(), MenuItem(C::kDeleteAsked),
                 MenuItem(C::kReactivate), MenuSeparator(), MenuItem(C::kProperties), MenuItem(C::kMetadata),
                 MenuSeparator(), MenuItem(C::kSearch)}),
      MenuPopup(L"&Tools", L"&Werkzeuge",
                {MenuItem(C::kImportDocuments), MenuItem(C::kImportGraphics), MenuItem(C::kBulkimport), MenuSeparator(),
                 MenuItem(C::kExport), MenuSeparator(), MenuItem(C::kDocumentLanguage), MenuItem(C::kLabels),
                 MenuItem(C::kLabelView), MenuSeparator(), MenuItem(C::kCheckouts), MenuItem(C::kOpenCacheDirectory)}),
      MenuPopup(L"&S1000D", L"&S1000D",
                {MenuItem(C::kWriteDMRL), MenuItem(C::kReadDmrl), MenuSeparator(), MenuItem(C::kCreateNextIssue),
                 MenuItem(C::kDataModuleView), MenuItem(C::kMissingReferencedDataModules)}),
      MenuPopup(L"T&OC", L"T&OC",
                {MenuItem(C::kTocNew), MenuItem(C::kTocOpen), MenuItem(C::kTocSave), MenuItem(C::kTocLastOpened),
                 MenuSeparator(), MenuItem(C::kTocUndo), MenuItem(C::kTocRedo), MenuSeparator(),
                 MenuItem(C::kTocPublishing), MenuItem(C::kTocVariables), MenuItem(C::kTocAdministration)}),
      MenuPopup(
          L"&View", L"&Ansicht",
          {MenuItem(C::kViewToc), MenuSeparator(), MenuItem(C::kViewDocuments), MenuItem(C::kViewDocumentsInFolders),
           MenuItem(C::kViewGraphics), MenuItem(C::kViewGraphicsInFolders), MenuSeparator(), MenuItem(C::kViewVersions),
           MenuItem(C::kViewReferences), MenuItem(C::kViewGraphicPreview), MenuItem(C::kViewNote), MenuSeparator(),
           MenuPopup(L"&Toolbars", L"&Symbolleisten", rGetToolbarMenu()), MenuItem(C::kStatusBar), MenuSeparator(),
           MenuItem(C::kArrangeWindows)}),
      MenuPopup(L"&Workflow", L"&Workflow",
                {MenuItem(C::kAcceptActivity), MenuItem(C::kFinishActivityAndPassOn),
                 MenuItem(C::kAbortActivityAndPassOn), MenuSeparator(), MenuItem(C::kWorkflowOpenActivities),
                 MenuItem(C::kActivitiesOverview), MenuItem(C::kWorkflowHistory), MenuSeparator(),
                 MenuItem(C::kWorkflowImport), MenuItem(C::kWorkflowExport), MenuItem(C::kRemove)}),
      MenuPopup(L"&Administration", L"&Administration",
                {MenuItem(C::kUserManagement), MenuItem(C::kUserGroups), MenuItem(C::kAdministration), MenuSeparator(),
                 MenuItem(C::kDTDsSchemas), MenuItem(C::kAttachmentTypes), MenuItem(C::kReactivateFiles),
                 MenuSeparator(), MenuItem(C::kServerAdministration)}),
      MenuPopup(
          L"&?", L"&?",
          {MenuItem(C::kHelp), MenuItem(C::kFileStatusSymbols), MenuItem(C::kKeyboardHotkeys),
           MenuItem(C::kStartParameters), MenuSeparator(), MenuItem(C::kLatestFeatures),
           MenuItem(C::kOpenSourceAcknowledgment), MenuItem(C::kSubmitFeedback), MenuSeparator(), MenuItem(C::kAbout)}),
  };
  return menu;
}

std::wstring sRecentProjectLabel(int position, const std::wstring& name) {
  const std::wstring number = position == 9 ? L"1&0" : L"&" + std::to_wstring(position + 1);
  return number + L" " + name + L"  ";
}

std::wstring sRecentProjectNameAt(int position) { return rGetMruProjects().sGetName(static_cast<DWORD>(position)); }
