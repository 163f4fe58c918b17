// The server messages dialog: icons by kind, acknowledging on close,
// deleting marked rows, sorting the dates by their time value.
#include <gtest/gtest.h>

#include <QPushButton>
#include <QTest>

#include "fenestra/list_view.h"
#include "fenestra/messages.h"
#include "qt_app.h"
#include "quillon/tools/dlg_server_message.h"

namespace {

// Checks the message list and its dialog without a server or real message boxes. SCalls takes the
// place of the server call, recording the ids sent and handing back a prepared list, while
// AnswerYes confirms any question and counts it. The dialog uses this one call both for deleting
// marked rows and for acknowledging the rest on close, so the tests tell the two apart by the
// order of the recorded calls.
const std::set<std::int32_t> kFirstIcon = {40240, 40241};

// The texts and dates both run 12, 11, 13 in ascending order, unlike the ids. Two of the messages
// share project 1, so collecting projects has a duplicate to merge.
std::vector<SServerMessageRow> ThreeMessages() {
  return {{11, 40241, 1, L"Sample", L"b: checked in", 46000.25},
          {12, 42002, 2, L"Other", L"a: project changed", 45000.75},
          {13, 42003, 1, L"Sample", L"c: deleted", 46500.5}};
}

struct SCalls {
  std::vector<std::vector<std::int32_t>> mvIds;
  std::vector<SServerMessageRow> mvLeft;
  FnServerMessageCall Call() {
    // The lambda keeps a pointer to this object, so an SCalls must outlive the dialog that holds
    // its Call.
    return [this](const std::vector<std::int32_t>& ids, std::vector<SServerMessageRow>& messages) {
      mvIds.push_back(ids);
      // Overwrites the dialog's messages with the prepared rest; a test that leaves mvLeft unset
      // answers with an empty list.
      messages = mvLeft;
      return true;
    };
  }
};

int giAsked = 0;
// A free function with a global counter, because the hook is a plain function pointer and cannot
// carry state.
int AnswerYes(const wchar_t*, const wchar_t*, UINT, LANGID) {
  ++giAsked;
  return IDYES;
}

class CDlgServerMessageTest : public ::testing::Test {
 protected:
  // Keeps the function that was installed before, so that the destructor can put it back for other
  // tests.
  CDlgServerMessageTest() : mPrevious(SetMessageBoxFunction(&AnswerYes)) {
    EnsureQtApp();
    giAsked = 0;
  }
  ~CDlgServerMessageTest() override { SetMessageBoxFunction(mPrevious); }
  PFN_MessageBoxExW mPrevious;
};

TEST_F(CDlgServerMessageTest, IconsByKindAndTheProjectsOfKinds) {
  CServerMessageList list;
  list.InitColumns();
  list.Fill(ThreeMessages(), kFirstIcon);
  ASSERT_EQ(list.GetItemCount(), 3);
  for (int row = 0; row < 3; ++row) {
    // Fill has sorted the rows, so each one is recognised by its id and not by its position. Only
    // kind 40241 of message 11 is in kFirstIcon and gets image 0.
    const std::wstring id = list.GetItemText(row, CServerMessageList::kId);
    EXPECT_EQ(list.iGetItemImage(row, 0), id == L"11" ? 0 : 1) << id;
  }
  EXPECT_EQ(list.GetItemText(0, CServerMessageList::kText), L"c: deleted") << "sorted by the text, descending";
  std::map<std::int32_t, std::wstring> projects;
  // Message 11 has a kind that was not asked for; project 1 still appears, through message 13.
  CDlgServerMessage::GetTexts(ThreeMessages(), {42002, 42003}, projects);
  EXPECT_EQ(projects, (std::map<std::int32_t, std::wstring>{{1, L"Sample"}, {2, L"Other"}}));
}

TEST_F(CDlgServerMessageTest, DatesSortByTheirTimeValue) {
  CServerMessageList list;
  list.InitColumns();
  list.Fill(ThreeMessages(), kFirstIcon);
  // Filling left the order 13, 11, 12, so the expected 12, 11, 13 can only come from this sort.
  list.Sort(CServerMessageList::kDate, 1);
  std::vector<std::wstring> ids;
  for (int row = 0; row < 3; ++row) ids.push_back(list.GetItemText(row, CServerMessageList::kId));
  EXPECT_EQ(ids, (std::vector<std::wstring>{L"12", L"11", L"13"}));
}

TEST_F(CDlgServerMessageTest, ClosingAcknowledgesEveryShownMessageInOneCall) {
  std::vector<SServerMessageRow> messages = ThreeMessages();
  SCalls calls;
  CDlgServerMessage dialog(&messages, &kFirstIcon, calls.Call());
  WhenReady([&] { return dialog.isVisible(); }, [&] { QTest::keyClick(&dialog, Qt::Key_Escape); });
  dialog.DoModal();
  ASSERT_EQ(calls.mvIds.size(), 1u);
  std::vector<std::int32_t> ids = calls.mvIds[0];
  // The ids are compared as a set, since their order in the call depends on how the list is
  // sorted.
  std::sort(ids.begin(), ids.end());
  EXPECT_EQ(ids, (std::vector<std::int32_t>{11, 12, 13}));
  // Closing must not ask for confirmation, unlike deleting.
  EXPECT_EQ(giAsked, 0);
}

TEST_F(CDlgServerMessageTest, DeletingTwoOfThreeAsksOnceAndSendsThoseTwo) {
  std::vector<SServerMessageRow> messages = ThreeMessages();
  SCalls calls;
  calls.mvLeft = {ThreeMessages()[2]};
  CDlgServerMessage dialog(&messages, &kFirstIcon, calls.Call());
  WhenReady([&] { return dialog.isVisible(); },
            [&] {
              CServerMessageList& list = dialog.rGetList();
              EXPECT_FALSE(dialog.pGetDeleteButton()->isEnabled());
              for (int row = 0; row < 3; ++row)
                if (list.GetItemText(row, CServerMessageList::kId) != L"13") list.SetItemSelected(row, true);
              // Selecting in the list alone does not reach the view; this carries the marks over
              // before the button and the Delete key are tried.
              dialog.pGetView()->SyncFromList();
              EXPECT_TRUE(dialog.pGetDeleteButton()->isEnabled());
              QTest::keyClick(dialog.pGetView(), Qt::Key_Delete);
              EXPECT_EQ(list.GetItemCount(), 1) << "the list the server returned";
              dialog.reject();
            });
  dialog.DoModal();
  EXPECT_EQ(giAsked, 1);
  ASSERT_EQ(calls.mvIds.size(), 2u) << "the delete, then the close";
  std::vector<std::int32_t> deleted = calls.mvIds[0];
  std::sort(deleted.begin(), deleted.end());
  EXPECT_EQ(deleted, (std::vector<std::int32_t>{11, 12}));
  // Only the message that survived the delete is acknowledged on close; 11 and 12 are not sent
  // again.
  EXPECT_EQ(calls.mvIds[1], (std::vector<std::int32_t>{13}));
}

}  // namespace
