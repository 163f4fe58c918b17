// The page that lists the programs holding files of the run.
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "fenestra/messages.h"
#include "messages/messages.h"
#include "fundel/convert.h"
#include "entry/command_line.h"
#include "description/language.h"
#include "run/run.h"
#include "pages/wizard_pages.h"

CDlgFilesInUse::CDlgFilesInUse(bool installMode)
    : CDlgBase(installMode ? "DlgButtonNext" : "DlgButtonRetry"), moInstallMode(installMode) {
  auto* layout = new QVBoxLayout(&rBody());
  layout->setContentsMargins(0, 0, 0, 0);
  mpText1a = new QLabel(&rBody());
  mpText1a->setWordWrap(true);
  mpPrograms = new QListWidget(&rBody());
  mpPrograms->setFont(gCFontFixed());
  mpText2 = new QLabel(&rBody());
  mpText2->setWordWrap(true);
  mpRetry = new QPushButton(&rBody());
  mpRetry->hide();
  layout->addWidget(mpText1a);
  layout->addWidget(mpPrograms, 1);
  layout->addWidget(mpText2);
  layout->addWidget(mpRetry, 0, Qt::AlignRight);
  connect(mpRetry, &QPushButton::clicked, this, [this] { OnRetry(); });
}

void CDlgFilesInUse::InitPage() {
  mpText1a->setText(sQt(pcGetPageText("Text1a")));
  mpText2->setText(sQt(pcGetPageText("Text2")));
  if (moInstallMode) {
    mpRetry->setText(sQt(pcGetText("DlgButtonRetry")));
    mpRetry->show();
  }
  for (const std::string& program : gvBlockingPrograms.vGet()) mpPrograms->addItem(sQtValue(program));
}

void CDlgFilesInUse::OnNext() {
  if (!moInstallMode) return OnRetry();
  // A blocking system process makes the check accept the restart itself.
  if (!oCheckFilesInUse() || oSystemProcessBlocks()) return LeavePage("Next");
  // A silent run has nobody to answer: it goes on as with OK.
  const std::wstring question = sToWString(pcGetText("DlgFilesInUseReboot"));
  if (!oIsSilent() && MessageBoxExW(question.c_str(), L"Setup", MB_OKCANCEL | MB_ICONWARNING, uGetSetupBoxLanguage()) != IDOK) return;
  SetReplaceAtReboot(true);
  LeavePage("Next");
}
