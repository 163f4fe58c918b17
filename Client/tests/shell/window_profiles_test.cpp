// Window profiles and the migration of old settings on a fresh client key.
#include <gtest/gtest.h>

#include "client_key_fixture.h"
#include "quillon/shell/command_line.h"
#include "quillon/shell/window_profiles.h"
#include "quillon/shell/zeran_app.h"

namespace {


// Drives theApp against a registry key supplied by the base fixture and checks what remains under
// that key. OnVersionChange and MigrateSettings rewrite stored settings, while Start parses a
// command line into gCmdLine and lets SelectWindowProfile choose the profile, which is read back
// through sGetWindowProfileKey and the stored number. gCmdLine is global, so it is emptied before
// a parse and again in TearDown. Steps inside a test build on each other: later expectations rely
// on what earlier calls left in the key.
class CWindowProfilesTest : public shelltest::CClientKeyTest {
 protected:
  void TearDown() override {
    gCmdLine = {};
    CClientKeyTest::TearDown();
  }
  // ASSERT_TRUE leaves only this helper: after a failed parse SelectWindowProfile is skipped, but
  // the calling test runs on.
  static void Start(const wchar_t* commandLine) {
    gCmdLine = {};
    ASSERT_TRUE(oParseCommandLine(gCmdLine, commandLine, L'-'));
    theApp.SelectWindowProfile();
  }
  static long long uActiveProfile() { return Number(L"Settings", L"ActiveWindowProfile"); }
};

TEST_F(CWindowProfilesTest, NewReleaseMovesTheLayoutWithoutProfilesIntoProfileOneOnce) {
  MakeKey(L"MFCToolBars\\MFCToolBar-116");
  MakeKey(L"MFCToolBars\\MFCToolBar-593980");
  SetText(L"MFCToolBars\\Pane-121", L"Docked", L"left");
  // A profile that exists already is cleaned too: its toolbar subkey goes, the profile key itself
  // stays.
  MakeKey(L"WindowProfile2\\MFCToolBar-120");
  theApp.OnVersionChange(L"7.10.0.0");
  EXPECT_FALSE(oHasKey(L"MFCToolBars"));
  EXPECT_EQ(Text(L"WindowProfile1\\Pane-121", L"Docked"), L"left");
  EXPECT_FALSE(oHasKey(L"WindowProfile1\\MFCToolBar-116"));
  EXPECT_FALSE(oHasKey(L"WindowProfile1\\MFCToolBar-593980"));
  EXPECT_FALSE(oHasKey(L"WindowProfile2\\MFCToolBar-120"));
  EXPECT_TRUE(oHasKey(L"WindowProfile2"));
  EXPECT_EQ(Text(L"Settings", L"LastVersion"), L"7.10.0.0");
  EXPECT_EQ(Number(L"Settings", L"HeartbeatInterval"), 300);
  Start(L"h:1");
  EXPECT_EQ(uActiveProfile(), 1);
  EXPECT_EQ(sGetWindowProfileKey(), L"WindowProfile1");

  // The same release again changes nothing, a hand-set interval survives.
  MakeKey(L"WindowProfile1\\MFCToolBar-117");
  // 60 differs from the 300 that the first run stored, so a second write of the default would
  // show.
  SetNumber(L"Settings", L"HeartbeatInterval", 60);
  theApp.OnVersionChange(L"7.10.0.0");
  EXPECT_TRUE(oHasKey(L"WindowProfile1\\MFCToolBar-117"));
  // A later release keeps an existing profile 1 and the interval.
  MakeKey(L"MFCToolBars");
  theApp.OnVersionChange(L"10.0.0.0");
  EXPECT_FALSE(oHasKey(L"WindowProfile1\\MFCToolBar-117"));
  EXPECT_TRUE(oHasKey(L"MFCToolBars"));  // the rename found profile 1 there
  EXPECT_EQ(Text(L"WindowProfile1\\Pane-121", L"Docked"), L"left");
  EXPECT_EQ(Number(L"Settings", L"HeartbeatInterval"), 60);
}

TEST_F(CWindowProfilesTest, CommandLineProfileIsStoredAndBadValuesKeepTheStoredOne) {
  Start(L"h:1 -WindowProfile 3");
  EXPECT_TRUE(shelltest::Boxes().empty());
  EXPECT_EQ(sGetWindowProfileKey(), L"WindowProfile3");
  EXPECT_EQ(uActiveProfile(), 3);
  // Without the option the profile comes from the stored number 3.
  Start(L"h:1");
  EXPECT_EQ(sGetWindowProfileKey(), L"WindowProfile3");

  struct SCase {
    const wchar_t* line;
    const wchar_t* shown;
  };
  // Zero, a word and a missing value. The missing one is reported as empty text, which leaves the
  // blank before the closing quote.
  const SCase cases[] = {
      {L"h:1 -WindowProfile 0", L"Wrong Argument \"-WindowProfile 0\".\nExpectes a positive number (1, 2, ...)"},
      {L"h:1 -WindowProfile abc", L"Wrong Argument \"-WindowProfile abc\".\nExpectes a positive number (1, 2, ...)"},
      {L"h:1 -WindowProfile", L"Wrong Argument \"-WindowProfile \".\nExpectes a positive number (1, 2, ...)"},
  };
  for (const auto& c : cases) {
    shelltest::Boxes().clear();
    Start(c.line);
    ASSERT_EQ(shelltest::Boxes().size(), 1u) << c.line;
    EXPECT_NE(shelltest::Boxes()[0].find(c.shown), std::wstring::npos) << shelltest::Boxes()[0];
    EXPECT_EQ(sGetWindowProfileKey(), L"WindowProfile3") << c.line;
    EXPECT_EQ(uActiveProfile(), 3);
  }
}

TEST_F(CWindowProfilesTest, OldBarStatesAndPlacementAreCleanedUp) {
  MakeKey(L"BarState-Summary");
  MakeKey(L"BarState-Bar0");
  MakeKey(L"BarState-SCBar-126");
  // This bar holds nothing but a size, so its key disappears. SCBar-130 also has Visible, so it
  // loses the sizes and stays.
  SetNumber(L"BarState-SCBar-121", L"sizeHorzCX", 5);
  for (const wchar_t* value : {L"sizeFloatCX", L"sizeFloatCY", L"sizeHorzCX", L"sizeHorzCY", L"sizeVertCX",
                               L"sizeVertCY", L"Visible"})
    SetNumber(L"BarState-SCBar-130", value, 7);
  MakeKey(L"Kept");
  for (const wchar_t* value : {L"MainWinBottom", L"MainWinLeft", L"MainWinRight", L"MainWinTop", L"MainWinMaximized"})
    SetNumber(L"Settings", value, 1);
  theApp.MigrateSettings([](DWORD, DWORD) { return true; });
  for (const wchar_t* gone : {L"BarState-Summary", L"BarState-Bar0", L"BarState-SCBar-126", L"BarState-SCBar-121"})
    EXPECT_FALSE(oHasKey(gone)) << gone;
  EXPECT_TRUE(oHasKey(L"Kept"));
  EXPECT_TRUE(oHasValue(L"BarState-SCBar-130", L"Visible"));
  EXPECT_FALSE(oHasValue(L"BarState-SCBar-130", L"sizeVertCY"));
  EXPECT_FALSE(oHasValue(L"BarState-SCBar-130", L"sizeFloatCX"));
  EXPECT_FALSE(oHasValue(L"Settings", L"MainWinBottom"));
  EXPECT_FALSE(oHasValue(L"Settings", L"MainWinMaximized"));
}

TEST_F(CWindowProfilesTest, OldLastTocMovesIntoTheRecentProjectsOnlyWhenRecorded) {
  std::vector<std::pair<DWORD, DWORD>> recorded;
  // Builds a callback that notes the pair and answers ok. The parameter ok is captured by value
  // because it ends when this lambda returns.
  auto record = [&recorded](bool ok) {
    return [&recorded, ok](DWORD project, DWORD toc) {
      recorded.emplace_back(project, toc);
      return ok;
    };
  };
  // Without "ProjID" nothing changes.
  SetNumber(L"Settings", L"TocID", 44);
  SetText(L"Settings", L"ProjName", L"P1");
  theApp.MigrateSettings(record(true));
  EXPECT_TRUE(recorded.empty());
  EXPECT_TRUE(oHasValue(L"Settings", L"TocID"));
  EXPECT_TRUE(oHasValue(L"Settings", L"ProjName"));

  // A list that cannot record keeps the values for a later run.
  SetText(L"Settings", L"ProjID", L"12abc");
  theApp.MigrateSettings(record(false));
  EXPECT_TRUE(oHasValue(L"Settings", L"TocID"));
  // The name is dropped even though recording failed; only the IDs are needed for the retry.
  EXPECT_FALSE(oHasValue(L"Settings", L"ProjName"));

  theApp.MigrateSettings(record(true));
  // The refused attempt was noted as well, so the successful one is at index 1.
  ASSERT_EQ(recorded.size(), 2u);
  EXPECT_EQ(recorded[1], std::make_pair(DWORD{12}, DWORD{44}));
  EXPECT_FALSE(oHasValue(L"Settings", L"TocID"));
  EXPECT_FALSE(oHasValue(L"Settings", L"ProjID"));
}

TEST_F(CWindowProfilesTest, RenameCopiesTheWholeKeyAndRefusesAnExistingName) {
  SetText(L"Old\\Inner\\Deep", L"Text", L"value");
  SetNumber(L"Old", L"Number", 9);
  // The source is a full path, the target a bare name: New appears beside Old.
  ASSERT_TRUE(oRenameRegKey(HKEY_CURRENT_USER, Key(L"Old"), L"New"));
  EXPECT_FALSE(oHasKey(L"Old"));
  EXPECT_EQ(Text(L"New\\Inner\\Deep", L"Text"), L"value");
  EXPECT_EQ(Number(L"New", L"Number"), 9);
  MakeKey(L"Other");
  // The target exists, so the rename fails and the source must stay untouched.
  EXPECT_FALSE(oRenameRegKey(HKEY_CURRENT_USER, Key(L"Other"), L"New"));
  EXPECT_TRUE(oHasKey(L"Other"));
  EXPECT_FALSE(oRenameRegKey(HKEY_CURRENT_USER, Key(L"Missing"), L"Any"));
}

}  // namespace
