// Grabs the export dialog for documents (with master/slave pairs) and for
// graphics that go along with documents to PNG files in the folder given;
// fails when a picture has the wrong size or is blank.
#include <QApplication>
#include <QImage>
#include <QPixmap>
#include <QTimer>
#include <cstdio>
#include <filesystem>
#include <functional>

#include "fenestra/messages.h"
#include "quillon/dialogs/dlg_file_export.h"
#include "quillon/shell/globals.h"

namespace {

bool gbAllSaved = true;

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
  const QImage image = window.grab().toImage();
  if (image.width() < minimum.width() || image.height() < minimum.height() || !oShowsSomething(image) ||
      !image.save(QString::fromStdString(file.string()))) {
    std::fprintf(stderr, "%s: %dx%d, blank, too small or not written\n", file.c_str(), image.width(), image.height());
    gbAllSaved = false;
  }
}

void Later(std::function<void()> action) { QTimer::singleShot(300, std::move(action)); }

int Silent(const wchar_t*, const wchar_t*, UINT, LANGID) { return IDOK; }

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) return 2;
  const std::filesystem::path folder = argv[1];
  std::filesystem::create_directories(folder);
  QApplication application(argc, argv);
  SetUserLanguage(eLangEnglish, false);
  gSession.miLanguage = 2;
  SetMessageBoxFunction(&Silent);  // no server: the definitions call fails quietly
  for (const bool documents : {true, false}) {
    std::vector<std::wstring> pairs =
        documents ? std::vector<std::wstring>{L"xml", L"pdf", L"sgm", L"pdf"} : std::vector<std::wstring>{};
    CDlgFileExport dialog(documents, documents ? L"/home/user/ZERAN/__Export__/Docs" : L"/home/user/ZERAN/__Export__",
                          !documents, documents, pairs);
    Later([&] {
      Save(dialog, folder / (documents ? "export_documents.png" : "export_graphics.png"), {300, 200});
      dialog.reject();
    });
    dialog.DoModal();
  }
  return gbAllSaved ? 0 : 1;
}
