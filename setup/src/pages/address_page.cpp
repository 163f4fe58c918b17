// The server address page: this computer's names to pick from (154) or the
// server's address typed (155).
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "description/description.h"
#include "description/language.h"
#include "page_support.h"
#include "pages/input_pages.h"
#include "vars/vars.h"

CDlgIpAddress::CDlgIpAddress(int templateId) : CDlgBase(""), miTemplate(templateId) {
  auto* layout = new QVBoxLayout(&rBody());
  auto line = [&] {
    auto* label = new QLabel(&rBody());
    label->setWordWrap(true);
    layout->addWidget(label);
    return label;
  };
  mpText2 = line();
  if (miTemplate == giHostTemplate) {
    mpChoices = new QComboBox(&rBody());
    layout->addWidget(mpChoices);
  } else {
    mpAddress = new QLineEdit(&rBody());
    mpAddress->setMaxLength(127);
    layout->addWidget(mpAddress);
  }
  mpText3 = line();
  mpText4 = line();
  layout->addStretch(1);
}

void CDlgIpAddress::InitPage() {
  mpText2->setText(sQt(pcGetPageText("Text2")));
  mpText3->setText(sQt(pcGetPageText("Text3")));
  mpText4->setText(sQt(pcGetPageText("Text4")));
  const std::string preset = sGetSetupVar("IpAddress");
  if (mpChoices) {
    // The list holds the preset, which stays selected; without one the
    // first entry.
    for (const std::string& choice : vIpHostChoices()) mpChoices->addItem(sQtValue(choice));
    mpChoices->setCurrentIndex(std::max(0, mpChoices->findText(sQtValue(preset), Qt::MatchExactly)));
    return;
  }
  SetFieldText(*mpAddress, preset);
  mpAddress->selectAll();
  mpAddress->setFocus();
}

void CDlgIpAddress::OnNext() {
  if (mpChoices) {
    pGetSetupVars()->SetVar("IpAddress", sValueText(mpChoices->currentText()), false, false);
    return LeavePage("Next");
  }
  const std::string address = sFieldText(*mpAddress);
  const CXmlNode root = GetSetupRoot();
  const CXmlNode allowed = root ? root.selectSingleNode(L"Dialogs/DlgIpClient/@MayBeEmpty") : CXmlNode();
  const bool mayBeEmpty = allowed && allowed.sText() == L"yes";
  if (mayBeEmpty && address.empty() && !oConfirmWarning("DlgIpClientError2")) return;
  if (SRefusal refusal = CheckIpClient(address, mayBeEmpty); refusal.oRefused()) return ShowRefusal(refusal, nullptr);
  LeavePage("Next");
}
