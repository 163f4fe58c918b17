#include "quillon/shell/main_frame.h"

#include <QCloseEvent>
#include <QDockWidget>
#include <QLabel>
#include <QStatusBar>
#include <QToolBar>

#include "fenestra/messages.h"
#include "fenestra/msgbox.h"
#include "fundel/messages.h"
#include "quillon/base/main_view.h"
#include "quillon/base/message_ids.h"
#include "quillon/base/session_snapshot.h"
#include "quillon/list/doc_list_ctrl.h"
#include "quillon/list/frame_lists.h"
#include "quillon/list/list_panes.h"
#include "quillon/list/preview_ctrl.h"
#include "quillon/operations/bulk_import.h"
#include "quillon/operations/docum.h"
#include "quillon/server/file_calls.h"
#include "quillon/shell/frame_services.h"
#include "quillon/base/globals.h"
#include "quillon/base/profile_store.h"
#include "quillon/server/request_statistics.h"
#include "quillon/base/worker_questions.h"
#include "quillon/tools/dlg_path_image.h"
#include "quillon/toc/toc_ctrl.h"
#include "quillon/tools/dlg_progress.h"
#include "quillon/toc/progress_windows.h"
#include "quillon/tools/greeting.h"

CMainFrame* gpMainFrame = nullptr;

namespace {

eLanguage eUiLanguage() { return static_cast<eLanguage>(rSession().miLanguage); }
QString qsMessage(DWORD id) { return QString::fromStdWString(sGetErrorTextW(eUiLanguage(), MsgId{id})); }

}  // namespace

CMainFrame::CMainFrame() {
  gpMainFrame = this;
  SetFrameWindow(this);
  ReadFrameSettings();
  setWindowTitle(QString::fromStdWString(sProductTitle()));
  setDockOptions(AnimatedDocks | AllowNestedDocks | AllowTabbedDocks);
  BuildToolBars();
  BuildPanes();
  BuildStatusBar();
  BuildMenuBar();
  BuildAccelerators();
  mSplits = ReadPaneSplits();
  if (rOptions().mbForceDocSplit) mSplits = {};
  AddToolbarButtons(0);
  // The panes are shown when a project opens.
  RecordPaneStates();
  for (const auto& [id, pane] : mmapPanes) {
    pane->hide();
    connect(pane, &QDockWidget::visibilityChanged, this, [this] { UpdatePaneCommands(); });
    mpStaleMarks->Watch(pane);
  }
  mpStaleMarks->Update();
  for (const auto& [id, bar] : mmapToolBars)
    connect(bar, &QToolBar::visibilityChanged, this, [this] { UpdatePaneCommands(); });
  // The season's or the occasion's greeting in the graphic preview.
  if (const int greeting = iGetGreetingPicture(); greeting != 0)
    if (CPreviewCtrl* preview = pFramePreview()) preview->SetBitmapID(greeting);
  UpdatePaneCommands();
  ::UpdateFrameTitle(this);
  SetFrameServices(this);
  SetWorkerReportHandler(&mReports);
  SetTimingObserver([] { ShowServerStatistics(gpMainFrame); });
  mHeartbeat.Start(uHeartbeatIntervalMs(
      static_cast<std::int32_t>(iGetProfileInt(L"Settings", L"HeartbeatInterval", 300))));
}

CMainFrame::~CMainFrame() {
  delete mpIdleFilter;  // no idle requests while the frame goes
  SetImportTargetLists(nullptr, nullptr);
  // The panes and toolbars report their hiding while the frame goes.
  for (const auto& [id, pane] : mmapPanes) pane->disconnect(this);
  for (const auto& [id, bar] : mmapToolBars) bar->disconnect(this);
  if (mClosing.joinable()) mClosing.join();
  mHeartbeat.Stop();
  SetTimingObserver(nullptr);
  WriteFrameSettings(mSplits);
  if (mbLayoutLoaded) SaveLayout();
  SaveFrameListColumns(this);
  SetWorkerReportHandler(nullptr);
  SetFrameServices(nullptr);
  mReports.CloseProgress(false);
  DetachFrameLists();
  SetFrameWindow(nullptr);
  gpMainFrame = nullptr;
}

QDockWidget* CMainFrame::pAddPane(int id, DWORD captionId, Qt::DockWidgetArea area) {
  auto* pane = new QDockWidget(qsMessage(captionId), this);
  pane->setObjectName(QStringLiteral("Pane%1").arg(id));
  // The pane's control comes with its own family; until then it stays empty.
  auto* placeholder = new QWidget(pane);
  placeholder->setObjectName(QStringLiteral("Placeholder%1").arg(id));
  placeholder->setAutoFillBackground(true);
  placeholder->setBackgroundRole(QPalette::Base);
  pane->setWidget(placeholder);
  addDockWidget(area, pane);
  mmapPanes[id] = pane;
  return pane;
}

void CMainFrame::BuildPanes() {
  QDockWidget* documents = pAddPane(kPaneDocuments, quillon_msg::kListDocuments, Qt::BottomDockWidgetArea);
  QDockWidget* graphics = pAddPane(kPaneGraphics, quillon_msg::kListGraphics, Qt::BottomDockWidgetArea);
  splitDockWidget(documents, graphics, Qt::Horizontal);
  // What the TOC editor's context menu and keys choose goes the way of the main menu.
  quillon::pInstallTocCtrl(*pAddPane(kPaneToc, quillon_msg::kTOC50809, Qt::LeftDockWidgetArea))->SetCommandDispatch([this](UINT id) {
    RunCommand(id, eCommandPlace::kToc);
  });
  QDockWidget* preview = pAddPane(kPanePreview, quillon_msg::kGraphicPreview, Qt::RightDockWidgetArea);
  QDockWidget* note = pAddPane(kPaneNote, quillon_msg::kNote, Qt::RightDockWidgetArea);
  splitDockWidget(preview, note, Qt::Vertical);
  QDockWidget* versions = pAddPane(kPaneVersions, quillon_msg::kVersions, Qt::RightDockWidgetArea);
  QDockWidget* references = pAddPane(kPaneReferences, quillon_msg::kReferences, Qt::RightDockWidgetArea);
  splitDockWidget(versions, references, Qt::Vertical);
  resizeDocks({pGetPane(kPaneToc), preview, versions}, {260, 240, 240}, Qt::Horizontal);
  resizeDocks({documents}, {240}, Qt::Vertical);
  AttachFrameLists(this);
  // Imports refresh and select in the panes' lists at once.
  const auto list = [this](int pane) { return pGetPane(pane)->findChild<CDocumListCtrl*>(); };
  SetImportTargetLists(list(kPaneDocuments), list(kPaneGraphics));
}

void CMainFrame::BuildStatusBar() {
  auto fixed = [this](int width, const QString& tip, eStatusPane pane) {
    auto* label = new QLabel(this);
    label->setFixedWidth(width);
    label->setToolTip(tip);
    // A double click runs the pane's indicator command.
    label->setProperty("indicator", uStatusPaneCommand(pane));
    label->installEventFilter(this);
    statusBar()->addPermanentWidget(label);
    return label;
  };
  fixed(1, QString(), eStatusPane::kNone);
  mpStatistics = fixed(64, QString(), eStatusPane::kStatistics);
  mpUser = fixed(100, QStringLiteral("Change login to another user"), eStatusPane::kUser);
  mpServer = fixed(100, qsMessage(quillon_msg::kConnectedServer), eStatusPane::kServer);
  mpLabel = fixed(350, QStringLiteral("Toggles the label view"), eStatusPane::kLabel);
  mpServer->setText(QString::fromStdWString(gsServerHost));
}

QDockWidget* CMainFrame::pGetPane(int id) const {
  auto it = mmapPanes.find(id);
  return it == mmapPanes.end() ? nullptr : it->second;
}

QToolBar* CMainFrame::pGetToolBar(int id) const {
  auto it = mmapToolBars.find(id);
  return it == mmapToolBars.end() ? nullptr : it->second;
}

void CMainFrame::SetUserText(const QString& user) {
  mpUser->setText(user);
  mpUser->repaint();
}

void CMainFrame::SetLabelPane(const QString& text, const QColor* background) {
  mpLabel->setText(text);
  mpLabel->setAutoFillBackground(background != nullptr);
  QPalette palette = statusBar()->palette();
  if (background) palette.setColor(QPalette::Window, *background);
  mpLabel->setPalette(palette);
  statusBar()->repaint();
}

void CMainFrame::SetStatisticsPane(const QString& text, const QString& tip) {
  mpStatistics->setText(text);
  mpStatistics->setToolTip(tip);
}

bool CMainFrame::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::MouseButtonDblClick)
    if (const std::uint32_t indicator = watched->property("indicator").toUInt(); indicator != 0) {
      RunCommand(indicator);
      return true;
    }
  return QMainWindow::eventFilter(watched, event);
}

QLabel* CMainFrame::pGetStatusPane(eStatusPane pane) const {
  switch (pane) {
    case eStatusPane::kStatistics: return mpStatistics;
    case eStatusPane::kUser: return mpUser;
    case eStatusPane::kServer: return mpServer;
    case eStatusPane::kLabel: return mpLabel;
    case eStatusPane::kNone: break;
  }
  return nullptr;
}

std::unique_ptr<IProgressWindow> CMainFrame::pCreateProgressWindow(const SProgressOpen& record) {
  QWidget* owner = record.mpOwner ? record.mpOwner : this;
  if (owner) owner->setEnabled(false);
  std::unique_ptr<CDlgProgress> window = pNewProgressWindow(this, record.mbCancelAllowed, record.miKind);
  if (!record.msTitle.empty()) window->setWindowTitle(QString::fromStdWString(record.msTitle));
  window->oCreate();
  window->move(geometry().center() - window->rect().center());
  return window;
}

void CMainFrame::ProgressWindowClosed(const SProgressOpen& record) {
  QWidget* owner = record.mpOwner ? record.mpOwner : this;
  if (!owner) return;
  owner->setEnabled(true);
  owner->setFocus();
}

int CMainFrame::iShowOwnBox(const SWorkerQuestion& q) {
  const eLanguage language = eUiLanguage();
  const auto title = static_cast<DWORD>(q.miValue);
  const auto icon = static_cast<DWORD>(q.miNumber);
  switch (q.miKind) {
    case 0: return CDlgOK(language, title, q.msText, icon).DoModal();
    case 1: return CDlgOKCancel(language, title, q.msText, icon).DoModal();
    case 3: return CDlgYesNoCancel(language, title, q.msText, icon).DoModal();
    case 4: return CDlgYesNo(language, title, q.msText, icon).DoModal();
    case 13: return CDlgYesAllNoAllCancel(language, title, q.msText, icon).DoModal();
    case 14: return CDlgYesAllNoCancel(language, title, q.msText, icon).DoModal();
    case 15: return CDlgOKAllCancel(language, title, q.msText, icon).DoModal();
    default: return IDCANCEL;
  }
}

bool CMainFrame::oAskCheckedOutFiles(bool& hasFiles) { return oRpcHasCheckedOutFiles(rSession(), true, hasFiles); }

bool CMainFrame::oChooseGraphicsFolder(std::wstring& folder) {
  CDlgPathImage dialog;
  dialog.msDocument = folder;
  dialog.msStandard = gsImportImgFolder;
  if (dialog.DoModal() != IDOK) return false;
  folder = dialog.msResult;
  return true;
}

void CMainFrame::FocusDocumentsList() {
  if (QWidget* list = rGetListPanes().pMainList(true)) list->setFocus();
}

void CMainFrame::CloseFrame() {
  mbFinalClose = true;
  close();
}

void CMainFrame::closeEvent(QCloseEvent* event) {
  if (mbFinalClose) {
    event->accept();
    return;
  }
  event->ignore();
  if (mbClosing.exchange(true)) return;
  if (quillon::gpTocCtrl != nullptr && !quillon::gpTocCtrl->oSaveModified(true)) {
    mbClosing = false;  // the user cancelled: the client stays
    return;
  }
  if (mClosing.joinable()) mClosing.join();
  mClosing = std::thread([this] { RunClosing(); });
}

void CMainFrame::RunClosing() {
  // A file still open in an editor that the client started: the user may keep the client.
  if (AnyDocumentOpenForEdit() && iAskFromWorker(ask_kind::kYesNo, quillon_msg::kEditingOneMoreFilesEditor, L"", L"", L"", L"") == IDNO) {
    mbClosing = false;
    return;
  }
  ForgetOpenDocuments();  // no open document checks in or reports any more
  ReportToFrame(kReportCloseClient, nullptr);
  mbClosing = false;  // a kept client may be closed again
}

void CMainFrame::UpdateFrameTitle() { ::UpdateFrameTitle(this); }
void CMainFrame::ChangeDocLanguage(std::int32_t language) { ::ChangeDocLanguage(language); }
void CMainFrame::AllowCommand(bool allow, std::uint32_t commandId) { ::AllowCommand(this, allow, commandId); }
void CMainFrame::SetPaneCaption(QWidget* pane, const std::wstring& text) { ::SetPaneCaption(pane, text); }
void CMainFrame::BringToForeground(QWidget* window) { ::BringToForeground(window); }
void CMainFrame::RaiseMainWindow() {
  // Directly on the user-interface thread, queued from a worker.
  QMetaObject::invokeMethod(this, [this] {
    raise();
    activateWindow();
  });
}
void CMainFrame::ShowStatusMessage(const std::wstring& text) { statusBar()->showMessage(QString::fromStdWString(text)); }

const std::uint8_t* CMainFrame::pGetViewCommandFlags() const {
  return pMainView() != nullptr ? pMainView()->rGetCommandFlags().data() : nullptr;
}
