// The inline applicability of wiring elements and the splitting of its ranges.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>
#include <tuple>

#include "library/message_ids.h"
#include "pubdb/electric.h"
#include "tags/tag_elec.h"
#include "tags/tag_fixture.h"

namespace electric_applic_test {

// Feeds small wiring elements to the collector and checks the applicability rows, ranges and links
// that come back, then checks how ranges are cut into pieces. The row tests go through vAdd, which
// returns the links of one element while the rows pile up in mElectric for the length of a test.
// The splitting tests mostly build a CDBElecApplic by hand in a fixed order: ranges, links on
// those ranges, SplitRanges, then MoveRanges to turn an old link into links on the pieces. One of
// them compares the result with a count made number by number.
class ElectricApplicTest : public tag_test::TagTest {
 protected:
  // The links of one wiring element given by its XML.
  std::vector<const CDBElecAppRangeConfig*> vAdd(const std::wstring& item) {
    // The list starts empty on each call, so its size is the number of links of this one element,
    // while mElectric and mReported carry over from the calls before. Passing the same text twice
    // therefore shows what is shared and which messages are repeated.
    std::vector<const CDBElecAppRangeConfig*> links;
    mElectric.AddApplic(&rModule(2.3), Load(item), links, mReported);
    return links;
  }
  // The models text is pasted in as it stands, so it must be well-formed XML; several model
  // elements may follow one another in the one applic.
  static std::wstring sApplic(const std::wstring& models, const std::wstring& type = L"T") {
    return L"<wire><applics><applic><type>" + type + L"</type>" + models + L"</applic></applics></wire>";
  }
  // Keeps the order of the ranges, so comparing two results also checks that the pieces come in
  // ascending order.
  static std::vector<std::pair<int, int>> vBounds(const std::vector<CDBElecAppRange*>& ranges) {
    std::vector<std::pair<int, int>> out;
    for (const CDBElecAppRange* r : ranges) out.emplace_back(r->iGetFrom(), r->iGetTo());
    return out;
  }
  std::vector<CDBElecApplic*> vApplics() const {
    std::vector<CDBElecApplic*> out;
    mElectric.TestGetApplics(out);
    return out;
  }

  CElectric mElectric;
  // Handed to AddApplic on each vAdd; since it lasts the whole test, a message meant to come once
  // per text or model can be told from one that comes each time.
  std::set<std::wstring> mReported;
};

TEST_F(ElectricApplicTest, RowsOfTheApplicabilities) {
  CRecordingListener listener;
  // An element without applicability still gets one link. It leads to a row with empty type and
  // model, to the range -1 to -1 and to no configuration, so the null config pointer is a regular
  // value here.
  const auto none = vAdd(L"<wire/>");
  ASSERT_EQ(none.size(), 1u);
  EXPECT_EQ(none[0]->pCGetConfig(), nullptr);
  EXPECT_EQ(none[0]->pCGetRange()->iGetFrom(), -1);
  EXPECT_EQ(none[0]->pCGetRange()->iGetTo(), -1);
  ASSERT_EQ(vApplics().size(), 1u);
  EXPECT_TRUE(vApplics()[0]->rsGetType().empty() && vApplics()[0]->rsGetModel().empty());

  // A version without ranks gets the same -1 bounds as an element without any applicability, but
  // under a row of its own model and version.
  const auto noRanks = vAdd(sApplic(L"<model model='M'><version version='V'/></model>"));
  ASSERT_EQ(noRanks.size(), 1u);
  EXPECT_EQ(noRanks[0]->pCGetRange()->iGetFrom(), -1);

  // Three ranges times two configurations make six links.
  const std::wstring six = sApplic(
      L"<model model='M'><version version='V2'><versrank><range from='1' to='2'/><range from='3' to='4'/>"
      L"<range from='5' to='6'/></versrank></version><config><mod authno='A1'/><mod authno='A2'/></config></model>");
  const auto first = vAdd(six);
  EXPECT_EQ(first.size(), 6u);
  // The vectors hold pointers, so equality means the very same link objects in the same order, not
  // just equal contents.
  EXPECT_EQ(vAdd(six), first) << "a second element shares the rows and links";
  std::vector<CDBElecAppConfig*> configs;
  mElectric.TestGetConfigs(configs);
  // A1 and A2 are held once each although three ranges use them; the earlier elements without a
  // configuration added none.
  EXPECT_EQ(configs.size(), 2u);

  // Bounds given the wrong way round are exchanged: 12 to 9 is kept as 9 to 12, with a warning.
  const auto swapped = vAdd(sApplic(L"<model model='M'><version version='S'><versrank><range from='12' to='9'/>"
                                    L"</versrank></version></model>"));
  vAdd(sApplic(L"<model model='M'><version version='S'><versrank><range from='12' to='9'/></versrank></version></model>"));
  EXPECT_EQ(uCount(listener, MSG_WARN, pressel_msg::kApplicRangeDefinitionFromBigger), 1u) << "once per text";
  EXPECT_EQ(swapped[0]->pCGetRange()->iGetFrom(), 9);
  EXPECT_EQ(swapped[0]->pCGetRange()->iGetTo(), 12);

  // Neither range can be read as numbers: the first has letters, the second an upper bound above
  // 2147483647. That is one warning per range, so two elements with two ranges give four.
  const std::wstring letters =
      sApplic(L"<model model='M'><version version='L'><versrank><range from='A1' to='A2'/>"
              L"<range from='1' to='99999999999'/></versrank></version></model>");
  const auto nonNumeric = vAdd(letters);
  vAdd(letters);
  EXPECT_EQ(uCount(listener, MSG_WARN, pressel_msg::kNonNumericApplicabilityRangeNot), 4u) << "every time, also for a bound beyond 32 bits";
  EXPECT_EQ(nonNumeric[0]->pCGetRange()->iGetFrom(), -1);
  // Both unreadable ranges fall back to the same range, so the element lists one link twice
  // instead of getting two equal ones.
  EXPECT_EQ(nonNumeric[0], nonNumeric[1]);

  // A missing lower bound counts as 0, not as the -1 that marks a range not given at all.
  const auto emptyFrom = vAdd(sApplic(L"<model model='M'><version version='E'><versrank><range to='7'/></versrank>"
                                      L"</version></model>"));
  EXPECT_EQ(emptyFrom[0]->pCGetRange()->iGetFrom(), 0);
  EXPECT_EQ(emptyFrom[0]->pCGetRange()->iGetTo(), 7);

  // Model N has two partial numbers but is reported once, O has an nsn without attributes, and P
  // gives the number both whole and in parts, which is merely a warning.
  vAdd(sApplic(L"<model model='N'><nsn nsc='1'/></model><model model='N'><nsn ncb='2'/></model>"
               L"<model model='O'><nsn/></model><model model='P'><nsn nsn='1' nsc='1' ncb='2' nin3to9='3'/></model>"));
  EXPECT_EQ(uCount(listener, MSG_ERROR, pressel_msg::kApplicModelNSNIncomplete), 1u) << "once per model name";
  EXPECT_EQ(uCount(listener, MSG_ERROR, pressel_msg::kApplicModelNSNEmpty), 1u);
  EXPECT_EQ(uCount(listener, MSG_WARN, pressel_msg::kApplicModelNSNDefinedMultiple), 1u);

  // A single value becomes a range with equal bounds, 5 to 5. The warning comes once for the two
  // elements, yet the value is still used.
  const std::wstring single =
      sApplic(L"<model model='M'><version version='X'><versrank><single>5</single></versrank></version></model>");
  const auto five = vAdd(single);
  vAdd(single);
  EXPECT_EQ(uCount(listener, MSG_WARN, pressel_msg::kUsingXMLRuleNotSupported), 1u);
  EXPECT_EQ(five[0]->pCGetRange()->iGetFrom(), 5);
  EXPECT_EQ(five[0]->pCGetRange()->iGetTo(), 5);
}

TEST_F(ElectricApplicTest, SplittingRanges) {
  using Bounds = std::vector<std::pair<int, int>>;
  // Bounds are inclusive. For 1-10 and 5-20 the cuts fall before 5 and after 10, giving 1-4, 5-10
  // and 11-20. Ranges that merely touch, such as 1-10 and 11-20, are neither cut nor joined, and a
  // range of -1 to -1 comes through unchanged.
  const struct {
    Bounds ranges;
    Bounds split;
  } cases[] = {
      {{{1, 10}, {5, 20}, {30, 30}}, {{1, 4}, {5, 10}, {11, 20}, {30, 30}}},
      {{{1, 5}, {5, 9}}, {{1, 4}, {5, 5}, {6, 9}}},
      {{{1, 20}, {5, 10}}, {{1, 4}, {5, 10}, {11, 20}}},
      {{{1, 10}, {11, 20}}, {{1, 10}, {11, 20}}},
      {{{-1, -1}}, {{-1, -1}}},
      {{{3, 3}, {3, 8}}, {{3, 3}, {4, 8}}},
  };
  for (const auto& c : cases) {
    CDBElecApplic row(L"T", L"M", L"V");
    const CDBElecAppConfig a(L"A"), b(L"B");
    std::vector<const CDBElecAppRangeConfig*> links;
    for (const auto& [from, to] : c.ranges) {
      // The range has to exist first because a link is made from its pointer; A and B then share
      // that one range.
      const CDBElecAppRange* range = row.pCAddRange(from, to);
      links.push_back(row.pCAddRangeConfig(range, &a));
      links.push_back(row.pCAddRangeConfig(range, &b));
    }
    // The second pass splits a row that is already split and must give the same pieces, not add to
    // them.
    for (int pass = 0; pass < 2; ++pass) {
      row.SplitRanges();
      std::vector<CDBElecAppRange*> split;
      row.TestGetRangesSplit(split);
      EXPECT_EQ(vBounds(split), c.split) << c.ranges.size() << " pass " << pass;
    }
    // Every element's links cover its ranges on the split ranges, for A and B alike.
    for (const CDBElecAppRangeConfig* link : links) {
      CDBElecAppRangeConfigRefs moved;
      row.MoveRanges(link, moved);
      int covered = 0;
      for (const CDBElecAppRangeConfig* m : moved) {
        EXPECT_EQ(m->pCGetConfig(), link->pCGetConfig());
        EXPECT_TRUE(m->pCGetRange()->oIsInside(*link->pCGetRange()));
        // The bounds are inclusive, hence the + 1. A link on 1-10 moves to 1-4 and 5-10, and 4 + 6
        // gives back its width of 10; a gap or a doubled piece would change the sum.
        covered += m->pCGetRange()->iGetTo() - m->pCGetRange()->iGetFrom() + 1;
      }
      EXPECT_EQ(covered, link->pCGetRange()->iGetTo() - link->pCGetRange()->iGetFrom() + 1);
    }
    std::vector<CDBElecAppRangeConfig*> splitLinks;
    row.TestGetRangeConfsSplit(splitLinks);
    // A set, because a piece under two overlapping ranges must count once: 5-10 lies in both 1-10
    // and 5-20 but gets a single link for A and one for B. The first case has four pieces and so
    // eight links.
    std::set<std::pair<int, int>> covered;
    for (const auto& [from, to] : c.ranges)
      for (const auto& [sf, st] : c.split)
        if (from <= sf && st <= to) covered.emplace(sf, st);
    EXPECT_EQ(splitLinks.size(), 2 * covered.size()) << "one link per split range and configuration";
  }
}

// Random ranges against a brute-force reference: the split ranges are the
// runs of whole numbers covered by the same ranges, and each link lies on
// the split ranges inside its range; a copy of the split row answers alike,
// as does a copy of the row split after it was made.
TEST_F(ElectricApplicTest, SplittingMatchesCoverageRuns) {
  using Piece = std::tuple<int, int, std::wstring>;
  // The fixed seed gives the same rounds on each run with the same library, so a round number in a
  // failure can be found again.
  std::mt19937 random(62);
  // The highest possible bound is 40 + 12 = 52, and a start of -1 mixes the marker for no range
  // with real numbers.
  std::uniform_int_distribution<int> count(1, 12), start(-1, 40), length(0, 12), pick(0, 3);
  const CDBElecAppConfig a(L"A"), b(L"B");
  for (int round = 0; round < 300; ++round) {
    CDBElecApplic row(L"T", L"M", L"V");
    std::vector<const CDBElecAppRangeConfig*> links;
    const int n = count(random);
    for (int i = 0; i < n; ++i) {
      const int from = start(random), kind = pick(random);
      const CDBElecAppRange* range = row.pCAddRange(from, from + length(random));
      // The kinds give A alone for 0, B alone for 1, A and B for 2, and A with a link without
      // configuration for 3.
      if (kind != 1) links.push_back(row.pCAddRangeConfig(range, &a));
      if (kind != 0) links.push_back(row.pCAddRangeConfig(range, kind == 3 ? nullptr : &b));
    }
    std::vector<CDBElecAppRange*> ranges;
    row.TestGetRanges(ranges);
    // The reference: runs of equal, non-empty sets of covering ranges.
    std::vector<std::pair<int, int>> expected;
    std::vector<bool> last;
    // Walks from the lowest possible start to beyond the highest possible end, so each run is
    // closed within the loop.
    for (int x = -1; x <= 60; ++x) {
      std::vector<bool> cover;
      for (const CDBElecAppRange* r : ranges) cover.push_back(r->iGetFrom() <= x && x <= r->iGetTo());
      const bool any = std::find(cover.begin(), cover.end(), true) != cover.end();
      if (any && cover == last) expected.back().second = x;
      else if (any) expected.emplace_back(x, x);
      // An uncovered number leaves last empty. As cover has one entry per range and there is at
      // least one range, the next covered number cannot match it and opens a new run.
      last = any ? cover : std::vector<bool>();
    }
    // The key holds the configuration's text, with a dash for none, so links of A, B and no
    // configuration on the same piece stay apart.
    std::set<Piece> expectedLinks;
    for (const CDBElecAppRangeConfig* link : row.rvGetRangeConfs())
      for (const auto& [from, to] : expected)
        if (link->pCGetRange()->iGetFrom() <= from && to <= link->pCGetRange()->iGetTo())
          expectedLinks.emplace(from, to, link->pCGetConfig() ? link->pCGetConfig()->rsGetTxt() : L"-");
    auto pieces = [](const auto& items) {
      std::set<Piece> out;
      for (const CDBElecAppRangeConfig* m : items)
        out.emplace(m->pCGetRange()->iGetFrom(), m->pCGetRange()->iGetTo(),
                    m->pCGetConfig() ? m->pCGetConfig()->rsGetTxt() : L"-");
      return out;
    };

    // Copied before the split and then split by itself, whereas the next copy is taken from the
    // finished row; both must match the original.
    CDBElecApplic copiedUnsplit(row);
    copiedUnsplit.SplitRanges();
    row.SplitRanges();
    const CDBElecApplic copy(row);
    for (const CDBElecApplic* split : {static_cast<const CDBElecApplic*>(&row), &copy,
                                       static_cast<const CDBElecApplic*>(&copiedUnsplit)}) {
      std::vector<CDBElecAppRange*> splitRanges;
      split->TestGetRangesSplit(splitRanges);
      ASSERT_EQ(vBounds(splitRanges), expected) << "round " << round;
      // A copied range has to name the copy as its parent; a pointer left on the original row
      // would show here.
      for (const CDBElecAppRange* r : splitRanges) EXPECT_EQ(r->pCGetParent(), split);
      std::vector<CDBElecAppRangeConfig*> splitLinks;
      split->TestGetRangeConfsSplit(splitLinks);
      ASSERT_EQ(pieces(splitLinks), expectedLinks) << "round " << round;
      // The comparison of sets above would hide a piece that is linked twice, so the plain count
      // is checked as well.
      EXPECT_EQ(splitLinks.size(), expectedLinks.size()) << "each piece once";
    }
    std::vector<CDBElecAppRangeConfig*> copiedLinks;
    copy.TestGetRangeConfs(copiedLinks);
    for (std::size_t i = 0; i < links.size(); ++i) {
      std::set<Piece> inside;
      for (const Piece& p : expectedLinks)
        if (links[i]->pCGetRange()->iGetFrom() <= std::get<0>(p) &&
            std::get<1>(p) <= links[i]->pCGetRange()->iGetTo() &&
            std::get<2>(p) == (links[i]->pCGetConfig() ? links[i]->pCGetConfig()->rsGetTxt() : L"-"))
          inside.insert(p);
      // These links were made before the split and still lie on the uncut ranges; MoveRanges has
      // to find their pieces.
      CDBElecAppRangeConfigRefs moved;
      row.MoveRanges(links[i], moved);
      EXPECT_EQ(pieces(moved), inside) << "round " << round;
      // Compares pointers: the moved links must be the row's own split links, not equal ones made
      // for the call.
      std::vector<CDBElecAppRangeConfig*> held;
      row.TestGetRangeConfsSplit(held);
      for (const CDBElecAppRangeConfig* m : moved)
        EXPECT_NE(std::find(held.begin(), held.end(), m), held.end()) << "a split link of the row";
    }
    // The copy's own links move onto the copy's split ranges.
    for (const CDBElecAppRangeConfig* link : copiedLinks) {
      CDBElecAppRangeConfigRefs moved;
      copy.MoveRanges(link, moved);
      for (const CDBElecAppRangeConfig* m : moved) EXPECT_EQ(m->pCGetRange()->pCGetParent(), &copy);
      // A link's range always covers at least one piece, so an empty result would mean the copy
      // did not recognise its own link.
      EXPECT_FALSE(moved.empty());
    }
  }
}

// Links whose range is not one of the row's as split move onto nothing.
TEST_F(ElectricApplicTest, LinksOutsideTheSplitMoveNowhere) {
  CDBElecApplic row(L"T", L"M", L"V"), other(L"T", L"M", L"W");
  const CDBElecAppConfig a(L"A");
  const CDBElecAppRangeConfig* own = row.pCAddRangeConfig(row.pCAddRange(1, 10), &a);
  // The link belongs to this row but its range to the other one. The bounds equal those of the
  // row's own range, so bounds alone cannot tell the two apart.
  const CDBElecAppRangeConfig* foreign = row.pCAddRangeConfig(other.pCAddRange(1, 10), &a);
  const CDBElecAppRangeConfig* none = row.pCAddRangeConfig(nullptr, &a);
  row.SplitRanges();
  // Lies within 1-10, but came after SplitRanges, so the pieces know nothing of it until the row
  // is split again.
  const CDBElecAppRangeConfig* later = row.pCAddRangeConfig(row.pCAddRange(2, 3), &a);
  const CDBElecApplic copy(row);
  const struct {
    const CDBElecApplic* row;
    const CDBElecAppRangeConfig* link;
    std::size_t moved;
    const char* what;
  } cases[] = {
      {&row, own, 1, "a range of the row"},
      {&row, foreign, 0, "a range of another row in the same place"},
      {&row, none, 0, "no range"},
      {&row, later, 0, "a range added after the split"},
      {&copy, own, 0, "the original's link asked of the copy"},
  };
  for (const auto& c : cases) {
    CDBElecAppRangeConfigRefs moved;
    c.row->MoveRanges(c.link, moved);
    EXPECT_EQ(moved.size(), c.moved) << c.what;
  }
  std::vector<CDBElecAppRangeConfig*> splitLinks;
  row.TestGetRangeConfsSplit(splitLinks);
  EXPECT_EQ(splitLinks.size(), 1u) << "only the row's own range is split";
}

TEST_F(ElectricApplicTest, CollectorSplitsEveryRowAndCleansUp) {
  vAdd(sApplic(L"<model model='M'><version version='V'><versrank><range from='1' to='10'/><range from='5' to='20'/>"
               L"</versrank></version></model>"));
  vAdd(L"<wire/>");
  // Three pieces come from 1-10 and 5-20, and one from the -1 range of the element without
  // applicability, which makes the four counted below.
  mElectric.SplitRanges();
  std::size_t split = 0;
  for (const CDBElecApplic* row : vApplics()) split += row->rvGetRangesSplit().size();
  EXPECT_EQ(split, 4u);
  mElectric.CleanUp();
  EXPECT_TRUE(vApplics().empty());
}

}  // namespace electric_applic_test
