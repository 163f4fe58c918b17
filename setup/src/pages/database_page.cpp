// The database page: server, port, name, user and password.
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

#include "description/language.h"
#include "page_support.h"
#include "pages/input_pages.h"
#include "vars/vars.h"

CDlgDatabaseConf::CDlgDatabaseConf() : CDlgBase("") {
  auto* grid = new QGridLayout(&rBody());
  mpServer = pAddField(*grid, "Server:", guShortFieldChars);
  mpPort = pAddField(*grid, "Port:", guShortFieldChars);
  mpName = pAddField(*grid, "Name:", guShortFieldChars);
  mpUser = pAddField(*grid, mpUserBox, guAccountChars);
  mpPassword = pAddField(*grid, mpPasswordBox, guAccountChars);
  mpRepeat = pAddField(*grid, mpRepeatLabel, guAccountChars);
  grid->setRowStretch(grid->rowCount(), 1);
}

void CDlgDatabaseConf::InitPage() {
  mpUserBox->setText(sQt(pcGetPageText("Text2")));
  mpPasswordBox->setText(sQt(pcGetPageText("Text3")));
  mpRepeatLabel->setText(sQt(pcGetPageText("Text4")));
  ProposeDb2User();
  // A first password without its repetition fills both fields.
  const std::string password = sReadPasswordVar("DbPassword");
  const std::string repeat = sGetSetupVar("DbPassword2").empty() ? password : sReadPasswordVar("DbPassword2");
  SetFieldText(*mpServer, sGetSetupVar("DbServer"));
  SetFieldText(*mpPort, sGetSetupVar("DbPort"));
  SetFieldText(*mpName, sGetSetupVar("DbName"));
  SetFieldText(*mpUser, sGetSetupVar("DbUser"));
  SetPasswordField(*mpPassword, password, guAccountChars);
  SetPasswordField(*mpRepeat, repeat, guAccountChars);
  DisableIfReadOnly(*mpServer, "DbServer");
  DisableIfReadOnly(*mpPort, "DbPort");
  DisableIfReadOnly(*mpName, "DbName");
  (mpServer->isEnabled() ? mpServer : mpUser)->setFocus();
  // A longer preset stays whole: Next refuses it with 40160.
  if (sGetSetupVar("SelectDBType") == "DB2") mpName->setMaxLength(std::max(8, static_cast<int>(mpName->text().size())));
}

void CDlgDatabaseConf::OnNext() {
  SDatabaseInput input{sFieldText(*mpServer), sFieldText(*mpPort),   sFieldText(*mpName),    sFieldText(*mpUser),
                       sFieldText(*mpPassword), sFieldText(*mpRepeat), mpPort->isEnabled(), mpName->isEnabled()};
  if (SRefusal refusal = CheckDatabaseConf(input); refusal.oRefused()) return ShowRefusal(refusal, mpServer);
  LeavePage("Next");
}
