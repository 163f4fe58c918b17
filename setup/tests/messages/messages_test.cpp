// Message texts, languages and parameters, and error reporting through a
// recording frame.
#include <regex>
#include <set>
#include <thread>

#include "messages/message_ids.h"
#include "messages/message_table.h"
#include "setup_state.h"
#include "temp_folder.h"

namespace {
// Returns the text by value, so that a test can compare a message in one expression. A null
// `params` or `language` is handed on unchanged, because some cases below test exactly that.
std::string sText(DWORD id, const char* params, const char* language) {
  std::string out;
  GetMsgText(MsgId{id}, params, language, out);
  return out;
}

// The placeholders a text uses, as a set.
std::set<std::string> vPlaceholders(const std::wstring& text) {
  std::set<std::string> found;
  // The search goes on one character after each percent sign, so adjacent placeholders are both
  // found. A percent sign at the end of the text, or before anything but 1 to 3, is passed over.
  // "%2 to %1, %2" yields the set of %1 and %2: a translation may change the order or repeat a
  // placeholder, but not drop or add one.
  for (std::size_t at = text.find(L'%'); at != std::wstring::npos; at = text.find(L'%', at + 1))
    if (at + 1 < text.size() && text[at + 1] >= L'1' && text[at + 1] <= L'3')
      found.insert(std::string("%") + static_cast<char>(text[at + 1]));
  return found;
}
}  // namespace

TEST(SetupMessages, EveryLanguageUsesThePlaceholdersOfTheEnglishText) {
  std::map<DWORD, std::wstring> english;
  for (const SStringTableRow& row : SetupMessageTable()) {
    // Must be an ASSERT: the pointers are turned into strings two lines further down, and a null
    // one would crash the test there instead of failing with its number.
    ASSERT_TRUE(row.pcGerman && *row.pcGerman) << row.uId;
    ASSERT_TRUE(row.pcEnglish && *row.pcEnglish) << row.uId;
    EXPECT_EQ(vPlaceholders(row.pcGerman), vPlaceholders(row.pcEnglish)) << row.uId;
    english[row.uId] = row.pcEnglish;
  }
  // The map is keyed by number, so this counts distinct numbers; a number used twice would lower
  // the count.
  EXPECT_EQ(english.size(), 165u);
  // Gaps in the numbering: these have no row at all. The parameter test below uses 40014 as an
  // unknown message for this reason.
  for (DWORD missing : {40014u, 40030u, 40066u}) EXPECT_EQ(english.count(missing), 0u) << missing;
  EXPECT_EQ(RomanceMessageTable().size(), 77u);
  for (const SRomanceMessageRow& row : RomanceMessageTable()) {
    // Each row needs an English counterpart. Without this check, the subscript below would insert
    // an empty text for an unknown number and compare against that.
    ASSERT_EQ(english.count(row.uId), 1u) << row.uId;
    for (const wchar_t* text : {row.pcFrench, row.pcItalian, row.pcSpanish})
      EXPECT_EQ(vPlaceholders(text), vPlaceholders(english[row.uId])) << row.uId;
  }
}

// A language without a text of its own, an unknown code, an empty one and null all lead to the
// English text. The Spanish expectation holds the single byte FA, so these texts come back as
// Latin-1.
TEST(SetupMessages, LanguagesAndFallback) {
  struct SCase {
    DWORD uId;
    const char* pcLanguage;
    const char* pcExpected;
  } cases[] = {
      {40000, "fr", "Parameter %1 has invalid value '%2'. Allowed value(s): %3"},  // no French text
      {40007, "fr", nullptr},                                                      // French
      {40001, "nl", "Parameter missing: %1"},
      {40001, "", "Parameter missing: %1"},
      {40001, nullptr, "Parameter missing: %1"},
      {40001, "de", "Parameter fehlt: %1"},
      {40059, "it", "Nessun errore"},
      {40059, "es", "Ning\xFAn error"},
  };
  for (const SCase& c : cases) {
    std::string text = sText(c.uId, "", c.pcLanguage);
    // A null expectation marks the French row, of which only the beginning is compared: searching
    // backwards from position 0 can match nowhere but at the start.
    if (c.pcExpected)
      EXPECT_EQ(text, c.pcExpected) << c.uId << " " << (c.pcLanguage ? c.pcLanguage : "null");
    else
      EXPECT_EQ(text.rfind("Un serveur web Apache", 0), 0u) << text;
  }
}

// Parameters are separated by tabs, and the first fills %1. For 40021, "/a" and "/b" go to %1 and
// %2, though the English text names %2 first. The third parameter takes the whole rest, so "c\td"
// stays together, and a placeholder without a parameter remains visible. An unknown number gives a
// fixed sentence with the raw parameters in brackets.
TEST(SetupMessages, ParametersFillThePlaceholders) {
  struct SCase {
    DWORD uId;
    const char* pcParams;
    const char* pcExpected;
  } cases[] = {
      {40021, "/a\t/b", "File \"/b\" cannot be copied to \"/a\""},
      {40000, "x", "Parameter x has invalid value '%2'. Allowed value(s): %3"},
      {40000, "a\tb\tc\td", "Parameter a has invalid value 'b'. Allowed value(s): c\td"},
      {40000, "", "Parameter %1 has invalid value '%2'. Allowed value(s): %3"},
      {40092, "%1%1", "%1%1"},  // an inserted value is not searched again
      {40999, "a\tb", "Error No. 40999 is unknown. (a\tb)"},
      {39999, "x", "Error No. 39999 is unknown. (x)"},
      {40014, nullptr, "Error No. 40014 is unknown. ()"},
  };
  for (const SCase& c : cases) EXPECT_EQ(sText(c.uId, c.pcParams, "en"), c.pcExpected) << c.uId;
}

TEST(SetupMessages, JoinedParametersAndLanguageIds) {
  EXPECT_EQ(sJoinErrorParams("a", "b", "c"), "a\tb\tc");
  // A null part is left out together with its tab, so "c" moves up and would fill %2, not %3.
  EXPECT_EQ(sJoinErrorParams("a", nullptr, "c"), "a\tc");
  EXPECT_EQ(sJoinErrorParams(nullptr, nullptr, nullptr), "");
  std::pair<const char*, LANGID> ids[] = {{"de", 1031}, {"fr", 1036}, {"it", 1040}, {"es", 1034},
                                          {"en", 1033}, {"DE", 1033}, {"", 1033},   {nullptr, 1033}};
  // The codes are compared with their case: "DE" is not German but falls back to 1033, as empty
  // and null do.
  for (auto [code, id] : ids) EXPECT_EQ(uGetLanguageId(code), id) << (code ? code : "null");
}

TEST_F(SetupStateTest, MessageTextInTheSetupLanguage) {
  CreateSetupVarStore().SetVar("Language", "de", false, false);
  EXPECT_EQ(sGetMsgText(msg::uParamMissing, "x"), "Parameter fehlt: x");
  // A language given in the call wins over the setup variable.
  EXPECT_EQ(sGetMsgText(msg::uParamMissing, "x", "en"), "Parameter missing: x");
}

TEST_F(SetupStateTest, ReportErrorLogsAndReachesTheFrameOnce) {
  CTempFolder folder;
  ASSERT_TRUE(oOpenVerboseLog(folder / "verbose.log"));
  CRecordingFrame frame;
  SetSetupFrame(&frame);
  // ReportError returns false, with or without parameters. The frame receives the joined raw
  // parameters, whereas the log holds the finished text, in which %1 stays when no parameter was
  // given.
  EXPECT_FALSE(ReportError(msg::uCopyLogFailed, "/to", "/from"));
  EXPECT_FALSE(ReportError(msg::uParamMissing));
  EXPECT_EQ(frame.mvMessages, (std::vector<CRecordingFrame::SMessage>{{1225, 40021, "/to\t/from"}, {1225, 40001, ""}}));
  // Closed before the file is read, so that the comparison sees the complete log.
  CloseVerboseLog();
  EXPECT_EQ(GetFile(folder / "verbose.log"),
            "Error Message: \"File \"/from\" cannot be copied to \"/to\"\"\r\n"
            "Error Message: \"Parameter missing: %1\"\r\n");
}

TEST_F(SetupStateTest, AReportDuringAnotherOneIsOnlyLogged) {
  CTempFolder folder;
  ASSERT_TRUE(oOpenVerboseLog(folder / "verbose.log"));
  CRecordingFrame frame;
  frame.mOnMessage = [&] {
    // The size test limits the callback to a single nested report; without it, every message that
    // reaches the frame would try to raise another.
    if (frame.mvMessages.size() == 1) ReportError(msg::uInvalidPath, "/nested");
  };
  SetSetupFrame(&frame);
  ReportError(msg::uInvalidPath, "/first");
  // The block lasts only as long as the outer report: this later one reaches the frame again.
  ReportError(msg::uInvalidPath, "/after");
  ASSERT_EQ(frame.mvMessages.size(), 2u);
  EXPECT_EQ(frame.mvMessages[0].sText, "/first");
  EXPECT_EQ(frame.mvMessages[1].sText, "/after");
  CloseVerboseLog();
  EXPECT_NE(GetFile(folder / "verbose.log").find("Invalid path: /nested"), std::string::npos);
}

TEST_F(SetupStateTest, QueuedReportsFlushInOrderWithTheEndMarker) {
  CRecordingFrame frame;
  SetSetupFrame(&frame);
  // Queueing is switched on after the frame is set, since a report without a frame is not queued,
  // as the next test but one in this group of queue tests shows.
  SetErrorQueueing(true);
  ReportError(msg::uDeleteFailed, "/a");
  ReportError(msg::uFileMissing, "/b");
  // The parameter may also be a std::string; it is queued in the same way as the literals.
  ReportError(msg::uPathNotCreated, std::string("/c"));
  EXPECT_TRUE(frame.mvMessages.empty());
  EXPECT_TRUE(oHasQueuedErrors());
  // The number of the oldest report, here 40023 for "/a", and 0 once the queue is empty.
  EXPECT_EQ(uGetFirstQueuedError(), 40023u);
  // Flushing sends the reports in the order they came and then one more message, 40059 with "NOK",
  // which marks the end of the list.
  FlushErrorQueue();
  EXPECT_EQ(frame.mvMessages, (std::vector<CRecordingFrame::SMessage>{
                                  {1225, 40023, "/a"}, {1225, 40024, "/b"}, {1225, 40062, "/c"}, {1225, 40059, "NOK"}}));
  EXPECT_FALSE(oHasQueuedErrors());
  EXPECT_EQ(uGetFirstQueuedError(), 0u);
}

TEST_F(SetupStateTest, ReportsWithoutAFrameAreNeitherShownNorQueued) {
  SetErrorQueueing(true);
  EXPECT_FALSE(ReportError(msg::uDeleteFailed, "/a"));
  EXPECT_FALSE(oHasQueuedErrors());
}

TEST_F(SetupStateTest, ReportsFromTwoThreadsAllArrive) {
  CRecordingFrame frame;
  SetSetupFrame(&frame);
  SetErrorQueueing(true);
  auto report = [] {
    for (int i = 0; i < 200; ++i) ReportError(msg::uGeneralError, std::to_string(i));
  };
  // The second thread and the test's own thread run the same 200 reports at the same time, so both
  // add to the queue together.
  std::thread run(report);
  report();
  // Joined before the flush, so that no report can arrive after the queue has been emptied.
  run.join();
  FlushErrorQueue();
  // Two times 200 reports plus the end marker make 401; a lost report would lower the number.
  EXPECT_EQ(frame.mvMessages.size(), 401u);
}

TEST(SetupMessages, LastErrorText) {
  std::string text;
  // The function reads errno, so it is set directly before the call. The system's wording differs
  // between platforms and locales, so the pattern checks only that it neither starts nor ends with
  // a blank and is followed by the number.
  errno = ENOENT;
  EXPECT_TRUE(std::regex_match(sGetLastErrorText(text), std::regex("\\S.*\\S \\(ErrorID #2\\)"))) << text;
  // A number for which the system has no message gets a fixed wording that still carries the
  // number.
  errno = 123456;
  EXPECT_EQ(sGetLastErrorText(text), "Unknown Error Message (ErrorID #123456)");
}
