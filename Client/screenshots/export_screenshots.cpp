// Grabs the export dialog for documents (with master/slave pairs) and for
// graphics that go along with documents to PNG files in the folder given;
// fails when a picture has the wrong size or is blank.
#include <QApplication>
#include <filesystem>

#include "fenestra/messages.h"
#include "quillon/base/globals.h"
#include "quillon/dialogs/dlg_file_export.h"
#include "screenshot_support.h"

namespace {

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
  bool allSaved = true;
  for (const bool documents : {true, false}) {
    std::vector<std::wstring> pairs =
        documents ? std::vector<std::wstring>{L"xml", L"pdf", L"sgm", L"pdf"} : std::vector<std::wstring>{};
    CDlgFileExport dialog(documents, documents ? L"/home/user/ZERAN/__Export__/Docs" : L"/home/user/ZERAN/__Export__",
                          !documents, documents, pairs);
    screenshots::Later([&] {
      allSaved &= screenshots::oSave(dialog, folder / (documents ? "export_documents.png" : "export_graphics.png"),
                                     {300, 200});
      dialog.reject();
    });
    dialog.DoModal();
  }
  return allSaved ? 0 : 1;
}
