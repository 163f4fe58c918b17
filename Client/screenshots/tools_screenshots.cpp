// Grabs the tools' windows to PNG files in the folder given: the log-on
// dialog (German), the plain progress window at step 2 of 4, the log window
// waiting in orange, the server messages, the About box, the three settings
// pages, the checks page of a TOC, the master/slave rule and the status
// change of a TOC; fails when a picture has the wrong size or is blank.
#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QTimer>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>

#include "fenestra/messages.h"
#include "quillon/base/globals.h"
#include "fenestra/panes.h"
#include "quillon/tools/checks_pages.h"
#include "quillon/tools/dlg_about.h"
#include "quillon/tools/dlg_login.h"
#include "quillon/tools/dlg_master_slave.h"
#include "quillon/tools/dlg_options.h"
#include "quillon/tools/dlg_progress.h"
#include "quillon/tools/dlg_server_message.h"
#include "quillon/tools/dlg_status_change.h"
#include "screenshot_support.h"

namespace {

// Takes every third pixel in both directions and stops at the fifth distinct colour. Four colours
// or fewer count as blank, and so does an empty image.
bool oShowsSomething(const QImage& image) {
  QList<QRgb> seen;
  for (int y = 0; y < image.height(); y += 3)
    for (int x = 0; x < image.width(); x += 3) {
      const QRgb pixel = image.pixel(x, y);
      if (!seen.contains(pixel)) seen.push_back(pixel);
      if (seen.size() > 4) return true;
    }
  return false;
}

// Starts true and is only ever set to false, so one bad picture decides the exit code. It is a
// global because Save mostly runs inside timer actions, which have no result to hand back.
bool gbAllSaved = true;

// Grabs at once without waiting, so the caller must have let the window paint. Placeholders mark
// the run as failed, but the picture is still written for inspection. Saving is the last test in
// the chain, so a picture that is blank or too small never reaches the disk.
void Save(QWidget& window, const std::filesystem::path& file, QSize minimum) {
  if (!screenshots::oNoPlaceholders(window, file)) gbAllSaved = false;
  const QImage image = window.grab().toImage();
  if (image.width() < minimum.width() || image.height() < minimum.height() || !oShowsSomething(image) ||
      !image.save(QString::fromStdString(file.string()))) {
    std::fprintf(stderr, "%s: %dx%d, blank, too small or not written\n", file.c_str(), image.width(), image.height());
    gbAllSaved = false;
  }
}

// Runs a nested event loop for the given time. Windows shown without DoModal need it to get
// painted, and so do pages switched inside an action.
void Settle(int milliseconds) {
  QEventLoop loop;
  QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
  loop.exec();
}

// Runs the action from the event loop once the modal window shows.
void Later(std::function<void()> action) { QTimer::singleShot(300, std::move(action)); }

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) return 2;
  const std::filesystem::path folder = argv[1];
  std::filesystem::create_directories(folder);
  // The process id in the name keeps runs at the same time from sharing a settings folder.
  const std::filesystem::path home = std::filesystem::temp_directory_path() / ("tools-shots-" + std::to_string(getpid()));
  std::filesystem::create_directories(home);
  setenv("HOME", home.c_str(), 1);  // a fresh settings store
  QApplication application(argc, argv);

  // The session's language number and the user-interface language are switched together, 1 with
  // German and 2 with English, and before a dialog is built.
  gSession.miLanguage = 1;
  SetUserLanguage(eLangGerman, false);
  {
    CDlgLogin login;
    // The pattern for the modal dialogs: the action is queued first, because DoModal blocks, and
    // its timer fires inside the dialog's own event loop. The closing reject lets DoModal return.
    // Capturing by reference is fine, since the dialog outlives that call.
    Later([&] {
      login.pGetLoginEdit()->setText(QStringLiteral("admin"));
      login.pGetPasswordEdit()->setText(QStringLiteral("secret"));
      Save(login, folder / "login_de.png", {250, 120});
      login.reject();
    });
    login.DoModal();
  }
  gSession.miLanguage = 2;
  SetUserLanguage(eLangEnglish, false);
  {
    CDlgProgress plain(nullptr, true);
    plain.oCreate();
    plain.SetSteps(4);
    // Four steps, a reset and two calls of NextStep give the state 2 of 4 that the picture shows.
    plain.ResetProgress();
    plain.NextStep();
    plain.NextStep();
    plain.SetText(L"Importing documents...");
    plain.SetDetail(L"DMC-ZERAN-A-00-00-00-00A-040A-D.xml");
    // This window is not run modally, so it needs an event loop from here to paint its texts
    // before the grab.
    Settle(300);
    Save(plain, folder / "progress_step2of4.png", {250, 80});
  }
  {
    CDlgProgressRich log(nullptr, true);
    log.setWindowTitle(QStringLiteral("Import of In-Process Reviews"));
    log.oCreate();
    log.SetSteps(1);
    log.ResetProgress();
    log.LogInfo(L"Import In-Process Reviews...");
    log.SetText(L"Note 4");
    log.SetDetail(L"matched to DMC-ZERAN-A-00-00-00-00A-040A-D");
    log.LogWarning(L"Note 7: the data module is checked out by another user");
    // Queued before Finish, which keeps the window waiting; the click on the button at the end of
    // the action releases it.
    Later([&] {
      Save(log, folder / "progress_log_waiting.png", {400, 200});
      log.pGetCancelButton()->click();
    });
    log.Finish(false);
  }
  {
    std::vector<SServerMessageRow> messages = {
        {1, 40241, 1, L"Sample", L"The document 'Engine' was checked in by author.", 46370.4},
        {2, 42002, 1, L"Sample", L"The project structure was changed.", 46371.6},
        {3, 40240, 2, L"Manual", L"Your TOC 'Main' was released.", 46372.1}};
    // The ids of the first and third message are in this set and 42002 of the second is not, so
    // the picture covers both cases.
    const std::set<std::int32_t> firstIcon = {40240, 40241};
    // The rows and the id set are passed by address and therefore declared before the dialog,
    // which they must outlive. The callback reports success and adds no rows.
    CDlgServerMessage dialog(&messages, &firstIcon,
                             [](const std::vector<std::int32_t>&, std::vector<SServerMessageRow>&) { return true; });
    Later([&] {
      Save(dialog, folder / "server_messages.png", {400, 150});
      dialog.reject();
    });
    dialog.DoModal();
  }
  {
    CDlgAbout about;
    Later([&] {
      Save(about, folder / "about.png", {200, 120});
      about.reject();
    });
    about.DoModal();
  }
  gSession.miLanguage = 2;
  SetUserLanguage(eLangEnglish, false);
  {
    // The folder settings are globals and must be filled before the options dialog is built. All
    // of them lie inside the temporary home, so no real folder appears in the picture.
    gsImportDocFolder = gsImportImgFolder = home.wstring();
    gsCacheRoot = (home / "__Cache__").wstring();
    gsExportFolder = (home / "__Export__").wstring();
    gsPublishFolder = (home / "__Pub__").wstring();
    gsetDontAskAgain = {50002};
    SPathSettings paths;
    CDlgOptions options(paths, nullptr, {[] {}, [] {}, [] { return false; }});
    Later([&] {
      const char* names[] = {"settings_directories.png", "settings_user.png", "settings_messages.png"};
      // The page number serves as index into names too, so the names must stand in tab order: page
      // 1 goes to settings_user.png.
      for (unsigned long page = 0; page < 3; ++page) {
        options.pGetTabs()->ActivatePage(page);
        // A nested loop inside the action, which itself runs in the dialog's loop; it gives the
        // newly activated page time to paint.
        Settle(100);
        Save(options, folder / names[page], {400, 300});
      }
      options.reject();
    });
    options.DoModal();
  }
  {
    // Passed to the page by address, so it has to be declared before the page and live longer.
    const std::vector<int> ids{1};
    CPPChecksIntern checks(4, &ids, SCheckProject{0x10000, true, true, true});
    checks.resize(480, 300);
    checks.show();
    checks.SetRowChecked(0, true);
    Settle(200);
    Save(checks, folder / "checks_toc.png", {300, 200});
  }
  {
    CDlgMasterSlave rule(nullptr);
    SMasterSlaveMapping mapping;
    mapping.miId = 3;
    mapping.moDocuments = false;
    mapping.moAutoGenerate = true;
    mapping.msMasterExt = L"cgm";
    mapping.msSlaveExt = L"png";
    mapping.miDpi = 300;
    // The mapping is handed over before DoModal, so the dialog opens with the cgm to png rule at
    // 300 dpi.
    rule.SetMapping(mapping);
    Later([&] {
      Save(rule, folder / "master_slave.png", {250, 120});
      rule.reject();
    });
    rule.DoModal();
  }
  {
    CDlgStatusChange status(4, 8);
    Later([&] {
      Save(status, folder / "status_change_toc.png", {250, 150});
      status.reject();
    });
    status.DoModal();
  }
  // Removed only here, when the dialogs have left their scopes and no longer need the settings
  // folder.
  std::filesystem::remove_all(home);
  return gbAllSaved ? 0 : 1;
}
