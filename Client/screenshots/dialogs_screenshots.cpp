// The document dialogs of reviews, attachments, data imports, the TOC
// reference list and the embedded lists, filled from the sample development
// server with its reviews and attachments, grabbed to PNG files in the
// folder given; each picture is checked for size and for not being blank.
#include <QApplication>
#include <QIcon>
#include <QEventLoop>
#include <QImage>
#include <QTimer>
#include <cstdio>
#include <filesystem>
#include <set>

#include "dialog_test_server.h"
#include "toc_sample_server.h"
#include "fenestra/messages.h"
#include "quillon/dialogs/dlg_attach.h"
#include "quillon/dialogs/dlg_data_import.h"
#include "quillon/dialogs/dlg_embedded_lists.h"
#include "quillon/dialogs/dlg_file_in_toc.h"
#include "quillon/dialogs/dlg_iprf.h"
#include "quillon/server/review_calls.h"
#include "quillon/server/session_calls.h"
#include "quillon/base/globals.h"
#include "rpcmain/free.h"
#include "store/database.h"
#include "win/utf8.h"
#include "screenshot_support.h"

namespace {

using namespace quillon;

// Logs on to a sample server, opens the dialogs one after another and saves a picture of each.
// oLogOn puts the session into the global gSession, which the server calls here use, so it has to
// succeed before the first dialog is built. iRow looks up the row ids that the dialogs are opened
// with. oSave shows, checks and writes one window, and main gathers the results in ok, which
// decides between exit codes 0 and 1. The TOC picture comes last because it needs a second log-on
// that replaces the session of the sample project.
void Settle(int milliseconds) {
  QEventLoop loop;
  QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
  loop.exec();
}

// Shown, grabbed and saved; false for a small or one-coloured picture.
bool oSave(QWidget& window, const std::filesystem::path& file) {
  // The window has to be visible and the event loop has to run before the grab, or layout,
  // painting and late list updates would be missing. Callers that have shown the window already
  // lose nothing by this second show.
  window.show();
  Settle(300);
  if (!screenshots::oNoPlaceholders(window, file)) return false;
  const QImage image = window.grab().toImage();
  if (image.width() < 250 || image.height() < 120) {
    std::fprintf(stderr, "%s: %dx%d, too small\n", file.c_str(), image.width(), image.height());
    return false;
  }
  // Samples one pixel in seven both ways and stops at the third distinct colour. A 300x200 picture
  // costs at most 43 x 29 = 1247 samples.
  std::set<QRgb> colours;
  for (int y = 0; y < image.height() && colours.size() < 3; y += 7)
    for (int x = 0; x < image.width() && colours.size() < 3; x += 7) colours.insert(image.pixel(x, y));
  if (colours.size() < 3) {
    std::fprintf(stderr, "%s: blank\n", file.c_str());
    return false;
  }
  // Reached on success only; after an early return the window stays up until the caller's block
  // destroys it.
  window.hide();
  return image.save(QString::fromStdString(file.string()));
}

// Empties the login handle first, so that a second log-on does not start from the handle of the
// first. The session serves as both input and output of the call, and gSession changes only after
// success. The rights are fetched last because that call is made with the new gSession.
bool oLogOn(int projectId) {
  ghLoginContext = SContextHandle{};
  SSessionContext session{0, projectId, eLangEnglish, 0};
  if (!oRpcLogin(session, L"admin", devtest::sEncoded(devtest::kSamplePassword).c_str(), session)) return false;
  gSession = session;
  oRpcGetUserRights(gSession, gUserRights);
  return true;
}

// Reads the first column of the first result row straight from the server's database file, or 0
// when nothing matches. The statement is declared after the database and is therefore destroyed
// before it.
int iRow(const std::filesystem::path& folder, const char* sql) {
  devserver::CServerDatabase database((folder / "server.db").string());
  devserver::CStatement row(database, sql);
  return row.oStep() ? static_cast<int>(row.iColumn(0)) : 0;
}

std::wstring sFixture(const char* name) { return sUtf8ToUtf16(std::string(QUILLON_DIALOGS_DATA) + "/" + name); }

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) return 2;
  const std::filesystem::path folder = argv[1];
  std::filesystem::create_directories(folder);
  devtest::CTempFolder home;
  // HOME is redirected before the application and the server exist, so whatever looks it up later
  // finds the temporary folder. Being declared first, home also outlives both.
  setenv("HOME", home.rPath().c_str(), 1);
  QApplication application(argc, argv);
  // A display without a desktop has no icon theme; take the installed one a
  // desktop would give.
  if (QIcon::themeName().isEmpty() || QIcon::themeName() == QLatin1String("hicolor")) QIcon::setThemeName("Adwaita");
  SetUserLanguage(eLangEnglish, false);
  dialogs_test::CDialogSampleServer server;
  if (!oLogOn(devtest::kSample)) return 1;
  // These are row ids, one per issue of the same file_id, not the file_id itself.
  const int first = iRow(server.rFolder(), "SELECT id FROM files WHERE file_id = 1101 AND issue = 1 AND language_id = 1033");
  const int second = iRow(server.rFolder(), "SELECT id FROM files WHERE file_id = 1101 AND issue = 2 AND language_id = 1033");
  bool ok = true;

  // Reviews.
  const std::vector<int> one{first}, two{first, second};
  {
    CDlgFileIPRFVers history(&one, L"DMC-ZS-A-00-40-00-00A-040A-A_001-00_EN-US.XML", 2);
    history.show();
    Settle(100);
    history.rGetList().SelectItem(0);
    // oSave stands left of && so that it still runs after an earlier failure; the other way round,
    // one bad picture would suppress the rest.
    ok = oSave(history, folder / "iprf_history.png") && ok;
  }
  {
    // The filter is set before the dialog is constructed, so the constructor already finds it.
    riIprfFilter() = kReviewRequest;
    CDlgFileIPRF latest(&two);
    ok = oSave(latest, folder / "iprf_latest.png") && ok;
  }
  {
    CDlgIPRFImport imports;
    ok = oSave(imports, folder / "iprf_imports.png") && ok;
  }
  SIprfList* records = nullptr;
  // Two records are needed because items 1 and 0 are used below. With fewer, both form pictures
  // are skipped and ok keeps its value.
  if (oRpcGetIprfList(gSession, std::vector<int>{first}, 0, records) && records->miCount >= 2) {
    const SIprfRecord* current = nullptr;
    SIprfList* all = nullptr;
    oRpcGetIprfList(gSession, std::vector<int>{first}, 0, all);
    // There is no break, so the last record that counts as current wins.
    for (int i = 0; all != nullptr && i < all->miCount; ++i)
      if (oIsCurrentVersion(all->pItems()[i])) current = &all->pItems()[i];
    if (current != nullptr) {
      CDlgIPRF edit(records->pItems()[1], *current, 0);
      ok = oSave(edit, folder / "iprf_form_edit.png") && ok;
      CDlgIPRF response(records->pItems()[0], *current, 3);
      ok = oSave(response, folder / "iprf_form_response.png") && ok;
    }
    // current points into this list, so it is freed only after both dialogs built on it are gone.
    FreeRpcIprfList(all);
  }
  // Stands outside the condition so that a list with fewer than two records is released too.
  FreeRpcIprfList(records);

  // Attachments.
  {
    CDlgAttachType::riTypeId() = static_cast<int>(server.iManualType());
    CDlgAttachType types;
    ok = oSave(types, folder / "attach_types.png") && ok;
  }
  {
    CDlgFileAttach attachments(second, 1, true, L"DMC-ZS-A-00-40-00-00A-040A-A_002-00_EN-US.XML", -1, false);
    attachments.show();
    Settle(100);
    attachments.rGetList().SelectItem(0);
    ok = oSave(attachments, folder / "attach_file.png") && ok;
  }
  {
    CDlgFileAttachImport::riTypeId() = static_cast<int>(server.iManualType());
    CDlgFileAttachImport import;
    import.show();
    Settle(100);
    import.pGetFileEdit()->setText(QString::fromStdWString(sFixture("io_titled.xml")));
    ok = oSave(import, folder / "attach_import.png") && ok;
  }

  // Data imports.
  {
    CDlgFileDDNImport ddn(true, sFixture("ddn_older.xml"), sUtf8ToUtf16(QUILLON_DIALOGS_DATA));
    ok = oSave(ddn, folder / "import_ddn.png") && ok;
  }
  {
    CDlgFileIOImport io(sFixture("io_titled.xml"));
    ok = oSave(io, folder / "import_io.png") && ok;
  }
  {
    CDlgFilePMImport pm(sFixture("pm_issue4.xml"), true);
    ok = oSave(pm, folder / "import_pm_viewer.png") && ok;
  }
  {
    // Bare file names; the folder they lie in is passed separately to the dialog.
    const std::vector<std::wstring> modules{L"PMC-ZS-SEND1-00001-00.xml", L"pm_issue4.xml"};
    CDlgFilePMList list(modules, sUtf8ToUtf16(QUILLON_DIALOGS_DATA));
    ok = oSave(list, folder / "import_pm_list.png") && ok;
  }

  // Embedded lists.
  {
    CDlgFindCheckouts checkouts;
    checkouts.show();
    Settle(100);
    // Everybody's check-outs: the administrator holds none in the sample.
    checkouts.pGetButton(1156)->click();
    ok = oSave(checkouts, folder / "checkouts.png") && ok;
  }
  {
    CDlgFileReactivate reactivate;
    ok = oSave(reactivate, folder / "reactivate.png") && ok;
  }

  // The TOC reference list of a module in the TOC project.
  if (oLogOn(devtest::kTocProject)) {
    // The query names no issue, so with several matches iRow takes whichever row comes first.
    const int module = iRow(server.rFolder(), "SELECT id FROM files WHERE file_id = 4002 AND language_id = 1033");
    CDlgFileInToc tocs(module, 4002);
    ok = oSave(tocs, folder / "toc_references.png") && ok;
  }
  return ok ? 0 : 1;
}
