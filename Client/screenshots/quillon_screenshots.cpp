// Starts the client against a fresh sample development server, logs on as
// the sample's administrator without a dialog, opens the sample project and
// grabs the main frame (also with its Edit and ? menus open, in German and
// then in English) and the splash to PNG files in the folder given; fails when a picture has the wrong size or is
// blank.
#include <QApplication>
#include <QDialog>
#include <QDockWidget>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>

#include "dev_server_fixture.h"
#include "frame_menus.h"
#include "fundel/message_ids.h"
#include "screenshot_support.h"
#include "quillon/list/doc_list_ctrl.h"
#include "quillon/list/frame_lists.h"
#include "quillon/list/preview_ctrl.h"
#include "quillon/admin/dlg_proj_admin.h"
#include "quillon/admin/dlg_proj_open.h"
#include "quillon/server/project_calls.h"
#include "quillon/server/session_calls.h"
#include "quillon/base/globals.h"
#include "quillon/shell/main_frame.h"
#include "quillon/base/profile_store.h"
#include "quillon/shell/qt_translations.h"
#include "quillon/shell/zeran_view.h"
#include "quillon/shell/zeran_app.h"
#include "quillon/tools/dlg_app_feedback.h"
#include "quillon/tools/dlg_server_message.h"
#include "quillon/tools/link_port.h"
#include "quillon/tools/link_server.h"
#include "fenestra/messages.h"
#include "fundel/messages.h"

namespace {

// More than a handful of colours: the picture shows something.
bool oShowsSomething(const QImage& image) {
  QList<QRgb> seen;
  for (int y = 0; y < image.height(); y += 7)
    for (int x = 0; x < image.width(); x += 7) {
      const QRgb pixel = image.pixel(x, y);
      if (!seen.contains(pixel)) seen.push_back(pixel);
      if (seen.size() > 4) return true;
    }
  return false;
}

bool oSave(const QPixmap& picture, const std::filesystem::path& file, QSize minimum) {
  const QImage image = picture.toImage();
  if (image.width() < minimum.width() || image.height() < minimum.height() || !oShowsSomething(image)) {
    std::fprintf(stderr, "%s: %dx%d, blank or too small\n", file.c_str(), image.width(), image.height());
    return false;
  }
  return image.save(QString::fromStdString(file.string()));
}

// The window grabbed, after the check that it shows no placeholder.
bool oSave(QWidget& window, const std::filesystem::path& file, QSize minimum) {
  return screenshots::oNoPlaceholders(window, file) && oSave(window.grab(), file, minimum);
}

void Settle(int milliseconds) {
  QEventLoop loop;
  QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
  loop.exec();
}

using screenshots::pMenuNamed;

// The frame with one of its menus open below its title, drawn into one picture.
bool oSaveWithMenu(CMainFrame* frame, const QString& title, const std::filesystem::path& file) {
  const QPixmap picture = screenshots::FrameWithMenu(frame, title, [] { Settle(400); });
  QMenu* menu = pMenuNamed(frame, title);
  return !picture.isNull() && screenshots::oNoPlaceholders(*frame, file) && screenshots::oNoPlaceholders(*menu, file) &&
         oSave(picture, file, {1000, 700});
}

std::wstring gsLastBox;
int RecordBox(const wchar_t* text, const wchar_t*, UINT, LANGID) {
  gsLastBox = text ? text : L"";
  return 1;
}

// The feedback dialog: Send without a star asks for one and stays open; with
// the third star three stars are chosen. Grabbed with three stars.
bool oFeedbackDialog(const std::filesystem::path& file) {
  CDlgAppFeedback dialog(nullptr);
  QTimer::singleShot(0, &dialog, [&] {
    const PFN_MessageBoxExW previous = SetMessageBoxFunction(&RecordBox);
    dialog.OnOK();
    SetMessageBoxFunction(previous);
    dialog.SetRating(3);
    dialog.pGetComment()->setPlainText(QStringLiteral("Works well.\nThe link server opens my documents."));
    Settle(300);
    dialog.setProperty("saved", oSave(dialog, file, {300, 200}));
    dialog.done(0);
  });
  dialog.DoModal();
  bool ok = dialog.property("saved").toBool();
  if (gsLastBox != sGetErrorTextW(eGetUserLanguage(), fundel_msg::kFillAllRequiredFields) || dialog.iGetRating() != 3) ok = false;
  for (int place = 1; place <= 5; ++place) ok = ok && dialog.oStarChosen(place) == (place <= 3);
  if (!ok) std::fprintf(stderr, "the feedback dialog failed (box \"%ls\")\n", gsLastBox.c_str());
  return ok;
}

// The documents list of the sample with a filter set and the versions of
// its first marked row in the versions pane.
bool oDocumentListShot(CMainFrame* frame, const std::filesystem::path& file) {
  auto* documents = frame->pGetPane(CMainFrame::kPaneDocuments)->findChild<CDocumListCtrl*>();
  auto* versions = frame->pGetPane(CMainFrame::kPaneVersions)->findChild<CDocumListCtrl*>();
  if (!documents || !versions || !documents->oFill(false, false)) {
    std::fputs("the documents list was not filled\n", stderr);
    return false;
  }
  documents->SetFilterText(documents->rGetColumns().miFile, L"DMC-ZS-A-00-*");
  documents->oFill(false, false);
  // Marked as the user would, in the focused list: the references and the note follow.
  frame->activateWindow();
  documents->pGetView()->setFocus();
  documents->ClearSelectIDs();
  documents->AddSelectID(documents->rmapGetRows().rbegin()->first);
  documents->SelectIDs(true);
  CDocum* marked = nullptr;
  if (!documents->oGetFirstSelected(marked) || !versions->ShowForFile(marked->miFileID, true, marked->msFileName, 0)) {
    std::fputs("no versions shown\n", stderr);
    return false;
  }
  Settle(400);
  return oSave(*frame, file, {1000, 700});
}

// The graphics list with a graphic marked as the user would: its preview
// in the graphic preview pane.
bool oGraphicPreviewShot(CMainFrame* frame, const std::filesystem::path& file) {
  auto* graphics = frame->pGetPane(CMainFrame::kPaneGraphics)->findChild<CDocumListCtrl*>();
  CPreviewCtrl* preview = pFramePreview();
  if (!graphics || !preview || !graphics->oFill(false, false) || graphics->rmapGetRows().empty()) {
    std::fputs("the graphics list was not filled\n", stderr);
    return false;
  }
  frame->activateWindow();
  graphics->pGetView()->setFocus();
  graphics->ClearSelectIDs();
  graphics->AddSelectID(graphics->rmapGetRows().begin()->first);
  graphics->SelectIDs(true);
  Settle(600);
  if (!preview->oHasImage()) {
    std::fputs("the preview pane shows no graphic\n", stderr);
    return false;
  }
  return oSave(*frame, file, {1000, 700});
}

// Export, Write Cache and Create ZERAN-Link on a marked data module each
// answer: the export's folder dialog (grabbed, then cancelled), the cache's
// progress, the link's confirmation in the status bar.
bool oListCommandsAnswer(CMainFrame* frame, const std::filesystem::path& folder) {
  auto* documents = frame->pGetPane(CMainFrame::kPaneDocuments)->findChild<CDocumListCtrl*>();
  documents->pGetView()->setFocus();
  documents->ClearSelectIDs();
  documents->AddSelectID(documents->rmapGetRows().rbegin()->first);
  documents->SelectIDs(true);
  Settle(200);
  bool exportAsked = false;
  QTimer probe;
  QObject::connect(&probe, &QTimer::timeout, [&] {
    if (QWidget* modal = QApplication::activeModalWidget()) {
      exportAsked = oSave(*modal, folder / "export_from_list.png", {200, 100});
      modal->close();
    }
  });
  probe.start(100);
  frame->RunCommand(32802);
  Settle(500);
  probe.stop();
  frame->RunCommand(32835);
  Settle(800);
  frame->statusBar()->clearMessage();
  frame->RunCommand(32954);
  const bool linked = frame->statusBar()->currentMessage().contains(QStringLiteral("ZERAN Link"));
  if (!exportAsked) std::fputs("Export on a marked module asked nothing\n", stderr);
  if (!linked) std::fputs("Create ZERAN-Link said nothing\n", stderr);
  return exportAsked && linked;
}

// The project open dialog with a name filter over copies of the sample, and
// the project administration on the sample's general page.
bool oProjectDialogs(const std::filesystem::path& folder) {
  const wchar_t* copies[][2] = {{L"Engine manual", L"Maintenance of the engines"},
                                {L"Fleet overview", L"Every aircraft of the fleet"},
                                {L"Cabin manual", L"Seats, galleys and\r\nlavatories"}};
  for (const auto& copy : copies) {
    SProjectCopyRequest request{devtest::kSample, const_cast<wchar_t*>(copy[0]), const_cast<wchar_t*>(copy[1]), nullptr};
    oRpcCopyProject(gSession, &request);
  }
  CDlgProjOpen open(0);
  open.SetProjID(devtest::kSample);
  open.show();
  open.rGetList().pCGetFilterHeader()->SetFilterText(0, L"manual");
  open.FillList(open.iSelectedProjectId());
  Settle(300);
  bool ok = open.rGetList().GetItemCount() == 2 && oSave(open, folder / "project_open.png", {400, 250});
  open.hide();
  CDlgProjAdmin admin;
  admin.show();
  Settle(400);
  ok = admin.pSelectedRecord() != nullptr && oSave(admin, folder / "project_admin.png", {700, 400}) && ok;
  admin.hide();
  if (!ok) std::fputs("the project dialogs failed\n", stderr);
  return ok;
}

}  // namespace

// The link started while another user's program listens on the setting's
// port: the box that names the port left and the user's own, grabbed and
// closed; the link goes back to the port it had.
bool oLinkMovedShot(const std::filesystem::path& file) {
  StopZeranLink();
  const std::uint32_t before = gOptions.muZeranLinkPort;
  const int holder = socket(AF_INET, SOCK_STREAM, 0);
  if (!oBindLoopback(holder, 0) || listen(holder, 1) != 0) return false;
  sockaddr_in address{};
  socklen_t length = sizeof address;
  getsockname(holder, reinterpret_cast<sockaddr*>(&address), &length);
  const std::uint16_t others = ntohs(address.sin_port);
  const FnPortOwner previous = SetLinkPortOwnerLookup([others](std::uint16_t port) {
    return port == others ? std::optional<unsigned>(getuid() + 1) : std::nullopt;
  });
  gOptions.muZeranLinkPort = others;
  // The box runs its own loop: a timer grabs and closes it.
  bool shown = false, ok = false;
  QTimer watcher;
  QObject::connect(&watcher, &QTimer::timeout, [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box || shown) return;
    shown = true;
    ok = oSave(*box, file, {200, 80});
    box->done(QMessageBox::Ok);
  });
  watcher.start(100);
  StartZeranLink();
  for (int tries = 0; tries < 100 && !shown; ++tries) Settle(50);
  if (!ok) std::fprintf(stderr, "no box for the moved link port (%s)\n", file.filename().c_str());
  StopZeranLink();
  close(holder);
  SetLinkPortOwnerLookup(previous);
  gOptions.muZeranLinkPort = before;
  oWriteProfileInt(L"Settings", L"ZeranLinkPort", static_cast<int>(before));
  StartZeranLink();
  return ok;
}

int main(int argc, char** argv) {
  if (argc < 2) return 2;
  const std::filesystem::path folder = argv[1];
  std::filesystem::create_directories(folder);
  devtest::CTempFolder home;
  setenv("HOME", home.rPath().c_str(), 1);  // a fresh settings store
  // The link server on a port of its own, so that a client running beside
  // the test keeps its port and the test asks no question.
  oWriteProfileInt(L"Settings", L"ZeranLinkPort", screenshots::uFreeLoopbackPort());
  // The first start takes the interface language from the locale: German here.
  setenv("LANG", "de_DE.UTF-8", 1);
  unsetenv("LC_ALL");
  unsetenv("LC_MESSAGES");
  devtest::CTempFolder data;
  devtest::CDevServerProcess server(data.rPath());
  setenv("ZERAN_PASSWORD", devtest::kSamplePassword, 1);
  RpcBindingFree(&ghBinding);  // the client binds itself from its command line

  QApplication application(argc, argv);
  {  // The placeholder check finds a placeholder and passes an address's escapes.
    QWidget probe;
    new QLabel(QStringLiteral("File '%1' was not found."), &probe);
    new QLabel(QStringLiteral("<a href='mailto:a%20b'>mail</a>"), &probe);
    if (screenshots::vPlaceholderTexts(probe).size() != 1) {
      std::fputs("the placeholder check does not find what it should\n", stderr);
      return 1;
    }
  }
  // A tick of the view's timer shows the sample's server messages: grabbed once, then closed.
  bool messagesShown = false;
  QTimer closer;
  QObject::connect(&closer, &QTimer::timeout, [&] {
    // The project choice that the first log-on offers is left: the sample opens below.
    if (auto* choice = qobject_cast<CDlgProjOpen*>(QApplication::activeModalWidget())) return choice->reject();
    auto* dialog = qobject_cast<CDlgServerMessage*>(QApplication::activeModalWidget());
    if (!dialog) return;
    Settle(200);
    messagesShown = oSave(*dialog, folder / "server_messages.png", {300, 150});
    dialog->reject();
  });
  closer.start(50);
  CZeranApp app;
  const std::wstring address = L"127.0.0.1:" + std::to_wstring(server.uPort());
  if (!app.InitInstance({L"quillon", address, L"-u", L"admin"})) return 1;
  Settle(800);
  if (!gbLoggedOn || !app.pGetMainFrame()) {
    std::fputs("the log-on did not succeed\n", stderr);
    return 1;
  }
  CMainFrame* frame = app.pGetMainFrame();
  // The sample project opened as the project-open command does.
  if (!gpMainView || !gpMainView->oSwitchToProject(devtest::kSample, L"Sample"))
    std::fputs("the sample project did not open\n", stderr);
  Settle(400);
  bool ok = oSave(*frame, folder / "main_frame.png", {1000, 700});
  // The preview pane before a graphic is marked: the greeting or its background.
  ok = oSave(*frame->pGetPane(CMainFrame::kPanePreview), folder / "preview_background.png", {150, 100}) && ok;
  // The toolbars: their pictures from the icon theme and our own.
  int barsBottom = 0;
  for (QToolBar* bar : frame->findChildren<QToolBar*>())
    if (bar->isVisible()) barsBottom = std::max(barsBottom, bar->geometry().bottom() + 1);
  ok = oSave(frame->grab(QRect(0, 0, frame->width(), barsBottom)), folder / "toolbars.png", {1000, 20}) && ok;
  // Without a window manager the frame is made the active window by hand.
  QApplication::setActiveWindow(frame);
  Settle(200);
  if (gpMainView) gpMainView->OnTimer(2);
  Settle(200);
  if (!messagesShown) {
    std::fputs("no server messages were shown\n", stderr);
    ok = false;
  }
  ok = oSaveWithMenu(frame, QStringLiteral("Bearbeiten"), folder / "main_frame_project.png") && ok;
  ok = oSaveWithMenu(frame, QStringLiteral("?"), folder / "help_menu_de.png") && ok;
  QMenu* view = pMenuNamed(frame, QStringLiteral("Ansicht"));
  if (view) {
    view->popup(frame->mapToGlobal(QPoint(300, 40)));
    Settle(300);
    ok = oSave(*view, folder / "view_menu.png", {150, 200}) && ok;
    view->hide();
  } else {
    std::fputs("no View menu\n", stderr);
    ok = false;
  }
  frame->RunCommand(32904);
  Settle(300);
  if (auto* customize = frame->findChild<QDialog*>(QStringLiteral("CustomizeToolbars"))) {
    ok = oSave(*customize, folder / "customize_toolbars.png", {400, 300}) && ok;
    customize->close();
  } else {
    std::fputs("no customize dialog\n", stderr);
    ok = false;
  }
  ok = oDocumentListShot(frame, folder / "document_list.png") && ok;
  ok = oGraphicPreviewShot(frame, folder / "graphic_preview.png") && ok;
  ok = oListCommandsAnswer(frame, folder) && ok;
  app.ShowSplash(true);
  Settle(200);
  ok = app.pGetSplash() && oSave(*app.pGetSplash(), folder / "splash.png", {400, 200}) && ok;
  app.ShowSplash(false);
  ok = oFeedbackDialog(folder / "feedback_dialog.png") && ok;
  ok = oProjectDialogs(folder) && ok;
  ok = oLinkMovedShot(folder / "link_port_moved_de.png") && ok;
  // The same menus in an English session.
  gSession.miLanguage = 2;
  SetUILanguage(2);
  SetUserLanguage(eLangEnglish, true);
  oInstallQtTranslations(2);
  frame->RetextMenus();
  Settle(200);
  ok = oSaveWithMenu(frame, QStringLiteral("Edit"), folder / "edit_menu_en.png") && ok;
  ok = oSaveWithMenu(frame, QStringLiteral("?"), folder / "help_menu_en.png") && ok;
  ok = oLinkMovedShot(folder / "link_port_moved_en.png") && ok;
  // Closing runs through the closing worker and its report; a second close
  // while it runs is ignored.
  application.setQuitOnLastWindowClosed(false);
  app.pGetMainFrame()->close();
  app.pGetMainFrame()->close();
  Settle(500);
  if (app.pGetMainFrame()->isVisible()) {
    std::fputs("the main frame did not close\n", stderr);
    ok = false;
  }
  return ok ? 0 : 1;
}
