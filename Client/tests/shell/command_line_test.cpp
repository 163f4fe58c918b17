// The command-line tokenizer, the joining of program arguments, the status
// texts and the request statistics.
#include <gtest/gtest.h>

#include <thread>

#include "quillon/base/globals.h"
#include "quillon/shell/command_line.h"
#include "quillon/server/request_statistics.h"

namespace {

using Options = std::map<std::wstring, std::wstring>;
using Arguments = std::vector<std::wstring>;

struct STokenizerCase {
  const wchar_t* text;
  bool ok;
  Arguments arguments;
  Options options;
};

TEST(CommandLine, TokenizesArgumentsOptionsAndQuotes) {
  const STokenizerCase cases[] = {
      {nullptr, true, {}, {}},
      {L"", true, {}, {}},
      {LR"(-u "a ""b"" c""" -p x host:1)", true, {L"host:1"}, {{L"u", LR"(a "b" c")"}, {L"p", L"x"}}},
      {L"host:1 -WindowProfile", true, {L"host:1"}, {{L"WindowProfile", L""}}},
      {L"-nosplash -u me", true, {}, {{L"nosplash", L""}, {L"u", L"me"}}},
      {L"-u a -u b", true, {}, {{L"u", L"b"}}},
      {L"-U a -u b", true, {}, {{L"U", L"a"}, {L"u", L"b"}}},
      {L"a\t\tb  c", true, {L"a", L"b", L"c"}, {}},
      {L" a", true, {L"", L"a"}, {}},  // a leading separator gives an empty first token
      {L"a\"b c", true, {L"a\"b", L"c"}, {}},
      {L"\"x\"y", true, {L"x", L"y"}, {}},
      {L"\"-q\" v", true, {}, {{L"q", L"v"}}},
      {L"\"\" a", true, {L"", L"a"}, {}},
      {L"-", true, {}, {{L"", L""}}},
      {L"a \"open", false, {}, {}},
      {L"\"ends with a doubled \"\"", false, {}, {}},
  };
  for (const auto& c : cases) {
    SCommandLine line;
    line.mvArguments = {L"kept"};
    const bool ok = oParseCommandLine(line, c.text, L'-');
    SCOPED_TRACE(c.text ? c.text : L"(null)");
    EXPECT_EQ(ok, c.ok);
    Arguments expected{L"kept"};
    expected.insert(expected.end(), c.arguments.begin(), c.arguments.end());
    EXPECT_EQ(line.mvArguments, expected);
    EXPECT_EQ(line.mmapOptions, c.options);
  }
}

TEST(CommandLine, SecondParseAppendsArguments) {
  SCommandLine line;
  ASSERT_TRUE(oParseCommandLine(line, L"one -a 1", L'-'));
  ASSERT_TRUE(oParseCommandLine(line, L"two -a 2", L'/'));
  EXPECT_EQ(line.mvArguments, (Arguments{L"one", L"two", L"-a", L"2"}));
  EXPECT_EQ(line.mmapOptions, (Options{{L"a", L"1"}}));
}

TEST(CommandLine, JoinedArgumentsParseBackUnchanged) {
  const std::vector<Arguments> cases = {
      {L"host:1", L"-nosplash"},
      {L"with blank", L"tab\there", L"quote\"d", L"\"\"", L""},
      {L"-u", L"name with \"marks\""},
  };
  for (const auto& arguments : cases) {
    const std::wstring text = sJoinCommandLine(arguments);
    SCOPED_TRACE(text);
    SCommandLine line;
    ASSERT_TRUE(oParseCommandLine(line, text.c_str(), L'/'));
    EXPECT_EQ(line.mvArguments, arguments);
  }
}

TEST(ClientGlobals, StatusTextByLanguage) {
  struct SCase {
    int language;
    std::uint32_t status;
    const wchar_t* text;
  };
  const SCase cases[] = {
      {2, 0, L""},          {2, 3, L""},          {2, 4, L"in review"},     {2, 12, L"released"},
      {2, 16, L"invalid"},  {2, 31, L"invalid"},  {2, 32, L""},             {1, 5, L"in Mitprüfung"},
      {1, 8, L"freigegeben"}, {1, 20, L"außer Kraft"}, {3, 12, L""}, {0, 4, L""},
  };
  const SSessionContext saved = gSession;
  for (const auto& c : cases) {
    gSession.miLanguage = c.language;
    EXPECT_EQ(sGetStatusText(c.status), c.text) << c.language << " " << c.status;
  }
  gSession = saved;
}

TEST(ClientGlobals, JoinQuotedKeepsSetOrder) {
  EXPECT_EQ(sJoinQuoted({L"b", L"a'x"}, L", "), L"N'a''x', N'b'");
  EXPECT_EQ(sJoinQuoted({}, L", "), L"");
}

TEST(RequestStatistics, MinimumWaitsForTheFirstSuccessAndFiguresAdd) {
  ResetTiming();  // earlier tests of the program made requests
  EXPECT_EQ(uGetTimingMin(), 2147483647u);
  StartTiming();  // a failed request: counted, no duration
  EXPECT_EQ(uGetTimingCount(), 1u);
  EXPECT_EQ(uGetTimingMin(), 2147483647u);
  static int observed = 0;
  SetTimingObserver([] { ++observed; });
  StartTiming();
  std::this_thread::sleep_for(std::chrono::milliseconds(30));
  EndTiming();
  SetTimingObserver(nullptr);
  EXPECT_EQ(observed, 1);
  EXPECT_EQ(uGetTimingCount(), 2u);
  EXPECT_GE(uGetTimingMin(), 30u);
  EXPECT_EQ(uGetTimingMax(), uGetTimingMin());
  EXPECT_EQ(uGetTimingAverage(), uGetTimingMax() / 2);
}

TEST(ConnectionState, NoneUntilSet) {
  EXPECT_EQ(iGetConnectionState(), 255);
  SetConnectionState(0);
  EXPECT_EQ(iGetConnectionState(), 0);
  SetConnectionState(255);
}

}  // namespace
