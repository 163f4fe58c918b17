#include "quillon/tools/dlg_progress.h"

#include <QApplication>
#include <QCloseEvent>
#include <QEventLoop>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include "fundel/message_ids.h"
#include "quillon/base/globals.h"
#include "quillon/base/message_ids.h"
#include "quillon/base/session_snapshot.h"
#include "quillon/base/tool_texts.h"

namespace {

constexpr DWORD kHelpProgress = 134;
constexpr COLORREF kBarColour = RGB(0, 58, 115);
constexpr COLORREF kErrorColour = RGB(191, 0, 0);
constexpr COLORREF kWarningColour = RGB(255, 127, 0);
constexpr COLORREF kInfoColour = RGB(0, 0, 0);

QString qsColour(COLORREF colour) {
  return QStringLiteral("#%1%2%3")
      .arg(GetRValue(colour), 2, 16, QLatin1Char('0'))
      .arg(GetGValue(colour), 2, 16, QLatin1Char('0'))
      .arg(GetBValue(colour), 2, 16, QLatin1Char('0'));
}

bool oIsEnter(const QKeyEvent* event) { return event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter; }

}  // namespace

CDlgProgress::CDlgProgress(QWidget* parent, bool cancelEnabled, UINT templateId)
    : CDialogVX(templateId, kHelpProgress, kIdiDialog, nullptr),
      miTemplate(templateId),
      mpParent(parent),
      moCancelEnabled(cancelEnabled) {
  if (parent) setParent(parent, windowFlags() | Qt::Dialog);
  setWindowTitle(QStringLiteral("Import"));
  auto* layout = new QVBoxLayout(this);
  mBar = new QProgressBar(this);
  mBar->setRange(0, CProgressSteps::kFull);
  mBar->setTextVisible(false);
  mBar->setFixedHeight(14);
  SetDlgCtrlID(mBar, 1331);
  mpCancel = new QPushButton(qsTemplateText(L"Abbrechen", L"Cancel"), this);
  mpCancel->setEnabled(false);
  mpCancel->setAutoDefault(false);
  SetDlgCtrlID(mpCancel, IDCANCEL);
  connect(mpCancel, &QPushButton::clicked, this, [this] { OnCancel(); });
  if (templateId == kTemplateLog || templateId == kTemplatePublish) return;  // these lay out their own controls
  setWindowFlags((windowFlags() | Qt::MSWindowsFixedSizeDialogHint) & ~Qt::WindowSystemMenuHint &
                 ~Qt::WindowCloseButtonHint);
  mpText = new QLabel(this);
  mpDetail = new QLabel(this);
  SetDlgCtrlID(mpText, 1369);
  SetDlgCtrlID(mpDetail, 1153);
  layout->addWidget(mpText);
  layout->addWidget(mpDetail);
  layout->addWidget(mBar);
  layout->addWidget(mpCancel, 0, Qt::AlignRight);
  SetTemplateSize(240, 70);
}

bool CDlgProgress::oCreate() {
  EnsureInitDialog();
  setModal(false);
  show();
  return true;
}

BOOL CDlgProgress::OnInitDialog() {
  CDialogVX::OnInitDialog();
  SetBarColour(kBarColour);
  mpCancel->setEnabled(moCancelEnabled);
  return TRUE;
}

void CDlgProgress::SetBarColour(COLORREF bar) {
  mBar->setStyleSheet(QStringLiteral("QProgressBar { background: #e0e0e0; border: 1px solid #a0a0a0; }"
                                     "QProgressBar::chunk { background: %1; }")
                          .arg(qsColour(bar)));
}

void CDlgProgress::ShowBar() { mBar->setValue(mSteps.iGetPos()); }
int CDlgProgress::iGetBarPos() const { return mBar->value(); }

void CDlgProgress::ResetProgress() {
  mSteps.Reset();
  SetBarColour(kBarColour);
  ShowBar();
}

void CDlgProgress::NextStep() {
  mSteps.NextStep();
  ShowBar();
}

void CDlgProgress::NextSubStep() {
  mSteps.NextSubStep();
  ShowBar();
}

void CDlgProgress::SetStepHalfway() {
  mSteps.SetStepHalfway();
  ShowBar();
}

bool CDlgProgress::SetPosPerMille(int value) {
  mSteps.SetPerMille(value);
  ShowBar();
  return moCancelled;
}

void CDlgProgress::SetText(const std::wstring& text) { mpText->setText(QString::fromStdWString(text)); }
void CDlgProgress::SetDetail(const std::wstring& text) { mpDetail->setText(QString::fromStdWString(text)); }

void CDlgProgress::Finish(bool /*force*/) {
  if (mSteps.uGetSteps() != 0 && mSteps.oAllStepsDone()) {
    mSteps.SetFull();
    ShowBar();
    mpText->setText(qsToolText(quillon_msg::kReady));
  } else {
    mpText->clear();
  }
  mpDetail->clear();
  gbCancelRequested = false;
}

void CDlgProgress::OnCancel() { RequestCancel(QApplication::queryKeyboardModifiers() & Qt::ShiftModifier); }

void CDlgProgress::RequestCancel(bool dismiss) {
  if (mpCancel->isEnabled()) {
    mpCancel->setEnabled(false);
    setCursor(Qt::WaitCursor);
    gbCancelRequested = true;
    moCancelled = true;
  }
  if (dismiss) CDialogVX::OnCancel();
}

void CDlgProgress::keyPressEvent(QKeyEvent* event) {
  if (oIsEnter(event)) return;  // Enter must not close the window
  if (event->key() == Qt::Key_Escape) {
    RequestCancel(event->modifiers() & Qt::ShiftModifier);
    return;
  }
  CDialogVX::keyPressEvent(event);
}

void CDlgProgress::closeEvent(QCloseEvent* event) { event->ignore(); }

CDlgProgressRich::CDlgProgressRich(QWidget* parent, bool cancelEnabled)
    : CDlgProgress(parent, cancelEnabled, kTemplateLog), mLog(this) {
  setWindowFlags(windowFlags() | Qt::WindowMaximizeButtonHint);
  SetDlgCtrlID(&mLog, 1440);
  mpSave = new QPushButton(qsTemplateText(L"Speichern...", L"Save..."), this);
  mpSave->setAutoDefault(false);
  SetDlgCtrlID(mpSave, 1360);
  connect(mpSave, &QPushButton::clicked, this, [this] { oAskAndSave(); });
  auto* layout = static_cast<QVBoxLayout*>(this->layout());
  layout->addWidget(&mLog, 1);
  layout->addWidget(mBar);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(mpSave);
  buttons->addStretch(1);
  buttons->addWidget(mpCancel);
  layout->addLayout(buttons);
  SetTemplateSize(375, 190);
}

BOOL CDlgProgressRich::OnInitDialog() {
  CDlgProgress::OnInitDialog();
  mLog.Init(static_cast<eLanguage>(rSession().miLanguage));
  mLog.InitTabs();
  QPalette palette = mLog.palette();
  palette.setColor(QPalette::Base, QApplication::palette().color(QPalette::Button));
  mLog.setPalette(palette);
  setMinimumSize(size());
  mpSave->setEnabled(false);
  return TRUE;
}

void CDlgProgressRich::SetText(const std::wstring& text) { msMainText = text; }

void CDlgProgressRich::SetDetail(const std::wstring& text) {
  if (text.empty()) return;
  mLog.LogMessage(msMainText.empty() ? text : msMainText + L": " + text, kInfoColour, false);
}

void CDlgProgressRich::LogInfo(const std::wstring& text) { mLog.LogMessage(text, kInfoColour, false); }

void CDlgProgressRich::LogWarning(const std::wstring& text) {
  ++muWarnings;
  mLog.LogMessage(text, kWarningColour, false);
}

void CDlgProgressRich::LogError(const std::wstring& text) {
  ++muErrors;
  mLog.LogMessage(text, kErrorColour, false);
}

void CDlgProgressRich::Finish(bool force) {
  mSteps.SetFull();
  ShowBar();
  if (!force && muErrors == 0 && muWarnings == 0) return;
  if (muErrors)
    SetBarColour(kErrorColour);
  else if (muWarnings)
    SetBarColour(kWarningColour);
  moWaiting = true;
  mpCancel->setEnabled(true);
  mpCancel->setText(qsToolText(fundel_msg::kClose));
  mpSave->setEnabled(true);
  moCancelled = false;
  unsetCursor();
  QEventLoop loop;
  mpWaitLoop = &loop;
  connect(qApp, &QCoreApplication::aboutToQuit, &loop, &QEventLoop::quit);
  if (moWaiting) loop.exec();
  mpWaitLoop = nullptr;
  moWaiting = false;
  gbCancelRequested = false;
}

void CDlgProgressRich::EndWaiting() {
  moWaiting = false;
  if (mpWaitLoop) mpWaitLoop->quit();
}

void CDlgProgressRich::OnCancel() {
  if (!moWaiting) {
    CDlgProgress::OnCancel();
    return;
  }
  EndWaiting();
  CDialogVX::OnCancel();
}

void CDlgProgressRich::keyPressEvent(QKeyEvent* event) {
  if (moWaiting && (oIsEnter(event) || event->key() == Qt::Key_Escape)) {
    OnCancel();
    return;
  }
  if (moWaiting && event->key() == Qt::Key_S && event->modifiers() == Qt::ControlModifier && oAskAndSave()) return;
  CDlgProgress::keyPressEvent(event);
}

void CDlgProgressRich::closeEvent(QCloseEvent* event) {
  event->ignore();
  if (moWaiting) EndWaiting();
}

bool CDlgProgressRich::oSaveLog(const std::wstring& file) { return mLog.oSaveLOGFile(true, file.c_str()); }

bool CDlgProgressRich::oAskAndSave() {
  moWaiting = true;
  QFileDialog dialog(this, qsToolText(quillon_msg::kSaveReportAs), QStringLiteral("log.rtf"), qsNameFilter(sToolText(quillon_msg::kLogFilesRtfRtf)));
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setDefaultSuffix(QStringLiteral("rtf"));
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return false;
  oSaveLog(dialog.selectedFiles().front().toStdWString());
  return true;
}
