// The TOC reference list's rows and buttons, and the kinds and flags of the
// reactivate and checked-out files dialogs.
#include <gtest/gtest.h>

#include "quillon/dialogs/embedded_list_rules.h"
#include "quillon/dialogs/toc_reference_list.h"
#include "quillon/list/doc_list_flags.h"

namespace {

using namespace quillon;

TEST(TocReferenceList, OlderVersionsNeverEnableTheTocButtons) {
  wchar_t name[] = L"Manual", user[] = L"admin", label[] = L"";
  STocOfFile records[] = {{name, {5, 1, 45000.0, user, 0, label, 0, false}},
                          {name, {5, 2, 45001.0, user, 0, label, 0, true}}};
  CTocReferenceList list;
  list.SetRecords(records, 2);
  EXPECT_EQ(list.vRows(true).size(), 1u);
  const auto rows = list.vRows(false);
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].mvCells[8], L"0");
  EXPECT_EQ(rows[1].mvCells[7], L"5");
  struct SCase {
    const char* what;
    int row;
    CTocReferenceList::SPane pane;
    bool show, mark;
  } cases[] = {
      {"older version, open TOC", 0, {true, 5, true}, false, false},
      {"older version, other TOC", 0, {true, 9, true}, false, false},
      {"latest, open TOC", 1, {true, 5, true}, false, true},
      {"latest, other TOC", 1, {true, 9, true}, true, false},
      {"no document language", 1, {true, 9, false}, false, false},
      {"pane hidden", 1, {false, 9, true}, false, false},
  };
  for (const SCase& c : cases) {
    const auto buttons = CTocReferenceList::Buttons(&rows[static_cast<std::size_t>(c.row)], c.pane);
    EXPECT_EQ(buttons.moShow, c.show) << c.what;
    EXPECT_EQ(buttons.moMark, c.mark) << c.what;
    EXPECT_EQ(buttons.moRemove, c.mark) << c.what;
  }
  EXPECT_FALSE(CTocReferenceList::oShowsOnDoubleClick(rows[1], {true, 9, false}));
  EXPECT_TRUE(CTocReferenceList::oShowsOnDoubleClick(rows[1], {true, 9, true}));
  list.MarkNotLatest(1);
  EXPECT_TRUE(list.vRows(true).empty()) << "a removed attachment leaves no latest row";
}

TEST(EmbeddedListRules, RightsDecideTheReactivateSwitch) {
  struct SCase {
    int documents, graphics;
    bool remembered, shown, enabled;
  } cases[] = {{3, 3, false, false, true}, {5, 3, true, false, false}, {3, 5, false, true, false},
               {5, 5, false, true, false}};
  for (const SCase& c : cases) {
    bool documents = c.remembered;
    EXPECT_EQ(oReactivateKindByRights(SUserRights{false, false, 0, c.documents, c.graphics, 0}, documents), c.enabled);
    EXPECT_EQ(documents, c.shown) << c.documents << " " << c.graphics;
  }
}

TEST(EmbeddedListRules, CheckoutsKindAndQueryFlags) {
  const bool graphics = false;
  EXPECT_FALSE(oCheckoutsKind(&graphics));
  EXPECT_TRUE(oCheckoutsKind(nullptr));
  EXPECT_EQ(uCheckoutQueryFlags(false, true), 0x20u);
  EXPECT_EQ(uCheckoutQueryFlags(true, false), 0x1u);
  EXPECT_EQ(uCheckoutQueryFlags(true, true), 0x21u);
  EXPECT_EQ(iKindSwitchIcon(true), 19);
}

TEST(EmbeddedListRules, AllProjectsTurnsMarkingAndComparingOff) {
  constexpr std::int32_t kUser = 5;
  CDocum mine;
  mine.miCheckedOut = 1;
  mine.miCheckOutUser = kUser;
  mine.miProjectID = 2;
  const SUserRights editor{false, false, 0, 4, 4, 4};
  SFlagInputs in;
  in.meKind = eDocListCheckedOut;
  in.miSessionUser = kUser;
  in.mvRows = {&mine};
  in.mfnProjectRights = [&](std::int32_t) { return &editor; };
  in.mfnWorkingCopyExists = [](const CDocum&) { return true; };
  for (const bool allProjects : {false, true}) {
    in.muQueryFlags = uCheckoutQueryFlags(allProjects, true);
    CommandFlags flags{};
    CheckedOutListFlags(in, flags);
    EXPECT_EQ(oFlag(flags, eViewFlag::kMarkDocumentsGraphics), !allProjects) << allProjects;
    EXPECT_EQ(oFlag(flags, eViewFlag::kCompare), !allProjects) << allProjects;
    EXPECT_TRUE(oFlag(flags, eViewFlag::kCheckIn)) << "checking in stays: " << allProjects;
    EXPECT_TRUE(oFlag(flags, eViewFlag::kUndoCheckOut)) << allProjects;
  }
}

}  // namespace
