// The user administration and the user properties against the sample
// development server.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QKeyEvent>

#include "dlg_server_admin_fixture.h"
#include "quillon/admin/dlg_user_admin.h"
#include "quillon/admin/dlg_user_prop.h"
#include "quillon/server/session_calls.h"
#include "rpcmain/free_value.h"

namespace {

// Takes accounts from the user list through the properties dialog to the server and back. Answer
// installs a function that stands in for running the properties dialog: it initialises it, lets
// the test type, notes the title and presses OK. It has to be installed before OnNew or
// EditUserProperties and serves later commands until it is replaced. Besides the list and the
// boxes, the tests log on with the password to see what was really stored.
class UserAdminTest : public admin_test::CAdminDialogTest {
 protected:
  UserAdminTest() { LogOn(L"admin"); }
  // The properties dialog opened by a command gets these typed values and OK.
  void Answer(CDlgUserAdmin& dialog, std::function<void(CDlgUserProp&)> type) {
    // The typing function is copied, because it runs after Answer has returned. OK is pressed
    // whatever was typed, so refused input shows up as a box.
    dialog.mfnRunProperties = [this, type](CDlgUserProp& properties) {
      properties.OnInitDialog();
      type(properties);
      mShownProperties.push_back(properties.windowTitle().toStdWString());
      properties.OnOK();
      return properties.result();
    };
  }
  // Compares the full name in column 0, not the login, and gives -1 if no row has it.
  static int iRow(const CSortListCtrl& list, const wchar_t* name) {
    for (int row = 0; row < list.GetItemCount(); ++row)
      if (list.GetItemText(row, 0) == name) return row;
    return -1;
  }
  std::vector<std::wstring> mShownProperties;
};

TEST_F(UserAdminTest, NewUserInactiveShownWithMarkerAndNeverLoggedIn) {
  CDlgUserAdmin dialog(nullptr);
  dialog.OnInitDialog();
  ASSERT_EQ(dialog.mList.GetItemCount(), 2);
  EXPECT_FALSE(dialog.pControl(1061)->isEnabled());
  Answer(dialog, [](CDlgUserProp& properties) {
    CDlgUserPropEdit& page = *properties.mpGeneral;
    EXPECT_FALSE(properties.oOkEnabled());  // nothing changed yet
    // The comma, the angle brackets and the quotes have to come back unchanged, since the row is
    // looked up by this very text.
    page.mpFullName->setText(QStringLiteral("Carl, <C> \"Jr\""));
    page.mpLogin->setText(QStringLiteral("carl"));
    page.mpEMail->setText(QStringLiteral("carl@x.org"));
    page.mpPassword->setText(QStringLiteral("pw"));
    page.mpRepetition->setText(QStringLiteral("pw"));
    // Reports the typed values by hand, so that the dialog can judge again whether OK is allowed.
    page.mfnChanged();
  });
  dialog.OnNew();
  ASSERT_EQ(dialog.mList.GetItemCount(), 3);
  const int carl = iRow(dialog.mList, L"Carl, <C> \"Jr\"");
  ASSERT_GE(carl, 0);
  // Checked before the log-on below, while the account has not been used yet.
  EXPECT_EQ(dialog.mList.GetItemText(carl, 4), L"---");
  EXPECT_TRUE(dialog.mList.oIsSelected(carl));
  SContextHandle context;
  // The log-on answers the user's id, 3 after the sample's two accounts.
  EXPECT_EQ(devtest::iLogOn(context, L"carl", "pw"), 3);

  // Deactivated through the properties: hidden until the box is ticked.
  Answer(dialog, [](CDlgUserProp& properties) {
    EXPECT_TRUE(properties.mpGeneral->mpActive->isEnabled());
    // Unlike setChecked, click() also sends the clicked signal, as a user's press does, so
    // mfnChanged is not called here.
    properties.mpGeneral->mpActive->click();
  });
  // With false the command edits the selected user, here Carl, whom OnNew left selected.
  dialog.EditUserProperties(false);
  EXPECT_EQ(dialog.mList.GetItemCount(), 2);
  dialog.mpShowInactive->setChecked(true);
  dialog.OnShowInactive();
  ASSERT_EQ(dialog.mList.GetItemCount(), 3);
  // Column 8 shows "-" for an inactive account.
  EXPECT_EQ(dialog.mList.GetItemText(iRow(dialog.mList, L"Carl, <C> \"Jr\""), 8), L"-");
  EXPECT_EQ(mShownProperties.back(), L"Properties of Carl, <C> \"Jr\"");
}

TEST_F(UserAdminTest, EditWithoutPasswordKeepsItAndCaseOnlyLoginIsADuplicate) {
  CDlgUserAdmin dialog(nullptr);
  dialog.OnInitDialog();
  ASSERT_GE(iRow(dialog.mList, L"Sample Author"), 0);
  dialog.mList.SelectItem(iRow(dialog.mList, L"Sample Author"));
  Answer(dialog, [](CDlgUserProp& properties) {
    EXPECT_FALSE(properties.mpGeneral->mpActive->isHidden());
    // The password fields stay empty too, so this one edit covers both values that must be kept.
    properties.mpGeneral->mpEMail->setText(QString());
    properties.mpGeneral->mfnChanged();
  });
  dialog.EditUserProperties(false);
  EXPECT_TRUE(mBoxes.rvShown().empty());
  // An absent e-mail keeps the stored one.
  EXPECT_EQ(dialog.mList.GetItemText(iRow(dialog.mList, L"Sample Author"), 2), L"author@localhost");
  SContextHandle context;
  // The old password still works, so the empty password fields did not overwrite it.
  EXPECT_EQ(devtest::iLogOn(context, L"author", devtest::kSamplePassword), devtest::kAuthor);

  dialog.mList.SelectItem(iRow(dialog.mList, L"Sample Author"));
  Answer(dialog, [](CDlgUserProp& properties) {
    properties.mpGeneral->mpLogin->setText(QStringLiteral("ADMIN"));
    // The stored author@localhost has no "." after the "@". A complete address keeps the e-mail
    // from being the reason for a refusal, so the one box is about the login.
    properties.mpGeneral->mpEMail->setText(QStringLiteral("author@localhost.org"));
    properties.mpGeneral->mfnChanged();
  });
  dialog.EditUserProperties(false);
  ASSERT_EQ(mBoxes.rvShown().size(), 1u);
  EXPECT_EQ(mBoxes.rvShown()[0], L"A user with this login already exists.");
}

TEST_F(UserAdminTest, OwnAccountNeedsTheOldPassword) {
  // Not initialised, so its list is empty: changing one's own account needs no selected row.
  CDlgUserAdmin holder(nullptr);
  auto change = [&](const char* old) {
    Answer(holder, [old](CDlgUserProp& properties) {
      CDlgUserPropEdit& page = *properties.mpGeneral;
      EXPECT_FALSE(page.mpActive->isEnabled());  // one's own account stays active
      EXPECT_FALSE(page.mpFullName->isEnabled());
      page.mpEMail->setText(QStringLiteral("admin@localhost.org"));  // "admin@localhost" has no "." after the "@"
      page.mpOldPassword->setText(QString::fromUtf8(old));
      page.mpPassword->setText(QStringLiteral("New-Secret"));
      page.mpRepetition->setText(QStringLiteral("New-Secret"));
      page.mfnChanged();
    });
    // With true the command opens the logged-on user's own account, under the title "Change
    // password".
    holder.EditUserProperties(true);
  };
  change("wrong");
  ASSERT_EQ(mBoxes.rvShown().size(), 1u);
  EXPECT_EQ(mBoxes.rvShown()[0], L"The old password does not fit.");
  EXPECT_EQ(mShownProperties.back(), L"Change password");
  // The sample password is still accepted as the old one, so the refused attempt before changed
  // nothing.
  change(devtest::kSamplePassword);
  ASSERT_EQ(mBoxes.rvShown().size(), 2u);
  EXPECT_EQ(mBoxes.rvShown()[1], L"Password and E-Mail were changed.");
  SContextHandle context;
  EXPECT_EQ(devtest::iLogOn(context, L"admin", "New-Secret"), devtest::kAdmin);
}

TEST_F(UserAdminTest, DeleteAsksAndEnterDoesNotClose) {
  // An account without e-mail or password is enough for a deletion. Login and full name differ in
  // case, and the list is searched for the full name.
  SUserInput spare{0, const_cast<wchar_t*>(L"spare"), const_cast<wchar_t*>(L"Spare"), nullptr, nullptr, 0, nullptr};
  SUserList* users = nullptr;
  ASSERT_TRUE(oRpcUserList(gSession, &spare, users));
  RpcFreeValue(users);
  CDlgUserAdmin dialog(nullptr);
  dialog.OnInitDialog();
  dialog.OnDelete();  // no selection: nothing
  EXPECT_TRUE(mBoxes.rvShown().empty());
  dialog.mList.SelectItem(iRow(dialog.mList, L"Spare"));
  dialog.OnDelete();  // disabled until the list reports the selection
  // OnDelete itself goes by the button's state, so the button is switched on by hand.
  dialog.pControl(1136)->setEnabled(true);
  // The queue is empty, so the box returns 1. That is not kAnswerYes, which is 6, and the user
  // stays.
  dialog.OnDelete();  // the recorder answers No
  EXPECT_EQ(mBoxes.rvShown().back(), L"Do you really want to delete user 'Spare'?");
  EXPECT_EQ(dialog.mList.GetItemCount(), 3);
  mBoxes.Queue({admin_test::kAnswerYes});
  dialog.OnDelete();
  EXPECT_EQ(dialog.mList.GetItemCount(), 2);

  // In a plain QDialog, Return presses the default button, which could close it.
  QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
  // Shown first, because a dialog that was never visible would fail the check for the wrong
  // reason.
  dialog.show();
  QCoreApplication::sendEvent(&dialog, &enter);
  EXPECT_TRUE(dialog.isVisible());
  dialog.hide();
}

}  // namespace
