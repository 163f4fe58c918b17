// Grabs the log window of a publication-module import to a PNG file in the
// folder given: two references not found in the import folder, so the window
// waits with two warning lines; fails when the picture is too small or blank.
#include <QApplication>
#include <QImage>
#include <QPushButton>
#include <QTimer>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "quillon/base/globals.h"
#include "quillon/base/worker_reports.h"
#include "quillon/shell/frame_reports.h"
#include "quillon/tools/data_import.h"
#include "quillon/toc/progress_windows.h"
#include "quillon/tools/dlg_progress.h"
#include "screenshot_support.h"

namespace {

namespace fs = std::filesystem;

// Runs ImportWithPubModule with prepared answers and takes the picture from inside that call.
// CPmChoices answers what a user would choose, while CScreenshotHost, reached through the
// CFrameReports set as worker report handler, builds the progress window and keeps its address in
// mpLast. The timer is set before the import because main runs no event loop of its own
// afterwards; it grabs the window, checks it and closes it. Its result reaches the exit code
// through the flag saved.
bool oShowsSomething(const QImage& image) {
  // Every third pixel in both directions is sampled, and the fifth new colour ends the search. A
  // picture with four colours or fewer in the sample counts as blank.
  QList<QRgb> seen;
  for (int y = 0; y < image.height(); y += 3)
    for (int x = 0; x < image.width(); x += 3)
      if (!seen.contains(image.pixel(x, y)) && (seen.push_back(image.pixel(x, y)), seen.size() > 4)) return true;
  return false;
}

// The frame's part: real progress windows, the rest unused here.
class CScreenshotHost final : public IFrameReportHost {
 public:
  // The caller owns the returned window. mpLast only borrows it for main's timer, so it may be
  // used only while the caller keeps the window.
  std::unique_ptr<IProgressWindow> pCreateProgressWindow(const SProgressOpen& record) override {
    auto window = pNewProgressWindow(nullptr, record.mbCancelAllowed, record.miKind);
    window->setWindowTitle(QString::fromStdWString(record.msTitle));
    window->resize(560, 320);
    window->oCreate();
    mpLast = window.get();
    return window;
  }
  void ProgressWindowClosed(const SProgressOpen&) override {}
  int iShowOwnBox(const SWorkerQuestion&) override { return 0; }
  bool oAskCheckedOutFiles(bool&) override { return false; }
  void CloseFrame() override {}
  CDlgProgress* mpLast = nullptr;
};

// A publication module with two references and an import folder without them.
class CPmChoices final : public IImportChoices {
 public:
  explicit CPmChoices(fs::path folder) : mFolder(std::move(folder)) {}
  // The name has to match the file that main writes into the delivery folder.
  bool oChooseFile(DWORD, DWORD, std::wstring& path) override {
    path = (mFolder / "PMC-ZERAN-00001-00.xml").wstring();
    return true;
  }
  bool oChooseFolder(DWORD, const std::wstring&, DWORD, std::wstring& folder) override {
    folder = mFolder.wstring();
    return true;
  }
  bool oConfirm(const std::wstring&) override { return true; }
  bool oReadDdn(bool, const std::wstring&, const std::wstring&, SDdnLists&) override { return false; }
  bool oReadInfoObject(const std::wstring&, std::vector<std::wstring>&) override { return false; }
  // The codes are given here whatever the path, so the file's empty dmRef does not matter. Neither
  // code has a file in the folder from oChooseFolder.
  bool oReadPubModule(const std::wstring&, std::vector<std::wstring>& codes) override {
    codes = {L"DMC-ZERAN-A-00-00-00-00A-040A-D", L"DMC-ZERAN-A-00-00-00-00A-520A-D"};
    return true;
  }
  void ImportFileList(bool, const std::wstring&, const std::vector<std::wstring>&, const std::wstring&) override {}
  void ImportTocFile(const std::wstring&, int) override {}
  void ImportToc(int, const std::wstring&) override {}
  std::wstring sDocumentListFolder() override { return {}; }
  std::wstring sGraphicListFolder() override { return {}; }
  void ClearNotes() override {}
  void RefillLists() override {}

 private:
  fs::path mFolder;
};

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  const fs::path folder = argc > 1 ? fs::path(argv[1]) : fs::path("quillon_import_screenshots");
  fs::create_directories(folder / "delivery");
  // The temporary stream closes at the end of this statement, so the file is complete before the
  // import starts.
  std::ofstream(folder / "delivery" / "PMC-ZERAN-00001-00.xml") << "<?xml version=\"1.0\"?><pm><dmRef/></pm>\n";
  gSession.miLanguage = eLangEnglish;
  CScreenshotHost host;
  CFrameReports reports(host);
  SetWorkerReportHandler(&reports);
  bool saved = false;
  QTimer::singleShot(600, [&] {
    // Without a window saved stays false and the program returns 1.
    if (!host.mpLast) return;
    const QImage image = host.mpLast->grab().toImage();
    const fs::path file = folder / "pm_import_log_waiting.png";
    // The save comes last in the chain, so a picture that fails a check leaves no new file.
    saved = screenshots::oNoPlaceholders(*host.mpLast, file) && image.width() >= 400 && image.height() >= 200 &&
            oShowsSomething(image) &&
            image.save(QString::fromStdString(file.string()));
    if (!saved) std::fprintf(stderr, "%s: %dx%d, blank, too small or not written\n", file.c_str(), image.width(), image.height());
    // Closed after a failed check too, so that the window does not go on waiting.
    host.mpLast->close();
  });
  CPmChoices choices(folder / "delivery");
  ImportWithPubModule(choices);
  // The handler points to a local of main and is withdrawn before that local is destroyed.
  SetWorkerReportHandler(nullptr);
  return saved ? 0 : 1;
}
