// The publishing worker against the development server: the start's folder
// rules and the run's transfers, copies, refusals and hand-overs.
#include "publish_test_support.h"

#include <QApplication>
#include <QCheckBox>
#include <QTimer>
#include <QTreeWidget>

#include <memory>

#include <unistd.h>

#include "fundel/messages.h"
#include "fundel/registry.h"
#include "fenestra/shell_dialogs.h"
#include "quillon/base/message_ids.h"
#include "win/utf8.h"
#include "quillon/cache/file_set.h"
#include "quillon/server/export_calls.h"
#include "fenestra/dialogs.h"

namespace {

using namespace publish_test;

// Runs complete publications against the development server and checks the files, questions and
// reports they leave. pWorker stores an instruction on the server and builds a worker for it.
// StartPublishWorker then takes folder and answers from mStart, which runs the worker inline,
// while mFrame records the reports and answers the worker's questions. Viewer runs and opened
// results go to replaced hooks that only note the call, so no outside program starts. Settings
// must be written to the server's database before the start, as the run reads them there.
const std::wstring kTocName = L"Sample publication";
// The published names of the sample's modules. The first belongs to file 4001, and tests also use
// it to see whether the documents were copied at all.
const char* const kModules[] = {"DMC-ZS-B-00-00-00-00A-040A-A_001-00_EN-US.XML",
                                "DMC-ZS-B-00-10-00-00A-040A-A_001-00_EN-US.XML",
                                "DMC-ZS-B-00-20-00-00A-520A-A_001-00_EN-US.XML"};

struct SRecordedRun {
  std::wstring msFolder;
  int miKind = 0;
  int miRuns = 0;
};
// Kept outside the fixture because the hooks capture nothing; the constructor clears both records
// for each test.
SRecordedRun gViewerRun;
std::vector<std::wstring> gvOpened;

class PublishWorker : public CPublishServerTest {
 protected:
  // Each setter returns the hook it replaces, and the destructor puts these back, so later tests
  // do not write into the records here.
  PublishWorker() {
    gViewerRun = {};
    gvOpened.clear();
    mPreviousRun = SetPublishViewerRun([](const std::wstring& folder, QWidget*, int kind) {
      gViewerRun.msFolder = folder;
      gViewerRun.miKind = kind;
      ++gViewerRun.miRuns;
    });
    // Program and file are joined with a space, so one entry shows both what was opened and with
    // what.
    mPreviousOpener = SetPublishResultOpener(
        [](const std::wstring& file, const std::wstring&, const std::wstring& program) { gvOpened.push_back(program + L" " + file); });
    mStart.msFolder = (Root() / "target").wstring();
  }
  ~PublishWorker() override {
    SetPublishViewerRun(mPreviousRun);
    SetPublishResultOpener(mPreviousOpener);
  }
  // Numbers the instruction names because iCreate finds the new id by name. The worker goes to
  // StartPublishWorker as a raw pointer, and the tests do not touch it afterwards.
  CThreadPublishTOC* pWorker(std::int32_t kind, std::int32_t format, bool toc = true) {
    auto* worker = new CThreadPublishTOC;
    worker->miPubId = iCreate(L"Instruction " + std::to_wstring(++miNames), kind, format);
    worker->miKind = kind;
    worker->miFormat = format;
    worker->muPubFlags = 7;
    worker->muRunFlags = kRunFromDialog;
    if (toc) {
      worker->miTocId = toc_test::kPublication;
      worker->msTocName = kTocName;
    }
    return worker;
  }
  fs::path Target() const { return fs::path(mStart.msFolder); }
  // Counts what the server still holds for transfer. Through the error code a missing folder gives
  // an empty walk and the result 0 instead of an exception.
  std::size_t uServerFilesLeft() const {
    std::size_t count = 0;
    std::error_code error;
    for (const auto& entry : fs::recursive_directory_iterator(DataPath() / "Temp" / "Publish", error))
      count += entry.is_regular_file() ? 1 : 0;
    return count;
  }

  FnViewerRun mPreviousRun = nullptr;
  FnOpenResult mPreviousOpener = nullptr;
  int miNames = 0;
};

TEST_F(PublishWorker, StructureExportLandsTransferDocumentsAndOpensResult) {
  mFrame.msProgram = L"viewer-program";
  StartPublishWorker(pWorker(kPubStructure, kFormatXML), mStart);
  ASSERT_EQ(mStart.mvTargets.size(), 1u);
  // The proposed folder is made from the TOC name and is created even though the scripted user
  // picks another one.
  EXPECT_EQ(mStart.mvDefaults.at(0), gsPublishFolder + L"/" + kTocName);
  EXPECT_TRUE(fs::is_directory(mStart.mvDefaults.at(0)));
  // The space in the TOC name becomes an underscore in the file name.
  EXPECT_TRUE(fs::exists(Target() / "Sample_publication.xml"));
  for (const char* module : kModules) EXPECT_TRUE(fs::exists(Target() / module)) << module;
  EXPECT_TRUE(mFrame.oAsked(50343));  // server versions for a structure export
  ASSERT_EQ(mFrame.mvChoices.size(), 1u);
  EXPECT_EQ(mFrame.mvChoices[0], std::make_pair(std::int32_t{kPubStructure}, std::int32_t{kFormatXML}));
  ASSERT_EQ(gvOpened.size(), 1u);
  EXPECT_NE(gvOpened[0].find(L"viewer-program "), std::wstring::npos);
  // The order matters: closing the progress window must be the last report, after the choice of
  // the program.
  EXPECT_EQ(mFrame.mvCodes.back(), kReportCloseProgress2);
  EXPECT_EQ(mStart.mvRunFlags.at(0), kRunFromDialog);
  EXPECT_EQ(gViewerRun.miRuns, 0);
}

TEST_F(PublishWorker, ViewerPublicationWritesJobAndHandsOver) {
  fs::create_directories(Target() / "old");
  // A leftover in a subfolder proves that the target is cleared with its folders, after one
  // question.
  std::ofstream(Target() / "old" / "stale.txt") << "stale";
  auto* worker = pWorker(kPubViewer, kFormatXML);
  worker->muRunFlags |= kRunReviewForms;
  StartPublishWorker(worker, mStart);
  EXPECT_EQ(mStart.miClearAsks, 1);
  EXPECT_FALSE(fs::exists(Target() / "old"));
  EXPECT_TRUE(fs::exists(Target() / "PubInfo.xml"));
  EXPECT_NE(publish_test::sReadFile(Target() / "PubInfo.xml").find("Sample_publication.xml"), std::string::npos);
  EXPECT_TRUE(fs::exists(Target() / "TOC" / "Sample_publication.xml"));
  for (const char* module : kModules) EXPECT_TRUE(fs::exists(Target() / "Input" / module)) << module;
  // The review forms are expected because kRunReviewForms was added to the worker's flags above.
  EXPECT_TRUE(fs::exists(Target() / "Publisher_Tmp" / "Input" / "IPR" / "IPR_4001.xml"));
  // The worker began without kRunSvg; the start has to set it before the launch.
  EXPECT_EQ(mStart.mvRunFlags.at(0) & kRunSvg, kRunSvg);
  EXPECT_EQ(gViewerRun.miRuns, 1);
  EXPECT_EQ(gViewerRun.msFolder, Target().wstring());
  EXPECT_EQ(gViewerRun.miKind, 1);
  // A run handed over to the viewer closes its progress with a different report than one that ends
  // by opening a result, and it asks for no program.
  EXPECT_TRUE(mFrame.oHas(kReportCloseProgress));
  EXPECT_FALSE(mFrame.oHas(kReportCloseProgress2));
  EXPECT_TRUE(mFrame.mvChoices.empty());
}

TEST_F(PublishWorker, CancelAfterFirstTransferDeletesTheOthersOnTheServer) {
  Setting("publication_transfers", "a.dat|b.dat|c.dat|d.dat");
  // The first cancel query is answered yes, when the result file has landed but none of the four
  // transfers has.
  mFrame.miCancelAt = 1;
  StartPublishWorker(pWorker(kPubTocExport, kFormatXML), mStart);
  EXPECT_TRUE(mFrame.oAsked(37011));
  // Cancelling must also remove the files that were never fetched, or they would stay in the
  // server's folder.
  EXPECT_EQ(uServerFilesLeft(), 0u);
  EXPECT_TRUE(fs::exists(Target() / "Sample_publication.xml"));
  EXPECT_FALSE(fs::exists(Target() / "a.dat"));
  EXPECT_FALSE(fs::exists(Target() / kModules[0]));
  EXPECT_TRUE(mFrame.mvChoices.empty());
  EXPECT_EQ(mFrame.mvCodes.back(), kReportCloseProgress2);
}

// With no result path the run stops before copying documents. It shows no message, yet still
// closes the progress window.
TEST_F(PublishWorker, EmptyResultPathEndsSilently) {
  Setting("publication_result", "none");
  StartPublishWorker(pWorker(kPubTocExport, kFormatXML), mStart);
  EXPECT_TRUE(mFrame.mvQuestions.empty());
  EXPECT_TRUE(mFrame.mvChoices.empty());
  EXPECT_EQ(mFrame.mvCodes.back(), kReportCloseProgress2);
  EXPECT_FALSE(fs::exists(Target() / kModules[0]));
}

TEST_F(PublishWorker, ReadOnlyTargetFileIsOverwritten) {
  fs::create_directories(Target());
  const fs::path old = Target() / kModules[0];
  std::ofstream(old) << "old";
  // The file keeps just its read permission, so the copy succeeds only if the worker deals with
  // the protection itself.
  fs::permissions(old, fs::perms::owner_read);
  StartPublishWorker(pWorker(kPubTocExport, kFormatXML), mStart);
  // The old file also makes the target non-empty, which brings up the question before the run.
  EXPECT_EQ(mStart.miNotEmptyAsks, 1);
  EXPECT_NE(publish_test::sReadFile(old).find("<dmodule>"), std::string::npos);
}

TEST_F(PublishWorker, ServerNamesOutsideTheTargetAreRefused) {
  const fs::path outside = Root() / "outside";
  fs::create_directories(outside);
  fs::create_directories(Target());
  // Covers the case where the name looks harmless but an existing link leads out of the target.
  fs::create_directory_symlink(outside, Target() / "link");
  for (const std::string name : {"..\\evil.dat", "/etc/x", "link\\x.dat"}) {
    // The frame collects over all three runs, so the questions are cleared to make the check below
    // speak for the current name.
    mFrame.mvQuestions.clear();
    mFrame.mvQuestionTexts.clear();
    Setting("publication_transfers", name);
    mStart.miAnswer = IDOK;
    StartPublishWorker(pWorker(kPubTocExport, kFormatXML), mStart);
    ASSERT_TRUE(mFrame.oAsked(39018)) << name;
    // Copying character by character is enough to widen these names, as they are plain ASCII. The
    // message must carry the name exactly as the server sent it.
    EXPECT_EQ(mFrame.mvQuestionTexts.back(), std::wstring(name.begin(), name.end()));
    EXPECT_FALSE(fs::exists(Root() / "evil.dat"));
    EXPECT_TRUE(fs::is_empty(outside)) << name;
    // A refused name ends the run: the documents that would follow are not copied either.
    EXPECT_FALSE(fs::exists(Target() / kModules[0])) << name;
  }
}

TEST_F(PublishWorker, CheckRunWithoutTocEndsWithTheProgramQuestion) {
  const fs::path check = fs::path(gsCacheRoot) / "__Publish" / "Leafscope" / "Check";
  fs::create_directories(check / "sub");
  std::ofstream(check / "sub" / "old.xml") << "old";
  // Built by hand because this run has neither a stored instruction nor a TOC.
  auto* worker = new CThreadPublishTOC;
  worker->miKind = kPubViewer;
  worker->muRunFlags = kRunCheckPage;
  StartPublishWorker(worker, mStart);
  // No folder dialog was asked; the target is a fixed folder below the main working folder, and
  // its old content is removed.
  EXPECT_TRUE(mStart.mvDefaults.empty());
  EXPECT_EQ(mStart.mvTargets.at(0), check.wstring());
  EXPECT_FALSE(fs::exists(check / "sub"));
  EXPECT_TRUE(fs::exists(check / "PubInfo.xml"));
  EXPECT_NE(publish_test::sReadFile(check / "PubInfo.xml").find("check"), std::string::npos);
  // A check run asks for a program where a normal viewer publication starts the viewer.
  EXPECT_EQ(mFrame.mvChoices.size(), 1u);
  EXPECT_EQ(gViewerRun.miRuns, 0);
}

// One script serves all the starts, so the counters add up from step to step: the clear question
// stands at 1 after the book and at 2 after the viewer publication.
TEST_F(PublishWorker, StartQuestionsByKind) {
  const auto prepare = [this] {
    fs::create_directories(Target() / "keep");
    std::ofstream(Target() / "file.txt") << "x";
    std::ofstream(Target() / "keep" / "inner.txt") << "y";
  };
  // Marked files: the file list folder; a full folder asks 50004; Cancel starts nothing.
  prepare();
  mStart.miAnswer = IDCANCEL;
  auto* files = pWorker(kPubDDN, kFormatXML, false);
  // File ids without a TOC make this a run for marked files, so the folder name cannot come from a
  // TOC.
  files->mvFileIds = {4001};
  StartPublishWorker(files, mStart);
  EXPECT_EQ(mStart.mvDefaults.back(), gsPublishFolder + L"/__FileList__");
  EXPECT_EQ(mStart.miNotEmptyAsks, 1);
  EXPECT_TRUE(mStart.mvTargets.empty());
  // A FrameMaker book clears the files only.
  mStart.miAnswer = IDOK;
  StartPublishWorker(pWorker(kPubFmBook, kFormatBOOK), mStart);
  EXPECT_EQ(mStart.miClearAsks, 1);
  EXPECT_FALSE(fs::exists(Target() / "file.txt"));
  EXPECT_TRUE(fs::exists(Target() / "keep" / "inner.txt"));
  // A viewer publication of the TOC clears everything.
  prepare();
  StartPublishWorker(pWorker(kPubViewer, kFormatXML), mStart);
  EXPECT_EQ(mStart.miClearAsks, 2);
  EXPECT_FALSE(fs::exists(Target() / "keep"));
  // A cancelled folder dialog starts nothing.
  mStart.mbChoose = false;
  StartPublishWorker(pWorker(kPubTocExport, kFormatXML), mStart);
  // Still the book and the viewer publication; neither the refused question nor the cancelled
  // dialog launched a worker.
  EXPECT_EQ(mStart.mvTargets.size(), 2u);
}

TEST_F(PublishWorker, CheckedOutFilesOfferTheirWorkingCopies) {
  SFileRefList* docs = nullptr;
  SFileRefList* graphics = nullptr;
  SIdIntListList* ids = nullptr;
  ASSERT_TRUE(oRpcGetExportRefs(gSession, true, 1, std::vector<int>{4001}, docs, graphics, ids));
  {
    // The set lives in its own block, so it is gone before the lists it was built from are freed.
    SFileSet set(docs, graphics, ids);
    ASSERT_TRUE(gLocalCache.oReserveFileSet(set, eCacheCheckOut));
  }
  // The path is worked out while the reference list still exists, since name and language are read
  // from it.
  const std::wstring working = gLocalCache.sGetCachePath(true, rpcmain::sTextOf(docs->pItems()[0].mpwName), 4001,
                                                         static_cast<DWORD>(docs->pItems()[0].miLanguage), 3);
  RpcFreeValue(docs);
  RpcFreeValue(graphics);
  RpcFreeValue(ids);
  // Adds write permission to the working copy and keeps its other permissions, so that it can be
  // changed like a user would change it.
  fs::permissions(working, fs::perms::owner_write, fs::perm_options::add);
  std::ofstream(fs::path(working), std::ios::binary) << "<dmodule>changed</dmodule>";
  const struct {
    int answer;
    const char* content;
  } cases[] = {{IDYES, "changed"}, {IDNO, "<content>"}};
  for (const auto& c : cases) {
    // Without this the first text in the second pass would still be the question of the first run.
    mFrame.mvQuestionTexts.clear();
    mFrame.miAnswer = c.answer;
    StartPublishWorker(pWorker(kPubTocExport, kFormatXML), mStart);
    ASSERT_FALSE(mFrame.mvQuestionTexts.empty());
    EXPECT_EQ(mFrame.mvQuestionTexts.front(), sGetErrorTextW(eLangEnglish, quillon_msg::kWantPublishChangedVersionsChecked));
    // Yes publishes the changed working copy, No the server's version; the second run also has to
    // overwrite the first one's file.
    EXPECT_NE(publish_test::sReadFile(Target() / kModules[0]).find(c.content), std::string::npos) << c.answer;
  }
}

TEST_F(PublishWorker, NoProgramRememberedOrChosenOpensNothing) {
  std::unique_ptr<QApplication> application;
  // Qt allows one application object per process, so one is created only if no other test has done
  // so. The offscreen platform lets it run without a display.
  if (QApplication::instance() == nullptr) {
    if (qgetenv("QT_QPA_PLATFORM").isEmpty()) qputenv("QT_QPA_PLATFORM", "offscreen");
    // Static, because QApplication keeps referring to argc and argv for as long as it lives.
    static int argc = 1;
    static char name[] = "QuillonApp_tests";
    static char* argv[] = {name, nullptr};
    application = std::make_unique<QApplication>(argc, argv);
  }
  QCoreApplication::setOrganizationName("ZeranTest");
  // The process id keeps test processes that run side by side from using the same application
  // name.
  QCoreApplication::setApplicationName("PublishWorker" + QString::number(::getpid()));
  const std::wstring key = sGetProfileKey(L"Publish\\StartAppl");
  oCreateRegKey(HKEY_CURRENT_USER, key.c_str());
  ASSERT_TRUE(oSetRegValue(HKEY_CURRENT_USER, key.c_str(), L"5_2", std::wstring(L"<none>")));
  // The old text shows whether the program is really cleared and not just left alone.
  SResultProgram choice{L"stale", kPubTocExport, kFormatXML};
  AskResultProgram(choice);
  EXPECT_TRUE(choice.msProgram.empty());
  ASSERT_TRUE(oSetRegValue(HKEY_CURRENT_USER, key.c_str(), L"5_2", std::wstring(L"/usr/bin/true")));
  AskResultProgram(choice);
  EXPECT_EQ(choice.msProgram, L"/usr/bin/true");
  oSetRegValue(HKEY_CURRENT_USER, key.c_str(), L"5_2", std::wstring());
  // Nothing remembered: the chooser asks, and "no program" chosen there opens nothing either.
  bool asked = false;
  // AskResultProgram blocks in the modal dialog, so the answer must come from a timer that fires
  // in the dialog's own event loop.
  QTimer::singleShot(50, [&asked] {
    auto* dialog = dynamic_cast<CDlgOpenWith*>(QApplication::activeModalWidget());
    // If the chooser is not open or has no rows, asked stays false and the check after the call
    // fails.
    if (dialog == nullptr || dialog->pGetList()->topLevelItemCount() == 0) return;
    asked = true;
    // The first row is the entry for no program. Current item and selection are both set before
    // OK.
    dialog->pGetList()->setCurrentItem(dialog->pGetList()->topLevelItem(0));
    dialog->pGetList()->topLevelItem(0)->setSelected(true);
    // With "always" off the choice is for this one time.
    dialog->pGetAlways()->setChecked(false);
    dialog->OnOK();
  });
  choice.msProgram = L"stale";
  AskResultProgram(choice);
  EXPECT_TRUE(asked);
  EXPECT_TRUE(choice.msProgram.empty()) << sUtf16ToUtf8(choice.msProgram);
}

}  // namespace
