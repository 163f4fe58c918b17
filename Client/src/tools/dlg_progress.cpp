#include "quillon/tools/dlg_progress.h"

#include <QEventLoop>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTextEdit>
#include <QVBoxLayout>

#include "quillon/shell/globals.h"

CDlgProgress::CDlgProgress(QWidget* parent, bool cancelAllowed, bool withLog) : QDialog(parent) {
  setWindowTitle(QStringLiteral("ZERAN"));
  auto* layout = new QVBoxLayout(this);
  mpText = new QLabel(this);
  mpDetail = new QLabel(this);
  mpBar = new QProgressBar(this);
  mpBar->setRange(0, 1000);
  mpBar->setTextVisible(false);
  layout->addWidget(mpText);
  layout->addWidget(mpBar);
  layout->addWidget(mpDetail);
  if (withLog) {
    mpLog = new QTextEdit(this);
    mpLog->setReadOnly(true);
    layout->addWidget(mpLog);
  }
  mpCancel = new QPushButton(tr("Cancel"), this);
  mpCancel->setEnabled(cancelAllowed);
  layout->addWidget(mpCancel, 0, Qt::AlignRight);
  connect(mpCancel, &QPushButton::clicked, this, [this] {
    mbCancelled = true;
    gbCancelRequested = true;
  });
  resize(withLog ? 520 : 420, withLog ? 360 : 130);
}

void CDlgProgress::ShowPosition() {
  if (muSteps == 0) return;
  double step = static_cast<double>(muStep) + (mbHalfway ? 0.5 : 0.0);
  if (muSubSteps) step += static_cast<double>(muSubStep) / muSubSteps;
  mpBar->setValue(std::min(1000, static_cast<int>(50 + step * 950.0 / muSteps)));
}

void CDlgProgress::ResetProgress() {
  muStep = muSubStep = 0;
  mbHalfway = false;
  mpBar->setValue(muSteps ? static_cast<int>(50 / muSteps) : 0);
}

void CDlgProgress::NextStep() {
  ++muStep;
  muSubStep = 0;
  mbHalfway = false;
  ShowPosition();
}

void CDlgProgress::NextSubStep() {
  if (muSubStep < muSubSteps) ++muSubStep;
  ShowPosition();
}

void CDlgProgress::SetStepHalfway() {
  mbHalfway = true;
  ShowPosition();
}

void CDlgProgress::SetSteps(DWORD steps) { muSteps = steps; }
void CDlgProgress::SetSubSteps(DWORD steps) { muSubSteps = steps; }

bool CDlgProgress::SetPosPerMille(int value) {
  mpBar->setValue(50 + value * 400 / 1000);
  return mbCancelled;
}

void CDlgProgress::SetText(const std::wstring& text) { mpText->setText(QString::fromStdWString(text)); }

void CDlgProgress::SetDetail(const std::wstring& text) {
  if (!mpLog) {
    mpDetail->setText(QString::fromStdWString(text));
    return;
  }
  const QString main = mpText->text();
  AddLine(QStringLiteral("black"), (main.isEmpty() ? QString() : main + QStringLiteral(": ")).toStdWString() + text);
}

void CDlgProgress::AddLine(const QString& colour, const std::wstring& text) {
  mpLog->append(QStringLiteral("<span style=\"color:%1; white-space:pre\">%2</span>")
                    .arg(colour, QString::fromStdWString(text).toHtmlEscaped()));
}

void CDlgProgress::LogInfo(const std::wstring& text) { AddLine(QStringLiteral("black"), text); }

void CDlgProgress::LogWarning(const std::wstring& text) {
  mbWarnings = true;
  AddLine(QStringLiteral("#c06000"), text);
}

void CDlgProgress::LogError(const std::wstring& text) {
  mbErrors = true;
  AddLine(QStringLiteral("#bf0000"), text);
}

void CDlgProgress::Finish(bool keepOpen) {
  gbCancelRequested = false;
  if (!mpLog) return;
  mpBar->setValue(1000);
  if (!(keepOpen || mbErrors || mbWarnings)) return;
  mpCancel->setEnabled(true);
  mpCancel->setText(tr("Close"));
  QEventLoop wait;
  connect(mpCancel, &QPushButton::clicked, &wait, &QEventLoop::quit);
  connect(this, &QDialog::rejected, &wait, &QEventLoop::quit);
  wait.exec();
}
