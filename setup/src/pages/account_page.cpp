// The account page: a user name and a password typed twice.
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

#include "description/language.h"
#include "page_support.h"
#include "pages/input_pages.h"
#include "vars/vars.h"

CDlgSelUserPassw::CDlgSelUserPassw() : CDlgBase("") {
  auto* grid = new QGridLayout(&rBody());
  mpUser = pAddField(*grid, mpUserBox, static_cast<int>(guAccountChars));
  mpPassword = pAddField(*grid, mpPasswordBox, 0);
  mpRepeat = pAddField(*grid, mpRepeatLabel, 0);
  grid->setRowStretch(grid->rowCount(), 1);
}

void CDlgSelUserPassw::InitPage() {
  mpUserBox->setText(sQt(pcGetPageText("Text2")));
  mpPasswordBox->setText(sQt(pcGetPageText("Text3")));
  mpRepeatLabel->setText(sQt(pcGetPageText("Text4")));
  SetFieldText(*mpUser, sGetSetupVar("UserName"));
  const std::string password = sReadPasswordVar("Password");
  SetPasswordField(*mpPassword, password, guShortPasswordChars);
  SetPasswordField(*mpRepeat, password, guShortPasswordChars);
  mpUser->setFocus();
}

void CDlgSelUserPassw::OnNext() {
  const SRefusal refusal = CheckAccount(sFieldText(*mpUser), sFieldText(*mpPassword), sFieldText(*mpRepeat));
  if (refusal.oRefused()) return ShowRefusal(refusal, nullptr);
  LeavePage("Next");
}
