// The issue-type and QA dialogs against the sample server (offscreen): the
// files' current values preselect, and QA's OK waits for a click.
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QLineEdit>
#include <sqlite3.h>

#include "../list/list_server_test.h"
#include "quillon/dialogs/dlg_file_issue_props.h"

namespace {

// Runs the real dialogs against a sample database. Values writes an attribute's value for both
// files straight into the server's SQLite file, and a dialog created after that preselects from
// what it finds there. The tests then click the widgets, call OnOK directly and read the chosen
// numbers back from the dialog.
class IssuePropsDialogTest : public listtest::CSampleServerTest {
 protected:
  void Values(const char* attribute, const char* first, const char* second) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open((mFolder.rPath() / "server.db").c_str(), &db), SQLITE_OK);
    // The old rows are deleted first, so Values can run again in the same test; a second insert of
    // field 70 would otherwise clash with the first.
    const std::string sql = std::string("DELETE FROM meta_values WHERE field_id = 70; DELETE FROM meta_fields WHERE id = 70;") +
                            "INSERT INTO meta_fields (id, project_id, documents, name, kind, rule) VALUES (70, 1, 1, 'x', 3, '" +
                            attribute + "');INSERT INTO meta_values (field_id, file_id, value) VALUES (70, 1102, '" + first +
                            "'), (70, 1103, '" + second + "')";
    // One call runs all the statements in turn and stops at the first that fails.
    EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
  }
  // The same two ids are written into the SQL above; changing one place alone would leave the
  // dialog without values.
  const std::vector<std::int32_t> mvIds{1102, 1103};
};

TEST_F(IssuePropsDialogTest, TheIssueTypeIsPreselectedByTheExactCommonValue) {
  const struct {
    const char *pcFirst, *pcSecond;
    int miRow;
  } cases[] = {{"changed", "Changed", -1}, {"CHANGED", "CHANGED", 1}, {"deleted", "deleted", 2}};
  for (const auto& test : cases) {
    // Must come before the dialog is built, since each round expects the new values to be
    // preselected.
    Values("%ISSTYPE%", test.pcFirst, test.pcSecond);
    CDlgFileISSTYPEChange dialog(true, mvIds);
    dialog.show();
    // The selection is asked first because a list can have a current row that is not selected.
    EXPECT_EQ(dialog.pList()->selectedItems().isEmpty() ? -1 : dialog.pList()->currentRow(), test.miRow) << test.pcFirst;
    dialog.OnOK();
    EXPECT_EQ(dialog.iGetChosen(), test.miRow) << "none chosen: the command treats it as Cancel";
  }
}

TEST_F(IssuePropsDialogTest, QAOkStaysOffAfterAPreselectionUntilAClick) {
  Values("%QA%", "2nd_oo", "2nd_oo");
  CDlgFileQAChange dialog(true, mvIds);
  dialog.show();
  EXPECT_TRUE(dialog.pLevel(kQASecond)->isChecked());
  EXPECT_EQ(dialog.pList()->currentRow(), 1);
  EXPECT_TRUE(dialog.pList()->isEnabled());
  EXPECT_FALSE(dialog.pOk()->isEnabled());
  dialog.pLevel(kQAFirst)->click();
  EXPECT_FALSE(dialog.pOk()->isEnabled()) << "a verified level waits for its type";
  EXPECT_TRUE(dialog.pList()->selectedItems().isEmpty());
  dialog.pList()->setCurrentRow(2);
  // Setting the current row from code does not emit itemClicked, so the test sends the signal the
  // dialog waits for.
  emit dialog.pList()->itemClicked(dialog.pList()->item(2));
  ASSERT_TRUE(dialog.pOk()->isEnabled());
  dialog.OnOK();
  EXPECT_EQ(dialog.iGetLevel(), 1);
  // Row 2 gives type 3, as results count from 1.
  EXPECT_EQ(dialog.iGetType(), 3);
}

TEST_F(IssuePropsDialogTest, NumberAndDateDialogsStartAsTheirEntriesNeed) {
  CDlgFileINWORKChange inWork;
  inWork.show();
  EXPECT_TRUE(inWork.pSetValue()->isChecked());
  EXPECT_EQ(inWork.pEdit()->maxLength(), 2) << "a third character cannot be typed";
  // Switching to the increment turns the edit off, and OK then yields "+" rather than a number.
  inWork.pIncrement()->click();
  EXPECT_FALSE(inWork.pEdit()->isEnabled());
  inWork.OnOK();
  EXPECT_EQ(inWork.rsResult(), L"+");
  CDlgFileISSDATEChange date;
  date.show();
  EXPECT_EQ(date.pEdit()->text().toStdWString(), sTodayDateText());
}

}  // namespace
