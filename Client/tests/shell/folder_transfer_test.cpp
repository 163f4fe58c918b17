// Transferring the folder structure of the open project into another one,
// against the sample development server: the open project and projects
// without enough rights for the tree's kind are refused with their messages;
// a transfer merges into the target's folders, asks whether to open the
// target and, on Yes, opens it with the transferred folders in its tree.
#include <gtest/gtest.h>

#include <QDockWidget>

#include "../list/list_test_support.h"
#include "../tools/qt_app.h"
#include "quillon/admin/dlg_proj_open.h"
#include "quillon/base/globals.h"
#include "quillon/list/folder_ctrl.h"
#include "quillon/server/folder_calls.h"
#include "quillon/shell/main_frame.h"
#include "quillon/shell/zeran_view.h"
#include "shell_server_fixture.h"

namespace folder_transfer_test {

using devtest::kSample;

constexpr std::int32_t kManual = 7;  // documents and graphics level 5 for the authors
constexpr std::int32_t kEngine = 8;  // documents level 4, no graphics rights

int giAnswer = IDNO;
int AnswerBox(const wchar_t* text, const wchar_t* caption, UINT type, LANGID language) {
  shelltest::RecordBox(text, caption, type, language);
  return giAnswer;
}

class CFolderTransferTest : public shelltest::CShellServerTest {
 protected:
  void SetUp() override {
    for (const char* sql : {"INSERT INTO projects (id, name, dtd_id) VALUES (7, 'Manual', 1), (8, 'Engine', 1)",
                            "INSERT INTO group_rights (group_id, project_id, level1, documents, graphics, toc)"
                            " VALUES (2, 7, 4, 5, 5, 5), (2, 8, 4, 4, 6, 4)",
                            "INSERT INTO folders (project_id, name, graphics) VALUES (8, 'DATA MODULES', 0)"})
      iQuery(sql);
    LogOn(L"author");
    ASSERT_TRUE(View().oSwitchToProject(kSample, L"Sample"));
    mpPrevious = SetMessageBoxFunction(AnswerBox);
  }
  void TearDown() override { SetMessageBoxFunction(mpPrevious); }

  CFolderCtrl& Tree(int pane) { return *Frame().pGetPane(pane)->findChild<CFolderCtrl*>(); }
  // Runs the transfer, choosing the project in the dialog as soon as it is
  // up and answering the question with answer; the boxes shown.
  std::vector<std::wstring> Transfer(int pane, std::int32_t target, int answer) {
    giAnswer = answer;
    shelltest::Boxes().clear();
    msDialogTitle.clear();
    WhenReady([] { return qobject_cast<CDlgProjOpen*>(QApplication::activeModalWidget()) != nullptr; },
              [this, target] {
                auto* dialog = qobject_cast<CDlgProjOpen*>(QApplication::activeModalWidget());
                msDialogTitle = dialog->windowTitle().toStdWString();
                dialog->FillList(target);
                dialog->OnOK();
              });
    Tree(pane).TransferStructure();
    return shelltest::Boxes();
  }
  // The documents folders of a project.
  std::int64_t iFolders(std::int32_t project) {
    return iQuery("SELECT count(*) FROM folders WHERE graphics = 0 AND project_id = " + std::to_string(project));
  }

  std::wstring msDialogTitle;
  PFN_MessageBoxExW mpPrevious = nullptr;
};

TEST_F(CFolderTransferTest, TheOpenProjectAndMissingRightsAreRefused) {
  struct SCase {
    const char* name;
    int pane;
    std::int32_t target;
    const wchar_t* message;
  } const cases[] = {
      {"the open project", CMainFrame::kPaneDocuments, kSample,
       L"You cannot select the current project as target project."},
      {"documents level 5", CMainFrame::kPaneDocuments, kManual,
       L"You do not have sufficient rights to the selected project."},
      {"no graphics rights", CMainFrame::kPaneGraphics, kEngine,
       L"You do not have sufficient rights to the selected project."},
  };
  for (const SCase& c : cases) {
    EXPECT_EQ(Transfer(c.pane, c.target, IDYES), std::vector<std::wstring>{c.message}) << c.name;
    EXPECT_EQ(msDialogTitle, L"Target project for folder structure") << c.name;
    EXPECT_EQ(gSession.miProjectId, kSample) << c.name;
  }
  EXPECT_EQ(iFolders(kEngine) + iFolders(kManual), 1) << "nothing transferred";
  EXPECT_FALSE(oRpcTransferFolderStructure(gSession, true, kManual)) << "the server checks the rights too";
  EXPECT_EQ(iFolders(kManual), 0);
}

TEST_F(CFolderTransferTest, ATransferMergesIntoTheTargetAndYesOpensIt) {
  const std::wstring question = L"Should the target project be opened now?";
  EXPECT_EQ(Transfer(CMainFrame::kPaneDocuments, kEngine, IDNO), std::vector<std::wstring>{question});
  EXPECT_EQ(gSession.miProjectId, kSample);
  // The target's "DATA MODULES" takes the sample's "Data modules" with its four folders below.
  EXPECT_EQ(iFolders(kEngine), 5);

  EXPECT_EQ(Transfer(CMainFrame::kPaneDocuments, kEngine, IDYES), std::vector<std::wstring>{question});
  EXPECT_EQ(iFolders(kEngine), 5) << "a second transfer adds nothing";
  EXPECT_EQ(gSession.miProjectId, kEngine);
  EXPECT_EQ(gProject.msName, L"Engine");
  EXPECT_EQ(gUserRights.miDocuments, 4);
  CFolderCtrl& tree = Tree(CMainFrame::kPaneDocuments);
  tree.expandAll();
  EXPECT_EQ(listtest::sTreeShape(tree), L"Documents\n  DATA MODULES\n    Airframe\n      Doors\n    Engine\n      Fuel system\n");
}

}  // namespace folder_transfer_test
