// The ready page and the page of a running install, update or removal.
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include "fenestra/messages.h"
#include "messages/messages.h"
#include "fundel/convert.h"
#include "description/language.h"
#include "run/run.h"
#include "vars/vars.h"
#include "pages/wizard_pages.h"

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

namespace {
// A page text (Latin-1, as the language file holds it) with the variables
// it names between bars filled in ("|InstPath|", a value in UTF-8), so that
// the page shows the folder the user chose; a bar without its pair and an
// unknown name stay as written.
QString qFilledPageText(const char* key) {
  const char* raw = pcGetPageText(key);
  const std::string text = raw ? raw : "";
  const CSetupVarStore* vars = pGetSetupVars();
  QString out;
  std::size_t from = 0;
  for (;;) {
    const std::size_t open = text.find('|', from);
    const std::size_t close = open == std::string::npos ? open : text.find('|', open + 1);
    if (close == std::string::npos) return out + sQt(text.substr(from).c_str());
    const std::string name = text.substr(open + 1, close - open - 1);
    const bool known = vars && !name.empty() && vars->oHasVar(name);
    out += sQt(text.substr(from, (known ? open : close + 1) - from).c_str());
    if (known) out += sQtValue(vars->sGetVar(name));
    from = close + 1;
  }
}
}  // namespace

void CDlgReadyToX::InitPage() {
  mpText2->setText(qFilledPageText("Text2"));
  mpText3->setText(qFilledPageText("Text3"));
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
