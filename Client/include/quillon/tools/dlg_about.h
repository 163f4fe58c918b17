// The About box: the program's version, the maker's lines, the support
// address and web site as links, and the credits on a click on the icon.
// Credits and addresses are build settings (QUILLON_ABOUT_*).
#pragma once

#include <QFont>

#include <string>

#include "fenestra/dialogs.h"

class QLabel;

// The credits text: "Team actual:", the team, "furthermore involved:", the others.
std::wstring sAboutCredits();
// The version of the running program, empty when it cannot be read.
std::wstring sAboutVersion();

class CDlgAbout : public CDialogVX {
  Q_OBJECT
 public:
  CDlgAbout();

  // The bold Tahoma fonts of 14 and 9 pixels, one of each for the process.
  static const QFont& rGetFont14();
  static const QFont& rGetFont9();

  QLabel* pGetVersion() const { return mpVersion; }
  QLabel* pGetIcon() const { return mpIcon; }
  // Shows the credits box.
  void ShowCredits();

 protected:
  BOOL OnInitDialog() override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QLabel* mpIcon = nullptr;
  QLabel* mpVersion = nullptr;
  QLabel* mpMail = nullptr;
  QLabel* mpWeb = nullptr;
};
