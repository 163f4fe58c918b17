// Placing the temporary log, sub-installation logs, merge blocks and the
// append of an update's log.
#include <gtest/gtest.h>

#include "commands/commands.h"
#include "run_fixture.h"

namespace {
const std::string gsMergeHeader = "<?xml version='1.0' encoding='ISO-8859-1'?>\r\n<InstLog>\r\n";
const std::string gsMergeEnd = "</InstLog>\r\n";

// The path goes in as it is, so a test with special characters has to escape them itself.
std::string sMergeEntry(const std::string& path) { return "<Cmd>File \"" + path + "\"</Cmd>\r\n"; }
std::string sMergeStartLine(const std::string& folder) { return "<Cmd>MergeStart \"" + folder + "\"</Cmd>\r\n"; }
const std::string gsMergeStopLine = "<Cmd>MergeStop</Cmd>\r\n";

// Paths are given as the installer sees them, and the helpers turn them into places below the
// temporary root.
class LogMergeTest : public RunFixture {
 protected:
  void Log(const std::string& path, const std::string& text) { WriteSystem(path, text); }
  std::string sLogAt(const std::string& path) const { return sReadAll(sOnDisk(path)); }
};
}  // namespace

// A block from MergeStart to MergeStop is taken out of the main log and put before the closing
// line of the log in its folder. Blocks nest: with a1, then a block for /B holding b, then a2, the
// first MergeStop returns to /A, so /A receives a1 and a2 and /B receives b.
TEST_F(LogMergeTest, BlocksGoToTheLogsOfTheirFolders) {
  struct SCase {
    const char* pcCase;
    std::string sMain, sTargetA, sTargetB;                 // before
    std::string sMainAfter, sTargetAAfter, sTargetBAfter;  // after
  } cases[] = {
      {"one block",
       gsMergeHeader + sMergeEntry("/1") + sMergeStartLine("/A") + sMergeEntry("/a") + gsMergeStopLine +
           sMergeEntry("/2") + gsMergeEnd,
       gsMergeHeader + sMergeEntry("/old") + gsMergeEnd, "",
       gsMergeHeader + sMergeEntry("/1") + sMergeEntry("/2") + gsMergeEnd,
       gsMergeHeader + sMergeEntry("/old") + sMergeEntry("/a") + gsMergeEnd, ""},
      {"a nested block goes to its own folder",
       gsMergeHeader + sMergeStartLine("/A") + sMergeEntry("/a1") + sMergeStartLine("/B") + sMergeEntry("/b") +
           gsMergeStopLine + sMergeEntry("/a2") + gsMergeStopLine + gsMergeEnd,
       gsMergeHeader + gsMergeEnd, gsMergeHeader + gsMergeEnd, gsMergeHeader + gsMergeEnd,
       gsMergeHeader + sMergeEntry("/a1") + sMergeEntry("/a2") + gsMergeEnd,
       gsMergeHeader + sMergeEntry("/b") + gsMergeEnd},
      {"without MergeStop the block ends at the closing line, which stays",
       gsMergeHeader + sMergeEntry("/1") + sMergeStartLine("/A") + sMergeEntry("/a") + gsMergeEnd,
       gsMergeHeader + gsMergeEnd, "", gsMergeHeader + sMergeEntry("/1") + gsMergeEnd,
       gsMergeHeader + sMergeEntry("/a") + gsMergeEnd, ""},
      {"a target without a closing line gets one",
       gsMergeHeader + sMergeStartLine("/A") + sMergeEntry("/a") + gsMergeStopLine + gsMergeEnd,
       gsMergeHeader + sMergeEntry("/old"), "", gsMergeHeader + gsMergeEnd,
       gsMergeHeader + sMergeEntry("/old") + sMergeEntry("/a") + gsMergeEnd, ""},
      {"a target whose last line has no line end",
       gsMergeHeader + sMergeStartLine("/A") + sMergeEntry("/a") + gsMergeStopLine + gsMergeEnd,
       gsMergeHeader + "<Cmd>File \"/old\"</Cmd>", "", gsMergeHeader + gsMergeEnd,
       gsMergeHeader + sMergeEntry("/old") + sMergeEntry("/a") + gsMergeEnd, ""},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.pcCase);
    // The rows use the same folders and expect no report, so files and messages of the previous
    // row must be gone.
    SetUp();
    Log("/M/InstLog.xml", c.sMain);
    // An empty text means that the log does not exist, which is different from a log with header
    // and end but no entries.
    if (!c.sTargetA.empty()) Log("/A/InstLog.xml", c.sTargetA);
    if (!c.sTargetB.empty()) Log("/B/InstLog.xml", c.sTargetB);
    EXPECT_TRUE(oFinishInstLog("/M/InstLog.xml"));
    EXPECT_EQ(sLogAt("/M/InstLog.xml"), c.sMainAfter);
    EXPECT_EQ(sLogAt("/A/InstLog.xml"), c.sTargetAAfter);
    if (!c.sTargetB.empty()) {
      EXPECT_EQ(sLogAt("/B/InstLog.xml"), c.sTargetBAfter);
    }
    // A missing MergeStop, a missing closing line and a missing line end are repaired silently.
    EXPECT_TRUE(vReported().empty());
  }
}

TEST_F(LogMergeTest, BadStartLinesAndMissingLogs) {
  // The folder has no quotes, which makes the start line invalid. The whole line is reported, and
  // the main log keeps its entries, including those of the block.
  const std::string main = gsMergeHeader + "<Cmd>MergeStart /A</Cmd>\r\n" + sMergeEntry("/a") + gsMergeEnd;
  Log("/M/InstLog.xml", main);
  EXPECT_FALSE(oFinishInstLog("/M/InstLog.xml"));
  EXPECT_EQ(sReportText(40010), "<Cmd>MergeStart /A</Cmd>");
  EXPECT_EQ(sLogAt("/M/InstLog.xml"), main);  // not rewritten
  mFrame.mvMessages.clear();
  // The block is empty, but its target is still required: a missing log is an error and is not
  // created.
  Log("/M/InstLog.xml", gsMergeHeader + sMergeStartLine("/Nowhere") + gsMergeStopLine + gsMergeEnd);
  EXPECT_FALSE(oFinishInstLog("/M/InstLog.xml"));
  EXPECT_EQ(sReportText(40024), "/Nowhere/InstLog.xml");
  EXPECT_FALSE(oFinishInstLog("/None/InstLog.xml"));
  // A folder with a quote, doubled inside the quotes, and an escaped ampersand.
  std::filesystem::create_directories(sOnDisk("/Q\"\"&"));
  mFrame.mvMessages.clear();
  Log("/Q\"\"&/InstLog.xml", gsMergeHeader + gsMergeEnd);
  // A space and a tab before the opening quote are accepted, and &amp; is turned back into an
  // ampersand before the folder is looked up.
  Log("/M/InstLog.xml",
      gsMergeHeader + "<Cmd>MergeStart \t\"/Q\"\"&amp;\"</Cmd>\r\n" + sMergeEntry("/q") + gsMergeStopLine + gsMergeEnd);
  EXPECT_TRUE(oFinishInstLog("/M/InstLog.xml"));
  EXPECT_EQ(sLogAt("/Q\"\"&/InstLog.xml"), gsMergeHeader + sMergeEntry("/q") + gsMergeEnd);
}

// Two quotes in a row are one quote of the text and are skipped as a pair. In a""b"x the pair
// takes offsets 1 and 2, so the closing quote is at 4. In a"" the pair uses up both quotes and
// none is left to close the text.
TEST_F(LogMergeTest, FindClosingQuote) {
  struct SCase {
    const char* pcText;
    bool oFound;
    std::size_t uOffset;
  } cases[] = {{"abc\"", true, 3}, {"a\"\"b\"x", true, 4}, {"\"\"\"", true, 2}, {"abc", false, 0}, {"a\"\"", false, 0}};
  for (const SCase& c : cases) {
    // The offset serves as the start of the search and receives the result, so it begins at 0 for
    // each text.
    std::size_t offset = 0;
    EXPECT_EQ(oFindClosingQuote(c.pcText, offset), c.oFound) << c.pcText;
    if (c.oFound) {
      EXPECT_EQ(offset, c.uOffset) << c.pcText;
    }
  }
}

TEST_F(LogMergeTest, PlacingTheTemporaryLog) {
  std::filesystem::create_directories(sOnDisk("/opt/P"));
  oOpenTempInstLog();
  LogPathEntry("/opt/P");
  // Placing moves the log without closing it: the entries made so far go along, the temporary file
  // disappears, and the next entry lands in the new place.
  ASSERT_TRUE(oPlaceInstLog("/opt/P/InstLog.xml"));
  EXPECT_FALSE(std::filesystem::exists(pcGetTempLogPath()));
  LogFileEntry("/opt/P/x");
  CloseInstLogs();
  // The log lists itself between the earlier and the later entry, so that record was written while
  // it was being placed.
  EXPECT_EQ(sLogAt("/opt/P/InstLog.xml"), gsMergeHeader + "<Cmd>Path \"/opt/P\"</Cmd>\r\n" +
                                              sMergeEntry("/opt/P/InstLog.xml") + sMergeEntry("/opt/P/x") + gsMergeEnd);
  EXPECT_EQ(uModeOf(sOnDisk("/opt/P/InstLog.xml")), 0600u);
  // Nothing to place and nothing open: nothing happens.
  EXPECT_TRUE(oPlaceInstLog("/opt/P/Other.xml"));
  EXPECT_FALSE(std::filesystem::exists(sOnDisk("/opt/P/Other.xml")));
  // The place cannot be written: 40165 with the system's reason, and the
  // log counts as closed.
  oOpenTempInstLog();
  // The folder /missing does not exist and is not made on the way, which is what causes the
  // failure.
  EXPECT_FALSE(oPlaceInstLog("/missing/InstLog.xml"));
  // The report holds the path on disk, a tab, and the system's text with its error number.
  EXPECT_EQ(sReportText(40165), sOnDisk("/missing/InstLog.xml") + "\tNo such file or directory (ErrorID #2)");
  EXPECT_FALSE(oIsLogOpen(eLogSlot::Install));
}

TEST_F(LogMergeTest, SubInstallationLogs) {
  std::filesystem::create_directories(sOnDisk("/opt/P"));
  oOpenTempInstLog();
  // The outer log is parked while the sub-installation writes its own. The folder was not made by
  // the test, and the new log starts with records for the folder and for itself.
  ASSERT_TRUE(oOpenSubInstLog("/opt/Sub"));
  LogFileEntry("/opt/Sub/s");
  // Closes the inner log and makes the outer one active again; the non-null result shows that
  // there was one to return to.
  ASSERT_NE(EndNestedInstLog(), nullptr);
  LogFileEntry("/opt/P/outer");
  EXPECT_EQ(sLogAt("/opt/Sub/InstLog.xml"), gsMergeHeader + "<Cmd>Path \"/opt/Sub\"</Cmd>\r\n" +
                                                sMergeEntry("/opt/Sub/InstLog.xml") + sMergeEntry("/opt/Sub/s") +
                                                gsMergeEnd);
  EXPECT_EQ(uModeOf(sOnDisk("/opt/Sub/InstLog.xml")), 0600u);
  // A folder that cannot be made, and a log file that cannot be created:
  // the outer log keeps the entries; the command itself succeeds.
  WriteSystem("/opt/file", "x");
  // A folder that already has the log's name keeps a file from being created there, even for a
  // user with all rights.
  std::filesystem::create_directories(sOnDisk("/opt/Locked/InstLog.xml"));
  auto command = pCreateInstCmd("SubInstStart \"/opt/file/sub\"\n");
  ASSERT_TRUE(command && command->oParse(nullptr, true));
  EXPECT_TRUE(command->oExecute());
  EXPECT_FALSE(oOpenSubInstLog("/opt/Locked"));
  EXPECT_EQ(sReportText(40022), "/opt/Locked/InstLog.xml");
  // Neither failed start may leave the outer log parked, or this entry would be missing from the
  // comparison below.
  LogFileEntry("/opt/P/after");
  CloseInstLogs();
  EXPECT_EQ(sReportText(40062), "/opt/file/sub (/opt/file: File exists (ErrorID #17))");
  EXPECT_EQ(sReadAll(pcGetTempLogPath()),
            gsMergeHeader + sMergeEntry("/opt/P/outer") + sMergeEntry("/opt/P/after") + gsMergeEnd);
}

TEST_F(LogMergeTest, AppendingAnUpdatesLog) {
  Log("/opt/P/InstLog.xml", gsMergeHeader + sMergeEntry("/opt/P/a") + gsMergeEnd);
  Log("/opt/B/InstLog.xml", gsMergeHeader + gsMergeEnd);
  oOpenTempInstLog();
  LogFileEntry("/opt/P/u");
  // The merge marks are written as raw lines, because they steer the later distribution and belong
  // to no installed object.
  oWriteLogLine(eLogSlot::Install, "<Cmd>MergeStart \"/opt/B\"</Cmd>");
  LogFileEntry("/opt/B/b");
  oWriteLogLine(eLogSlot::Install, "<Cmd>MergeStop</Cmd>");
  // The append works on the finished file, so the temporary log has to be closed first.
  CloseInstLogs();
  // The entries go before the closing line of the existing log without a second header, and the
  // block for /opt/B is sent on to that folder's own log.
  EXPECT_TRUE(oAppendTempLog("/opt/P/InstLog.xml"));
  EXPECT_EQ(sLogAt("/opt/P/InstLog.xml"),
            gsMergeHeader + sMergeEntry("/opt/P/a") + sMergeEntry("/opt/P/u") + gsMergeEnd);
  EXPECT_EQ(sLogAt("/opt/B/InstLog.xml"), gsMergeHeader + sMergeEntry("/opt/B/b") + gsMergeEnd);
  EXPECT_FALSE(std::filesystem::exists(pcGetTempLogPath()));
  // The successful append removed the temporary log, so a second call finds nothing, fails with
  // the missing path, and cannot add the entries twice.
  EXPECT_FALSE(oAppendTempLog("/opt/P/InstLog.xml"));
  EXPECT_EQ(sReportText(40024), pcGetTempLogPath());
}
