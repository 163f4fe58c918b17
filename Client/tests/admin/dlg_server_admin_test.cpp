// The server administration and the database files dialogs against the
// sample development server.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

#include "dlg_server_admin_fixture.h"
#include "fundel/cipher.h"
#include "quillon/admin/dlg_db_admin_files.h"
#include "quillon/admin/dlg_server_admin.h"
#include "quillon/admin/dlg_server_admin_core.h"
#include "quillon/server/session_calls.h"
#include "rpcmain/free_value.h"

namespace {

// Checks the session list with its end command, the database lock and the dialog for stray files.
// The tests log on, queue the boxes' answers, call the handlers as the buttons would, and then ask
// the server or the file system whether the effect took place. The lock switch is shown to user id
// 3 alone, which is why one test creates a third account. The rules that need no dialog are tested
// separately on plain values.
class ServerAdminTest : public admin_test::CAdminDialogTest {
 protected:
  // A third user (id 3) with server administration through the record's flag.
  void AddThirdUser() {
    // The record only points to its texts. The encoded password lives in the fixture and so
    // outlasts the call.
    SUserInput user{0, const_cast<wchar_t*>(L"keeper"), const_cast<wchar_t*>(L"Keeper"), nullptr,
                    const_cast<char*>(mDigest.c_str()), 0, nullptr};
    SUserList* users = nullptr;
    ASSERT_TRUE(oRpcUserList(gSession, &user, users));
    // The new account is expected last in the answered list, with the id after the sample's two.
    EXPECT_EQ(users->pItems()[users->miCount - 1].miId, 3);
    RpcFreeValue(users);
  }
  std::string mDigest = devtest::sEncoded(devtest::kSamplePassword);
  // A context of its own lets the author's session exist beside the administrator's.
  SContextHandle mAuthorContext;
};

TEST_F(ServerAdminTest, EndsOtherSessionsOnlyOnePerPress) {
  // Has to come before the dialog opens, so that its list holds two sessions.
  ASSERT_EQ(devtest::iLogOn(mAuthorContext, L"author", devtest::kSamplePassword), devtest::kAuthor);
  LogOn(L"admin");
  CDlgServerAdmin dialog(nullptr);
  dialog.OnInitDialog();
  ASSERT_EQ(dialog.mList.GetItemCount(), 2);
  EXPECT_TRUE(dialog.pLockSwitch()->isHidden());  // only user 3 sees it

  // The order of the rows is not assumed; the own row is found by its name.
  const int own = dialog.mList.GetItemText(0, 0) == L"Administrator" ? 0 : 1;
  dialog.mList.SelectItem(own);
  dialog.OnEndSession();
  ASSERT_EQ(mBoxes.rvShown().size(), 1u);  // a warning, not a question
  EXPECT_EQ(mBoxes.rvShown()[0], L"You cannot terminate your own session.");
  EXPECT_EQ(dialog.mList.GetItemCount(), 2);

  mBoxes.Clear();
  dialog.mList.MarkAll();  // the author's row first in list order
  // If the own row is 0 it is deselected. If it is 1 it stays selected behind the author's row,
  // and since a press handles one session, the author's is the one that ends either way.
  if (own == 0) dialog.mList.SetItemSelected(0, false);
  mBoxes.Queue({admin_test::kAnswerNo});
  dialog.OnEndSession();
  EXPECT_EQ(dialog.mList.GetItemCount(), 2);
  mBoxes.Queue({admin_test::kAnswerYes});
  dialog.OnEndSession();
  // One question for each press, the first answered No and the second Yes.
  EXPECT_EQ(mBoxes.rvShown().size(), 2u);
  EXPECT_EQ(dialog.mList.GetItemCount(), 1);
  // The server refuses ending one's own session too.
  EXPECT_FALSE(oRpcEndSession(gSession, gSession.miUserId));
}

TEST_F(ServerAdminTest, LockSwitchAsksOnTickAndUnlocksAtOnce) {
  LogOn(L"admin");
  AddThirdUser();
  // Drops the administrator's context, so that the next log-on starts from an empty one.
  ghLoginContext = SContextHandle{};
  SSessionContext keeper{0, devtest::kSample, eLangEnglish, 0};
  ASSERT_TRUE(oRpcLogin(keeper, L"keeper", mDigest.c_str(), keeper));
  // Only the session is switched; gUserRights still holds what LogOn read for the administrator.
  gSession = keeper;
  CDlgServerAdmin dialog(nullptr);
  dialog.OnInitDialog();
  ASSERT_FALSE(dialog.pLockSwitch()->isHidden());
  EXPECT_FALSE(dialog.pLockSwitch()->isChecked());

  // As with a real click, the tick changes before the handler runs, and the handler goes by the
  // new state.
  dialog.pLockSwitch()->setChecked(true);  // the click
  mBoxes.Queue({admin_test::kAnswerNo});
  dialog.OnLockSwitch();
  EXPECT_FALSE(dialog.pLockSwitch()->isChecked());
  // Starts as true, so a call that left it untouched would fail the check.
  bool locked = true;
  // With false the call only asks for the state: it answers true in the next test, after the
  // administrator has locked the database.
  ASSERT_TRUE(oRpcLockDatabase(gSession, false, locked));
  EXPECT_FALSE(locked);

  // Without server administration the server refuses; the switch keeps the tick until a refresh.
  dialog.pLockSwitch()->setChecked(true);
  mBoxes.Queue({admin_test::kAnswerYes});
  dialog.OnLockSwitch();
  EXPECT_TRUE(dialog.pLockSwitch()->isChecked());
  ASSERT_TRUE(oRpcLockDatabase(gSession, false, locked));
  EXPECT_FALSE(locked);
  dialog.Refresh();
  EXPECT_FALSE(dialog.pLockSwitch()->isChecked());
}

TEST_F(ServerAdminTest, AdministratorLocksAndOthersSeeTheStateHidden) {
  LogOn(L"admin");
  CDlgServerAdmin dialog(nullptr);
  dialog.OnInitDialog();
  dialog.pLockSwitch()->setChecked(true);
  mBoxes.Queue({admin_test::kAnswerYes});
  dialog.OnLockSwitch();
  bool locked = false;
  ASSERT_TRUE(oRpcLockDatabase(gSession, false, locked));
  EXPECT_TRUE(locked);
  dialog.Refresh();
  EXPECT_TRUE(dialog.pLockSwitch()->isChecked());  // queried although hidden
  EXPECT_TRUE(dialog.pLockSwitch()->isHidden());
  const std::size_t asked = mBoxes.rvShown().size();
  dialog.pLockSwitch()->setChecked(false);
  dialog.OnLockSwitch();
  EXPECT_EQ(mBoxes.rvShown().size(), asked);  // unticking asks nothing
  ASSERT_TRUE(oRpcLockDatabase(gSession, false, locked));
  EXPECT_FALSE(locked);
}

TEST(ServerAdminCore, ListedSessionsAndTheEndStep) {
  // A writable array, because the session record takes a non-const pointer.
  wchar_t name[] = L"Ann";
  // A session is listed if it has a name or a nonzero time; with neither it is left out.
  const struct {
    SSessionInfo session;
    bool listed;
  } cases[] = {{{1, 0, name, 0.0}, true}, {{1, 0, nullptr, 45000.5}, true}, {{1, 0, nullptr, 0.0}, false}};
  for (const auto& c : cases) EXPECT_EQ(oIsSessionListed(c.session), c.listed);
  // The second argument below is the own user id, 1, so id 2 leads to the question and id 1 to the
  // warning. A null session stands for an empty selection.
  const SSessionInfo other{2, 0, name, 1.0}, own{1, 0, name, 1.0};
  EXPECT_EQ(EndSessionStep(nullptr, 1), eEndSession::Nothing);
  EXPECT_EQ(EndSessionStep(&own, 1), eEndSession::OwnSession);
  EXPECT_EQ(EndSessionStep(&other, 1), eEndSession::Ask);
  EXPECT_TRUE(oShowsLockSwitch(3));
  EXPECT_FALSE(oShowsLockSwitch(1));
}

class DbAdminFilesTest : public admin_test::CAdminDialogTest {
 protected:
  // Writes a file that no record refers to. The folder has to exist already, because the stream
  // does not create it.
  void StoreFile(const std::string& name) { std::ofstream(mFolder.rPath() / "Files" / "1" / "Docs" / name) << "stray"; }
};

TEST_F(DbAdminFilesTest, DeletesOnlyWhenEverySelectedFileIsUnreferenced) {
  LogOn(L"admin");
  StoreFile("stray-b.xml");
  StoreFile("stray-a.xml");
  // Removes a file that a record refers to, which adds a row with a different error: two strays
  // and one missing file make three rows.
  std::filesystem::remove(mFolder.rPath() / "Files" / "1" / "Docs" / "DMC-ZS-A-00-20-00-00A-520A-A_001-00_EN-US_3.XML");
  CDlgDBAdminFiles dialog(nullptr);
  dialog.OnInitDialog();
  ASSERT_EQ(dialog.mList.GetItemCount(), 3);
  std::vector<std::wstring> errors = vCells(dialog.mList, 2);
  EXPECT_EQ(std::count(errors.begin(), errors.end(), L"not referenced"), 2);

  dialog.DeleteUnreferencedFiles();  // nothing selected
  // The missing file blocks the whole selection: the two strays stay as well, and no question is
  // asked.
  dialog.mList.MarkAll();            // a missing file among them
  dialog.DeleteUnreferencedFiles();
  EXPECT_TRUE(mBoxes.rvShown().empty());
  EXPECT_EQ(dialog.mList.GetItemCount(), 3);

  dialog.mList.UnmarkAll();
  for (int row = 0; row < 3; ++row)
    if (dialog.mList.GetItemText(row, 2) == L"not referenced") dialog.mList.SetItemSelected(row, true);
  mBoxes.Queue({admin_test::kAnswerYes});
  dialog.DeleteUnreferencedFiles();
  ASSERT_EQ(mBoxes.rvShown().size(), 1u);
  EXPECT_NE(mBoxes.rvShown()[0].find(L"delete 2 unreferenced"), std::wstring::npos);
  EXPECT_FALSE(std::filesystem::exists(mFolder.rPath() / "Files" / "1" / "Docs" / "stray-a.xml"));
  // The row left over is the missing file, which deleting the strays does not settle.
  ASSERT_EQ(dialog.mList.GetItemCount(), 1);
  EXPECT_EQ(dialog.mList.GetItemText(0, 0), L"Sample");
}

}  // namespace
