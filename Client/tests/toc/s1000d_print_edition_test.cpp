// The S1000D sample published as its user does it, against the development
// server started with the S1000D project: TOC > Open chooses the manual,
// TOC > Publishing runs its viewer publication with the print edition
// ticked, the client fetches the environment and the schemas and runs the
// publisher on its publishing page, and the PDF lies in the viewer's
// publication folder with the modules' titles in it. The viewer installation
// is the test's: its registry entries, its publication database (made by the
// publisher's program) and a loopback stand-in of its web application that
// answers what a release run asks. The data module view of a module of the
// list runs the publisher's preview on it without a stop.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

#include <sqlite3.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "../shell/shell_server_fixture.h"
#include "fenestra/list_view.h"
#include "fundel/convert.h"
#include "menu_publish_support.h"
#include "pub_test_support.h"
#include "quillon/base/commands.h"
#include "quillon/base/profile_store.h"
#include "quillon/list/doc_list_ctrl.h"
#include "quillon/list/list_panes.h"
#include "quillon/shell/main_frame.h"
#include "quillon/shell/zeran_view.h"
#include "quillon/toc/dlg_toc_open.h"
#include "quillon/toc/dlg_toc_publish.h"
#include "quillon/toc/pub_instructions.h"
#include "quillon/toc/publish_folders.h"
#include "quillon/toc/toc_ctrl.h"
#include "quillon/toc/viewer_env.h"
#include "system/loopback_server.h"

namespace {

using namespace quillon;
using namespace menu_publish;
namespace fs = std::filesystem;

constexpr int kPdfOption = 1790;

// The viewer's web application as far as a release run asks it: ping, the
// database it uses, the model of the publication, progress and events.
SLoopbackReply ViewerReply(const std::string& request, const std::string& database) {
  std::string body = "OK";
  if (request.find("GetDbConnStr") != std::string::npos)
    body = "<a><result type='pass' action='GetDbConnStr'>jdbc:sqlite:" + database + "</result></a>";
  else if (request.find("ivChangeModel") != std::string::npos)
    body = "<ivModel><model modelic='ZS'/><result type='pass'>ok</result></ivModel>";
  else if (request.find("Progress") != std::string::npos)
    body = "<a><progress>100</progress><result type='pass'>ok</result></a>";
  return SLoopbackReply{CLoopbackServer::sAnswer("200 OK", body), 0, 0};
}

std::string sPort(const std::string& url) {
  const std::size_t colon = url.rfind(':');
  return url.substr(colon + 1, url.find('/', colon) - colon - 1);
}

class S1000DPrintEdition : public shelltest::CShellServerTest {
 protected:
  S1000DPrintEdition()
      : CShellServerTest(true),
        mViewer([this](const std::string& request) { return ViewerReply(request, msDatabase); }) {}

  void SetUp() override {
    oWriteProfileString(L"Path", L"ExportMain", (Root() / "cache").wstring());
    oWriteProfileString(L"Path", L"Publish", (Root() / "pub").wstring());
    ASSERT_NO_FATAL_FAILURE(InstallViewer());
    LogOn(L"author");
    const auto project = static_cast<std::int32_t>(iQuery("SELECT id FROM projects WHERE name = 'S1000D'"));
    ASSERT_TRUE(View().oSwitchToProject(project, L"S1000D"));
    Frame().pGetPane(CMainFrame::kPaneToc)->show();
    ASSERT_NE(gpTocCtrl, nullptr);
  }
  fs::path Root() const { return mFolder.rPath() / "client"; }
  fs::path ViewerFolder() const { return Root() / "viewer"; }

  // The registry entries, and the publication database with the model the
  // viewer keeps, made by the publisher's program as an installation does.
  void InstallViewer() {
    const fs::path database = ViewerFolder() / "Database" / "ivData.mdb";
    msDatabase = database.string();
    fs::create_directories(database.parent_path());
    const fs::path config = Root() / "database-setup";
    pub_test::Write(config / "publish.xml",
                    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Quirevo version=\"8.1\"><Config/><Main/><Images/>"
                    "<Database><MDBConnection>" + msDatabase + "</MDBConnection></Database><Output/></Quirevo>\n");
    const std::string create = "'" QUILLON_PRESSEL_RUN "' --config '" + config.string() + "' --create-database > '" +
                               (config / "out.txt").string() + "' 2>&1";
    ASSERT_EQ(std::system(create.c_str()), 0) << pub_test::sRead(config / "out.txt");
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(msDatabase.c_str(), &db), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db, "INSERT INTO Model (ID_Model, Modelic, MIDesc) VALUES (7, 'ZS', 'Sample machine')",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);
    mpInstalled = std::make_unique<pub_test::CInstalledViewer>(ViewerFolder().wstring(),
                                                               sMultiByteToWString(sPort(mViewer.sUrl("/"))));
  }

  std::string msDatabase;
  CLoopbackServer mViewer;
  std::unique_ptr<pub_test::CInstalledViewer> mpInstalled;
};

// The text of the PDF (pdftotext), pages ended by a form feed; empty when it
// cannot be read.
std::string sPdfText(const fs::path& pdf) {
  const fs::path text = pdf.parent_path() / "Pub_en.txt";
  const std::string command = "pdftotext '" + pdf.string() + "' '" + text.string() + "' 2>/dev/null";
  return std::system(command.c_str()) == 0 ? pub_test::sRead(text) : std::string();
}

TEST_F(S1000DPrintEdition, TheManualIsPublishedFromTheMenuIntoAPdfWithTheModulesTitles) {
  CModalTimeOut timeOut(std::chrono::seconds(240));
  ASSERT_TRUE(oOpenTocFromMenu(Frame(), QStringLiteral("Sample machine manual"))) << "TOC > Open lists the manual";

  std::vector<std::wstring> shown;
  bool ticked = false, ended = false, closed = false;
  std::wstring log, offer;
  CReportsSeen reports;
  OnModal<CDlgTocPublish>([&](CDlgTocPublish& dialog) {
    for (std::int32_t index : dialog.rCore().vShown()) shown.push_back(dialog.rCore().vCells(index)[0]);
    dialog.SelectIndex(dialog.rCore().iIndexOfName(L"Viewer and print edition"));
    OnModal<CDlgTocPublishFolderIETD>([&](CDlgTocPublishFolderIETD& folder) {
      if (auto* pdf = qobject_cast<QCheckBox*>(folder.GetDlgItem(kPdfOption))) {
        pdf->setChecked(true);
        ticked = true;
      }
      folder.OnOK();
    });
    dialog.OnPublish();
    // The publishing page shows the run's messages until its end.
    ended = oRunEventsUntil(
        [&] {
          const CDlgTocPublishPubIETD* page = CDlgTocPublishPubIETD::pGetOpen();
          return (page != nullptr && page->pGetPercentText()->text() == QStringLiteral("100%") && !page->oHasRun()) ||
                 reports.oHas(kReportCloseProgress2);
        },
        std::chrono::seconds(200));
    if (CDlgTocPublishPubIETD* page = CDlgTocPublishPubIETD::pGetOpen()) {
      log = page->rGetLog().toPlainText().toStdWString();
      // Close: the page goes and the viewer is offered (not taken here).
      QTimer offerWatch;
      QObject::connect(&offerWatch, &QTimer::timeout, [&] {
        for (QWidget* window : QApplication::topLevelWidgets()) {
          auto* box = qobject_cast<QDialog*>(window);
          if (box == nullptr || box == &dialog || !box->isVisible() || !box->isModal()) continue;
          for (const QLabel* label : box->findChildren<QLabel*>()) offer += label->text().toStdWString();
          box->done(IDNO);  // a Yes/No box has no Cancel
        }
      });
      offerWatch.start(20);
      page->pGetCancelButton()->click();
      closed = oRunEventsUntil([] { return CDlgTocPublishPubIETD::pGetOpen() == nullptr; }, std::chrono::seconds(20));
    }
    dialog.reject();
  });
  Frame().RunCommand(kPublishing);
  EXPECT_TRUE(timeOut.mvClosed.empty()) << "left open: " << timeOut.mvClosed.front();
  EXPECT_EQ(shown, (std::vector<std::wstring>{L"Viewer and print edition"}));
  EXPECT_TRUE(ticked) << "the print edition's option";
  for (const std::wstring& box : shelltest::Boxes()) ADD_FAILURE() << "box: " << sEncodeUTF8(box);
  ASSERT_TRUE(ended) << sEncodeUTF8(log);
  EXPECT_EQ(log.find(L"C R I T I C A L"), std::wstring::npos) << sEncodeUTF8(log);
  EXPECT_NE(offer.find(L"view the publication"), std::wstring::npos) << "Close offers the viewer: " << sEncodeUTF8(offer);
  EXPECT_TRUE(closed) << "the publishing page goes on Close";

  const fs::path pdf = ViewerFolder() / "PubBase" / "ZS-ZS001-00001_en" / "Release" / "PDF" / "Pub_en.pdf";
  ASSERT_TRUE(fs::is_regular_file(pdf)) << sEncodeUTF8(log);
  const std::string text = sPdfText(pdf);
  for (const char* title : {"Sample machine manual", "Sample machine – Description", "Cover – Remove procedure",
                            "The sample machine.", "Remove the four screws and the cover."})
    EXPECT_NE(text.find(title), std::string::npos) << title << "\n" << text;
}

// The preview's follow-up (the browser) is recorded, not started.
class CPreviewReports : public IWorkerReportHandler {
 public:
  CPreviewReports() : mpFrame(pGetWorkerReportHandler()) { SetWorkerReportHandler(this); }
  ~CPreviewReports() override { SetWorkerReportHandler(mpFrame); }
  CPreviewReports(const CPreviewReports&) = delete;
  CPreviewReports& operator=(const CPreviewReports&) = delete;
  void OnWorkerReport(SWorkerReport& report) override {
    if (report.muCode == kReportOpenPreview || report.muCode == kReportCloseProgress2) {
      if (CDlgTocPublishPubIETD* page = CDlgTocPublishPubIETD::pGetOpen())
        msLog = page->rGetLog().toPlainText().toStdWString();
      mbPreview = report.muCode == kReportOpenPreview;
      mbEnded = true;
      report.muCode = kReportCloseProgress2;  // the page goes, no browser
    }
    if (mpFrame != nullptr) mpFrame->OnWorkerReport(report);
  }
  bool mbEnded = false, mbPreview = false;
  std::wstring msLog;

 private:
  IWorkerReportHandler* mpFrame;
};

TEST_F(S1000DPrintEdition, TheDataModuleViewOfAListedModuleRunsThroughToItsPreview) {
  CDocumListCtrl& documents = *rGetListPanes().pMainList(true);
  const std::wstring module = L"DMC-ZS-A-00-00-00-00A-040A-D_001-00_EN-US.XML";
  int row = -1;
  for (int i = 0; i < documents.rGetInner().GetItemCount(); ++i) {
    CDocum record;
    documents.GetRow(record, i);
    if (record.msFileName == module) row = i;
  }
  ASSERT_GE(row, 0);
  QApplication::setActiveWindow(&Frame());
  documents.pGetView()->setFocus();
  for (int i = 0; i < documents.rGetInner().GetItemCount(); ++i) documents.rGetInner().SetItemSelected(i, i == row);
  documents.OnTimer();
  CPreviewReports reports;
  View().OnCommand(uCommandId(eCommand::kDataModuleView));
  ASSERT_TRUE(oRunEventsUntil([&] { return reports.mbEnded; }, std::chrono::seconds(120)));
  for (const std::wstring& box : shelltest::Boxes()) ADD_FAILURE() << "box: " << sEncodeUTF8(box);
  EXPECT_EQ(reports.msLog.find(L"C R I T I C A L"), std::wstring::npos) << sEncodeUTF8(reports.msLog);
  EXPECT_EQ(reports.msLog.find(L"was not found"), std::wstring::npos) << sEncodeUTF8(reports.msLog);
  EXPECT_TRUE(reports.mbPreview) << sEncodeUTF8(reports.msLog);
  const std::string preview = pub_test::sRead(fs::path(sViewerJobFolder()) / "__Work" / "Preview.xml");
  EXPECT_NE(preview.find("The sample machine."), std::string::npos) << preview;
}

}  // namespace
