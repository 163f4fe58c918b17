// The in-process publishing page: start, messages, end and follow-up.
#include "fundel/message_ids.h"
#include "quillon/base/message_ids.h"
#include "quillon/base/session_snapshot.h"
#include "quillon/base/ui_thread.h"
#include "quillon/toc/dlg_toc_publish.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFileDialog>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QStyle>
#include <QThread>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <system_error>
#include <typeinfo>
#include <vector>

#include "fenestra/messages.h"
#include "fundel/convert.h"
#include "fundel/exception.h"
#include "fundel/messages.h"
#include "fundel/shell.h"
#include "quillon/base/globals.h"
#include "quillon/base/worker_reports.h"
#include "quillon/toc/viewer_env.h"
#include "quillon/base/tool_texts.h"
#include "xml/error.h"

namespace fs = std::filesystem;

namespace {

constexpr COLORREF kBlue = RGB(39, 121, 170);
constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kBarColour = RGB(0, 58, 115);
constexpr COLORREF kBarCritical = RGB(191, 0, 0);
constexpr int kIdLog = 1810, kIdBar = 1807, kIdPercent = 1808, kIdDetail = 1809, kIdSave = 1806, kIdShowLog = 1812;
const wchar_t* const kSettingMakerName = L"PublishMakerName";

CDlgTocPublishPubIETD* gpOpenPage = nullptr;

eLanguage eInterfaceLanguage() { return static_cast<eLanguage>(rSession().miLanguage); }

bool oIsEnter(const QKeyEvent* event) { return event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter; }

// The text of the start exception handlers.
std::wstring sExceptionLine(const std::exception& error) {
  std::wstring line = L"Unknown exception, " + sMultiByteToWString(typeid(error).name());
  const std::string what = error.what() ? error.what() : "";
  if (!what.empty()) line += L", error=" + sMultiByteToWString(what);
  return line;
}

}  // namespace

CDlgTocPublishPubIETD::CDlgTocPublishPubIETD(QWidget* parent, bool cancelEnabled)
    : CDlgProgress(parent, cancelEnabled, kTemplatePublish), mRichListener(nullptr), mLog(this) {
  gpOpenPage = this;
  mhWnd = hCreateWindowReceiver([this](HWND, UINT message, WPARAM, LPARAM lParam) -> LRESULT {
    if (message != WM_PUB_MESSAGE || lParam == 0) return 0;
    const auto* record = reinterpret_cast<const SPubWindowRecord*>(lParam);
    const DWORD code = record->uCode;
    std::wstring text;
    if (code != 14 && record->uValue != 0) text = reinterpret_cast<const wchar_t*>(record->uValue);
    const std::uint64_t value = record->uValue;
    RunOnUserInterfaceThread([this, code, &text, value] { OnPublishMessage(code, text, value); });
    return 0;
  });
  setWindowFlags(windowFlags() | Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint);
  auto* grid = new QGridLayout;
  auto* label = new QLabel(qsTemplateText(L"Ablaufprotokoll:", L"Flow Trace Log:"), this);
  SetDlgCtrlID(&mLog, kIdLog);
  SetDlgCtrlID(mBar, kIdBar);
  mBar->setRange(0, 100);
  mpPercent = new QLabel(this);
  mpPercent->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  mpPercent->setMinimumWidth(40);
  SetDlgCtrlID(mpPercent, kIdPercent);
  mpDetailText = new QLabel(this);
  SetDlgCtrlID(mpDetailText, kIdDetail);
  mpSave = new QPushButton(style()->standardIcon(QStyle::SP_DialogSaveButton), QString(), this);
  mpSave->setToolTip(qsToolText(quillon_msg::kSaveFlowTrace));
  mpSave->setAutoDefault(false);
  SetDlgCtrlID(mpSave, kIdSave);
  mpShowLog = new QPushButton(style()->standardIcon(QStyle::SP_FileDialogDetailedView), QString(), this);
  mpShowLog->setAutoDefault(false);
  SetDlgCtrlID(mpShowLog, kIdShowLog);
  connect(mpSave, &QPushButton::clicked, this, [this] { oSaveFlowTrace(); });
  connect(mpShowLog, &QPushButton::clicked, this, [this] { ShowPublicationLog(); });
  grid->addWidget(label, 0, 0, 1, 3);
  mpSave->setFixedWidth(30);
  mpShowLog->setFixedWidth(30);
  grid->addWidget(mpSave, 0, 3, Qt::AlignRight);
  grid->addWidget(mpShowLog, 0, 4, Qt::AlignRight);
  grid->addWidget(&mLog, 1, 0, 1, 5);
  grid->addWidget(mBar, 2, 0, 1, 4);
  grid->addWidget(mpPercent, 2, 4);
  grid->addWidget(mpDetailText, 3, 0, 1, 4);
  grid->addWidget(mpCancel, 3, 4);
  grid->setRowStretch(1, 1);
  grid->setColumnStretch(0, 1);
  static_cast<QBoxLayout*>(layout())->addLayout(grid, 1);
  SetTemplateSize(420, 260);
}

CDlgTocPublishPubIETD::~CDlgTocPublishPubIETD() {
  oDestroyWindowReceiver(mhWnd);
  mRichListener.SetHWnd(nullptr);
  delete mpPubMain;
  if (!msSavedCurDir.empty()) {
    std::error_code error;
    fs::current_path(fs::path(msSavedCurDir), error);
  }
  if (gpOpenPage == this) gpOpenPage = nullptr;
}

CDlgTocPublishPubIETD* CDlgTocPublishPubIETD::pGetOpen() { return gpOpenPage; }

std::unique_ptr<CDlgProgress> pNewTocPublishPage(QWidget* parent, bool cancelEnabled) {
  return std::make_unique<CDlgTocPublishPubIETD>(parent, cancelEnabled);
}

BOOL CDlgTocPublishPubIETD::OnInitDialog() {
  CDlgProgress::OnInitDialog();
  muRunState = 0;
  mLog.Initialize(eInterfaceLanguage());
  mpSave->setEnabled(false);
  mpShowLog->setEnabled(false);
  mpCancel->setEnabled(true);
  setMinimumSize(size());
  mLog.setFocus();
  return TRUE;
}

void CDlgTocPublishPubIETD::SetText(const std::wstring& text) { mpDetailText->setText(QString::fromStdWString(text)); }
void CDlgTocPublishPubIETD::SetDetail(const std::wstring& text) { SetText(text); }

void CDlgTocPublishPubIETD::SetRunData(const std::wstring& jobFolder, eCreation kind, const std::wstring& previewFile) {
  RunOnUserInterfaceThread([&] {
    msJobFolder = jobFolder;
    meRunKind = kind;
    if (!previewFile.empty()) msPreviewFile = previewFile;
  });
}

bool CDlgTocPublishPubIETD::oStartRun() {
  bool started = false;
  RunOnUserInterfaceThread([&] { started = oStartRunHere(); });
  return started;
}

bool CDlgTocPublishPubIETD::oStartRunHere() {
  mpPercent->clear();
  mpDetailText->clear();
  muRunState = kStarting;
  const std::wstring logPath = msJobFolder + L"/Log.xml";
  std::FILE* log = std::fopen(fs::path(logPath).string().c_str(), "wb");
  if (!log) {
    oErrorMsg(fundel_msg::kFileCannotSaved, logPath);
    return false;
  }
  std::fclose(log);
  mBar->setValue(0);
  SetBarColour(kBarColour);
  mRichListener.SetHWnd(mhWnd);
  std::error_code error;
  msSavedCurDir = fs::current_path(error).string();
  fs::current_path(fs::path(sPublisherWorkFolder()), error);
  std::wstring failure;
  try {
    StartLibraryRun();
    muRunState = kRunning;
    return true;
  } catch (const CVXExceptionW& e) {
    failure = e.sGetMsg(static_cast<DWORD>(eGetPubDllLanguage()));
  } catch (const CVXAbort&) {
    failure = L"Abort!";
  } catch (const CXmlError& e) {
    failure = e.rsGetText().empty() ? L"COM error" : e.rsGetText();
  } catch (const std::exception& e) {
    failure = sExceptionLine(e);
  } catch (...) {
    failure = L"Unknown error!";
  }
  // No end message will come: the window becomes closable as after a critical end.
  mLog.LogMessageERROR(failure);
  delete mpPubMain;
  mpPubMain = nullptr;
  muRunState = kCritical;
  mpCancel->setText(qsToolText(fundel_msg::kClose));
  return true;
}

void CDlgTocPublishPubIETD::StartLibraryRun() {
  mPublish.eType = meRunKind;
  mPublish.hWnd = mhWnd;
  mPublish.eEnviron = PUBENV_ZERAN;
  mPublish.eTocLang = eInterfaceLanguage();
  SetPubDllLanguage(eInterfaceLanguage());
  mpPubMain = new CPubMain(mPublish, eInterfaceLanguage(), nullptr, nullptr);
  mpPubMain->ExecuteGUI(msJobFolder);
}

void CDlgTocPublishPubIETD::AfterWrite() {
  // The first line of a message of several lines takes the file line's place;
  // the rest follows it.
  if (moFirstOfLines) {
    mLog.SetStartPos(false);
    moFirstOfLines = false;
  }
}

void CDlgTocPublishPubIETD::WriteLine(const std::wstring& text, COLORREF colour, bool bold) {
  mLog.LogMessage(text, colour, bold);
  AfterWrite();
}

void CDlgTocPublishPubIETD::WriteTime(COLORREF colour) {
  mLog.LogTime(colour);
  AfterWrite();
}

void CDlgTocPublishPubIETD::SetPercent(int value) {
  mBar->setValue(value);
  mpPercent->setText(QString::number(value) + QLatin1Char('%'));
}

void CDlgTocPublishPubIETD::OnPublishMessage(DWORD code, const std::wstring& text, std::uint64_t value) {
  const bool severalLines = code == 1 || code == 12 || code == 13;
  moFirstOfLines = severalLines && mLog.oIsStartPos();
  switch (code) {
    case 1:
      SetPercent(5);
      mpDetailText->clear();
      WriteTime(kBlue);
      WriteLine(text, kBlue, true);
      WriteLine(L"by " + sGetClientSetting(kSettingMakerName, L"Veltrona"), kBlue, false);
      WriteLine(L" ", kBlack, false);
      mpSave->setEnabled(false);
      mpShowLog->setEnabled(false);
      break;
    case 2: case 4: WriteLine(text, kBlack, false); break;
    case 3: mLog.LogMessageDEBUG(text); break;
    case 5: case 16: mLog.LogMessageWARNING(text); break;
    case 6: mLog.LogMessageCORR(text); break;
    case 7: mLog.LogMessageERROR(text); break;
    case 8: mLog.LogMessageMAJOR(text); break;
    case 9:
      mLog.SetStartPos(false);  // the file line stays above the critical message
      WriteLine(L" ", kBlack, false);
      mLog.LogMessageCRITICAL(text);
      moCriticalSeen = true;
      break;
    case 10: case 11:
      mpDetailText->clear();
      WriteLine(text, kBlue, true);
      break;
    case 12:
      WriteLine(L" ", kBlack, false);
      WriteTime(kBlue);
      mpDetailText->clear();
      WriteLine(text, kBlue, true);
      break;
    case 13: EndOfRun(); return;
    case 14: SetPercent(static_cast<int>(value)); return;
    case 15:
      if (!mLog.oIsStartPos()) mLog.SetStartPos(true);
      mLog.LogMessage(text, kBlue, false);
      return;
    case 17: mpDetailText->setText(QString::fromStdWString(text)); return;
    default: break;
  }
  mLog.SetStartPos(false);
}

void CDlgTocPublishPubIETD::EndOfRun() {
  const bool critical = moCriticalSeen;
  if (critical) {
    WriteLine(L" ", kBlack, false);
    mLog.LogMessageERROR(sGetErrorTextW(eGetPubDllLanguage(), MsgId{quillon_msg::kProgramFoundCriticalErrorDetails}));
    muRunState = kCritical;
  } else {
    muRunState = 0;
  }
  WriteLine(L" ", kBlack, false);
  WriteLine(L" ", kBlack, false);
  mBar->setValue(100);
  SetBarColour(critical ? kBarCritical : kBarColour);
  mpPercent->setText(QStringLiteral("100%"));
  mpDetailText->clear();
  DeleteRunLater();
  mpSave->setEnabled(true);
  mpShowLog->setEnabled(true);
  mLog.setFocus();
  moCriticalSeen = false;
  mpCancel->setText(qsToolText(fundel_msg::kClose));
  if (meRunKind == CREA_PrvwHTML) PickPreviewFile();
  mLog.SetStartPos(false);
}

void CDlgTocPublishPubIETD::DeleteRunLater() {
  // The run thread waits in its send of the end message until this handler
  // returns; the run object goes once it has left.
  CPubMain* run = mpPubMain;
  mpPubMain = nullptr;
  if (run) QMetaObject::invokeMethod(qApp, [run] { delete run; }, Qt::QueuedConnection);
}

void CDlgTocPublishPubIETD::PickPreviewFile() {
  const fs::path folder = fs::path(msJobFolder) / "__Work" / "XML";
  std::vector<std::wstring> names;
  std::error_code error;
  for (const fs::directory_entry& entry : fs::directory_iterator(folder, error))
    if (entry.is_regular_file(error)) names.push_back(entry.path().filename().wstring());
  std::sort(names.begin(), names.end());
  std::wstring chosen;
  if (names.size() == 1) chosen = names.front();
  else if (!msPreviewFile.empty()) chosen = msPreviewFile;
  if (chosen.empty()) {
    std::wstring list;
    for (const std::wstring& name : names) list += (list.empty() ? L"" : L"\n - ") + name;
    oErrorMsg(fundel_msg::kFreeText, L"Data Module Preview could not determine the Data Module File. The following files were "
                         L"found in output folder:\n - " + list);
    return;
  }
  fs::rename(folder / chosen, folder.parent_path() / "Preview.xml", error);
  if (muRunState != kCritical) CloseAndFollowUp();
}

DWORD CDlgTocPublishPubIETD::uGetFollowUp() const {
  if (muRunState & kCritical) return kReportCloseProgress2;
  if (meRunKind == CREA_PrvwHTML) return kReportOpenPreview;
  if (meRunKind == CREA_NEW) return kReportOfferViewer;
  return kReportCloseProgress2;
}

void CDlgTocPublishPubIETD::CloseAndFollowUp() {
  // Queued: the frame destroys this window while handling the report.
  const DWORD code = uGetFollowUp();
  QMetaObject::invokeMethod(qApp, [code] { ReportToFrame(code, nullptr); }, Qt::QueuedConnection);
}

void CDlgTocPublishPubIETD::OnCancel() {
  if (muRunState & kStarting) return;
  if (muRunState & kRunning) {
    SetPubDllStop();
    muRunState |= kCritical;
    return;
  }
  CloseAndFollowUp();
}

void CDlgTocPublishPubIETD::keyPressEvent(QKeyEvent* event) {
  if (oIsEnter(event)) {
    if (muRunState == 0) CloseAndFollowUp();
    return;
  }
  const Qt::KeyboardModifiers mods = event->modifiers();
  if (event->key() == Qt::Key_S && (mods & Qt::ControlModifier) && !(mods & (Qt::ShiftModifier | Qt::AltModifier))) {
    if (oSaveFlowTrace()) return;
  }
  if (event->key() == Qt::Key_Escape) {
    OnCancel();
    return;
  }
  CDlgProgress::keyPressEvent(event);
}

void CDlgTocPublishPubIETD::closeEvent(QCloseEvent* event) {
  event->ignore();
  OnCancel();
}

bool CDlgTocPublishPubIETD::oSaveFlowTrace() {
  QFileDialog dialog(this, qsToolText(quillon_msg::kSaveReportAs), QString::fromStdWString(msJobFolder),
                     qsNameFilter(sToolText(quillon_msg::kLogFilesRtfRtf)));
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setDefaultSuffix(QStringLiteral("rtf"));
  dialog.setOption(QFileDialog::DontConfirmOverwrite);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return false;
  oSaveFlowTraceTo(dialog.selectedFiles().front().toStdWString());
  return true;
}

bool CDlgTocPublishPubIETD::oSaveFlowTraceTo(const std::wstring& file) { return mLog.oSaveLOGFile(true, file.c_str()); }

void CDlgTocPublishPubIETD::ShowPublicationLog() {
  if (muRunState & kRunning) return;
  const std::wstring log = msJobFolder + L"/Log.xml";
  if (fs::exists(fs::path(log))) oOpenWithBrowser(log, true);
  else oErrorMsg(quillon_msg::kPublicationLogMissing);
}
