// The TOC pane with the sample's publication loaded, its context menu on a
// document entry, the TOC list, TOC import, TOC variables and TOC
// administration dialogs and the publishing page after a check run, against a fresh sample development server, as PNG
// files in the folder given; fails when a picture has the wrong size or is
// blank.
#include <QApplication>
#include <QDockWidget>
#include <QImage>
#include <QMainWindow>
#include <QMenu>
#include <QRadioButton>
#include <QTimer>
#include <cstdio>
#include <filesystem>

#include "toc_sample_server.h"
#include "fenestra/list_view.h"
#include "fenestra/messages.h"
#include "quillon/server/session_calls.h"
#include "quillon/base/globals.h"
#include "quillon/toc/dlg_toc_import.h"
#include "quillon/toc/dlg_toc_publish.h"
#include "quillon/toc/dlg_toc_admin.h"
#include "quillon/toc/dlg_toc_open.h"
#include "quillon/toc/dlg_toc_var.h"
#include "quillon/toc/pub_instructions.h"
#include "quillon/toc/publish_folders.h"
#include "quillon/server/toc_calls.h"
#include "rpcmain/free.h"
#include "quillon/toc/toc_ctrl.h"
#include "screenshot_support.h"

namespace {

// Samples every fifth pixel in both directions and stops at the fifth distinct colour. A plain
// area with a border and one text colour has three and counts as blank; an empty image gives false
// as well.
bool oShowsSomething(const QImage& image) {
  QList<QRgb> seen;
  for (int y = 0; y < image.height(); y += 5)
    for (int x = 0; x < image.width(); x += 5) {
      if (!seen.contains(image.pixel(x, y))) seen.push_back(image.pixel(x, y));
      if (seen.size() > 4) return true;
    }
  return false;
}

// The caller must have shown the window already; the 300 ms of event loop let it lay out and paint
// before the grab. A picture that fails a test is reported and not written.
bool oSave(QWidget& window, const std::filesystem::path& file, QSize minimum) {
  QEventLoop loop;
  QTimer::singleShot(300, &loop, &QEventLoop::quit);
  loop.exec();
  if (!screenshots::oNoPlaceholders(window, file)) return false;
  const QImage image = window.grab().toImage();
  if (image.width() < minimum.width() || image.height() < minimum.height() || !oShowsSomething(image)) {
    std::fprintf(stderr, "%s: %dx%d, blank or too small\n", file.c_str(), image.width(), image.height());
    return false;
  }
  return image.save(QString::fromStdString(file.string()));
}

// The publishing page after the publishing library's sample check job ran in it.
bool oShootPublishPage(const std::filesystem::path& folder) {
  namespace fs = std::filesystem;
  const fs::path sample = QUILLON_PUBLISHER_SAMPLE;
  // The folder argument may be relative, so both paths are resolved before the run starts.
  const fs::path main = fs::absolute(folder / "publish-main");
  const fs::path shot = fs::absolute(folder / "toc_publish.png");
  std::error_code error;
  // Leftovers of an earlier run have to go first: fs::copy and fs::copy_file without an overwrite
  // option report an error when a target file exists. A folder that is not there is no error for
  // remove_all.
  fs::remove_all(main, error);
  fs::create_directories(main, error);
  fs::copy(sample / "job", main / "job", fs::copy_options::recursive, error);
  // copy_file does not create parent folders, so this one must exist before publish.xml is copied
  // into it.
  fs::create_directories(main / "__Publish" / "__WorkPublish", error);
  fs::copy_file(sample / "publish.xml", main / "__Publish" / "__WorkPublish" / "publish.xml", error);
  // Set before the page is built and the run started. The value is global and stays in force for
  // the dialogs that main opens afterwards.
  gsCacheRoot = main.wstring();
  SetPubDllLanguage(eLangEnglish);
  CDlgTocPublishPubIETD page(nullptr, true);
  page.setWindowTitle(QStringLiteral("Checks"));
  page.oCreate();
  page.resize(720, 480);
  page.SetRunData((main / "job").wstring(), CREA_CHECK, L"");
  if (!page.oStartRun()) return false;
  // Polls the run state in waits of 10 ms, at most 3000 times, so for about 30 seconds. Waiting in
  // an event loop and not in a sleep keeps the page's timers and painting going. The loop ends as
  // soon as the kRunning bit is clear.
  for (int i = 0; i < 3000 && (page.uGetRunState() & CDlgTocPublishPubIETD::kRunning); ++i) {
    QEventLoop wait;
    QTimer::singleShot(10, &wait, &QEventLoop::quit);
    wait.exec();
  }
  // The run changed the current folder: the picture's path is absolute.
  const bool ok = oSave(page, shot, {400, 300});
  page.hide();
  return ok;
}

}  // namespace

// Returns 2 without a folder argument, 1 when the log-on or one of the steps collected in ok
// fails, and 0 otherwise. A failed picture does not stop the ones after it.
int main(int argc, char** argv) {
  if (argc < 2) return 2;
  const std::filesystem::path folder = argv[1];
  std::filesystem::create_directories(folder);
  // Declared first and therefore destroyed last: the dialogs, the frame and the application are
  // gone before the server object goes.
  devtest::CTocSampleServer server;
  QApplication application(argc, argv);
  SetUserLanguage(eLangEnglish, false);
  SSessionContext session{0, devtest::kTocProject, eLangEnglish, 0};
  if (!oRpcLogin(session, L"admin", devtest::sEncoded(devtest::kSamplePassword).c_str(), session)) return 1;
  gSession = session;
  // The rights are filled in directly here, without a call to the server.
  gUserRights = SUserRights{true, true, 0, 0, 0, 0};
  giDocLanguage = eLangEnglish;

  QMainWindow frame;
  auto* pane = new QDockWidget(&frame);
  frame.addDockWidget(Qt::LeftDockWidgetArea, pane);
  frame.setCentralWidget(new QWidget(&frame));
  quillon::CTocCtrl* tree = quillon::pInstallTocCtrl(*pane);
  frame.resize(900, 520);
  // Gives the dock 560 of the frame's 900 pixels, which leaves room above the 400 that the picture
  // of the pane must have.
  frame.resizeDocks({pane}, {560}, Qt::Horizontal);
  frame.show();
  tree->SetToc(devtest::kTocPublication, false);
  tree->LoadToc(false);
  // Needed for the context menu further down: visualItemRect gives a usable rectangle only for an
  // entry whose parents are all expanded.
  tree->ExpandAll();
  // value(0) gives null when nothing matches, and the tree then has no current entry.
  tree->setCurrentItem(tree->findItems("Procedures", Qt::MatchStartsWith | Qt::MatchRecursive).value(0));
  bool ok = oSave(*pane, folder / "toc_pane.png", {400, 300});

  quillon::CDlgTocOpen open(devtest::kTocPublication, tree, 0);
  open.show();
  ok = oSave(open, folder / "toc_open.png", {200, 150}) && ok;
  open.hide();
  quillon::CDlgTocImport import(nullptr);
  import.show();
  import.rGetKind(0).click();
  ok = oSave(import, folder / "toc_import.png", {200, 100}) && ok;
  import.hide();
  // Each later picture is taken first and combined with ok afterwards, so one failure is
  // remembered while the rest still run.
  ok = oShootPublishPage(folder) && ok;

  QTreeWidgetItem* document = tree->findItems("Data module 3", Qt::MatchStartsWith | Qt::MatchRecursive).value(0);
  if (document != nullptr) {
    QMenu* menu = tree->pCreateContextMenu(tree->visualItemRect(document).center());
    // popup returns at once, where exec would block until the menu closes, so the picture can be
    // taken while the menu is open. The entry's rectangle is in viewport coordinates and has to be
    // mapped to the screen.
    menu->popup(tree->viewport()->mapToGlobal(tree->visualItemRect(document).center()));
    ok = oSave(*menu, folder / "toc_context_menu.png", {120, 150}) && ok;
    // The document's commands as its record allows them.
    QMenu* commands = nullptr;
    // The submenu is found by its exact text, including the & of its shortcut letter. A changed
    // caption leaves commands null, which counts as a failure below.
    for (QAction* action : menu->actions())
      if (action->menu() != nullptr && action->text() == "Do&cument") commands = action->menu();
    if (commands != nullptr) {
      // Opens the submenu at the right edge of its parent, whose geometry is settled because it is
      // already on screen.
      commands->popup(menu->geometry().topRight());
      ok = oSave(*commands, folder / "toc_context_menu_document.png", {100, 120}) && ok;
      commands->hide();
    } else {
      ok = false;
    }
    menu->hide();
    // The menu from pCreateContextMenu belongs to the caller and is deleted once it is hidden.
    delete menu;
  } else {
    ok = false;
  }

  // Must be set before the variables dialog is built, and it stays set for the dialogs after it.
  gProject.miFlags = 0x10000;  // an S1000D project shows the standard set's button
  quillon::CDlgTocVar variables(devtest::kTocPublication, L"Sample publication", nullptr);
  variables.AddStandardVariables();
  variables.show();
  ok = oSave(variables, folder / "toc_variables.png", {300, 200}) && ok;
  variables.hide();

  quillon::CDlgTocAdmin admin(nullptr);
  admin.show();
  ok = oSave(admin, folder / "toc_admin.png", {400, 250}) && ok;
  admin.hide();

  // The publishing dialog with a sample instruction list, the viewer folder dialog.
  const struct {
    const wchar_t* name;
    std::int32_t kind, format, flags;
  } instructions[] = {{L"Viewer release", 9, 2, 7}, {L"Dispatch note", 3, 1, 7}, {L"Structure export", 1, 2, 6},
                      {L"Service manual book", 4, 3, 7}, {L"Transformation", 6, 2, 1}, {L"PM issue 4.1", 11, 2, 0x107}};
  // Sends one record per instruction. Dispatch note, for example, goes out with kind 3, format 1
  // and flags 7, and as the only entry of kind 3 it alone gets a DTD name; for the others mpwText2
  // stays null from the empty initialiser.
  for (const auto& instruction : instructions) {
    SPublication record{};
    record.miNumber2 = instruction.kind;
    record.miNumber3 = instruction.format;
    record.mpwText1 = const_cast<wchar_t*>(instruction.name);
    record.miNumber5 = instruction.flags;
    if (instruction.kind == 3) record.mpwText2 = const_cast<wchar_t*>(L"ddn_aecma_180.dtd");
    SPublicationList* list = nullptr;
    ok = oRpcPublicationList(gSession, &record, list) && ok;
    // Each call can hand back a list of its own, so it is freed in every pass and the pointer
    // starts again at null.
    FreeRpcPublicationList(list);
  }
  quillon::CDlgTocPublish publish(true, true, nullptr, nullptr);
  publish.show();
  // Many styles draw a selection differently in an inactive window or an unfocused list, so both
  // are set before the entry is selected.
  publish.activateWindow();
  publish.pGetListView()->setFocus();
  // Looked up by name, so the picture does not depend on the order in which the list holds the
  // entries.
  publish.SelectIndex(publish.rCore().iIndexOfName(L"Dispatch note"));
  ok = oSave(publish, folder / "toc_publish_instructions.png", {500, 250}) && ok;
  publish.hide();
  quillon::CDlgTocPublishFolderIETD viewerFolder(L"/home/user/ZERAN/__Pub__/Sample publication", 7, nullptr);
  viewerFolder.show();
  ok = oSave(viewerFolder, folder / "toc_publish_folder_viewer.png", {250, 200}) && ok;
  viewerFolder.hide();
  return ok ? 0 : 1;
}
