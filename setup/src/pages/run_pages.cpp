// The ready page and the page of a running install, update or removal.
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include "fenestra/messages.h"
#include "setup/messages.h"
#include "fundel/convert.h"
#include "setup/language.h"
#include "setup/run.h"
#include "setup/wizard_pages.h"

namespace {
QLabel* pBodyLabel(QWidget& body, QVBoxLayout& layout) {
  auto* label = new QLabel(&body);
  label->setWordWrap(true);
  layout.addWidget(label);
  return label;
}
}  // namespace

CDlgReadyToX::CDlgReadyToX(const std::string& nextKey) : CDlgBase(nextKey) {
  auto* layout = new QVBoxLayout(&rBody());
  mpText2 = pBodyLabel(rBody(), *layout);
  mpText3 = pBodyLabel(rBody(), *layout);
  layout->addStretch(1);
}

void CDlgReadyToX::InitPage() {
  mpText2->setText(sQt(pcGetPageText("Text2")));
  mpText3->setText(sQt(pcGetPageText("Text3")));
}

CDlgRunInstall::CDlgRunInstall() : CDlgBase("") {
  auto* layout = new QVBoxLayout(&rBody());
  mpText2 = pBodyLabel(rBody(), *layout);
  mpText3 = pBodyLabel(rBody(), *layout);
  mpProgress = new QProgressBar(&rBody());
  mpProgress->setRange(0, 100);
  mpProgress->setValue(0);
  mpProgress->setTextVisible(false);
  mpProgress->setFixedHeight(12);
  layout->addWidget(mpProgress);
  mpStatus = pBodyLabel(rBody(), *layout);
  mpStatus->setMinimumHeight(50);
  mpStatus->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  layout->addStretch(1);
}

void CDlgRunInstall::InitPage() {
  rNext().setEnabled(false);
  rBack().setEnabled(false);
  // Each run page names its own work: the removal page must not say that
  // files are installed.
  mpText2->setText(sQt(pcGetPageText("Text2")));
  mpText3->setText(sQt(pcGetPageText("Text3")));
  mpStatus->setText(sQt(pcGetText("DlgRunInstallText4")));
  StartRunThread();
}

void CDlgRunInstall::SetStatus(const std::string& text) { mpStatus->setText(sQtValue(text)); }
void CDlgRunInstall::SetProgress(int position) { mpProgress->setValue(position); }

void CDlgRunInstall::OnCancel() {
  if (!rCancel().isEnabled()) return;
  const QRect area = geometry();
  SetPageRect({area.left(), area.top(), area.right() + 1, area.bottom() + 1});
  // The run waits at its next safe point while the question is open; it
  // holds no lock there.
  SuspendRunThread();
  const std::wstring question = sToWString(pcGetText("DlgRunInstallQuest"));
  const std::wstring title = sToWString(pcGetText("DlgRunInstallAbort"));
  if (MessageBoxExW(question.c_str(), title.c_str(), MB_YESNO | MB_ICONQUESTION, uGetSetupBoxLanguage()) == IDYES) {
    rCancel().setEnabled(false);
    StopAndResumeRunThread();
  } else {
    ResumeRunThread();
  }
}
