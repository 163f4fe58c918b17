// The bulk-import dialog's boxes, rights and path checks, and its
// document-language button.
#include <gtest/gtest.h>

#include <QToolButton>

#include "../admin/qt_application.h"
#include "quillon/base/globals.h"
#include "quillon/dialogs/dlg_file_bulk_import.h"

namespace quillon_test {
namespace {

using namespace quillon;

TEST(BulkImportState, RightsAndBoxes) {
  SBulkImportState state;
  // Level 5 for documents is too weak to import, so their box and row are off, while level 2 keeps
  // the graphics row usable.
  state.Open(5, 2);
  EXPECT_EQ(state.miDocuments, 0);
  EXPECT_FALSE(state.oDocumentsBoxEnabled());
  EXPECT_FALSE(state.oDocumentsRowEnabled());
  EXPECT_TRUE(state.oGraphicsRowEnabled());
  EXPECT_EQ(state.miExcel, 0);

  state.Open(1, 1);
  EXPECT_EQ(state.miDocuments, 1);
  // Graphics takes the place of documents here, but the click on documents that follows adds them
  // and leaves graphics set, so both end at 1.
  state.ClickGraphics();  // graphics only
  EXPECT_EQ(state.miDocuments, 0);
  EXPECT_EQ(state.miGraphics, 1);
  state.ClickDocuments(true);
  EXPECT_EQ(state.miDocuments, 1);
  EXPECT_EQ(state.miGraphics, 1);
}

TEST(BulkImportState, FoldersAreCheckedOnLeaving) {
  struct SCase {
    const wchar_t* folder;
    // The expected message number, 0 when the folder is accepted. A pattern such as *.sgm may end
    // the path; a bar, a tab or a relative path gives 50158.
    DWORD documents;
  };
  const SCase cases[] = {
      {L"/dir/*.sgm", 0}, {L"/data/import", 0}, {L"/data/a|b", 50158}, {L"relative/dir", 50158}, {L"/da\tta", 50158}};
  for (const SCase& c : cases) {
    SBulkImportState state;
    state.Open(1, 1);
    state.msDocuments = c.folder;
    state.mbDocumentsEdited = true;
    EXPECT_EQ(state.uLeaveDocuments(), c.documents) << c.folder;
    // The text put in beforehand shows whether GetPaths really writes its result, even an empty
    // one.
    std::wstring excel, documents = L"kept?", graphics;
    state.GetPaths(excel, documents, graphics);
    // A folder left invalid comes back empty, so the command treats it as none.
    EXPECT_EQ(documents, c.documents ? L"" : c.folder);
  }
  // The graphics folder is checked on its own and has its own message number.
  SBulkImportState graphics;
  graphics.msGraphics = L"/pictures|x";
  graphics.mbGraphicsEdited = true;
  EXPECT_EQ(graphics.uLeaveGraphics(), 50209u);
}

TEST(BulkImportState, ExcelTextMustBeAPath) {
  SBulkImportState state;
  // An empty text is allowed, but unlike the documents folder this must name one file, so the
  // wildcards ? and * are refused.
  for (const auto& [text, error] : std::initializer_list<std::pair<const wchar_t*, DWORD>>{
           {L"", 0}, {L"/lists/files.xlsx", 0}, {L"files?.xlsx", 39037}, {L"/lists/*.xlsx", 39037}}) {
    state.msExcel = text;
    EXPECT_EQ(state.uCheckExcel(), error) << text;
  }
}

TEST(BulkImportDialog, LanguageButtonRunsTheChoiceAndShowsTheNewLanguage) {
  admin_test::EnsureApplication();
  // The language is a global shared by the tests of this process, so it is put back at the end.
  const std::int32_t saved = giDocLanguage;
  giDocLanguage = 1;
  CDlgFileBulkImport dialog;
  int runs = 0;
  // Stands in for the language choice and changes the global, which the button has to pick up
  // after the call.
  dialog.mfnChooseLanguage = [&runs] {
    ++runs;
    giDocLanguage = 2;
  };
  dialog.show();
  QToolButton* button = dialog.pGetLanguageButton();
  // The key identifies the icon's content, so a different key after the click means the icon was
  // replaced.
  const qint64 before = button->icon().cacheKey();
  button->click();
  EXPECT_EQ(runs, 1);
  EXPECT_FALSE(button->isChecked()) << "unticked in any case";
  EXPECT_NE(button->icon().cacheKey(), before) << "the icon of the chosen language";
  giDocLanguage = saved;
}

}  // namespace
}  // namespace quillon_test
