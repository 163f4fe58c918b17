// The log-on dialog: user name and password; OK logs on to the server and
// ends the dialog only when the server accepts, so that a refused password
// can be typed again at once. The user name of the last successful log-on is
// the setting "LastLogin"; the password is never stored.
#pragma once

#include <QFont>

#include <string>

#include "fenestra/dialogs.h"

class QLabel;
class QLineEdit;

// The log-on without widgets: true when the server accepted; the user id is
// then in gSession and "LastLogin" holds the user name.
bool oLogOnAs(const std::wstring& user, const std::wstring& password);
// The user name of the last successful log-on, empty when there is none.
std::wstring sGetLastLogin();

class CDlgLogin : public CDialogVX {
  Q_OBJECT
 public:
  static constexpr int kMaxUser = 255;
  static constexpr int kMaxPassword = 128;

  // A given user name (the start parameter -u) is filled in instead of the
  // last successful one.
  explicit CDlgLogin(CWnd* parent = nullptr, std::wstring givenUser = {});

  void OnOK() override;
  // Ignored while a log-on runs.
  void OnCancel() override;
  const std::wstring& rsGetLogin() const { return msLogin; }
  QLineEdit* pGetLoginEdit() const { return mpLoginEdit; }
  QLineEdit* pGetPasswordEdit() const { return mpPasswordEdit; }
  QLabel* pGetTitle() const { return mpTitle; }
  // Shown while a log-on takes longer than half a second.
  QLabel* pGetWaitNote() const { return mpWaitNote; }

  // The bold Tahoma 14 px of the title, one object for the whole process.
  static const QFont& rGetTitleFont();

 protected:
  BOOL OnInitDialog() override;
  void DoDataExchange(bool save);

 private:
  std::wstring msGivenUser;
  std::wstring msLogin;
  std::wstring msPassword;
  QLabel* mpTitle = nullptr;
  QLineEdit* mpLoginEdit = nullptr;
  QLineEdit* mpPasswordEdit = nullptr;
  QLabel* mpWaitNote = nullptr;
  bool mbLoggingOn = false;
};

// Shows the dialog with the user name given (else the last one); true with
// the user name after a successful log-on.
bool oRunLoginDialog(std::wstring& user);
