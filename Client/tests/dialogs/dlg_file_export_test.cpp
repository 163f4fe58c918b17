// The export dialog's widgets: graphics beside documents ask the server for
// nothing, OK hands back the ticked pairs and the chosen options, Cancel
// leaves the pairs alone.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QListWidget>

#include "dev_server_fixture.h"
#include "fenestra/edits.h"
#include "quillon/base/message_ids.h"
#include "quillon/dialogs/dlg_file_export.h"
#include "quillon/base/globals.h"
#include "win/utf8.h"
#include "../tools/box_recorder.h"
#include "../tools/qt_app.h"

namespace dlg_file_export_test {

class DlgFileExportTest : public ::testing::Test {
 protected:
  DlgFileExportTest() { EnsureQtApp(); }
  devtest::CTempFolder mTarget;
};

TEST_F(DlgFileExportTest, GraphicsWithDocumentsKeepTheirNamesAndOkKeepsTheTickedPair) {
  tools_test::CToolBoxes boxes;  // a definitions call would fail here with a box: none is made
  std::vector<std::wstring> pairs{L"cgm", L"tif", L"cgm", L"png", L"cgm", L"svg"};
  const std::wstring folder = sUtf8ToUtf16(mTarget.rPath().string());
  CDlgFileExport dialog(false, folder, true, true, pairs);
  WhenReady([&] { return dialog.isVisible(); },
            [&] {
              EXPECT_FALSE(dialog.pGetPrefix()->isEnabled());
              EXPECT_FALSE(dialog.pGetSuffix()->isEnabled());
              ASSERT_EQ(dialog.pGetPairs()->count(), 3);
              EXPECT_EQ(dialog.pGetPairs()->item(1)->text(), QStringLiteral("cgm  ->  png"));
              dialog.pGetPairs()->item(1)->setCheckState(Qt::Checked);
              dialog.accept();
            });
  ASSERT_EQ(dialog.DoModal(), IDOK);
  EXPECT_TRUE(boxes.rvTexts().empty());
  EXPECT_EQ(pairs, (std::vector<std::wstring>{L"cgm", L"png"}));
  std::wstring chosen;
  std::int32_t options = 0;
  bool sort = false;
  dialog.GetResult(chosen, options, sort);
  EXPECT_EQ(chosen, folder);
  EXPECT_EQ(options, 0);
  EXPECT_TRUE(sort);
}

TEST_F(DlgFileExportTest, CancelAndARefusedFolderKeepThePairs) {
  tools_test::CToolBoxes boxes;
  std::vector<std::wstring> pairs{L"xml", L"pdf"};
  CDlgFileExport dialog(false, L"", true, false, pairs);
  WhenReady([&] { return dialog.isVisible(); },
            [&] {
              dialog.accept();
              EXPECT_TRUE(dialog.isVisible()) << "an empty folder keeps the dialog open";
              EXPECT_TRUE(boxes.oShown(quillon_msg::kExportDirectoryMustNotEmpty));
              dialog.reject();
            });
  EXPECT_EQ(dialog.DoModal(), IDCANCEL);
  EXPECT_EQ(pairs, (std::vector<std::wstring>{L"xml", L"pdf"}));
}

}  // namespace dlg_file_export_test
