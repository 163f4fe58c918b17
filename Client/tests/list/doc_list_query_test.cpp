// The filters of a fill as name and value pairs, and the query's flags.
#include <gtest/gtest.h>

#include "fundel/date_formats.h"
#include "fundel/numbers.h"
#include "quillon/list/doc_list_query.h"

namespace {

// Holds the filters that the columns point to, so an SFilters object must outlive every vector
// returned by Columns(). The tests create a fresh one per case because collecting changes the
// filter texts.
struct SFilters {
  CFiltValCombo file{L"File", L"Test\\File", false};
  CFiltValCombo date{L"Date", L"Test\\Date", true};
  CFiltValSelect user{L"User"};
  CFiltVal version{L"Version"};
  SFilters() {
    file.SetName(L"File");
    date.SetName(L"Date");
    user.SetName(L"User");
  }
  // A userId of -1 means that nothing is selected and sends no pair. The column of kind
  // eFilterNone and the one with a null filter are there to show that both are passed over, even
  // when a text is present.
  std::vector<SFilterColumn> Columns(const std::wstring& fileText, const std::wstring& dateText, int userId) {
    return {{&file, eFilterCombo, fileText, -1},
            {&version, eFilterNone, L"", -1},
            {&date, eFilterCombo, dateText, -1},
            {&user, eFilterSelect, L"", userId},
            {nullptr, eFilterCombo, L"ignored", -1}};
  }
};

TEST(DocListQuery, TextFiltersGetAsterisksUnlessTheyHoldAWildcardAndBlankSendsNothing) {
  // Each entry is the typed text and the flat list of name and value expected from it. "  DMC " is
  // trimmed and becomes *DMC*, D?C and a|b go out as typed, and a lone * sends nothing, just like
  // blanks.
  const std::pair<std::wstring, std::vector<std::wstring>> cases[] = {
      {L"DMC", {L"File", L"*DMC*"}},   {L"  DMC ", {L"File", L"*DMC*"}}, {L"DMC*", {L"File", L"DMC*"}},
      {L"D?C", {L"File", L"D?C"}},     {L"a|b", {L"File", L"a|b"}},      {L"", {}},
      {L"   ", {}},                    {L"*", {}},
  };
  for (const auto& [text, expected] : cases) {
    SFilters filters;
    std::vector<std::wstring> pairs;
    EXPECT_EQ(oCollectFilters(filters.Columns(text, L"", -1), pairs), !expected.empty()) << text;
    EXPECT_EQ(pairs, expected) << text;
    // Collecting also writes the final text back into the filter, or * when nothing is sent.
    EXPECT_EQ(filters.file.sGetText(), expected.empty() ? L"*" : expected[1]);
  }
}

TEST(DocListQuery, DateAndSelectionFiltersAreSentAsNumbers) {
  SFilters filters;
  std::vector<std::wstring> pairs;
  const std::wstring date = L"<" + sGetDateLocW(46000.0, 1);
  EXPECT_TRUE(oCollectFilters(filters.Columns(L"", date, 7), pairs));
  // The expected number is computed with the conversion functions instead of being written out,
  // because the date text and its UTC value depend on the machine's locale and time zone.
  const std::wstring number = L"<" + sGetStrDblW(dGetDateTimeUTC(date));
  EXPECT_EQ(pairs, (std::vector<std::wstring>{L"Date", number, L"User", L"7"}));
  EXPECT_EQ(filters.user.uGetID(), 7u);
  EXPECT_EQ(sDateFilterValue(L">x").front(), L'>');
}

TEST(DocListQuery, ResetSetsEveryComboToAnAsteriskAndLeavesTheOthers) {
  SFilters filters;
  filters.file.SetText(L"*x*");
  filters.date.SetText(L"<1");
  filters.user.SetIDs({3});
  filters.user.SetValues({L"author"});
  filters.user.SetText(L"author");
  // Both combos end at * although one column still carries the text "typed", and the selection
  // keeps its id 3.
  ResetFilterColumns(filters.Columns(L"typed", L"", 3));
  EXPECT_EQ(filters.file.sGetText(), L"*");
  EXPECT_EQ(filters.date.sGetText(), L"*");
  EXPECT_EQ(filters.user.uGetID(), 3u);
}

TEST(DocListQuery, FlagsByKind) {
  struct SCase {
    eDocListKind meKind;
    bool mbOnlyLatest, mbWorkflow;
    std::uint32_t muExpected;
  };
  // The expected values are sums: 8 for only the latest, 16 for workflow, so 24 for both. The
  // checked-out list starts from 1 and gives 17. Versions and deactivated lists yield 0 even with
  // the switches on.
  const SCase cases[] = {
      {eDocListReferences, true, false, 8},   {eDocListReferencedDocs, true, false, 8},
      {eDocListReferencingDocs, true, true, 24}, {eDocListUnreferenced, true, false, 0},
      {eDocListDocuments, false, true, 16},   {eDocListVersions, true, true, 0},
      {eDocListDeactivated, false, true, 0},  {eDocListCheckedOut, false, true, 17},
  };
  for (const SCase& test : cases)
    EXPECT_EQ(uQueryFlags({test.meKind, test.meKind == eDocListCheckedOut ? 1u : 0u, test.mbOnlyLatest, test.mbWorkflow}),
              test.muExpected)
        << test.meKind;
}

}  // namespace
