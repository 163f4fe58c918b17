// Starts the client on a fresh settings store against a fresh sample
// development server in the locale it is given, logs on as "author" and
// grabs the author's flows to PNG files in the folder given: the main
// window of the first start ("main_<lang>.png"), the Edit menu opened right
// after a Check Out chosen from it ("edit_checked_out_<lang>.png" and the
// X server's "..._screen.png"), with the arguments "flows"
// also a module opened for reading (the whole screen, with the viewer the
// read copy went to), a checked-out module in the list, the TOC menu with the
// sample's TOC opened from it, the tree's context menu, the S1000D menu of
// the S1000D sample project, and the documents list with columns moved and
// resized before and after Ctrl+Alt+L ("columns_<lang>.png"); last the main
// window while the server is away ("stale_<lang>.png": every pane caption
// marked, one message for the refresh), then the server back.
#include <QApplication>
#include <QDockWidget>
#include <QHeaderView>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPixmap>
#include <QTimer>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>

#include "dev_server_fixture.h"
#include "fenestra/messages.h"
#include "fenestra/msgbox.h"
#include "frame_menus.h"
#include "quillon/admin/dlg_proj_open.h"
#include "quillon/base/globals.h"
#include "quillon/list/doc_list_ctrl.h"
#include "quillon/list/commands/doc_list_cmd.h"
#include "quillon/operations/thread_doc_list_action.h"
#include "quillon/server/binding.h"
#include "quillon/server/session_calls.h"
#include "quillon/shell/main_frame.h"
#include "quillon/base/profile_store.h"
#include "quillon/shell/zeran_app.h"
#include "quillon/shell/zeran_view.h"
#include "quillon/toc/dlg_toc_open.h"
#include "quillon/toc/toc_ctrl.h"
#include "quillon/tools/dlg_server_message.h"
#include "screenshot_support.h"

namespace {

void Settle(int milliseconds) {
  QEventLoop loop;
  QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
  loop.exec();
}

bool oSave(const QPixmap& picture, const std::filesystem::path& file) {
  const bool saved = !picture.isNull() && picture.toImage().save(QString::fromStdString(file.string()));
  if (!saved) std::fprintf(stderr, "%s not saved\n", file.c_str());
  return saved;
}

using screenshots::pMenuNamed;

// The frame with one of its menus open below its title, drawn into one picture.
bool oSaveWithMenu(CMainFrame* frame, const QString& title, const std::filesystem::path& file) {
  const QPixmap picture = screenshots::FrameWithMenu(frame, title, [] { Settle(400); });
  return !picture.isNull() && oSave(picture, file);
}

CDocumListCtrl* pDocuments(CMainFrame* frame) {
  return frame->pGetPane(CMainFrame::kPaneDocuments)->findChild<CDocumListCtrl*>();
}

// Gives the documents list the focus, as a click on it does, so that what is
// marked in it drives the panes and the commands (after TOC > Open the TOC
// tree holds the focus, and a popup menu may leave no window active).
void Focus(CDocumListCtrl* list) {
  QApplication::setActiveWindow(list->window());
  list->pGetView()->setFocus();
  Settle(100);
}

// Marks the row of the file name in the documents list.
bool oMark(CDocumListCtrl* list, const std::wstring& name) {
  Focus(list);
  list->rGetInner().UnmarkAll();
  for (int row = 0; row < list->rGetInner().GetItemCount(); ++row)
    if (list->rGetInner().GetItemText(row, list->rGetColumns().miFile) == name) {
      list->rGetInner().SetItemSelected(row, true);
      return true;
    }
  std::fprintf(stderr, "no row %ls\n", name.c_str());
  return false;
}

const char* pcLanguage() { return gSession.miLanguage == 1 ? "de" : "en"; }

// The documents list with the size column moved to the front and the file
// column widened, then the language switched (the box it shows is closed)
// and the list filled again; the language is switched back at the end.
bool oColumnsAcrossLanguages(CMainFrame* frame, const std::filesystem::path& folder) {
  CDocumListCtrl* documents = pDocuments(frame);
  QHeaderView* header = documents->pGetView()->horizontalHeader();
  const SDocListColumns columns = documents->rGetColumns();
  header->resizeSection(columns.miFile, 330);
  header->moveSection(header->visualIndex(columns.miSize), 0);
  Settle(300);
  QWidget* pane = frame->pGetPane(CMainFrame::kPaneDocuments);
  bool ok = oSave(pane->grab(), folder / (std::string("columns_") + pcLanguage() + ".png"));
  for (int pass = 0; pass < 2; ++pass) {
    frame->RunCommand(32812);
    Settle(300);
    documents->oFill(false, true);
    Settle(300);
    if (pass == 0) ok = oSave(pane->grab(), folder / (std::string("columns_") + pcLanguage() + ".png")) && ok;
  }
  return ok;
}

// Chooses the TOC in the TOC list as soon as that opens (about five seconds
// at most); a list without it is cancelled.
void ChooseTocWhenAsked(const QString& name, int triesLeft = 100) {
  QTimer::singleShot(50, [name, triesLeft] {
    auto* dialog = dynamic_cast<quillon::CDlgTocOpen*>(QApplication::activeModalWidget());
    if (dialog == nullptr) {
      if (triesLeft > 0) ChooseTocWhenAsked(name, triesLeft - 1);
      return;
    }
    const auto found = dialog->rGetList().findItems(name, Qt::MatchExactly);
    if (found.isEmpty()) {
      std::fprintf(stderr, "no TOC %s\n", qPrintable(name));
      dialog->reject();
      return;
    }
    dialog->rGetList().setCurrentItem(found[0]);
    dialog->OnOK();
  });
}

bool oFlows(CZeranApp& app, const std::filesystem::path& folder) {
  CMainFrame* frame = app.pGetMainFrame();
  CDocumListCtrl* documents = pDocuments(frame);
  if (documents == nullptr || !documents->oFill(false, false)) return false;
  bool ok = oColumnsAcrossLanguages(frame, folder);
  // Read: the read copy goes to the program chosen for it, here a plain viewer.
  const std::filesystem::path viewer = std::filesystem::absolute(folder / "viewer.sh");
  const std::filesystem::path viewerPid = std::filesystem::absolute(folder / "viewer.pid");
  std::ofstream(viewer) << "#!/bin/sh\necho $$ > '" << viewerPid.string()
                        << "'\nexec xmessage -geometry 900x500+420+200 -file \"$1\"\n";
  std::filesystem::permissions(viewer, std::filesystem::perms::owner_all);
  const std::wstring program = viewer.wstring();
  ok = oMark(documents, L"DMC-ZS-A-00-10-00-00A-040A-A_001-00_EN-US.XML") && ok;
  std::vector<CDocum*> marked;
  documents->oGetSelected(marked);
  for (CDocum* row : marked) {
    CDocumAction action(*row);
    action.mpList = documents;
    action.mpActionList = documents;
    action.mpszProgram = program.c_str();
    action.Open(false);
  }
  for (int wait = 0; wait < 40 && !std::filesystem::exists(viewerPid); ++wait) Settle(250);
  Settle(1000);
  ok = std::system(("import -window root " + (folder / "read_module.png").string()).c_str()) == 0 && ok;
  pid_t viewerId = 0;
  std::ifstream pidFile(viewerPid);
  if (pidFile >> viewerId && viewerId > 0) kill(viewerId, SIGTERM);
  // Check Out: the list shows the module checked out.
  ok = oMark(documents, L"DMC-ZS-A-00-20-00-00A-520A-A_001-00_EN-US.XML") && ok;
  frame->RunCommand(32791);
  Settle(2500);
  documents->oFill(false, true);
  oMark(documents, L"DMC-ZS-A-00-20-00-00A-520A-A_001-00_EN-US.XML");
  Settle(400);
  ok = oSave(frame->grab(), folder / "checked_out.png") && ok;
  // The TOC pane with the sample's TOC opened from the TOC menu, and the menu.
  frame->pGetPane(CMainFrame::kPaneToc)->show();
  ChooseTocWhenAsked(QStringLiteral("Sample publication"));
  frame->RunCommand(32896);
  Settle(800);
  ok = oSaveWithMenu(frame, QStringLiteral("TOC"), folder / "toc_menu.png") && ok;
  // The tree's context menu beside the entries, by the same rules.
  if (quillon::CTocCtrl* tree = quillon::gpTocCtrl) {
    const QPoint beside(4, tree->viewport()->height() - 4);
    std::unique_ptr<QMenu> menu(tree->pCreateContextMenu(beside));
    menu->popup(tree->viewport()->mapToGlobal(beside));
    Settle(400);
    ok = oSave(menu->grab(), folder / "toc_context_menu.png") && ok;
    menu->hide();
  }
  // The S1000D sample project and its menu.
  if (!gpMainView->oSwitchToProject(3, L"S1000D")) {
    std::fputs("the S1000D project did not open\n", stderr);
    return false;
  }
  Settle(800);
  if (CDocumListCtrl* s1000d = pDocuments(frame); s1000d != nullptr && s1000d->oFill(false, false))
    oMark(s1000d, L"DMC-ZS-A-00-10-00-00A-520A-D_002-00_EN-US.XML");
  Settle(400);
  return oSaveWithMenu(frame, QStringLiteral("S1000D"), folder / "s1000d_menu.png") && ok;
}

// Check Out of a free module chosen from the Edit menu, and the Edit menu
// opened again at once, without a click on the row, as the user does
// ("edit_checked_out_<lang>.png", drawn by Qt, and "..._screen.png", the X
// server's picture with the menu open); the check-out is given back after.
bool oEditMenuAfterCheckOut(CMainFrame* frame, const std::filesystem::path& folder) {
  CDocumListCtrl* documents = pDocuments(frame);
  if (documents == nullptr || !oMark(documents, L"DMC-ZS-A-00-50-00-00A-040A-A_001-00_EN-US.XML")) return false;
  Settle(300);
  const QString title = gSession.miLanguage == 1 ? QStringLiteral("Bearbeiten") : QStringLiteral("Edit");
  QMenu* edit = pMenuNamed(frame, title);
  if (edit == nullptr) return false;
  const QRect item = frame->menuBar()->actionGeometry(edit->menuAction());
  const QPoint below = frame->menuBar()->mapToGlobal(item.bottomLeft());
  edit->popup(below);
  Settle(300);
  for (QAction* action : edit->actions())
    if (action->data().toUInt() == 32791) action->trigger();
  edit->hide();
  Settle(2500);
  const std::string name = std::string("edit_checked_out_") + pcLanguage();
  bool ok = oSaveWithMenu(frame, title, folder / (name + ".png"));
  edit->popup(below);
  Settle(400);
  ok = std::system(("import -window root " + (folder / (name + "_screen.png")).string()).c_str()) == 0 && ok;
  edit->hide();
  frame->RunCommand(32832);  // Undo Checkout
  Settle(2000);
  return ok;
}

int giBoxes = 0;

int iCountBox(const wchar_t*, const wchar_t*, UINT, LANGID) {
  ++giBoxes;
  return IDOK;
}

int iMarkedPanes(CMainFrame* frame, const QString& mark) {
  int marked = 0;
  for (int pane = CMainFrame::kPaneToc; pane <= CMainFrame::kPaneNote; ++pane)
    marked += frame->pGetPane(pane)->windowTitle().startsWith(mark + QLatin1Char(' '));
  return marked;
}

// The server killed under the client, a row marked in the documents list
// (the versions and references panes refresh for it) and the main window
// grabbed; then the server back on its port and its first answer, which
// clears the marks.
bool oStale(devtest::CDevServerProcess& server, CMainFrame* frame, const std::filesystem::path& file) {
  const QString mark = gSession.miLanguage == 1 ? QStringLiteral("(nicht aktuell)") : QStringLiteral("(not current)");
  const PFN_MessageBoxExW shown = SetMessageBoxFunction(iCountBox);
  giBoxes = 0;
  server.Kill();
  CDocumListCtrl* documents = pDocuments(frame);
  Focus(documents);
  documents->rGetInner().UnmarkAll();
  Settle(400);  // a row that was marked before is asked for again
  documents->rGetInner().SetItemSelected(0, true);
  Settle(1500);
  bool ok = oSave(frame->grab(), file);
  if (iMarkedPanes(frame, mark) != 7 || giBoxes != 1) {
    std::fprintf(stderr, "server away: %d panes marked, %d messages\n", iMarkedPanes(frame, mark), giBoxes);
    ok = false;
  }
  server.Restart();
  if (!oRpcHeartBeat() || iMarkedPanes(frame, mark) != 0) {
    std::fputs("the server is back, but the marks stay\n", stderr);
    ok = false;
  }
  SetMessageBoxFunction(shown);
  return ok;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) return 2;
  const std::filesystem::path folder = argv[1];
  const bool flows = argc > 2 && std::string(argv[2]) == "flows";
  std::filesystem::create_directories(folder);
  devtest::CTempFolder home;
  setenv("HOME", home.rPath().c_str(), 1);  // a fresh settings store: a first start
  setenv("ZERAN_REGISTRY_DIR", (home.rPath() / "registry").c_str(), 1);
  // The link server on a port of its own, so that a client running beside
  // the test keeps its port and the test asks no question.
  oWriteProfileInt(L"Settings", L"ZeranLinkPort", screenshots::uFreeLoopbackPort());
  devtest::CTempFolder data;
  devtest::CDevServerProcess server(data.rPath(), true, true);
  setenv("ZERAN_PASSWORD", devtest::kSamplePassword, 1);
  RpcBindingFree(&ghBinding);  // the client binds itself from its command line

  QApplication application(argc, argv);
  QTimer closer;  // the project choice of the first log-on and the server messages are left
  QObject::connect(&closer, &QTimer::timeout, [&] {
    if (auto* choice = qobject_cast<CDlgProjOpen*>(QApplication::activeModalWidget())) return choice->reject();
    if (auto* dialog = qobject_cast<CDlgServerMessage*>(QApplication::activeModalWidget())) dialog->reject();
    if (auto* box = dynamic_cast<CDlgOK*>(QApplication::activeModalWidget())) box->reject();
  });
  closer.start(50);
  CZeranApp app;
  const std::wstring address = L"127.0.0.1:" + std::to_wstring(server.uPort());
  if (!app.InitInstance({L"quillon", address, L"-u", L"author"})) return 1;
  Settle(800);
  if (!gbLoggedOn || !app.pGetMainFrame() || !gpMainView->oSwitchToProject(devtest::kSample, L"Sample")) {
    std::fputs("the log-on or the sample project failed\n", stderr);
    return 1;
  }
  CMainFrame* frame = app.pGetMainFrame();
  QApplication::setActiveWindow(frame);
  Settle(600);
  bool ok = oSave(frame->grab(), folder / (std::string("main_") + pcLanguage() + ".png"));
  ok = oEditMenuAfterCheckOut(frame, folder) && ok;
  if (flows) ok = oFlows(app, folder) && ok;
  ok = oStale(server, frame, folder / (std::string("stale_") + pcLanguage() + ".png")) && ok;
  application.setQuitOnLastWindowClosed(false);
  frame->close();
  Settle(500);
  return ok ? 0 : 1;
}
