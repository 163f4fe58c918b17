// Metadata and properties of the marked files against the sample server:
// differing values, read-only views, the project of the first file for
// reading and storing, the properties texts and the language change.
#include <algorithm>

#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

#include "doc_list_cmd_fixture.h"
#include "quillon/base/message_ids.h"
#include "quillon/base/worker_reports.h"
#include "quillon/dialogs/dlg_file_meta_values.h"
#include "quillon/dialogs/file_dialog_steps.h"
#include "quillon/server/export_calls.h"
#include "rpcmain/free.h"

namespace {

using dialogtest::OnModal;
using dialogtest::sMessage;

// Runs the metadata and properties commands of CDocumListCmd on marked rows while a callback plays
// the user: OnModal drives the real values dialog, SetFilePropDialog replaces the properties
// dialog. SetUp stores the fields and values and fills the list; a test then marks rows, installs
// its callback and runs the command, in that order, because the callback has to be in place when
// the dialog comes up. Results are read from the dialog, the request or the database.
class DocListCmdMetadataTest : public cmdtest::CDocListCmdTest {
 protected:
  void SetUp() override {
    CDocListCmdTest::SetUp();
    // A fatal failure in the base SetUp only returns from that function, so without this check the
    // SQL below would run on a half-built fixture.
    if (HasFatalFailure()) return;
    // Two user fields: the owner is common to the three modules, the team differs.
    RunSql("DELETE FROM meta_values; DELETE FROM meta_fields;"
        "INSERT INTO meta_fields (id, project_id, documents, name, kind) VALUES (50, 1, 1, 'Owner', 0), (51, 1, 1, 'Team', 0),"
        " (52, 1, 1, 'DMC', 3), (60, 2, 1, 'Handbook owner', 0);"
        "INSERT INTO meta_values (field_id, file_id, value) VALUES (50, 1102, 'Ann'), (50, 1103, 'Ann'), (50, 1104, 'Ann'),"
        " (51, 1102, 'A'), (51, 1103, 'B'), (51, 1104, 'A')");
    Fill();
  }
  void TearDown() override {
    // The handler stays set after a test, and one of the lambdas refers to a local of its test, so
    // it is cleared here.
    SetFilePropDialog(nullptr);
    CDocListCmdTest::TearDown();
  }
  // The shown value of the row named so in the open values dialog.
  static QString qsShown(const CDlgFileMetaValues& dialog, const QString& name) {
    // Column 0 holds the field name and column 1 the value; the first row with the name wins. A
    // missing name gives a readable text for the failure message instead of a null item.
    for (int row = 0; row < dialog.pList()->rowCount(); ++row)
      if (dialog.pList()->item(row, 0)->text() == name) return dialog.pList()->item(row, 1)->text();
    return QStringLiteral("(none)");
  }
  static int iRow(const CDlgFileMetaValues& dialog, const QString& name) {
    for (int row = 0; row < dialog.pList()->rowCount(); ++row)
      if (dialog.pList()->item(row, 0)->text() == name) return row;
    // The tests pass the result on unchecked, so they may ask only for names that the dialog
    // lists.
    return -1;
  }
};

TEST_F(DocListCmdMetadataTest, DifferingValuesAreShownAndOnlyTheEditedFieldIsStored) {
  Mark({1102, 1103, 1104});
  bool shown = false;
  OnModal<CDlgFileMetaValues>([&](CDlgFileMetaValues& dialog) {
    shown = true;
    // Owner is Ann for all three files, so the common value appears. Team is A, B, A, so the row
    // shows the text for differing contents instead of one of the values.
    EXPECT_EQ(qsShown(dialog, "Owner"), "Ann");
    EXPECT_EQ(qsShown(dialog, "Team").toStdWString(), sMessage(quillon_msg::kMetadataContentsDifferent));
    EXPECT_FALSE(dialog.pOk()->isEnabled()) << "several files: only All Files";
    EXPECT_TRUE(dialog.pAllFiles()->isEnabled());
    EXPECT_EQ(dialog.pFile()->text(), "3 Documents.XML");
    // Only Owner is edited. Team still shows its text for differing contents, which must not be
    // stored: the query below expects field 51 to keep A, B, A.
    dialog.EndEdit(iRow(dialog, "Owner"), QStringLiteral("Bob"), false);
    dialog.OnAllFiles();
  });
  // A refresh recorded before the command would satisfy the search below, so the record starts
  // empty.
  mPanes.mvCalls.clear();
  CDocumListCmd(mpList).Metadata();
  // Without the dialog none of the expectations in the callback would run, and the test could not
  // tell.
  ASSERT_TRUE(shown);
  // Each result row comes back as one string with its columns joined by a bar, so field 50 of file
  // 1102 reads 50|1102|Bob.
  EXPECT_EQ(vQuery("SELECT field_id, file_id, value FROM meta_values ORDER BY field_id, file_id"),
            (std::vector<std::string>{"50|1102|Bob", "50|1103|Bob", "50|1104|Bob", "51|1102|A", "51|1103|B",
                                      "51|1104|A"}));
  // The views show what was stored: the references refreshed, the list filled with its marks kept.
  EXPECT_NE(std::find(mPanes.mvCalls.begin(), mPanes.mvCalls.end(), "refresh"), mPanes.mvCalls.end());
  EXPECT_EQ(vMarked().size(), 3U);
}

TEST_F(DocListCmdMetadataTest, ALabelViewShowsTheValuesReadOnly) {
  gActiveLabel.miId = 7;
  Mark({1102});
  OnModal<CDlgFileMetaValues>([&](CDlgFileMetaValues& dialog) {
    EXPECT_FALSE(dialog.pOk()->isEnabled());
    EXPECT_FALSE(dialog.pClear()->isEnabled());
    const int row = iRow(dialog, "Owner");
    EXPECT_FALSE(dialog.pList()->item(row, 1)->flags() & Qt::ItemIsEditable);
    dialog.OnOK();  // refused while OK is off
    EXPECT_TRUE(dialog.isVisible());
    // OnOK left the dialog open, so something has to end it, or Metadata() would not return.
    dialog.reject();
  });
  CDocumListCmd(mpList).Metadata();
  EXPECT_EQ(vQuery("SELECT value FROM meta_values WHERE field_id = 50 AND file_id = 1102"),
            std::vector<std::string>{"Ann"});
}

TEST_F(DocListCmdMetadataTest, FilesOfTwoProjectsAreReadAndStoredInTheFirstFilesProject) {
  RunSql("INSERT INTO group_rights VALUES (2, 2, 0, 0, 3, 2, 3, 4)");  // the author may edit in the Handbook too
  Mark({1102, 1103});
  // Changes the first record only, so the marked rows name two projects. This works because
  // vMarked() hands out the list's own records, which the command reads too.
  vMarked().front()->miProjectID = devtest::kHandbook;
  OnModal<CDlgFileMetaValues>([&](CDlgFileMetaValues& dialog) {
    // SetUp gave project 1 three fields and project 2 one, so a single row tells the two apart.
    EXPECT_EQ(dialog.pList()->rowCount(), 1) << "the fields of the first file's project";
    dialog.EndEdit(iRow(dialog, "Handbook owner"), QStringLiteral("Cleo"), false);
    dialog.OnAllFiles();
  });
  CDocumListCmd(mpList).Metadata();
  // The values are read through a copy of the session with the other project id, so gSession keeps
  // its own.
  SSessionContext handbook = gSession;
  handbook.miProjectId = devtest::kHandbook;
  SIdNameList* values = nullptr;
  ASSERT_TRUE(oRpcGetMetaValues(handbook, true, true, std::vector<int>{1102, 1103}, values));
  // Frees the returned list on every way out, also when the ASSERT below leaves the test early.
  DeleteRpcIdNameList guard(values);
  ASSERT_EQ(values->miCount, 1);
  EXPECT_EQ(values->pItems()[0].miId, 60);
  EXPECT_STREQ(values->pItems()[0].mpwName, L"Cleo") << "read back on that project";
  EXPECT_EQ(vQuery("SELECT COUNT(*) FROM meta_values WHERE field_id IN (50, 51) AND value = 'Cleo'"),
            std::vector<std::string>{"0"});
}

TEST_F(DocListCmdMetadataTest, PropertiesTextsOfSeveralRows) {
  RunSql("UPDATE files SET checked_out_by = 2, checked_out_at = 'localhost' WHERE file_id = 1102");
  Fill();
  Mark({1102, 1103});
  // Folder and language now differ between the two rows, which the request must show as "..." and
  // -1. The changes exist only in the loaded records, so they come after Fill().
  vMarked()[1]->msFolder = L"Elsewhere";
  vMarked()[1]->miLanguage = vMarked()[0]->miLanguage + 1;
  SFilePropRequest seen;
  SetFilePropDialog([&](SFilePropRequest& request) {
    seen = request;
    return false;
  });
  CDocumListCmd(mpList).Properties();
  EXPECT_EQ(seen.msCheckedOut, sMessage(quillon_msg::kPartly) + L" Sample Author") << "one of two by one user";
  EXPECT_EQ(seen.msFolder, L"...");
  EXPECT_EQ(seen.miLanguage, -1);
  EXPECT_EQ(seen.msFileText, L"2 Documents");
  EXPECT_TRUE(seen.mbMetadata);
  EXPECT_TRUE(seen.msCheckOutDate.empty());
}

// Records the progress reports of the language change.
class CProgressFrame : public IWorkerReportHandler {
 public:
  // The object is the report handler for as long as it lives. Its end sets none instead of an
  // earlier one, so a test should hold just one.
  CProgressFrame() { SetWorkerReportHandler(this); }
  ~CProgressFrame() override { SetWorkerReportHandler(nullptr); }
  void OnWorkerReport(SWorkerReport& report) override {
    mvCodes.push_back(report.muCode);
    // The untyped payload is read as wide text for this code alone, and copied, so nothing of the
    // report is kept.
    if (report.muCode == kReportNextStep) mvSteps.emplace_back(static_cast<const wchar_t*>(report.mpPayload));
  }
  std::vector<DWORD> mvCodes;
  std::vector<std::wstring> mvSteps;
};

TEST_F(DocListCmdMetadataTest, ALanguageChangeRunsPerRowAndAnUnchangedOneOnlyRefreshes) {
  Mark({1102, 1103});
  CProgressFrame frame;
  SetFilePropDialog([](SFilePropRequest&) { return true; });
  CDocumListCmd(mpList).Properties();
  EXPECT_TRUE(frame.mvCodes.empty()) << "no progress without a change";
  SetFilePropDialog([](SFilePropRequest& request) {
    // The value has to differ from the language of the marked rows; otherwise the command takes
    // the unchanged path of the first run and reports no steps.
    request.miLanguage = 1;
    return true;
  });
  CDocumListCmd(mpList).Properties();
  ASSERT_EQ(frame.mvSteps.size(), 2u) << "one step per row";
  // The ASSERT on two steps also guarantees that mvCodes is not empty, which front() and back()
  // need.
  EXPECT_EQ(frame.mvCodes.front(), static_cast<DWORD>(kReportOpenProgress));
  EXPECT_EQ(frame.mvCodes.back(), static_cast<DWORD>(kReportCloseProgress));
}

}  // namespace
