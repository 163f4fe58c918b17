// The DMRL import dialog against the development server (offscreen): the
// enabling rules, the import of written skeletons through the folder import
// into a private folder, the marking against the project, and the sort by
// selection.
#include "quillon/dialogs/dlg_dmrl_import.h"

#include <QComboBox>

#include <filesystem>
#include <memory>

#include "../admin/qt_application.h"
#include "../model/dmrl_fixture.h"
#include "dev_server_fixture.h"
#include "dialog_test_server.h"
#include "../operations/import_frame.h"
#include "quillon/dialogs/dlg_dmrl_select.h"
#include "quillon/model/dmrl_file.h"
#include "quillon/operations/bulk_import.h"
#include "quillon/operations/dmrl_export_action.h"
#include "quillon/server/check_in.h"
#include "quillon/server/session_calls.h"
#include "quillon/base/globals.h"
#include "quillon/base/worker_reports.h"

namespace {

namespace fs = std::filesystem;
using import_test::CImportFrame;
using quillon::CDlgDMRLImport;

// An AVEE row of the subject's code.
std::vector<std::wstring> vAveeRow(const std::wstring& subject) {
  std::vector<std::wstring> row(27);
  const wchar_t* code[] = {L"S1000D", L"A", L"00", L"0", L"0", nullptr, L"00", L"A", L"040", L"A", L"D"};
  for (std::size_t i = 0; i < 11; ++i) row[i] = code[i] ? code[i] : subject;
  row[11] = L"descript", row[12] = L"Tech", row[15] = L"2009-03-05", row[16] = L"001", row[17] = L"01";
  row[22] = L"S1000D-A-00-00-00-00A-022A-D_001-00_EN-US";
  return row;
}

class DmrlImportDialogTest : public devtest::CDevServerTest {
 protected:
  void SetUp() override {
    admin_test::EnsureApplication();
    SetUserLanguage(eLangEnglish, false);
    ghLoginContext = SContextHandle{};
    gSession = SSessionContext{0, devtest::kSample, eLangEnglish, 0};
    ASSERT_TRUE(oRpcLogin(gSession, L"author", devtest::sEncoded(devtest::kSamplePassword).c_str(), gSession));
    gSession.miLanguage = eLangEnglish;
    gProject = SOpenProject{L"Sample", 0x2, 0, 0};  // an XML project: the development server parses XML only
    gUserRights = SUserRights{false, false, 3, 2, 3, 4};
    giDocLanguage = eLangEnglish;
    SetImportTargetLists(nullptr, nullptr);
    const std::wstring book = (mLocal.rPath() / "dmrl.xlsx").wstring();
    std::vector<std::vector<std::wstring>> cells{quillon::CDMRLFileExcel::rvAveeHeaders()};
    for (const wchar_t* subject : {L"10", L"20", L"30"}) cells.push_back(vAveeRow(subject));
    quillon_test::WriteBook(book, {{L"AVEE", 0, 0, cells}});
    mpDialog = std::make_unique<CDlgDMRLImport>();
    ASSERT_TRUE(mpDialog->rGetList().oRead(book));
    mpDialog->show();
  }
  void TearDown() override {
    mpDialog.reset();
    gSession = SSessionContext{};
    gProject = SOpenProject{};
  }
  void Select(std::initializer_list<int> rows) {
    CSortListCtrl& list = mpDialog->rGetRows();
    for (int row = 0; row < list.GetItemCount(); ++row) list.SetItemSelected(row, false);
    for (int row : rows) list.SetItemSelected(row, true);
    mpDialog->OnItemChanged();
  }
  std::vector<int> vSelected() {
    std::vector<int> rows;
    for (int row = 0; row < mpDialog->rGetRows().GetItemCount(); ++row)
      if (mpDialog->rGetRows().oIsSelected(row)) rows.push_back(row);
    return rows;
  }

  devtest::CTempFolder mLocal;
  CImportFrame mFrame;
  std::unique_ptr<CDlgDMRLImport> mpDialog;
};

TEST_F(DmrlImportDialogTest, ImportNeedsARowAndADocumentLanguage) {
  ASSERT_EQ(mpDialog->rGetRows().GetItemCount(), 3);
  EXPECT_EQ(mpDialog->pCountText()->text(), QStringLiteral("3 data modules, 0 marked"));
  EXPECT_FALSE(mpDialog->pImportButton()->isEnabled());
  giDocLanguage = 0;
  Select({1});
  EXPECT_FALSE(mpDialog->pImportButton()->isEnabled()) << "no document language";
  EXPECT_TRUE(mpDialog->pSortButton()->isEnabled());
  giDocLanguage = eLangEnglish;
  mpDialog->OnItemChanged();
  EXPECT_TRUE(mpDialog->pImportButton()->isEnabled());
  EXPECT_EQ(mpDialog->pCountText()->text(), QStringLiteral("3 data modules, 1 marked"));
}

TEST_F(DmrlImportDialogTest, ImportedSkeletonsAreInTheProjectAndNoLongerMarkedAsMissing) {
  mpDialog->OnMarkNotInProject();
  EXPECT_EQ(vSelected(), (std::vector<int>{0, 1, 2})) << "none of them is in the project yet";

  Select({0, 2});
  mpDialog->mfnRunIssueDialog = [](quillon::CDlgDMRLSelS1000DVers& issue) {
    issue.show();
    issue.pGetIssues()->setCurrentIndex(issue.pGetIssues()->count() - 1);
    emit issue.pGetIssues()->activated(issue.pGetIssues()->count() - 1);
    issue.OnOK();
    return issue.result();
  };
  const fs::path temp = fs::temp_directory_path();
  auto privateFolders = [&temp] {
    int count = 0;
    for (const auto& entry : fs::directory_iterator(temp))
      count += entry.path().filename().string().rfind("zeran-dmrl-", 0) == 0;
    return count;
  };
  const int before = privateFolders();
  mpDialog->OnImport();
  ASSERT_TRUE(mFrame.oWaitClosed(2)) << "the writing and the import each close their progress window";
  EXPECT_EQ(iQuery("SELECT COUNT(*) FROM files WHERE name LIKE 's1000d-a-00-00-%-00a-040a-d.xml'"), 2);
  EXPECT_EQ(privateFolders(), before) << "the import's private folder is gone";

  mpDialog->OnMarkNotInProject();
  EXPECT_EQ(vSelected(), (std::vector<int>{1})) << "only the one not imported";

  // Round trip: the server's DMRL rows of the imported modules, exported to
  // a workbook and read back, name the same modules.
  const char* kImported = " FROM files WHERE name LIKE 's1000d-a-00-00-%-00a-040a-d.xml'";
  const std::vector<int> ids{static_cast<int>(iQuery(std::string("SELECT MIN(file_id)") + kImported)),
                             static_cast<int>(iQuery(std::string("SELECT MAX(file_id)") + kImported))};
  const std::wstring exported = (mLocal.rPath() / "exported.xlsx").wstring();
  dialogs_test::CBoxRecorder boxes;  // a warning must not wait for a click
  dialogs_test::CBoxRecorder::rvTexts().clear();
  const bool written = quillon::oWriteDmrl(
      ids, [&](DWORD, DWORD, std::wstring& path) { return path = exported, true; }, false);
  ASSERT_TRUE(written);
  quillon::CDMRLList back(new quillon::CDMRLFileExcel(0x2, nullptr), nullptr);
  ASSERT_TRUE(back.oRead(exported));
  EXPECT_TRUE(dialogs_test::CBoxRecorder::rvTexts().empty()) << "no warning on the way";
  ASSERT_EQ(back.rvGetEntries().size(), 2u);
  const auto& original = mpDialog->rGetList().rvGetEntries();
  for (std::size_t i = 0; i < 2; ++i) {
    const quillon::CDataModule& entry = *back.rvGetEntries()[i];
    EXPECT_EQ(entry.rGetCode().sGetDMC(), original[i * 2]->rGetCode().sGetDMC());
    EXPECT_EQ(entry.msTechName, original[i * 2]->msTechName);
    EXPECT_EQ(entry.msInfoName, original[i * 2]->msInfoName);
  }
}

TEST_F(DmrlImportDialogTest, SortBySelectionPutsTheMarkedRowsFirst) {
  CSortListCtrl& list = mpDialog->rGetRows();
  const auto third = list.GetItemData(2);
  Select({2});
  mpDialog->OnSortBySelection();
  EXPECT_EQ(list.GetItemData(0), third);
  EXPECT_TRUE(list.oIsSelected(0));
  mpDialog->OnSortBySelection();
  EXPECT_EQ(list.GetItemData(0), third) << "twice keeps the marked row on top";
}

}  // namespace
