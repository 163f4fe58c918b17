/*
 * Drives the table dialog CDialogDB through the subclass CUnitDialog, with scripted message boxes
 * and entry dialogs in place of a user. New, Edit and Delete collect pending statements, and
 * OnApply sends them to the delivery in one transaction. In most tests the delivery is
 * CRecordingDelivery, which serves given rows and logs calls in order, so a test can compare the
 * log. The last test runs the same dialog against SQLite and reads the stored row back.
 */
#include <gtest/gtest.h>

#include <QApplication>

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "../qt/modal_helper.h"
#include "dbdialogs/db_dialog.h"
#include "dbdialogs/db_entry.h"
#include "fenestra/messages.h"

namespace fenestra_db_dialog_test {

// Widgets need an application, for this suite only: other suites test the
// library without one.
std::unique_ptr<QApplication> gpDbDialogApp;
// QApplication keeps references to argc and argv, so these are static and outlive the call. If an
// application already exists it is used, gpDbDialogApp stays null, and the reset at the end of the
// suite has no effect.
void EnsureApp() {
  static int argc = 1;
  static char name[] = "fenestra_db_dialog_test";
  static char* argv[] = {name, nullptr};
  if (!QApplication::instance()) gpDbDialogApp = std::make_unique<QApplication>(argc, argv);
}

// Boxes shown, with scripted answers (1 OK when none is left).
std::vector<std::wstring> gvBoxes;
// Answers are taken from the front, one per box, so a test queues them in the order in which the
// dialog will ask.
std::deque<int> gdAnswers;
int RecordBox(const wchar_t* text, const wchar_t*, UINT, LANGID) {
  gvBoxes.push_back(text ? text : L"");
  if (gdAnswers.empty()) return 1;
  int answer = gdAnswers.front();
  gdAnswers.pop_front();
  return answer;
}

// A record set over rows of text. mPos starts at 0 and marks the current row; the getters read
// that row unchecked, so oEOF has to be asked first.
class CFakeRows : public CDataDelivRecSetBase {
 public:
  explicit CFakeRows(std::vector<std::vector<std::wstring>> rows) : mvRows(std::move(rows)) {}
  void Select(const std::string&) override {}
  bool oEOF() const override { return mPos >= mvRows.size(); }
  void MoveNext() override { ++mPos; }
  double dGetValue(DWORD col) override { return std::stod(sGetValueA(col).empty() ? "0" : sGetValueA(col)); }
  // Accepts digits alone: "17" gives 17, while an empty text or "not a number" throws a type
  // mismatch. That is how a test makes reading a row fail.
  DWORD uGetValue(DWORD col) override {
    const std::string text = sGetValueA(col);
    if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos)
      throw _com_error(odbc::DISP_E_TYPEMISMATCH, L"bad number");
    return static_cast<DWORD>(std::stoul(text));
  }
  std::string sGetValueA(DWORD col) override {
    const std::wstring& w = mvRows[mPos][col];
    // Each wide character is cut to one byte, so the rows given to this class should be ASCII.
    return std::string(w.begin(), w.end());
  }
  std::wstring sGetValueW(DWORD col) override { return mvRows[mPos][col]; }
  std::vector<std::vector<std::wstring>> mvRows;
  std::size_t mPos = 0;
};

// Records every call; answers with the rows and lists it is given.
class CRecordingDelivery : public CDataDeliveryBase {
 public:
  // Hands out mvList whatever the query is; the log tells which query was asked and whether ids
  // were wanted.
  void FillIDArrayW(const std::wstring& sql, std::vector<S_ID_StringW>& out, bool withIds) override {
    mvLog.push_back(L"fill " + sql + (withIds ? L" ids" : L""));
    out = mvList;
  }
  void FillIDArray(const std::string&, std::vector<S_ID_StringA>&, bool) override {}
  // Keys count up from muNextKey, so the first new row of a test gets 12 and the expected
  // statements can name it.
  DWORD uGetNextPrimKey(const std::string& table, const std::string& column, DWORD) override {
    mvLog.push_back(L"key " + std::wstring(table.begin(), table.end()) + L"." +
                    std::wstring(column.begin(), column.end()));
    return muNextKey++;
  }
  DWORD uGetNextPrimKey(const std::string&, DWORD) override { return 0; }
  void BeginTrans() override { mvLog.push_back(L"begin"); }
  void Commit() override { mvLog.push_back(L"commit"); }
  void Rollback() override { mvLog.push_back(L"rollback"); }
  // These two entries differ from the "exec" of a bound statement, so a comparison of the whole
  // log fails if the dialog writes by another way.
  void Execute(const std::string&) override { mvLog.push_back(L"narrow execute"); }
  void ExecuteW(const std::wstring& sql) override { mvLog.push_back(L"unbound " + sql); }
  void ExecuteBoundW(const std::wstring& sql, const std::vector<std::wstring>& values) override {
    std::wstring line = L"exec " + sql;
    for (const auto& value : values) line += L" [" + value + L"]";
    mvLog.push_back(line);
    // The line is logged before the throw, so a failing statement still appears in the log ahead
    // of the rollback.
    if (moFail) throw _com_error(E_FAIL, L"constraint failed");
  }
  // The new record set gets its own copy of mvRows and starts at the first row. Rows changed in
  // the test therefore show up at the next read, not in one already begun.
  CDataDelivRecSetBase* pCCreateRS(DWORD) const override { return new CFakeRows(mvRows); }
  void SelectW(const std::wstring& sql, CDataDelivRecSetBase*) override { mvLog.push_back(L"select " + sql); }
  void Select(const std::string&, CDataDelivRecSetBase*) override {}
  std::string sGetSingleRslt(const std::string&) override { return {}; }
  DWORD uGetSingleRslt(const std::string&) override { return 0; }

  std::vector<std::wstring> mvLog;
  std::vector<std::vector<std::wstring>> mvRows;
  std::vector<S_ID_StringW> mvList;
  DWORD muNextKey = 12;
  bool moFail = false;
};

// What the test function answers; OnApply runs it before the commit, and false leads to a
// rollback.
bool gbTestAnswer = true;
bool TestFunction(CDataDeliveryBase&, const CDialogDB*) { return gbTestAnswer; }

// Unit: ID_Unit, Name (editable), Kind (editable, written to KindID, id/text list).
class CUnitDialog : public CDialogDB {
 public:
  explicit CUnitDialog(CDataDeliveryBase& delivery) : CDialogDB(313, 0, delivery, nullptr) {}
  void Configure(bool withId, const std::wstring& where = L"") {
    SetTableName(L"Unit");
    if (withId) AddIDColumn(L"ID_Unit");
    AddColumn(L"Name", true, L"Name", 100, eSortText);
    // The part before the tab is what the SELECT reads, the part after it the column that is
    // written: the query contains t.Name AS KindName, the INSERT contains KindID.
    AddColumn(L"t.Name AS KindName\tKindID", true, L"Kind", 100, eSortText);
    SetWhere(where);
  }
  using CDialogDB::AddDateCol;
  using CDialogDB::AddHiddenColumn;
  using CDialogDB::ClearAll;
  using CDialogDB::SetColCbx;
  using CDialogDB::SetColYesNo;
  using CDialogDB::SetInsertValues;
  using CDialogDB::SetNewCol;
  using CDialogDB::SetTableName;
  using CDialogDB::AddColumn;
  using CDialogDB::AddIDColumn;
  using CDialogDB::SetTestFunc;
  using CDialogDB::SetMultiSelect;
  using CDialogDB::ShowData;
  // Every row may be deleted as far as this hook goes, so a refused delete in a test comes from
  // the dialog itself.
  bool oCanDelete(DWORD) const override { return true; }
  void BeforeUpdate(const std::wstring& id) override { mvHooks.push_back(L"update " + id); }
  std::vector<std::wstring> mvHooks;
};

// Gives each test a fresh delivery, empty boxes and answers, and English texts, since the tests
// compare the wording. The delivery belongs to the fixture and so outlives the dialogs that are
// local to a test and refer to it.
struct SFixture : ::testing::Test {
  static void SetUpTestSuite() { EnsureApp(); }
  static void TearDownTestSuite() { gpDbDialogApp.reset(); }
  void SetUp() override {
    mPrevious = SetMessageBoxFunction(&RecordBox);
    SetUserLanguage(eLangEnglish, false);
    gvBoxes.clear();
    gdAnswers.clear();
    gbTestAnswer = true;
  }
  void TearDown() override {
    SetMessageBoxFunction(mPrevious);
    SetUserLanguage(eLangGerman, false);
  }
  // Runs an action that opens the entry dialog, which gets the values and OK.
  static void EnterValues(const std::function<void()>& action, std::vector<std::pair<DWORD, std::wstring>> values) {
    // The handler has to be set up before the action, because the action opens the entry dialog
    // and waits for it. A row number counts the editable fields: 0 is Name and 1 is Kind in
    // CUnitDialog.
    OnModal([values](QWidget* modal) {
      auto* entry = dynamic_cast<CDlgDBEntry*>(modal);
      // A modal window of another type is left alone.
      if (!entry) return;
      for (const auto& [row, text] : values) entry->SetValue(row, text);
      entry->OnOK();
    });
    action();
  }
  PFN_MessageBoxExW mPrevious = nullptr;
  CRecordingDelivery delivery;
};

}  // namespace fenestra_db_dialog_test

using fenestra_db_dialog_test::CUnitDialog;
using FenestraDialogDB = fenestra_db_dialog_test::SFixture;

TEST_F(FenestraDialogDB, TableQueries) {
  CUnitDialog dialog(delivery);
  dialog.Configure(true);
  // 0xFFFFFFFF means no particular row, so no id condition is added. The 1 = 1 lets whatever
  // condition follows start with AND.
  EXPECT_EQ(dialog.sBuildQuery(0xFFFFFFFF), L"SELECT ID_Unit, Name, t.Name AS KindName FROM Unit  WHERE 1 = 1");
  CUnitDialog where(delivery);
  where.Configure(true, L"Kind = 3");
  // The parentheses keep the caller's condition together, so that an OR inside it could not get
  // round the id condition.
  EXPECT_EQ(where.sBuildQuery(17),
            L"SELECT ID_Unit, Name, t.Name AS KindName FROM Unit  WHERE 1 = 1 AND (Kind = 3) AND ID_Unit = 17");
}

TEST_F(FenestraDialogDB, FillShowsYesNoDatesAndIds) {
  CUnitDialog dialog(delivery);
  dialog.SetTableName(L"Unit");
  dialog.AddIDColumn(L"ID_Unit");
  dialog.AddColumn(L"Name", true, L"Name", 100, eSortText);
  dialog.AddColumn(L"Active", true, L"Active", 100, eSortText);
  dialog.AddColumn(L"Since", false, L"Since", 100, eSortText);
  // Column numbers leave out the id column: 0 is Name and 1 is Active.
  dialog.SetColYesNo(1);
  dialog.AddDateCol(3, 1);
  // The third value covers the yes/no rule: "0" alone gives no, while "1", "5" and even an empty
  // text give yes.
  delivery.mvRows = {{L"4", L"a", L"0", L"2020-01-02"},
                     {L"9", L"b", L"1", L"2021-03-04"},
                     {L"2", L"c", L"5", L""},
                     {L"3", L"d", L"", L""}};
  dialog.ShowData();
  CSortListCtrl& list = dialog.rGetList();
  ASSERT_EQ(list.GetItemCount(), 4);
  EXPECT_EQ(list.GetItemText(0, 1), L"no");
  EXPECT_EQ(list.GetItemText(1, 1), L"yes");
  EXPECT_EQ(list.GetItemText(2, 1), L"yes");
  EXPECT_EQ(list.GetItemText(3, 1), L"yes");
  EXPECT_EQ(list.GetItemText(0, 3), L"2020-01-02");  // the raw date as hidden text
  EXPECT_EQ(list.GetItemData(1), 9u);
  EXPECT_EQ(dialog.uGetSelectedID(), 0xFFFFFFFFu);  // several rows: none selected
  EXPECT_EQ(delivery.mvLog.back(), L"select SELECT ID_Unit, Name, Active, Since FROM Unit  WHERE 1 = 1");

  // One row is selected; without an id column the item data stays 0.
  CUnitDialog single(delivery);
  single.Configure(false);
  delivery.mvRows = {{L"Lamp", L"Box"}};
  single.ShowData();
  EXPECT_EQ(single.rGetList().uGetSelectedCount(), 1u);
  EXPECT_EQ(single.rGetList().GetItemData(0), 0u);
  // The row is selected, but without an id column there is no id to report.
  EXPECT_EQ(single.uGetSelectedID(), 0xFFFFFFFFu);
}

TEST_F(FenestraDialogDB, StatementsOfNewEditAndDelete) {
  CUnitDialog dialog(delivery);
  dialog.Configure(true);
  dialog.SetColCbx(1, L"SELECT ID_Kind, Name FROM Kind", true);
  // The list pairs the id 3 with the text Box: the user enters Box, and the statement carries 3.
  delivery.mvList = {{3, L"Box"}};
  // This pair goes into INSERT statements as it stands, without quotes; the UPDATE statements
  // below do not contain it.
  dialog.SetInsertValues(L"Project", L"5");
  dialog.ShowData();
  EnterValues([&] { dialog.OnBtnNew(); }, {{0, L"Lamp"}, {1, L"Box"}});
  ASSERT_EQ(dialog.rvGetPendingSQL().size(), 1u);
  // Each change is kept in two forms. This one has the values written into the text; the bound one
  // below has a question mark for each entered value and lists the values apart, while the key 12
  // and the fixed 5 stay in its text.
  EXPECT_EQ(dialog.rvGetPendingSQL()[0],
            L"INSERT INTO Unit (ID_Unit, Name, KindID, Project) VALUES (12, N'Lamp', N'3', 5)");
  EXPECT_EQ(dialog.rvGetPendingBound()[0].sSQL, L"INSERT INTO Unit (ID_Unit, Name, KindID, Project) VALUES (12, ?, ?, 5)");
  EXPECT_EQ(dialog.rvGetPendingBound()[0].vValues, (std::vector<std::wstring>{L"Lamp", L"3"}));
  // The new row is selected after the insert, which is why the edits below work on id 12.
  EXPECT_EQ(dialog.uGetSelectedID(), 12u);

  EnterValues([&] { dialog.OnBtnEdt(); }, {{0, L"Box's lid"}});
  ASSERT_EQ(dialog.rvGetPendingSQL().size(), 2u);
  // The UPDATE names just the changed column. In the text form the quote in the value is doubled;
  // the bound value stays as entered.
  EXPECT_EQ(dialog.rvGetPendingSQL()[1], L"UPDATE Unit SET Name = N'Box''s lid' WHERE ID_Unit = 12");
  EXPECT_EQ(dialog.rvGetPendingBound()[1].vValues, (std::vector<std::wstring>{L"Box's lid"}));
  EnterValues([&] { dialog.OnBtnEdt(); }, {{0, L""}});
  // An emptied field is written as NULL in the statement itself, so no bound value is left.
  EXPECT_EQ(dialog.rvGetPendingSQL()[2], L"UPDATE Unit SET Name = NULL WHERE ID_Unit = 12");
  EXPECT_TRUE(dialog.rvGetPendingBound()[2].vValues.empty());
  // OK without a change: no statement, no hook.
  dialog.mvHooks.clear();
  EnterValues([&] { dialog.OnBtnEdt(); }, {});
  EXPECT_EQ(dialog.rvGetPendingSQL().size(), 3u);
  EXPECT_TRUE(dialog.mvHooks.empty());
}

TEST_F(FenestraDialogDB, DeleteOrderAndTransactions) {
  CUnitDialog dialog(delivery);
  dialog.Configure(true);
  delivery.mvRows = {{L"1", L"a", L"x"}, {L"2", L"b", L"x"}, {L"3", L"c", L"x"},
                     {L"4", L"d", L"x"}, {L"5", L"e", L"x"}, {L"6", L"f", L"x"}};
  dialog.ShowData();
  dialog.SetMultiSelect();
  CSortListCtrl& list = dialog.rGetList();
  // Rows count from 0, so rows 1 and 4 carry the ids 2 and 5.
  list.SetItemSelected(1, true);
  list.SetItemSelected(4, true);
  dialog.ItemChanged();
  // Without this answer RecordBox would return 1, which is OK and not the Yes that the delete
  // question needs.
  fenestra_db_dialog_test::gdAnswers = {IDYES};
  dialog.OnBtnDel();
  // Rows are removed from the bottom up: taking out row 4 leaves row 1 where it was, while the
  // other order would move the second row to index 3.
  EXPECT_EQ(dialog.rvGetPendingSQL(), (std::vector<std::wstring>{L"DELETE FROM Unit WHERE ID_Unit = 5",
                                                                  L"DELETE FROM Unit WHERE ID_Unit = 2"}));
  EXPECT_EQ(list.GetItemCount(), 4);

  // The test function says no: begin, all statements, rollback; still pending.
  dialog.SetTestFunc(&fenestra_db_dialog_test::TestFunction);
  fenestra_db_dialog_test::gbTestAnswer = false;
  delivery.mvLog.clear();
  dialog.OnApply();
  EXPECT_EQ(delivery.mvLog, (std::vector<std::wstring>{L"begin", L"exec DELETE FROM Unit WHERE ID_Unit = 5",
                                                        L"exec DELETE FROM Unit WHERE ID_Unit = 2", L"rollback"}));
  EXPECT_TRUE(dialog.oHasChanges());
  // Dirty stands for changes that reached the database, so it stays false after a rollback and
  // turns true with the commit further down.
  EXPECT_FALSE(dialog.oIsDirty());

  // A failing statement: shown, rolled back, still pending.
  fenestra_db_dialog_test::gbTestAnswer = true;
  // The first statement now throws, so the rollback has to come from the error path and not from
  // the test function, which says yes again.
  delivery.moFail = true;
  delivery.mvLog.clear();
  dialog.OnApply();
  EXPECT_EQ(delivery.mvLog.back(), L"rollback");
  EXPECT_EQ(fenestra_db_dialog_test::gvBoxes.back(), L"constraint failed");
  EXPECT_TRUE(dialog.oHasChanges());

  delivery.moFail = false;
  delivery.mvLog.clear();
  dialog.OnApply();
  EXPECT_EQ(delivery.mvLog.back(), L"commit");
  // After the commit the two states swap: something has been stored, and nothing is pending any
  // more.
  EXPECT_TRUE(dialog.oIsDirty());
  EXPECT_FALSE(dialog.oHasChanges());
  delivery.mvLog.clear();
  dialog.OnApply();  // nothing pending: the delivery is not called
  EXPECT_TRUE(delivery.mvLog.empty());
}

TEST_F(FenestraDialogDB, RowsWithoutIdAreNeitherEditedNorDeleted) {
  CUnitDialog dialog(delivery);
  dialog.Configure(false);
  delivery.mvRows = {{L"a", L"x"}, {L"b", L"x"}};
  dialog.ShowData();
  dialog.rGetList().SetItemSelected(0, true);
  dialog.ItemChanged();
  // Yes is queued so that a delete question, if one came, would be confirmed; the rows must
  // survive because they have no id for a WHERE condition.
  fenestra_db_dialog_test::gdAnswers = {IDYES};
  dialog.OnBtnDel();
  dialog.OnBtnEdt();  // the Edit button stays disabled
  EXPECT_TRUE(dialog.rvGetPendingSQL().empty());
  EXPECT_EQ(dialog.rGetList().GetItemCount(), 2);
}

TEST_F(FenestraDialogDB, Keys) {
  CUnitDialog dialog(delivery);
  dialog.Configure(true);
  EXPECT_TRUE(dialog.oPreTranslateKey(Qt::Key_I, true, true, false));
  EXPECT_EQ(fenestra_db_dialog_test::gvBoxes.back(), L"The table currently contains 0 entries.");
  EXPECT_FALSE(dialog.oPreTranslateKey(Qt::Key_I, true, true, true));  // never with Alt

  // F5 with pending statements and Cancel: nothing is read again.
  delivery.mvRows = {{L"1", L"a", L"x"}, {L"2", L"b", L"x"}};
  dialog.ShowData();
  dialog.rGetList().SetItemSelected(0, true);
  dialog.ItemChanged();
  fenestra_db_dialog_test::gdAnswers = {IDYES};
  dialog.OnBtnDel();
  ASSERT_TRUE(dialog.oHasChanges());
  // The log is emptied so that any read caused by F5 would show.
  delivery.mvLog.clear();
  fenestra_db_dialog_test::gdAnswers = {IDCANCEL};
  EXPECT_TRUE(dialog.oPreTranslateKey(Qt::Key_F5, false, false, false));
  EXPECT_TRUE(delivery.mvLog.empty());
  EXPECT_EQ(fenestra_db_dialog_test::gvBoxes.back(), L"The data has been changed. Should they be stored?");
  // No: discarded and read again.
  fenestra_db_dialog_test::gdAnswers = {IDNO};
  EXPECT_TRUE(dialog.oPreTranslateKey(Qt::Key_F5, false, false, false));
  EXPECT_FALSE(dialog.oHasChanges());
  // Both rows are back, since the delete existed as a pending statement and had not reached the
  // delivery.
  EXPECT_EQ(dialog.rGetList().GetItemCount(), 2);
  // A failing refresh is shown and does not leave the call.
  delivery.mvRows = {{L"not a number", L"a", L"x"}};
  EXPECT_TRUE(dialog.oPreTranslateKey(Qt::Key_F5, false, false, false));
  EXPECT_EQ(fenestra_db_dialog_test::gvBoxes.back(), L"bad number");
}

#include "sqlite_delivery.h"
#include "sqlite_fixture.h"

namespace fenestra_db_dialog_test {
// Adds the application to the database fixture. The other suite resets gpDbDialogApp when it ends,
// so each suite creates its own.
struct SSqliteDialog : SqliteDb {
  static void SetUpTestSuite() { EnsureApp(); }
  static void TearDownTestSuite() { gpDbDialogApp.reset(); }
};
}  // namespace fenestra_db_dialog_test

using FenestraDialogDBSqlite = fenestra_db_dialog_test::SSqliteDialog;

TEST_F(FenestraDialogDBSqlite, WritesThroughTheDatabaseLibraryAndReadsBack) {
  // This suite is not based on SFixture, so it swaps the box function itself and puts it back at
  // the end.
  PFN_MessageBoxExW previous = SetMessageBoxFunction(&fenestra_db_dialog_test::RecordBox);
  db.Execute(L"CREATE TABLE Kind (ID_Kind INTEGER, Name VARCHAR(20))");
  db.Execute(L"INSERT INTO Kind VALUES (3, 'Box')");
  db.Execute(L"CREATE TABLE Unit (ID_Unit INTEGER, Name VARCHAR(40), KindID VARCHAR(10))");
  db.Execute(L"INSERT INTO Unit VALUES (4, 'Bolt', '3')");
  // The delivery needs two connections to the same database: the narrow one for transactions and
  // bound statements, the wide one, db, for reading.
  CDBCoreA narrow;
  narrow.Connect(sDirect("t.db").c_str(), "", "");
  {
    // The delivery refers to both connections and the dialog to the delivery, so the inner block
    // ends them before the narrow connection is closed.
    CDialogDelivery delivery(narrow, db);
    CUnitDialog dialog(delivery);
    dialog.SetTableName(L"Unit");
    dialog.AddIDColumn(L"ID_Unit");
    dialog.AddColumn(L"Name", true, L"Name", 100, eSortText);
    dialog.AddColumn(L"KindID", true, L"Kind", 100, eSortText);
    dialog.SetColCbx(1, L"SELECT ID_Kind, Name FROM Kind", true);
    dialog.ShowData();
    ASSERT_EQ(dialog.rGetList().GetItemCount(), 1);
    // The name holds a quote, a character outside ASCII and a piece of SQL. Pasted into the
    // statement it would end the literal early; as a bound value it must come back unchanged.
    fenestra_db_dialog_test::SFixture::EnterValues([&] { dialog.OnBtnNew(); },
                                                   {{0, L"Lamp's \x20AC'); DROP TABLE Unit; --"}, {1, L"Box"}});
    ASSERT_EQ(dialog.rvGetPendingSQL().size(), 1u);
    EXPECT_TRUE(dialog.oFillDB());
  }
  // The table held the single id 4, so the new row has the key 5.
  EXPECT_EQ(db.sGetSingleRslt(L"SELECT Name FROM Unit WHERE ID_Unit = 5"), L"Lamp's \x20AC'); DROP TABLE Unit; --");
  // The entered text Box was turned into the id 3 from the Kind table before it was stored.
  EXPECT_EQ(db.sGetSingleRslt(L"SELECT KindID FROM Unit WHERE ID_Unit = 5"), L"3");
  CDBCoreBase::ClearMap();
  narrow.Disconnect();
  SetMessageBoxFunction(previous);
}
