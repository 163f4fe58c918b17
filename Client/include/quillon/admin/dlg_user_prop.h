// The user properties: the General page (full name, login, e-mail,
// description, the active state and the passwords), and for another
// existing user the Membership and Rights pages. Used for a new user, for
// another user and for the logged-on user's own account.
#pragma once

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>

#include <functional>
#include <string>

#include "fenestra/dialogs.h"
#include "fenestra/lists.h"
#include "quillon/admin/user_admin_core.h"

class CSortListView;
class CTabCtrlEx;

// The pages end the dialog through these: Enter runs its OK, Escape cancels.
struct SUserPropKeys {
  std::function<void()> fnEnter, fnEscape;
};

class CDlgUserPropEdit : public CDialogEmbedded {
 public:
  CDlgUserPropEdit(QWidget* parent, SUserPropKeys keys);
  ~CDlgUserPropEdit() override;

  void SetUserData(const SUserPropValues& values);
  BOOL OnInitDialog() override;
  // The values as typed.
  SUserPropValues Values() const;
  // Writes the trimmed texts back.
  void ShowTrimmed(const SUserPropValues& values);
  const std::wstring& rStoredDigest() const { return msStoredDigest; }

  std::function<void()> mfnChanged;
  QLineEdit *mpFullName, *mpLogin, *mpEMail, *mpDescription, *mpOldPassword, *mpPassword, *mpRepetition;
  QCheckBox* mpActive;
  QLabel *mpOldLabel, *mpPasswordLabel, *mpDescriptionLabel, *mpHint, *mpNameShown;

 private:
  void keyPressEvent(QKeyEvent* event) override;

  SUserPropValues mValues;
  std::wstring msStoredDigest;
  SUserPropKeys mKeys;
};

class CDlgUserPropMember : public CDialogEmbedded {
 public:
  CDlgUserPropMember(QWidget* parent, std::int32_t userId, SUserPropKeys keys);
  BOOL OnInitDialog() override;
  QListWidget* mpGroups;

 private:
  void keyPressEvent(QKeyEvent* event) override;
  std::int32_t miUserId;
  SUserPropKeys mKeys;
};

class CDlgUserPropRights : public CDialogEmbedded {
 public:
  CDlgUserPropRights(QWidget* parent, std::int32_t userId, SUserPropKeys keys);
  ~CDlgUserPropRights() override;
  BOOL OnInitDialog() override;
  CSortListCtrl mList;

 private:
  void keyPressEvent(QKeyEvent* event) override;
  std::int32_t miUserId;
  SUserPropKeys mKeys;
  CSortListView* mpListView = nullptr;
};

class CDlgUserProp : public CDialogVX {
 public:
  explicit CDlgUserProp(bool withPages);
  ~CDlgUserProp() override;

  // Before the dialog runs, for an existing user or the own account.
  void SetUserData(const std::wstring& fullName, const std::wstring& login, const std::wstring& email,
                   std::int32_t userId, bool ownAccount, std::int32_t flags, const std::wstring& description);
  // The records the duplicate check compares with (the user administration's).
  void SetOwnerRecords(const SUserList* users) { mpOwnerRecords = users; }
  BOOL OnInitDialog() override;
  void OnOK() override;

  // The General page's values after OK.
  SUserPropValues Values() const { return mpGeneral->Values(); }
  std::int32_t iGetUserId() const { return miUserId; }
  bool oOkEnabled() const;

  CDlgUserPropEdit* mpGeneral;
  CDlgUserPropMember* mpMember = nullptr;
  CDlgUserPropRights* mpRights = nullptr;

 private:
  bool moWithPages;
  bool moOwnAccount = false;
  std::int32_t miUserId = 0;
  std::wstring msFullName;
  const SUserList* mpOwnerRecords = nullptr;
  CTabCtrlEx* mpTabs;
};
