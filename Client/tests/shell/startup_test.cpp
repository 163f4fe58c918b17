// The start-up's decisions on the raw command line, the server argument, the
// display scale and the splash text.
#include <gtest/gtest.h>

#include <QCoreApplication>

#include "quillon/shell/startup.h"
#include "quillon/shell/zeran_app.h"

namespace {

TEST(Startup, RawCommandLineWords) {
  struct SCase {
    const wchar_t* line;
    bool noSplash, help;
  };
  // An option counts only as a whole word, so -nosplashx and -?x do not match. Both options are
  // found at the end of the line as well as before another word, and -nosplash in any of the
  // letter cases tried.
  const SCase cases[] = {
      {L"quillon host:1 -nosplash", true, false},
      {L"quillon host:1 -NOSPLASH", true, false},
      {L"quillon -NoSplash host:1", true, false},
      {L"quillon host:1 -nosplashx", false, false},
      {L"quillon -?", false, true},
      {L"quillon -? host:1", false, true},
      {L"quillon -?x host:1", false, false},
      {L"quillon host:1", false, false},
  };
  for (const auto& c : cases) {
    // Both checks read the prepared search text and not the line itself, so a row tests the
    // preparation and the check together.
    const std::string text = sStartupSearchText(c.line);
    EXPECT_EQ(oStartupNoSplash(text), c.noSplash) << text;
    EXPECT_EQ(oStartupWantsHelp(text), c.help) << text;
  }
}

TEST(Startup, ServerArgument) {
  struct SCase {
    const wchar_t* line;
    bool ok;
    const wchar_t* host;
    const wchar_t* port;
  };
  // The text before the first colon is the host and the part after it the port, so host:1:extra
  // gives host and 1. The colon is what makes an address: either side may be empty, but hostonly
  // fails. An empty quoted first argument fails although host:1 follows it.
  const SCase cases[] = {
      {L"host:8282 -nosplash", true, L"host", L"8282"},
      {L"host: -u me", true, L"host", L""},
      {L"host:1:extra", true, L"host", L"1"},
      {L":1", true, L"", L"1"},
      {L"hostonly", false, L"", L""},
      {L"-nosplash host:1", false, L"", L""},  // the server became the option's value
      {L"\"\" host:1", false, L"", L""},
      {L"", false, L"", L""},
  };
  for (const auto& c : cases) {
    SCommandLine line;
    ASSERT_TRUE(oParseCommandLine(line, c.line, L'-'));
    const auto server = oGetServerAddress(line);
    ASSERT_EQ(server.has_value(), c.ok) << c.line;
    // Without an address there is nothing more to compare; the empty strings in those rows are not
    // used.
    if (!server) continue;
    EXPECT_EQ(server->msHost, c.host);
    EXPECT_EQ(server->msPort, c.port);
  }
}

TEST(Startup, DisplayScaleRoundsToFives) {
  // The percentage is the dpi over 96, taken to the nearest five: 96 * 1.24 gives 124 and goes up
  // to 125, 96 * 1.02 gives 102 and goes down to 100.
  const std::pair<double, int> cases[] = {{96, 100}, {96 * 1.24, 125}, {96 * 1.02, 100}, {120, 125}, {144, 150}};
  for (const auto& [dpi, percent] : cases) EXPECT_EQ(iDisplayScalePercent(dpi), percent) << dpi;
}

TEST(Startup, TheFirstWindowFitsTheScreensAvailableArea) {
  // Each side is limited on its own: 1400 by 1050 cuts the width to 1400 and leaves the height at
  // 900. A default QSize is invalid, with both sides -1, and must not act as a limit.
  const std::pair<QSize, QSize> cases[] = {{QSize(1920, 1080), QSize(1440, 900)},
                                           {QSize(1400, 1050), QSize(1400, 900)},
                                           {QSize(1024, 740), QSize(1024, 740)},
                                           {QSize(), QSize(1440, 900)}};
  for (const auto& [available, size] : cases) EXPECT_EQ(FirstWindowSize(available), size) << available.width();
}

TEST(Startup, SplashTextDropsTrailingZeroParts) {
  const std::pair<const wchar_t*, const wchar_t*> cases[] = {
      {L"10.0.0.0", L"Version 10"}, {L"7.10.0.0", L"Version 7.10"}, {L"7.1.0.0", L"Version 7.1"},
      {L"8.0", L"Version 8"},       {L"2.3.4.5", L"Version 2.3.4.5"}};
  for (const auto& [version, text] : cases) EXPECT_EQ(sSplashText(version), text);
}

}  // namespace

TEST(ApplicationNames, TakenFromTheRegistryKey) {
  // The names are global to the process, so they are kept here and put back at the end for the
  // tests that follow.
  const QString organisation = QCoreApplication::organizationName(), application = QCoreApplication::applicationName();
  SetApplicationNamesFromKey(L"Software\\Veltrona_Dev\\Veltrona\u00ae ZERAN");
  EXPECT_EQ(QCoreApplication::organizationName(), QStringLiteral("Veltrona_Dev"));
  EXPECT_EQ(QCoreApplication::applicationName(), QString::fromStdWString(L"Veltrona\u00ae ZERAN"));
  SetApplicationNamesFromKey(L"no separator");  // left as they are
  EXPECT_EQ(QCoreApplication::organizationName(), QStringLiteral("Veltrona_Dev"));
  QCoreApplication::setOrganizationName(organisation);
  QCoreApplication::setApplicationName(application);
}

TEST(FirstStartLanguage, TheFirstSetLocaleVariableDecides) {
  struct SCase {
    const char *pcAll, *pcMessages, *pcLang;
    int iLanguage;
  };
  // The variables are tried in the order of the columns, and an empty one counts as not set: ""
  // with de_AT gives 1, while en_GB gives 2 although both later values are German. Where the
  // deciding value begins with de the result is 1, deutsch included; the other rows give 2, also
  // the one with nothing set.
  const SCase cases[] = {
      {nullptr, nullptr, "de_DE.UTF-8", 1}, {nullptr, nullptr, "C.UTF-8", 2},      {nullptr, nullptr, nullptr, 2},
      {"", "de_AT", "en_US.UTF-8", 1},      {"en_GB", "de_DE", "de_DE.UTF-8", 2}, {nullptr, nullptr, "deutsch", 1},
      {nullptr, nullptr, "fr_FR", 2}};
  for (const SCase& c : cases)
    EXPECT_EQ(iLocaleLanguage(c.pcAll, c.pcMessages, c.pcLang), c.iLanguage)
        << (c.pcAll ? c.pcAll : "-") << " " << (c.pcMessages ? c.pcMessages : "-") << " " << (c.pcLang ? c.pcLang : "-");
}
