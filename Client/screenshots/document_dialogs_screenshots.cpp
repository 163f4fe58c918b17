// The label, language, ICN, note, properties and purge dialogs filled from
// a fresh sample development server, grabbed to PNG files in the folder
// given; fails when a picture is too small or blank.
#include <QApplication>
#include <QEventLoop>
#include <QImage>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTimer>
#include <cstdio>
#include <filesystem>

#include "dev_server_fixture.h"
#include "fenestra/messages.h"
#include "quillon/base/globals.h"
#include "quillon/dialogs/dlg_file_lang.h"
#include "quillon/dialogs/dlg_file_lang_sel.h"
#include "quillon/dialogs/dlg_file_new_icn.h"
#include "quillon/dialogs/dlg_file_note.h"
#include "quillon/dialogs/dlg_file_prop.h"
#include "quillon/dialogs/dlg_file_purge.h"
#include "quillon/dialogs/dlg_labels.h"
#include "quillon/server/call_context.h"
#include "quillon/server/checkin_calls.h"
#include "quillon/server/session_calls.h"
#include "rpcmain/free_value.h"
#include "rpcmain/wire.h"
#include "screenshot_support.h"

namespace {

using namespace quillon;

// Starts a sample server, prepares labels and language versions on it, then opens the dialogs one
// by one and saves their pictures. Two log-ons follow each other: the administrator's creates the
// labels, the author's replaces it in gSession and serves the rest. Save opens, checks, writes and
// hides a window; a failure clears this flag and the run goes on, so one start reports all bad
// pictures. The globals for session, rights and database kind are set before the first dialog is
// built.
bool gbAllSaved = true;

// Waits in a local event loop rather than sleeping, so painting, timers and queued events are
// handled meanwhile.
void Settle(int milliseconds) {
  QEventLoop loop;
  QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
  loop.exec();
}

// Stops at the fifth distinct colour among the sampled pixels. A bare background with a frame and
// one text colour makes three and is still taken for blank.
bool oShowsSomething(const QImage& image) {
  QList<QRgb> seen;
  for (int y = 0; y < image.height(); y += 3)
    for (int x = 0; x < image.width(); x += 3) {
      if (!seen.contains(image.pixel(x, y))) seen.push_back(image.pixel(x, y));
      if (seen.size() > 4) return true;
    }
  return false;
}

// Shows the window (which opens the dialog once) and settles it.
void Open(QWidget& window) {
  window.show();
  window.activateWindow();
  Settle(300);
}

void Save(QWidget& window, const std::filesystem::path& file, QSize minimum) {
  // A window that is already open is simply given another 300 ms, so a caller may open it, change
  // something and then save.
  Open(window);
  if (!screenshots::oNoPlaceholders(window, file)) gbAllSaved = false;
  const QImage image = window.grab().toImage();
  // Writing is the last of the tests, so a small or blank picture never reaches the disk; the one
  // message covers all these causes.
  if (image.width() < minimum.width() || image.height() < minimum.height() || !oShowsSomething(image) ||
      !image.save(QString::fromStdString(file.string()))) {
    std::fprintf(stderr, "%s: %dx%d, blank, too small or not written\n", file.c_str(), image.width(), image.height());
    gbAllSaved = false;
  }
  window.hide();
}

// The request only points to the name, the description and the id array, so all of them must live
// until the call returns; list is a local for that reason. The casts are there because the
// request's fields are not const. The labels that come back are dropped.
void AddLabel(const wchar_t* name, const wchar_t* description, std::int32_t type, std::vector<int> ids) {
  std::vector<SLabelItem> labels;
  CRpcIntArray list(ids);
  SLabelInput request{0, const_cast<wchar_t*>(name), const_cast<wchar_t*>(description), type,
                      const_cast<SIntList*>(list.pList()), false};
  oFetchLabels(labels, &request);
}

// A German version of the sample's second and third data modules.
void AddGermanVersions() {
  // Header and items share one zeroed block, so the count given to RpcListBytes and miCount must
  // both be 2. A third request means changing both.
  auto* requests = static_cast<SLanguageVersionRequestList*>(
      std::calloc(1, RpcListBytes<SLanguageVersionRequest>(2)));
  requests->miCount = 2;
  requests->pItems()[0] = {1002, 1, false};
  requests->pItems()[1] = {1003, 1, false};
  // Both start as null and are filled in by the call; this function then frees them together with
  // its own request.
  SFileStatusList *created = nullptr, *further = nullptr;
  oRpcCreateLanguageVersions(gSession, true, 2, false, requests, created, further);
  RpcFreeValue(requests);
  RpcFreeValue(created);
  RpcFreeValue(further);
}

// Sets just the fields given here and leaves the others as the constructor made them.
CDocumAction Row(std::int32_t original, const wchar_t* name) {
  CDocumAction row;
  row.miOriginalID = original;
  row.miLanguage = 2;
  row.msFileName = name;
  row.moIsDocument = true;
  return row;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) return 2;
  const std::filesystem::path folder = argv[1];
  std::filesystem::create_directories(folder);
  devtest::CTempFolder home;
  setenv("HOME", home.rPath().c_str(), 1);
  devtest::CTempFolder data;
  // Declared after data, so the server object is destroyed before its folder object.
  devtest::CDevServerProcess server(data.rPath());
  QApplication application(argc, argv);
  SetUserLanguage(eLangEnglish, false);
  // The labels take level 1, which the sample leaves to the administrator.
  SSessionContext session{0, devtest::kSample, eLangEnglish, 0};
  if (!oRpcLogin(session, L"admin", devtest::sEncoded(devtest::kSamplePassword).c_str(), session)) return 1;
  gSession = session;
  // The three labels differ in type (0, 1 and 2), in having files or none, and in their
  // descriptions: one with two lines, one empty. The label list thus shows varied rows.
  AddLabel(L"Release 1.0", L"First delivery\r\nto the customer", 0, {});
  AddLabel(L"Review A", L"Data modules of the first review", 1, {1, 2});
  AddLabel(L"Figures", L"", 2, {5});
  // Starts from a new session value, so nothing the administrator's log-on returned is carried
  // into the author's.
  session = SSessionContext{0, devtest::kSample, eLangEnglish, 0};
  if (!oRpcLogin(session, L"author", devtest::sEncoded(devtest::kSamplePassword).c_str(), session)) return 1;
  gSession = session;
  oRpcGetUserRights(gSession, gUserRights);
  giDatabaseKind = 3;
  // Has to follow the author's log-on, since it works with gSession, and precede the language
  // dialogs.
  AddGermanVersions();
  {
    CDlgLabelAdmin admin;
    admin.resize(620, 300);
    Save(admin, folder / "label_admin.png", {400, 200});
  }
  {
    CDlgLabelNew label(1);
    label.pGetDescription()->setPlainText(QStringLiteral("Baseline of the marked data modules"));
    Save(label, folder / "label_new.png", {300, 200});
  }
  {
    CDlgLabelView view;
    view.resize(420, 120);
    Save(view, folder / "label_view.png", {300, 80});
  }
  {
    // AddGermanVersions asked for 1002 and 1003 but not for 1001, so the rows do not all stand
    // alike.
    std::vector<CDocumAction> rows = {Row(1001, L"DMC-ZS-A-00-00-00-00A-040A-A_001-00_EN-US.XML"),
                                      Row(1002, L"DMC-ZS-A-00-10-00-00A-040A-A_001-00_EN-US.XML"),
                                      Row(1003, L"DMC-ZS-A-00-20-00-00A-520A-A_001-00_EN-US.XML")};
    CDlgFileLangSync sync(rows);
    sync.resize(640, 320);
    // The dialog has to be open before its button is pressed. Save then waits again, which gives
    // the result of the click time to be drawn.
    Open(sync);
    sync.Click(CDlgFileLangSync::kBtnMissing);
    Save(sync, folder / "lang_sync.png", {500, 250});
  }
  {
    const std::set<std::int32_t> bases{2}, offered{1, 3};
    CDlgFileLangGen generate(true, bases, offered);
    Save(generate, folder / "lang_gen.png", {200, 200});
  }
  {
    CDlgFileLangSel choice(true);
    choice.SetLanguage(2);
    Save(choice, folder / "lang_sel.png", {150, 150});
  }
  {
    CDlgFileNewICN icn(L"ICN-ZS-A-000000-A-00001-00001-A-03-1.CGM");
    // Called before Save so that the picture shows the state after the file name was applied.
    icn.oSetFromFileName();
    Save(icn, folder / "new_icn.png", {500, 60});
  }
  {
    CDlgFileNote note(L"DMC-ZS-A-00-10-00-00A-040A-A_001-00_EN-US.XML", L"12/17/2026 10:42", L"R&D Sample Author",
                      L"Check the torque values in step 4.", false);
    Save(note, folder / "note.png", {300, 200});
  }
  {
    CDlgFileProp properties(true, nullptr);
    properties.SetProperties(L"DMC-ZS-A-00-10-00-00A-040A-A_001-00_EN-US.XML",
                             L"DMC-ZS-A-00-10-00-00A-040A-A_001-00_EN-US.XML", L"Data modules", L"2 KB",
                             L"12/17/2026 09:12", L"Administrator", L"Sample Author", L"12/17/2026 10:02", true, 2);
    Save(properties, folder / "properties.png", {400, 250});
  }
  {
    // Set before the dialog is built and emptied after its picture is taken, so the label applies
    // to this dialog alone. The name is that of the second label created above.
    gActiveLabel = {2, L"Review A", 1};
    CDlgFilePurge purge(true);
    Save(purge, folder / "purge.png", {300, 120});
    gActiveLabel = {};
  }
  return gbAllSaved ? 0 : 1;
}
