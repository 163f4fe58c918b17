// The administration pages' protocol and the settings word of the general
// and S1000D pages, with recording pages in place of the widgets.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "quillon/admin/proj_admin_protocol.h"

namespace {

// Checks the protocol that ties the administration pages together: load and save order, the
// question about pending changes, and the shared settings word, followed by tests of the plain bit
// functions. Recording pages write each load and save to one common log, so the order across pages
// can be compared as a list of strings. A recording page logs a save only while it is modified, as
// the protocol may call Save on pages with nothing to store.
class CRecordingPage : public IProjAdminPage {
 public:
  CRecordingPage(std::string name, std::vector<std::string>& log) : msName(std::move(name)), mLog(log) {}
  void Load(int projectId, bool readOnly) override {
    mLog.push_back("load " + msName + " " + std::to_string(projectId) + (readOnly ? " ro" : ""));
  }
  void Save() override {
    if (!moModified) return;
    mLog.push_back("save " + msName);
    moModified = false;
  }
  bool oModified() const override { return moModified; }
  void ClearModified() override { moModified = false; }
  void MarkModified() override { moModified = true; }

  bool moModified = false;

 private:
  std::string msName;
  std::vector<std::string>& mLog;
};

class ProjAdminProtocolTest : public testing::Test {
 protected:
  ProjAdminProtocolTest() {
    // In slot order, since the index is cast to eProjPage below. The load order differs: groups
    // sits in slot 4 but loads third.
    const char* names[] = {"general", "s1000d", "meta", "masl", "groups", "export", "attach"};
    for (int i = 0; i < kProjPageCount; ++i) {
      mPages.emplace_back(names[i], mLog);
    }
    // A second loop, because emplace_back may move the pages while the vector grows; pointers
    // handed out during the first loop could dangle.
    for (int i = 0; i < kProjPageCount; ++i) mProtocol.SetPage(static_cast<eProjPage>(i), &mPages[i]);
  }
  CRecordingPage& Page(eProjPage slot) { return mPages[static_cast<std::size_t>(slot)]; }

  // Declared before the pages, which hold a reference to it.
  std::vector<std::string> mLog;
  std::vector<CRecordingPage> mPages;
  CProjAdminProtocol mProtocol;
};

TEST_F(ProjAdminProtocolTest, LoadsAndSavesInTheFixedOrder) {
  mPages.reserve(kProjPageCount);
  mProtocol.LoadPages(5, true);
  for (CRecordingPage& page : mPages) page.moModified = true;
  mProtocol.SaveChanges();
  EXPECT_EQ(mLog, (std::vector<std::string>{"load general 5 ro", "load s1000d 5 ro", "load groups 5 ro",
                                            "load meta 5 ro", "load masl 5 ro", "load export 5 ro",
                                            "load attach 5 ro", "save general", "save s1000d", "save groups",
                                            "save meta", "save masl", "save export", "save attach"}));
  EXPECT_FALSE(mProtocol.oAnyModified());
}

TEST_F(ProjAdminProtocolTest, SaveQuestionAnswers) {
  int asked = 0;
  bool discarded = false;
  // The callback would answer Cancel, so true together with a count of 0 shows that it was not
  // called.
  EXPECT_TRUE(mProtocol.oAskSaveChanges([&] { return ++asked, eSaveAnswer::kCancel; }, discarded));
  EXPECT_EQ(asked, 0) << "nothing pending, no question";

  struct Case {
    eSaveAnswer answer;
    bool result, discarded, stillModified;
    std::vector<std::string> log;
  } cases[] = {
      {eSaveAnswer::kYes, true, false, false, {"save export"}},
      {eSaveAnswer::kNo, true, true, false, {}},
      {eSaveAnswer::kCancel, false, false, true, {}},
  };
  // Yes saves and goes on, No drops the change and goes on, Cancel stops and keeps the change
  // pending.
  for (const Case& c : cases) {
    mLog.clear();
    Page(eProjPage::kExport).moModified = true;
    EXPECT_EQ(mProtocol.oAskSaveChanges([&] { return c.answer; }, discarded), c.result);
    // The variable still holds true from the No case when Cancel runs, so the call has to reset
    // it.
    EXPECT_EQ(discarded, c.discarded);
    EXPECT_EQ(mProtocol.oAnyModified(), c.stillModified);
    EXPECT_EQ(mLog, c.log);
  }
}

TEST_F(ProjAdminProtocolTest, CancelledSelectionLossAsksOncePerInput) {
  Page(eProjPage::kGeneral).moModified = true;
  int asked = 0;
  const auto cancel = [&] { return ++asked, eSaveAnswer::kCancel; };
  bool reselect = false;
  EXPECT_FALSE(mProtocol.oAllowSelectionLoss(cancel, reselect));
  EXPECT_TRUE(reselect);
  // The refusal is remembered: the second call refuses again without asking, and without
  // requesting another reselection.
  EXPECT_FALSE(mProtocol.oAllowSelectionLoss(cancel, reselect)) << "the focus change of the same click";
  EXPECT_FALSE(reselect);
  EXPECT_EQ(asked, 1);
  EXPECT_TRUE(Page(eProjPage::kGeneral).oModified()) << "the pending change stays";

  // Ends the remembered refusal, so the next attempt asks again; No then discards the change and
  // lets the selection go.
  mProtocol.ClearRefusal();
  EXPECT_TRUE(mProtocol.oAllowSelectionLoss([&] { return ++asked, eSaveAnswer::kNo; }, reselect));
  EXPECT_EQ(asked, 2);
  EXPECT_FALSE(mProtocol.oAnyModified());
}

TEST_F(ProjAdminProtocolTest, SettingsWordMarksTheGeneralPage) {
  // With false the word is set without marking the page, as opposed to AddFlags and RemoveFlags.
  mProtocol.SetFlags(0x10, false);
  EXPECT_FALSE(Page(eProjPage::kGeneral).oModified());
  EXPECT_FALSE(mProtocol.oApplyEnabled());
  mProtocol.AddFlags(0x1);
  EXPECT_EQ(mProtocol.iFlags(), 0x11);
  EXPECT_TRUE(Page(eProjPage::kGeneral).oModified());
  EXPECT_TRUE(mProtocol.oApplyEnabled());
  // Clears the modified mark but not the word, which is still 0x11. The mark seen at the end
  // therefore comes from RemoveFlags alone.
  mProtocol.DiscardChanges();
  mProtocol.RemoveFlags(0x10);
  EXPECT_EQ(mProtocol.iFlags(), 0x1);
  EXPECT_TRUE(Page(eProjPage::kGeneral).oModified());
}

TEST_F(ProjAdminProtocolTest, S1000DChangeReloadsTwoPagesOnlyWhenAsked) {
  mProtocol.LoadPages(3, false);
  mLog.clear();
  // The value changes, but the second argument asks for no reload, so the log stays empty.
  mProtocol.SetS1000D(true, false);
  EXPECT_TRUE(mLog.empty());
  mProtocol.SetS1000D(false, true);
  EXPECT_EQ(mLog, (std::vector<std::string>{"load s1000d 3", "load meta 3"}));
  mProtocol.SetS1000D(false, true);
  EXPECT_EQ(mLog.size(), 2u) << "no change, no reload";
}

// 0x200 and 0x400 exclude each other. Switching one on replaces the other, as 0x400 becomes 0x200;
// switching off removes only the bit of the chosen case, so 0x401 stays when the 0x200 one is
// switched off.
TEST(ProjSettingsBits, CaseView) {
  struct Case {
    int word;
    bool on, lower;
    int result;
  } cases[] = {
      {0x0, true, false, 0x200},   {0x400, true, false, 0x200}, {0x200, true, true, 0x400},
      {0x201, false, false, 0x1},  {0x401, false, false, 0x401}, {0x404, false, true, 0x4},
  };
  for (const Case& c : cases) EXPECT_EQ(iCaseViewFlags(c.word, c.on, c.lower), c.result) << std::hex << c.word;
}

TEST(ProjSettingsBits, DtdAndStrictMode) {
  // False strips the bits of 0x9E8 and leaves 0x1617; true leaves the word as it is.
  EXPECT_EQ(iFlagsForDtd(0x1FFF, false), 0x1FFF & ~0x9E8) << "0x1000 stays";
  EXPECT_EQ(iFlagsForDtd(0x1FFF, true), 0x1FFF);
  // Switching strict mode on brings in the whole group: 0x1001 | 0x9E8 = 0x19E9. Switching it off
  // takes away only 0x80, so the other bits of the group remain set.
  EXPECT_EQ(iStrictClicked(0x1001, true), 0x19E9);
  EXPECT_EQ(iStrictClicked(0x19E9, false), 0x1969) << "only strict mode goes";
  // These five boxes are locked while strict mode is on, and also when the first argument is
  // false.
  for (const int bit : {kSetCheckIcn, kSetCheckDmc, kSetSearchRefs, kSetIssueAuto, kSetRemoveGraphicLinks}) {
    EXPECT_FALSE(oCheckInBoxEnabled(true, kSetStrict, bit)) << bit;
    EXPECT_TRUE(oCheckInBoxEnabled(true, 0, bit)) << bit;
    EXPECT_FALSE(oCheckInBoxEnabled(false, 0, bit)) << bit;
  }
  // The strict box itself has to stay enabled, or the mode could not be switched off again.
  EXPECT_TRUE(oCheckInBoxEnabled(true, kSetStrict, kSetStrict));
  EXPECT_TRUE(oCheckInBoxEnabled(true, kSetStrict, kSetCutAfterDmc));
  EXPECT_FALSE(oCheckInBoxEnabled(false, 0, kSetCutAfterDmc));
}

TEST(ProjSettingsBits, BitsClearedOnLoad) {
  // Returns the bits to clear, not the new word: 0x1988 & 0x9E8 = 0x988, with 0x1000 outside the
  // group.
  EXPECT_EQ(iBitsClearedOnLoad(0x1988, false, false), 0x988);
  EXPECT_EQ(iBitsClearedOnLoad(0x1988, false, true), 0) << "read-only stores nothing";
  EXPECT_EQ(iBitsClearedOnLoad(0x1988, true, false), 0);
  // The marker for an unread word must not be taken for set bits, so nothing is cleared.
  EXPECT_EQ(iBitsClearedOnLoad(kSettingsNotRead, false, false), 0);
}

}  // namespace
