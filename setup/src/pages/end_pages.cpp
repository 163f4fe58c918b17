// The errors page and the closing page of a removal or a cancel, and the
// page factory of the frame.
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>
#include <cstring>

#include "setup/input_pages.h"
#include "setup/language.h"
#include "setup/verbose_log.h"
#include "setup/wizard_pages.h"

CDlgErrors::CDlgErrors() : CDlgBase(""), mpList(new QListWidget(&rBody())) {
  auto* layout = new QVBoxLayout(&rBody());
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(mpList);
  mpList->setFont(gCFontFixed());
  mpList->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
}

void CDlgErrors::InitPage() {
  rBack().hide();
  rBack().setEnabled(false);
  rCancel().setEnabled(false);
  rNext().setText("OK");
}

void CDlgErrors::InsertRow(const std::string& text) { mpList->insertItem(0, sQt(text.c_str())); }

CDlgClose::CDlgClose() : CDlgBase(""), mpStateIcon(new QLabel(&rBody())), mpText2(new QLabel(&rBody())) {
  auto* layout = new QVBoxLayout(&rBody());
  layout->addWidget(mpStateIcon);
  layout->addWidget(mpText2);
  layout->addStretch(1);
  mpText2->setWordWrap(true);
}

void CDlgClose::InitPage() {
  rBack().hide();
  rNext().hide();
  const std::string page = pcGetCurrentPage();
  const bool cancelled = page == "DlgCancel" || page == "DlgCancelUnInst";
  muStateIcon = cancelled ? guCancelIcon : guSuccessIcon;
  const QStyle::StandardPixmap pixmap = cancelled ? QStyle::SP_DialogCancelButton : QStyle::SP_DialogApplyButton;
  mpStateIcon->setPixmap(style()->standardIcon(pixmap).pixmap(16, 16));
  mpText2->setText(sQt(pcGetPageText("Text2")));
  rCancel().setText(sQt(pcGetText("DlgButtonClose")));
  if (const std::string log = sGetVerboseLogPath(); !log.empty()) mpText2->setText(sQt(("Logfile => " + log).c_str()));
}

CDlgBase* pCreateWizardPage(const SPageKind& kind) {
  if (std::strcmp(kind.pcClass, "CDlgErrors") == 0) return new CDlgErrors;
  if (std::strcmp(kind.pcClass, "CDlgClose") == 0) return new CDlgClose;
  if (std::strcmp(kind.pcClass, "CDlgReadyToX") == 0) return new CDlgReadyToX(kind.pcArg);
  if (CDlgBase* page = pCreateInputPage(kind)) return page;
  LogNotBuiltYet(kind.pcClass);
  return nullptr;
}
