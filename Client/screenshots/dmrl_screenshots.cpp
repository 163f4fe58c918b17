// Grabs the bulk-import dialog and the DMRL import with its issue and worksheet dialogs to PNG files in the
// folder given; fails when a picture has the wrong size or is blank.
#include <QApplication>
#include <QImage>
#include <QPixmap>
#include <QTimer>
#include <cstdio>
#include <filesystem>
#include <functional>

#include "fenestra/messages.h"
#include "quillon/dialogs/dlg_dmrl_import.h"
#include "quillon/dialogs/dlg_dmrl_select.h"
#include "quillon/dialogs/dlg_file_bulk_import.h"
#include "quillon/model/dmrl_list.h"
#include "screenshot_support.h"

namespace {

// Builds four dialogs in turn, fills them with made-up data and takes a picture while each runs
// modally. DoModal blocks until the dialog closes, so Later has to be called before it: the queued
// action runs inside the modal loop, saves the picture and rejects the dialog, which lets main go
// on. Failures do not stop the run; they clear this flag, which sets the exit code.
bool gbAllSaved = true;

// Looks at every third pixel in both directions and succeeds at the fifth distinct colour, so the
// list searched stays very short. Four colours or fewer count as blank, and so does an empty
// image.
bool oShowsSomething(const QImage& image) {
  QList<QRgb> seen;
  for (int y = 0; y < image.height(); y += 3)
    for (int x = 0; x < image.width(); x += 3) {
      if (!seen.contains(image.pixel(x, y))) seen.push_back(image.pixel(x, y));
      if (seen.size() > 4) return true;
    }
  return false;
}

void Save(QWidget& window, const std::filesystem::path& file, QSize minimum) {
  if (!screenshots::oNoPlaceholders(window, file)) gbAllSaved = false;
  const QImage image = window.grab().toImage();
  // The tests run from left to right, so the file is written only when size and content have
  // passed; a rejected picture writes nothing.
  if (image.width() < minimum.width() || image.height() < minimum.height() || !oShowsSomething(image) ||
      !image.save(QString::fromStdString(file.string()))) {
    std::fprintf(stderr, "%s: %dx%d, blank, too small or not written\n", file.c_str(), image.width(), image.height());
    gbAllSaved = false;
  }
}

// Runs the action from the event loop once the modal window shows.
void Later(std::function<void()> action) { QTimer::singleShot(300, std::move(action)); }

// Answers at once instead of opening a box, which would wait for a click that nobody makes.
int Silent(const wchar_t*, const wchar_t*, UINT, LANGID) { return IDOK; }

}  // namespace

int main(int argc, char** argv) {
  using namespace quillon;
  if (argc < 2) return 2;
  const std::filesystem::path folder = argv[1];
  std::filesystem::create_directories(folder);
  QApplication application(argc, argv);
  SetUserLanguage(eLangEnglish, false);
  SetMessageBoxFunction(&Silent);  // no server: the settings call fails quietly
  {
    CDlgFileBulkImport bulk;
    bulk.SetPaths(L"", L"/data/import/*.sgm", L"/data/graphics");
    // Capturing by reference works because DoModal runs the action before bulk and folder go out
    // of scope.
    Later([&] {
      Save(bulk, folder / "bulk_import.png", {250, 80});
      bulk.reject();
    });
    bulk.DoModal();
  }
  {
    // The dialog receives pointers to these two locals. They are declared before it and so outlive
    // it.
    SDMRLSheet avee{L"Requirements", 0, 0, 40, eDmrlAvee, {}}, age{L"Ground equipment", 1, 0, 12, eDmrlAge, {}};
    CDlgDMRLSelSheets sheets(L"dmrl.xlsx", {&avee, &age});
    Later([&] {
      Save(sheets, folder / "dmrl_select_sheet.png", {200, 80});
      sheets.reject();
    });
    sheets.DoModal();
  }
  {
    CDMRLList list(nullptr, nullptr);
    list.oAdd(CDataModule::pCCreate(new CDmcSchema4(L"S1000D", L"00", L"A", L"040", L"A", L"D", L"A", L"00", L"0",
                                                    L"0", L"00"),
                                    L"Engine", L"Description", L"", L"", SDmStatus{}, L"descript"));
    CDlgDMRLSelS1000DVers versions(list, {0}, eMarkupXmlSchema);
    Later([&] {
      Save(versions, folder / "dmrl_select_version.png", {200, 80});
      versions.reject();
    });
    versions.DoModal();
  }
  {
    CDlgDMRLImport import;
    for (const wchar_t* subject : {L"00", L"10", L"20"})
      import.rGetList().oAdd(CDataModule::pCCreate(
          new CDmcSchema4(L"S1000D", L"00", L"A", L"040", L"A", L"D", L"A", subject, L"0", L"0", L"00"), L"Engine",
          L"Description", L"", L"", SDmStatus{}, L"descript"));
    // Rows count from 0, so row 1 is the middle one of the three added. It is selected only once
    // the window is up, and OnItemChanged is called directly before the grab.
    Later([&] {
      import.rGetRows().SetItemSelected(1, true);
      import.OnItemChanged();
      Save(import, folder / "dmrl_import.png", {300, 150});
      import.reject();
    });
    import.DoModal();
  }
  return gbAllSaved ? 0 : 1;
}
