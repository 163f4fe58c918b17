// The project open dialog against the sample development server: what is
// listed, the preset, the class buttons and the user-group form.
#include <QPushButton>

#include <algorithm>

#include "admin_dialog_fixture.h"
#include "quillon/admin/dlg_proj_open.h"
#include "quillon/base/globals.h"

namespace {

// Shows CDlgProjOpen over the sample's projects and checks its rows, selection and buttons. The
// constructor adds its projects before a test builds the dialog, and a test sets the preset or
// caption before show. Names are compared sorted, so the row order in the list does not matter.
class ProjOpenDialog : public admintest::CAdminDialogTest {
 protected:
  // Level 6 closes project 6 to group 2, level 4 leaves project 7 open, and project 5 gets no
  // rights row and so no group.
  ProjOpenDialog() {
    // Beside the sample: one without groups, one the author's group 2 may not enter.
    Execute("INSERT INTO projects (id, name, description) VALUES (5, 'Lonely', 'no groups');"
            "INSERT INTO projects (id, name) VALUES (6, 'Closed');"
            "INSERT INTO group_rights (group_id, project_id, level1) VALUES (2, 6, 6);"
            "INSERT INTO projects (id, name) VALUES (7, 'Manual');"
            "INSERT INTO group_rights (group_id, project_id, level1) VALUES (2, 7, 4);");
  }
  static std::vector<std::wstring> vNames(CDlgProjOpen& dialog) {
    std::vector<std::wstring> names;
    for (int row = 0; row < dialog.rGetList().GetItemCount(); ++row) names.push_back(dialog.rGetList().GetItemText(row, 0));
    std::sort(names.begin(), names.end());
    return names;
  }
};

TEST_F(ProjOpenDialog, ListsPresetsAndFilters) {
  LogOn(L"author");
  CDlgProjOpen dialog(0);
  dialog.SetProjID(7);
  dialog.show();
  EXPECT_EQ(vNames(dialog), (std::vector<std::wstring>{L"Manual", L"Sample"})) << "no groups or no access: not listed";
  EXPECT_EQ(dialog.iSelectedProjectId(), 7);
  EXPECT_TRUE(dialog.pOkButton()->isEnabled());

  dialog.rGetList().pCGetFilterHeader()->SetFilterText(0, L"SAM");
  // FillList applies the typed filter; it finds Sample despite the capitals and writes the wrapped
  // text back to the header.
  dialog.FillList(dialog.iSelectedProjectId());
  EXPECT_EQ(vNames(dialog), (std::vector<std::wstring>{L"Sample"}));
  EXPECT_EQ(dialog.rGetList().pCGetFilterHeader()->sGetFilterText(0), L"*SAM*");

  // The three bits cover all classes, so switching each one off empties the list and disables OK.
  for (const unsigned bit : {1u, 2u, 4u}) dialog.pClassButton(bit)->click();
  EXPECT_TRUE(vNames(dialog).empty());
  EXPECT_FALSE(dialog.pOkButton()->isEnabled());
}

TEST_F(ProjOpenDialog, NoAccessProjectIsListedForItsAdministratorButNotOpened) {
  // The administration right gets project 6 listed although its level stays at 6, which still
  // keeps it from being opened.
  Execute("UPDATE group_rights SET administration = 1 WHERE group_id = 2 AND project_id = 6;");
  LogOn(L"author");
  CDlgProjOpen dialog(0);
  dialog.SetProjID(6);
  dialog.show();
  EXPECT_EQ(vNames(dialog), (std::vector<std::wstring>{L"Closed", L"Manual", L"Sample"}));
  ASSERT_EQ(dialog.iSelectedProjectId(), 6);
  dialog.OnOK();
  std::wstring name;
  unsigned id = 0;
  EXPECT_FALSE(dialog.oGetProject(name, id));
  EXPECT_TRUE(dialog.isVisible()) << "OK without effect";

  // The refused OK left the dialog usable. With the preset cleared, the argument of FillList
  // selects project 7.
  dialog.SetProjID(0);
  dialog.FillList(7);
  dialog.OnOK();
  ASSERT_TRUE(dialog.oGetProject(name, id));
  EXPECT_EQ(name, L"Manual");
  EXPECT_EQ(id, 7u);
}

TEST_F(ProjOpenDialog, UserGroupFormIsAListingWithClose) {
  // The argument 2 is the group whose projects are listed, so Closed appears in spite of its level
  // and Lonely, without a group, does not.
  CDlgProjOpen dialog(2);
  dialog.muCaptionID = 50742;
  dialog.show();
  EXPECT_EQ(vNames(dialog), (std::vector<std::wstring>{L"Closed", L"Manual", L"Sample"})) << "group 2's projects";
  EXPECT_FALSE(dialog.pOkButton()->isVisible());
  EXPECT_EQ(dialog.pCancelButton()->text(), QStringLiteral("Close"));
  EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Projects assigned to the user group"));
}

}  // namespace
