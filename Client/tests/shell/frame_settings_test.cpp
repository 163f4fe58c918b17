// The options of the section "Settings" read by a fresh frame and written
// back when it goes.
#include <gtest/gtest.h>

#include "client_key_fixture.h"
#include "quillon/base/globals.h"
#include "quillon/shell/command_line.h"
#include "quillon/shell/frame_settings.h"

namespace {

class CFrameSettingsTest : public shelltest::CClientKeyTest {
 protected:
  // ReadFrameSettings and WriteFrameSettings work on these globals, so a test must not inherit
  // them. The project flag and the command line also decide whether the last server is written.
  void SetUp() override {
    CClientKeyTest::SetUp();
    gOptions = {};
    gsetDontAskAgain.clear();
    gbProjectOpened = false;
    gCmdLine = {};
  }
  void TearDown() override {
    gOptions = {};
    gsetDontAskAgain.clear();
    gbProjectOpened = false;
    gCmdLine = {};
    gSession = {};
    gUserRights = {};
    CClientKeyTest::TearDown();
  }
};

TEST_F(CFrameSettingsTest, DefaultsOfAnEmptyStore) {
  // The second pass shows that the default is worked out anew at each read: language 1 must
  // replace the 2 left by the first.
  for (const std::int32_t language : {2, 1}) {
    gSession.miLanguage = language;
    ReadFrameSettings();
    EXPECT_EQ(giDocLanguage, language) << "the document language follows the interface language";
  }
  EXPECT_EQ(gOptions.miDocListDBLCLK, 0);  // a double click reads the file
  EXPECT_TRUE(gOptions.mbAutoCheckIn);
  EXPECT_TRUE(gOptions.mbProjReopen);
  EXPECT_FALSE(gOptions.mbForceDocSplit);
  EXPECT_TRUE(gOptions.mbCloseOnFilesCO);
  EXPECT_TRUE(gOptions.mbZeranLinkOn);
  EXPECT_EQ(gOptions.muZeranLinkPort, 8283u);
  EXPECT_EQ(gUserRights.miDocuments, 6);
  EXPECT_EQ(gSession.miUserId, 0);
  const SPaneSplits splits = ReadPaneSplits();
  EXPECT_TRUE(splits.mbDocuments);
  EXPECT_TRUE(splits.mbGraphics);
}

// A stored text that isn't a number gives document language 0, not the interface language that an
// absent entry would give.
TEST_F(CFrameSettingsTest, StoredTextsAreReadStrictly) {
  SetText(L"Settings", L"DocLangID", L"x");
  SetText(L"Settings", L"DocListDBLCLK", L"1");
  SetText(L"Settings", L"CloseOnFilesCO", L"true");
  SetText(L"Settings", L"AutoCheckIn", L"0");
  SetNumber(L"Settings", L"ZeranLinkOn", 0);
  // The empty item between the commas is dropped and the repeated 50002 is kept once, which leaves
  // two ids.
  SetText(L"Settings", L"DontAskAgain", L"50002,,39001,50002");
  ReadFrameSettings();
  EXPECT_EQ(giDocLanguage, 0);
  EXPECT_EQ(gOptions.miDocListDBLCLK, 1);
  EXPECT_FALSE(gOptions.mbCloseOnFilesCO);  // only "1" is on
  EXPECT_FALSE(gOptions.mbAutoCheckIn);
  EXPECT_FALSE(gOptions.mbZeranLinkOn);
  EXPECT_EQ(gsetDontAskAgain, (std::set<DWORD>{39001, 50002}));
}

TEST_F(CFrameSettingsTest, WritingBack) {
  SetText(L"Settings", L"DontAskAgain", L"7");
  SetText(L"Settings", L"LastServer", L"old:1");
  SetNumber(L"Settings", L"ZeranLinkPort", 9999);
  ReadFrameSettings();
  // Reading has just put 7 into the set. It is emptied so that the write below meets an empty set
  // while the store still holds "7".
  gsetDontAskAgain.clear();
  // The command line names another server, but gbProjectOpened is still false, so the write keeps
  // "old:1".
  ASSERT_TRUE(oParseCommandLine(gCmdLine, L"new:2 -nosplash", L'-'));
  gSession.miLanguage = 2;
  gOptions.mbCloseOnFilesCO = false;
  // The two flags are the splits of the documents and the graphics pane, in that order.
  WriteFrameSettings({true, false});
  // An empty set and a run without a project keep what was stored.
  EXPECT_EQ(Text(L"Settings", L"DontAskAgain"), L"7");
  EXPECT_EQ(Text(L"Settings", L"LastServer"), L"old:1");
  EXPECT_EQ(Text(L"Settings", L"UserLangID"), L"2");
  EXPECT_EQ(Text(L"Settings", L"CloseOnFilesCO"), L"0");
  EXPECT_EQ(Text(L"Settings", L"AutoCheckIn"), L"1");
  EXPECT_EQ(ReadPaneSplits().mbGraphics, false);

  // The set sorts its ids, so they are stored as "39001,50002" although they are given the other
  // way round.
  gsetDontAskAgain = {50002, 39001};
  // With this flag set, the server parsed from the command line above replaces the stored one.
  gbProjectOpened = true;
  WriteFrameSettings({true, true});
  EXPECT_EQ(Text(L"Settings", L"DontAskAgain"), L"39001,50002");
  EXPECT_EQ(Text(L"Settings", L"LastServer"), L"new:2");
  EXPECT_EQ(Number(L"Settings", L"ZeranLinkPort"), 9999);  // never written
  // The port comes back from the store, where the value set at the start has outlasted both
  // writes.
  ReadFrameSettings();
  EXPECT_EQ(gOptions.muZeranLinkPort, 9999u);
}

}  // namespace
