// The notes import and the review-notes worker against the development
// server: upload, log window, the server's lines through the callbacks, and
// what happens when a server step fails.
#include "quillon/tools/notes_import.h"

#include "import_test_support.h"
#include "scripted_import_choices.h"

namespace import_test {
namespace {

class NotesImportTest : public CImportServerTest {
 protected:
  // Writes the bytes under the fixture's local folder and returns the path in the wide form the
  // import expects. The same name can be used again for the next case.
  std::wstring sFile(const char* name, const std::string& bytes) {
    WriteFile(mLocal.rPath() / name, bytes);
    return (mLocal.rPath() / name).wstring();
  }
  CScriptedChoices mChoices;
  CReportRecorder mReports;
};

TEST_F(NotesImportTest, NotesAreUploadedAndImportedWhileTheLogWindowShowsTheServersLines) {
  struct SCase {
    const char* pName;
    std::string sNotes;
    bool oImported;
  } cases[] = {{"two notes", "<notes><note id='1'/><note>x</note></notes>", true},
               {"no note: the server step fails", "<notes/>", false}};
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.pName);
    // Fresh choices start the counters at 0 for each case, while the recorder belongs to the
    // fixture and has to be cleared by hand.
    CScriptedChoices choices;
    choices.msFile = sFile("notes.xml", c.sNotes);
    mReports.mvReports.clear();
    ImportNotes(choices);
    // The file is asked for exactly once, with this pair of numbers.
    EXPECT_EQ(choices.mvFileAsks, (std::vector<std::pair<DWORD, DWORD>>{{50585, 50591}}));
    // front() and back() below need at least one report, so an empty list has to end the test
    // here.
    ASSERT_FALSE(mReports.mvReports.empty());
    const SReport& open = mReports.mvReports.front();
    EXPECT_EQ(open.uCode, kReportOpenProgress);
    EXPECT_EQ(open.sText, L"Import notes");
    EXPECT_EQ(open.iKind, 1);
    EXPECT_FALSE(open.oCancel);
    // The window closes last in both cases, so a failed server step doesn't leave it open.
    EXPECT_EQ(mReports.vCodes().back(), kReportCloseProgress);
    // The lists are cleared and filled again only after a successful import; after a failure the
    // user keeps what was shown.
    EXPECT_EQ(choices.miClears, c.oImported ? 1 : 0);
    EXPECT_EQ(choices.miRefills, c.oImported ? 1 : 0);
    EXPECT_EQ(mReports.vTexts(kReportInfoLine).size(), c.oImported ? 1u : 0u);
    // The server's text goes into the open window.
    EXPECT_EQ(mReports.vTexts(kReportErrorLine),
              c.oImported ? std::vector<std::wstring>{} : std::vector<std::wstring>{L"The file holds no notes."});
    // The notes file of the first case has two note elements, which is the number the server
    // reports back.
    if (c.oImported) {
      EXPECT_EQ(mReports.vTexts(kReportInfoLine).front(), L"2 notes imported (document language 2).");
    }
  }
}

// Both imports take their file from the same choices, so one refusal covers both: no list is
// cleared and no report reaches the frame.
TEST_F(NotesImportTest, ACancelledFileChoiceChangesNothing) {
  mChoices.moFileOk = false;
  ImportNotes(mChoices);
  ImportReviewNotes(mChoices);
  EXPECT_EQ(mChoices.miClears, 0);
  EXPECT_TRUE(mReports.mvReports.empty());
}

TEST_F(NotesImportTest, AFailedUploadOpensNoWindow) {
  // The path names a file that was not written, so the upload fails before the log window is
  // opened; the user learns of it from a message box.
  mChoices.msFile = (mLocal.rPath() / "missing.xml").wstring();
  ImportNotes(mChoices);
  (new CThreadNoteImportMUROK((mLocal.rPath() / "missing.zip").wstring()))->uRun();
  EXPECT_TRUE(mReports.mvReports.empty());
  EXPECT_EQ(mShown.rvShown().size(), 2u);  // file not found, once per import
}

TEST_F(NotesImportTest, TheReviewWorkerEndsWithTheQuestionOfTheReviewsEnd) {
  const std::int32_t previous = giDocLanguage;
  // The global language reaches the server with the import and comes back in its text, "document
  // language 1". The old value is restored at the end, as other tests share it.
  giDocLanguage = 1;
  (new CThreadNoteImportMUROK(sFile("reviews.zip", "<note/>")))->uRun();
  ASSERT_FALSE(mReports.mvReports.empty());
  EXPECT_EQ(mReports.mvReports.front().sText, L"Import of In-Process Reviews");
  EXPECT_EQ(mReports.mvReports.front().iKind, 1);
  const auto codes = mReports.vCodes();
  // The start of the sequence is fixed: open the window, set the step count, restart the bar,
  // write the first line.
  EXPECT_EQ(std::vector<DWORD>(codes.begin(), codes.begin() + 4),
            (std::vector<DWORD>{kReportOpenProgress, kReportStepCount, kReportRestartBar, kReportInfoLine}));
  EXPECT_EQ(mReports.vTexts(kReportInfoLine),
            (std::vector<std::wstring>{L"Import In-Process Reviews...", L"1 notes imported (document language 1)."}));
  // The server's progress reports have no fixed place or number here, so the test asks merely
  // whether one came.
  EXPECT_TRUE(mReports.oSaw(kReportServerProgress));
  // The window has to be closed before the question about the review's end appears.
  EXPECT_EQ(std::vector<DWORD>(codes.end() - 2, codes.end()), (std::vector<DWORD>{kReportCloseProgress, kReportEndReview}));
  giDocLanguage = previous;
}

// The upload works and the server step then fails on the content. The window was therefore opened
// and has to close as the last report, with no question after it.
TEST_F(NotesImportTest, AFailedReviewImportClosesTheWindowWithoutTheQuestion) {
  (new CThreadNoteImportMUROK(sFile("reviews.zip", "no notes")))->uRun();
  EXPECT_TRUE(mReports.oSaw(kReportOpenProgress));
  EXPECT_EQ(mReports.vCodes().back(), kReportCloseProgress);
  EXPECT_FALSE(mReports.oSaw(kReportEndReview));
}

}  // namespace
}  // namespace import_test
