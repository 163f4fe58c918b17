// The check-in of local files against the development server, with a
// recording frame that answers the questions and dialogs.
#include "quillon/server/check_in.h"


#include <deque>
#include <filesystem>
#include <fstream>

#include "fundel/convert.h"
#include "quillon/server/session_calls.h"
#include "server_test_support.h"

namespace server_test {
namespace {

namespace fs = std::filesystem;

// The frame's side of the worker reports: lines kept, questions answered
// from a queue (else the standing answer), dialogs confirmed.
class CCheckInFrame : public IWorkerReportHandler {
 public:
  CCheckInFrame() { SetWorkerReportHandler(this); }
  ~CCheckInFrame() override { SetWorkerReportHandler(nullptr); }
  CCheckInFrame(const CCheckInFrame&) = delete;
  CCheckInFrame& operator=(const CCheckInFrame&) = delete;

  void OnWorkerReport(SWorkerReport& report) override {
    switch (report.muCode) {
      case kReportQuestion: {
        auto& question = *static_cast<SWorkerQuestion*>(report.mpPayload);
        mvQuestions.push_back(question.msText);
        question.miAnswer = mAnswers.empty() ? miStandingAnswer : mAnswers.front();
        if (!mAnswers.empty()) mAnswers.pop_front();
        break;
      }
      case kReportMetadataValues: {
        auto& request = *static_cast<SMetaValuesRequest*>(report.mpPayload);
        ++miMetadataDialogs;
        request.mbConfirmed = request.mbContinue = true;
        break;
      }
      case kReportGraphicsFolder:
        ++miFolderDialogs;
        *static_cast<std::wstring*>(report.mpPayload) = msFolderAnswer;
        break;
      case kReportMainText:
        mvMainTexts.push_back(static_cast<const wchar_t*>(report.mpPayload));
        break;
      case kReportErrorLine:
      case kReportIndentedWarning:
      case kReportWarningLine:
        mvLines.push_back(static_cast<const wchar_t*>(report.mpPayload));
        break;
      default:
        break;
    }
  }

  std::deque<int> mAnswers;
  int miStandingAnswer = 1;
  std::wstring msFolderAnswer;
  std::vector<std::wstring> mvQuestions, mvLines, mvMainTexts;
  int miMetadataDialogs = 0, miFolderDialogs = 0;
};

// A document declaring its graphics as unparsed entities.
std::string sDocument(const std::vector<std::string>& graphics, const std::string& body = "<dmodule/>") {
  std::string xml = "<?xml version=\"1.0\"?>\n<!DOCTYPE dmodule [\n<!NOTATION cgm SYSTEM \"cgm\">\n";
  for (std::size_t i = 0; i < graphics.size(); ++i)
    xml += "<!ENTITY g" + std::to_string(i) + " SYSTEM \"" + graphics[i] + "\" NDATA cgm>\n";
  return xml + "]>\n" + body + "\n";
}

class CheckInTest : public devtest::CDevServerTest {
 protected:
  void SetUp() override {
    ghLoginContext = SContextHandle{};
    gSession = SSessionContext{0, devtest::kSample, eLangEnglish, 0};
    ASSERT_TRUE(oRpcLogin(gSession, L"author", devtest::sEncoded(devtest::kSamplePassword).c_str(), gSession));
    gSession.miLanguage = eLangEnglish;
    gProject = SOpenProject{L"Sample", 0x2, 0, 0};
    gUserRights = SUserRights{false, false, 3, 2, 3, 4};
    giDocLanguage = 1033;
    InitCheckInRequest(mRequest);
  }
  void TearDown() override {
    FreeCheckInRequest(mRequest);
    gSession = SSessionContext{};
    gProject = SOpenProject{};
    gUserRights = SUserRights{};
  }
  fs::path Local(const std::string& name, const std::string& content = "content") {
    const fs::path path = mLocal.rPath() / name;
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << content;
    return path;
  }
  std::int32_t iCheckIn(const fs::path& path, bool documents = true, std::int32_t existingId = 0, bool silent = false) {
    SetCheckInFileRecord(mRequest, false, documents, 7, existingId, 0, false);
    SetCheckInTarget(mRequest, devtest::kSample, &gProject, &gUserRights);
    return iCheckInFile(mRequest, L"", path.wstring(), -1, false, false, silent);
  }
  std::int64_t iFiles() { return iQuery("SELECT COUNT(*) FROM files"); }
  bool oNoUploadLeft() {
    const fs::path folder = mFolder.rPath() / "Temp" / "CheckIn";
    return !fs::exists(folder) || fs::is_empty(folder);
  }

  devtest::CTempFolder mLocal;
  CCheckInFrame mFrame;
  SCheckInRequest mRequest;
};

TEST_F(CheckInTest, LocalFilesThatAreNeverCheckedIn) {
  const struct {
    const char* name;
    std::wstring line;
  } cases[] = {
      {"README", L"File 'README' has no extension."},
      {"Manual.LNK", L"You cannot import links ('Manual.LNK') into the system."},
      {"cache.DAT", L"A file named 'Cache.dat' cannot be imported into the system."},
  };
  const std::int64_t before = iFiles();
  for (const auto& c : cases) {
    mFrame.mvLines.clear();
    EXPECT_EQ(iCheckIn(Local(c.name)), kCheckInSkipped) << c.name;
    EXPECT_EQ(mFrame.mvLines, std::vector<std::wstring>{c.line}) << c.name;
  }
  EXPECT_EQ(iFiles(), before);
  EXPECT_TRUE(mFrame.mvMainTexts.empty());  // stopped before the check-in began
}

TEST_F(CheckInTest, AnUnchangedCheckedOutDocumentIsAbandoned) {
  const std::string name = "DMC-ZS-A-00-00-00-00A-040A-A_001-00_EN-US.XML";
  std::ifstream stored(mFolder.rPath() / "Files" / "1" / "Docs" / "DMC-ZS-A-00-00-00-00A-040A-A_001-00_EN-US_1.XML",
                       std::ios::binary);
  const fs::path local = Local(name, std::string(std::istreambuf_iterator<char>(stored), {}));
  const std::int64_t before = iFiles();
  EXPECT_EQ(iCheckIn(local, true, 1001), kCheckInSkipped);
  ASSERT_EQ(mFrame.mvLines.size(), 1u);
  EXPECT_EQ(mFrame.mvLines[0], L"The contents of the document '" + sToWString(name) + L"' was not changed. Therefore it wasn't checked in.");
  EXPECT_EQ(iFiles(), before);
  EXPECT_EQ(iQuery("SELECT COUNT(*) FROM files WHERE file_id = 1001 AND checked_out_by IS NOT NULL"), 1);
  EXPECT_TRUE(oNoUploadLeft());

  // Changed, it becomes the next issue and the check-out is released.
  std::ofstream(local, std::ios::app) << "<!-- changed -->";
  EXPECT_EQ(iCheckIn(local, true, 1001), kCheckInDone);
  EXPECT_EQ(iQuery("SELECT MAX(issue) FROM files WHERE file_id = 1001"), 2);
  EXPECT_EQ(iQuery("SELECT COUNT(*) FROM files WHERE file_id = 1001 AND checked_out_by IS NOT NULL"), 0);
}

TEST_F(CheckInTest, TheWorkflowAnswerForAllServesTheRun) {
  gProject.miOptions1 = 0x10;
  gUserRights.miDocuments = 1;
  const struct {
    int answer;
    bool started;
  } cases[] = {{10, true}, {12, false}};
  int run = 0;
  for (const auto& c : cases) {
    FreeCheckInRequest(mRequest);
    InitCheckInRequest(mRequest);
    mFrame.mvQuestions.clear();
    mFrame.mAnswers = {c.answer};
    for (int i = 0; i < 3; ++i) {
      const fs::path local = Local("run" + std::to_string(run) + "-" + std::to_string(i) + ".txt");
      EXPECT_EQ(iCheckIn(local), kCheckInDone) << c.answer << " " << i;
      EXPECT_EQ((mRequest.mpFile->miFlags & kCheckInStartWorkflow) != 0, c.started) << c.answer << " " << i;
    }
    ++run;
    ASSERT_EQ(mFrame.mvQuestions.size(), 1u) << c.answer;
    EXPECT_EQ(mFrame.mvQuestions[0].rfind(L"Do you want to start the workflow for the imported document 'run", 0), 0u);
  }
  EXPECT_EQ(iQuery("SELECT COUNT(*) FROM files WHERE name LIKE 'run%'"), 6);
}

TEST_F(CheckInTest, SilentModeAsksNothingAndStartsTheWorkflow) {
  gProject.miOptions1 = 0x10 | 0x4;
  gUserRights.miDocuments = 1;
  fs::create_directories(mLocal.rPath() / "pictures");
  const fs::path local = Local("silent.xml", sDocument({"absent.cgm"}));
  EXPECT_EQ(iCheckIn(local, true, 0, true), kCheckInDone);
  EXPECT_TRUE(mFrame.mvQuestions.empty());
  EXPECT_EQ(mFrame.miMetadataDialogs + mFrame.miFolderDialogs, 0);
  EXPECT_TRUE(mRequest.mpFile->miFlags & kCheckInStartWorkflow);
  EXPECT_FALSE(mRequest.mpFile->miFlags & kCheckInSyncLanguages);
  EXPECT_TRUE(mRequest.mpFile->miFlags & kCheckInSilent);
}

TEST_F(CheckInTest, DeactivatedAndMissingGraphicsOfADocument) {
  const std::string deactivated = "ICN-ZS-A-000000-A-00002-00001-A-001-01.CGM";
  ASSERT_EQ(iQuery("UPDATE files SET deactivated = 1 WHERE name = '" + deactivated + "' RETURNING 0"), 0);
  const fs::path local = Local("withgraphics.xml", sDocument({"here.cgm", "missing.cgm", deactivated}));
  Local("here.cgm", "picture");
  mFrame.msFolderAnswer = mLocal.rPath().wstring();
  mFrame.mAnswers = {11, 1};  // OK for all to the missing ones, OK to the deactivated one
  EXPECT_EQ(iCheckIn(local), kCheckInDone);
  ASSERT_EQ(mFrame.mvQuestions.size(), 2u);
  EXPECT_NE(mFrame.mvQuestions[0].find(L"replaced by a dummy graphic:\nmissing.cgm"), std::wstring::npos);
  EXPECT_EQ(mFrame.mvQuestions[1], sToWString(deactivated));  // the standard box 50344 with its %1
  ASSERT_EQ(mFrame.mvLines.size(), 1u);
  EXPECT_EQ(mFrame.mvLines[0], L"The graphic '" + (mLocal.rPath() / "missing.cgm").wstring() +
                                   L"' does not exist in the file system, a dummy will be imported.");
  EXPECT_EQ(mFrame.miFolderDialogs, 1);
  // The document, the graphic and the placeholder, and the references.
  EXPECT_EQ(iQuery("SELECT COUNT(*) FROM files WHERE name IN ('withgraphics.xml', 'here.cgm', 'missing.cgm')"), 3);
  EXPECT_EQ(iQuery("SELECT size FROM files WHERE name = 'missing.cgm'"), 0);
  EXPECT_EQ(iQuery("SELECT COUNT(*) FROM file_references r JOIN files f ON f.file_id = r.source_file_id"
                   " WHERE f.name = 'withgraphics.xml'"),
            3);
  EXPECT_TRUE(oNoUploadLeft());
}

TEST_F(CheckInTest, AGraphicNameWithAParentStepEndsTheCheckIn) {
  for (const char* name : {"..\\x.cgm", "../x.cgm", "sub/../../x.cgm"}) {
    mFrame.mvLines.clear();
    const std::int64_t before = iFiles();
    EXPECT_EQ(iCheckIn(Local("escape.xml", sDocument({name}))), kCheckInSkipped) << name;
    ASSERT_EQ(mFrame.mvLines.size(), 1u) << name;
    EXPECT_EQ(mFrame.mvLines[0].rfind(L"Graphic '" + sToWString(name) + L"' has a relative path", 0), 0u) << name;
    EXPECT_EQ(iFiles(), before) << name;
    EXPECT_EQ(mFrame.miFolderDialogs, 0) << name;
  }
  EXPECT_TRUE(oNoUploadLeft());
}

TEST_F(CheckInTest, TheGraphicsFolderIsAskedOnceAndItsCancelStopsTheRun) {
  Local("pictures/one.cgm", "1");
  mFrame.msFolderAnswer = (mLocal.rPath() / "pictures").wstring();
  EXPECT_EQ(iCheckIn(Local("first.xml", sDocument({"one.cgm"}))), kCheckInDone);
  EXPECT_EQ(iCheckIn(Local("second.xml", sDocument({"one.cgm"}))), kCheckInDone);
  EXPECT_EQ(mFrame.miFolderDialogs, 1);
  EXPECT_TRUE(mFrame.mvQuestions.empty());  // found in the chosen folder

  FreeCheckInRequest(mRequest);
  InitCheckInRequest(mRequest);
  mFrame.msFolderAnswer.clear();
  const std::int64_t before = iFiles();
  EXPECT_EQ(iCheckIn(Local("third.xml", sDocument({"one.cgm"}))), kCheckInStopRun);
  EXPECT_EQ(iFiles(), before);
}

TEST_F(CheckInTest, AGraphicIsNeverParsedAndABrokenDocumentIsNotCheckedIn) {
  EXPECT_EQ(iCheckIn(Local("plain.cgm", "<not xml"), false), kCheckInDone);
  EXPECT_EQ(mFrame.mvMainTexts, std::vector<std::wstring>{L"Checking in graphic"});

  mFrame.mvLines.clear();
  const std::int64_t before = iFiles();
  EXPECT_EQ(iCheckIn(Local("broken.xml", "<dmodule><open></dmodule>")), kCheckInSkipped);
  EXPECT_EQ(iFiles(), before);
  EXPECT_TRUE(oNoUploadLeft());
}

}  // namespace
}  // namespace server_test
