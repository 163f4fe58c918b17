// The three viewer runs through a frame that opens the publishing page.
#include <gtest/gtest.h>

#include <QTest>

#include <memory>
#include <vector>

#include "../tools/qt_app.h"
#include "pub_test_support.h"
#include "quillon/base/message_ids.h"
#include "quillon/base/worker_reports.h"
#include "quillon/toc/dlg_toc_publish.h"
#include "quillon/toc/progress_windows.h"
#include "quillon/toc/viewer_runs.h"

namespace {

using namespace pub_test;

// Opens the progress window of report 0 and closes it on the closing reports.
class CFrameStandIn : public IWorkerReportHandler {
 public:
  // Creates and drops the window inside the report call, so pPage() follows the run: non-null
  // after the open report, null after one of the three closing codes. A code outside these four is
  // only recorded and leaves the window open, which lets a test read the log once the run has
  // ended.
  void OnWorkerReport(SWorkerReport& report) override {
    mvCodes.push_back(report.muCode);
    if (report.muCode == kReportOpenProgress) {
      const auto* open = static_cast<const SProgressOpen*>(report.mpPayload);
      mpWindow = pNewProgressWindow(nullptr, open->mbCancelAllowed, open->miKind);
      mpWindow->setWindowTitle(QString::fromStdWString(open->msTitle));
      mpWindow->oCreate();
    } else if (report.muCode == kReportCloseProgress2 || report.muCode == kReportOfferViewer ||
               report.muCode == kReportOpenPreview) {
      mpWindow.reset();
    }
  }
  std::vector<DWORD> mvCodes;
  std::unique_ptr<CDlgProgress> mpWindow;
};

class CModuleFiles : public IPreviewFiles {
 public:
  const std::wstring& rsModuleName() const override { return msName; }
  DWORD uModuleFileId() const override { return 1001; }
  std::wstring sModuleSource(bool workingCopy) override { return workingCopy ? msWorking : msCached; }
  std::size_t uGraphicCount() const override { return 2; }
  // Returning false while uGraphicCount() says 2 sends the preview down the path where pictures
  // are expected but none can be fetched.
  bool oFetchPreview(std::size_t, std::wstring&, std::wstring&) override { return false; }  // no pictures
  void SaveCache() override { ++miSaves; }
  std::wstring msName = L"DMC-SAMPLE-A-00-00-00-00A-040A-D_001-00_EN-US.XML";
  std::wstring msWorking, msCached;
  int miSaves = 0;
};

class CViewerRunsTest : public ::testing::Test {
 protected:
  CViewerRunsTest() {
    EnsureQtApp();
    SetPubDllLanguage(eLangEnglish);
    SetWorkerReportHandler(&mFrame);
    CInstalledViewer::Remove();
  }
  // The order matters. The run must end while the frame is still registered, then its window goes,
  // and the handler is cleared last because mFrame is about to be destroyed. The error_code
  // overload keeps a failing directory change from throwing out of the destructor.
  ~CViewerRunsTest() override {
    WaitForEnd();
    mFrame.mpWindow.reset();
    SetWorkerReportHandler(nullptr);
    std::error_code error;
    fs::current_path(mBefore, error);
  }
  // Null both when no window is open and when the open window is of another type, so callers test
  // it before use.
  CDlgTocPublishPubIETD* pPage() const { return dynamic_cast<CDlgTocPublishPubIETD*>(mFrame.mpWindow.get()); }
  void WaitForEnd() {
    // At most 6000 waits of 10 ms, about a minute. qWait keeps events flowing meanwhile, and
    // pPage() is asked anew in each pass because a closing report may destroy the page. Running
    // out of time is not reported here; the checks after the call have to notice it.
    for (int i = 0; i < 6000 && pPage() && (pPage()->uGetRunState() & CDlgTocPublishPubIETD::kRunning); ++i)
      QTest::qWait(10);
    QCoreApplication::processEvents();
  }
  fs::path JobFolder() const { return mFolder.Main() / "__Publish" / "Leafscope" / "Publisher_Tmp"; }

  // Declared first, so it holds the directory from before the other members are constructed. The
  // destructor body goes back there before mFolder is destroyed.
  fs::path mBefore = fs::current_path();
  CSampleSession mSession;
  CWorkingFolder mFolder;
  toc_test::CScriptedBoxes mBoxes;
  CFrameStandIn mFrame;
};

TEST_F(CViewerRunsTest, ATocCheckRunsWithoutViewerAPublicationStops) {
  const fs::path job = mFolder.Path("toc-job");
  fs::copy(fs::path(QUILLON_PUBLISHER_SAMPLE) / "job", job, fs::copy_options::recursive);
  RunViewerTocPublication(job.wstring(), nullptr, 1);
  EXPECT_TRUE(mBoxes.oShown(quillon_msg::kNoInstallationVeltronaLeafscopeFound));
  // The whole list is compared: one close report and no open report, so kind 1 stops before a
  // window appears.
  EXPECT_EQ(mFrame.mvCodes, std::vector<DWORD>{kReportCloseProgress2});

  mFrame.mvCodes.clear();
  RunViewerTocPublication(job.wstring(), nullptr, 6);
  ASSERT_EQ(mFrame.mvCodes, std::vector<DWORD>{kReportOpenProgress});
  ASSERT_NE(pPage(), nullptr);
  EXPECT_EQ(pPage()->windowTitle(), QStringLiteral("Checks"));
  // Checked before WaitForEnd(), so the three DTDs must have been fetched by the time the call
  // returns.
  EXPECT_EQ(mSession.mvDtds.size(), 3u) << "DTDs synchronised";
  WaitForEnd();
  EXPECT_TRUE(fs::exists(job / "Log.xml"));
  EXPECT_NE(pPage()->rGetLog().sGetWindowText().find(L"SAMPLE-00000-00001"), std::wstring::npos);
}

TEST_F(CViewerRunsTest, DeleteAllLeavesTheDtdsAlone) {
  CInstalledViewer viewer(mFolder.Viewer(), L"8123");
  // A leftover file planted beforehand, so that its absence after the call proves the job folder
  // was emptied.
  Write(JobFolder() / "old.txt", "old");
  DeleteAllViewerPublications();
  EXPECT_TRUE(mSession.mvDtds.empty());
  EXPECT_FALSE(fs::exists(JobFolder() / "old.txt")) << "emptied";
  EXPECT_NE(sRead(JobFolder() / "PubInfo.xml").find("type=\"deleteALL\""), std::string::npos);
  ASSERT_EQ(mFrame.mvCodes, std::vector<DWORD>{kReportOpenProgress});
  EXPECT_EQ(pPage()->windowTitle(), QStringLiteral("Publication"));
}

TEST_F(CViewerRunsTest, TheModulePreviewCopiesTheChosenVersion) {
  CModuleFiles files;
  files.msWorking = mFolder.Path("working.xml").wstring();
  files.msCached = mFolder.Path("cached.xml").wstring();
  Write(files.msWorking, "<dmodule>working</dmodule>");
  Write(files.msCached, "<dmodule>cached</dmodule>");
  for (const bool working : {true, false}) {
    mFrame.mvCodes.clear();
    // The copy and PubInfo.xml are checked straight after this call, before the wait: both must be
    // written before it returns. The second pass reuses the same folder and file name, so it also
    // shows that the cached text replaces the working one.
    PreviewModuleHTML(files, working);
    EXPECT_EQ(sRead(JobFolder() / "Input" / files.msName), working ? "<dmodule>working</dmodule>" : "<dmodule>cached</dmodule>");
    EXPECT_EQ(std::distance(fs::directory_iterator(JobFolder() / "Input"), fs::directory_iterator()), 1)
        << "no pictures, only the module";
    EXPECT_NE(sRead(JobFolder() / "PubInfo.xml").find("type=\"previewHTML\""), std::string::npos);
    ASSERT_EQ(mFrame.mvCodes.front(), kReportOpenProgress);
    WaitForEnd();
  }
  EXPECT_EQ(files.miSaves, 2);
  EXPECT_FALSE(mBoxes.oShown(quillon_msg::kNoInstallationVeltronaLeafscopeFound)) << "the preview needs no viewer";
}

}  // namespace
