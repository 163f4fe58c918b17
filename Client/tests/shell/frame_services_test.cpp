// The frame services that need no window: title, label pane, captions, the
// export folder check, the non-permitted commands and the statistics tip.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "client_key_fixture.h"
#include "quillon/base/globals.h"
#include "quillon/cache/project_folders.h"
#include "quillon/shell/command_texts.h"
#include "quillon/shell/frame_services.h"

namespace {

class CFrameServicesTest : public shelltest::CClientKeyTest {
 protected:
  // InitCommandLists empties the list of forbidden commands, and language 2 selects the English
  // texts that the tests compare.
  void SetUp() override {
    CClientKeyTest::SetUp();
    gSession.miLanguage = 2;
    SetUserLanguage(eLangEnglish, false);
    InitCommandLists();
  }
  // These are globals that outlive the test object, so each value a test sets goes back to its
  // start here. A cache root or a forbidden command left behind would otherwise reach the next
  // test.
  void TearDown() override {
    gSession = {};
    gUserRights = {};
    gProject = {};
    gbDeveloperMode = false;
    gsCacheRoot.clear();
    giDocLanguage = 0;
    InitCommandLists();
    CClientKeyTest::TearDown();
  }
};

TEST_F(CFrameServicesTest, TitleFollowsRightsProjectAndLanguage) {
  gUserRights = {false, false, 6, 6, 6, 6};
  EXPECT_EQ(sFrameTitle(), L"Veltrona\u00ae ZERAN");
  gbDeveloperMode = true;
  EXPECT_EQ(sFrameTitle(), L"Veltrona\u00ae ZERAN [Developer]");
  gbDeveloperMode = false;
  // The last right is now 2 instead of 6, and a project and document language are set: the title
  // gains " - P1 - en". Language 0 has no code of its own and shows as "xx".
  gUserRights = {false, false, 6, 6, 6, 2};
  gProject.msName = L"P1";
  giDocLanguage = 2;
  EXPECT_EQ(sFrameTitle(), L"Veltrona\u00ae ZERAN - P1 - en");
  giDocLanguage = 0;
  EXPECT_EQ(sFrameTitle(), L"Veltrona\u00ae ZERAN - P1 - xx");
}

TEST_F(CFrameServicesTest, LabelPaneByKind) {
  struct SCase {
    SActiveLabel label;
    const wchar_t* text;
    QColor colour;  // invalid: the default background
  };
  // A label with id 0 gives an empty pane whatever its text and kind. Kind 3 has no word before
  // the colon and no colour. The ampersand in "A&B" stays single here, unlike in the pane
  // captions.
  const SCase cases[] = {
      {{0, L"L", 1}, L"", QColor()},
      {{5, L"Spring", 0}, L"Project: \U0001F3F7 Spring", QColor(175, 234, 234)},
      {{5, L"A&B", 1}, L"Document: \U0001F3F7 A&B", QColor(239, 239, 153)},
      {{5, L"G", 2}, L"Graphic: \U0001F3F7 G", QColor(239, 239, 153)},
      {{5, L"T", 4}, L"TOC: \U0001F3F7 T", QColor(175, 234, 175)},
      {{5, L"X", 3}, L": \U0001F3F7 X", QColor()},
  };
  for (const auto& c : cases) {
    const SLabelPane pane = LabelPaneFor(c.label);
    EXPECT_EQ(pane.msText, c.text);
    // A pane without a background counts as an invalid QColor, so it matches the cases that expect
    // the default.
    EXPECT_EQ(pane.mBackground.value_or(QColor()), c.colour) << c.label.miKind;
  }
}

// The caption is built from a leading text, the text of the id and a trailing text. Id 0 adds
// nothing, and empty parts leave no separator behind. A trailing text follows the id's text after
// " - ", but follows a leading text after a space. Ampersands are doubled because Qt would take a
// single one as a mnemonic mark.
TEST_F(CFrameServicesTest, PaneCaptions) {
  struct SCase {
    const wchar_t* before;
    DWORD id;
    const wchar_t* after;
    const wchar_t* caption;
  };
  const SCase cases[] = {
      {L"Before", 0, L"After", L"Before After"},
      {L"", 50508, L"", L"List of Documents"},
      {L"", 50508, L"Folder A&B", L"List of Documents - Folder A&&B"},
      {L"A&B", 50836, L"", L"A&&B Versions"},
      {L"", 0, L"Only", L"Only"},
  };
  for (const auto& c : cases) EXPECT_EQ(sPaneCaption(c.before, c.id, c.after), c.caption);
}

TEST_F(CFrameServicesTest, ExportFolderOutsideTheCacheOnly) {
  gsCacheRoot = L"/home/u/ZERAN/__Cache__";
  struct SCase {
    const wchar_t* folder;
    bool allowed;
  };
  // The cache folder and everything below it are refused, whatever the case of the letters.
  // "__Cache__Old" only shares the beginning of the name and is allowed, so a plain prefix
  // comparison would not do. The parent of the cache is allowed too.
  const SCase cases[] = {
      {L"/home/u/ZERAN/__Cache__", false},
      {L"/home/u/zeran/__cache__/P1/sub", false},
      {L"/home/u/ZERAN/__Cache__Old", true},
      {L"/home/u/ZERAN", true},
      {L"/elsewhere", true},
  };
  for (const auto& c : cases) {
    shelltest::Boxes().clear();
    EXPECT_EQ(oIsExportFolderAllowed(c.folder), c.allowed) << c.folder;
    // A refusal shows exactly one box and a permitted folder none. This has to be an ASSERT, since
    // the next check reads the first box.
    ASSERT_EQ(shelltest::Boxes().size(), c.allowed ? 0u : 1u);
    if (!c.allowed) {
      EXPECT_NE(shelltest::Boxes()[0].find(L"may not be used as export directory"), std::wstring::npos);
    }
  }
  EXPECT_EQ(sGetBaseFolderPath(L"x"), L"/home/u/ZERAN/__Cache__/x");
}

// The commands that need a project option follow their word: the language
// commands the first, the attachments and the slave update the second.
TEST_F(CFrameServicesTest, OptionCommandsArePermittedByTheirWordsBits) {
  using C = eCommand;
  struct SCase {
    eOptionWord word;
    std::int32_t options;
    std::vector<eCommand> forbidden;
  };
  // The value ~4 has every bit set except 4 and still forbids both language commands, so only bit
  // 4 counts in the first word. In the second word bit 1 permits the two attachment commands, and
  // either 2 or 4 permits the slave update.
  const SCase cases[] = {
      {eOptionWord::kOptions1, 0, {C::kAnalyseLanguages, C::kTranslate}},
      {eOptionWord::kOptions1, ~4, {C::kAnalyseLanguages, C::kTranslate}},
      {eOptionWord::kOptions1, 4, {}},
      {eOptionWord::kOptions2, 0, {C::kUpdateSlaves, C::kAttachments, C::kAttachmentTypes}},
      {eOptionWord::kOptions2, 1, {C::kUpdateSlaves}},
      {eOptionWord::kOptions2, 2, {C::kAttachments, C::kAttachmentTypes}},
      {eOptionWord::kOptions2, 4, {C::kAttachments, C::kAttachmentTypes}},
      {eOptionWord::kOptions2, 7, {}},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.options);
    // The list is global, so each case starts from an empty one; otherwise the bans of the case
    // before would still be in it.
    InitCommandLists();
    AllowCommand(nullptr, false, uCommandId(C::kTranslate));  // the other word leaves it as it is
    AllowOptionCommands(c.word, c.options);
    std::vector<std::uint32_t> forbidden = rGetNonPermittedCommands();
    std::sort(forbidden.begin(), forbidden.end());
    std::vector<std::uint32_t> expected;
    for (const eCommand command : c.forbidden) expected.push_back(uCommandId(command));
    // The ban set by hand above must survive a call for the second word. For the first word the
    // bits decide: with 4 the call has to lift it, and the expected list is empty.
    if (c.word == eOptionWord::kOptions2) expected.push_back(uCommandId(C::kTranslate));
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(forbidden, expected);
  }
}

// Forbidding a command twice lists it once, so a single permission removes it again. Permitting
// 32799, which was never forbidden, changes nothing.
TEST_F(CFrameServicesTest, NonPermittedCommandsAndLanguageButton) {
  AllowCommand(nullptr, false, 32802);
  AllowCommand(nullptr, false, 32802);
  AllowCommand(nullptr, true, 32799);
  EXPECT_EQ(rGetNonPermittedCommands(), std::vector<std::uint32_t>{32802});
  AllowCommand(nullptr, true, 32802);
  EXPECT_TRUE(rGetNonPermittedCommands().empty());
  EXPECT_TRUE(oIsProtectedCommand(34206));
  EXPECT_TRUE(oIsProtectedCommand(34170));
  EXPECT_FALSE(oIsProtectedCommand(34207));
  // Languages in range map to 34200 plus their number, so 6 gives 34206. Values outside it, such
  // as 9 and -1, fall back to 34201.
  const std::pair<std::int32_t, std::uint32_t> languages[] = {{0, 34200}, {2, 34202}, {6, 34206}, {9, 34201}, {-1, 34201}};
  for (const auto& [language, command] : languages) EXPECT_EQ(uDocLangCommand(language), command) << language;
  // The current language again shows nothing.
  giDocLanguage = 3;
  ChangeDocLanguage(3);
  EXPECT_TRUE(shelltest::Boxes().empty());
}

// The arguments are count, minimum, average, maximum and the heartbeat state, while the text puts
// the count last. State 255 adds no mark; 1 and 0 each add their own.
TEST_F(CFrameServicesTest, StatisticsTipWithTheHeartbeatMark) {
  EXPECT_EQ(sStatisticsText(42), L"42ms");
  const std::wstring figures = L"\u23F1 Min: 3ms | Avg: 42ms | Max: 90ms | Cnt: 7";
  EXPECT_EQ(sStatisticsTip(7, 3, 42, 90, 255), figures);
  EXPECT_EQ(sStatisticsTip(7, 3, 42, 90, 1), figures + L" <\U0001FA77>");
  EXPECT_EQ(sStatisticsTip(7, 3, 42, 90, 0), figures + L" <\U0001F494>");
}

// The index starts at zero and the label at one. The tenth entry puts the ampersand before its 0,
// so its key is 0 and doesn't clash with the first entry's 1. The two trailing spaces belong to
// the label.
TEST_F(CFrameServicesTest, RecentProjectLabels) {
  EXPECT_EQ(sRecentProjectLabel(0, L"P1"), L"&1 P1  ");
  EXPECT_EQ(sRecentProjectLabel(8, L"P9"), L"&9 P9  ");
  EXPECT_EQ(sRecentProjectLabel(9, L"P10"), L"1&0 P10  ");
}

}  // namespace
