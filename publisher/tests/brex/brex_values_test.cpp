// The value tables of the structure object rules: copies share a table and
// keep their own contents whatever is changed in another copy.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "brex/brex.h"

namespace brex_values_test {
std::vector<std::wstring> vKeys(const CBrexValues& values) {
  std::vector<std::wstring> keys;
  for (const auto& entry : values) keys.push_back(entry.first);
  return keys;
}

TEST(BrexValues, ACopyChangedLeavesTheOtherCopiesAsTheyWere) {
  const struct {
    const char* name;
    std::function<void(CBrexValues&)> change;
    std::vector<std::wstring> changed;
  } cases[] = {
      {"a new value", [](CBrexValues& v) { v[L"c"] = {L"C", L""}; }, {L"a", L"b", L"c"}},
      {"a new text", [](CBrexValues& v) { v[L"a"].first = L"other"; }, {L"a", L"b"}},
      {"a value erased", [](CBrexValues& v) { EXPECT_EQ(v.erase(L"a"), 1u); }, {L"b"}},
      {"a missing value erased", [](CBrexValues& v) { EXPECT_EQ(v.erase(L"z"), 0u); }, {L"a", L"b"}},
      {"the table taken", [](CBrexValues& v) { v.rOwnTable().clear(); }, {}},
  };
  for (const auto& c : cases) {
    CBrexValues original;
    original[L"a"] = {L"A", L"first"};
    original[L"b"] = {L"B", L""};
    CBrexValues copy = original;
    const CBrexValues second = copy;
    c.change(copy);
    EXPECT_EQ(vKeys(copy), c.changed) << c.name;
    for (const CBrexValues* kept : {static_cast<const CBrexValues*>(&original), &second}) {
      EXPECT_EQ(vKeys(*kept), (std::vector<std::wstring>{L"a", L"b"})) << c.name;
      EXPECT_EQ(kept->at(L"a"), (std::pair<std::wstring, std::wstring>{L"A", L"first"})) << c.name;
    }
    // The original changed in turn leaves the copy alone.
    original[L"d"] = {L"D", L""};
    EXPECT_EQ(vKeys(copy), c.changed) << c.name;
  }
}

TEST(BrexValues, AnEmptyTableReadsLikeAnEmptyMap) {
  CBrexValues values;
  EXPECT_TRUE(values.empty());
  EXPECT_EQ(values.size(), 0u);
  EXPECT_EQ(values.count(L"a"), 0u);
  EXPECT_EQ(values.find(L"a"), values.end());
  EXPECT_EQ(values.begin(), values.end());
  EXPECT_EQ(values.erase(L"a"), 0u);
  EXPECT_THROW(values.at(L"a"), std::out_of_range);
  const CBrexValues copy = values;
  values[L"a"] = {L"A", L""};
  EXPECT_TRUE(copy.empty());
  EXPECT_EQ(values.size(), 1u);
}
// Taking another table's entries over gives the entries of both, the
// other's texts where both have a value, whether the tables are shared,
// empty or apart; neither is changed by a later change of the other.
TEST(BrexValues, TakeOverUnitesAndLeavesTheSourceAlone) {
  using MTexts = std::vector<std::pair<std::wstring, std::wstring>>;
  auto filled = [](const MTexts& entries) {
    CBrexValues values;
    for (const auto& [value, text] : entries) values[value] = {text, L""};
    return values;
  };
  auto texts = [](const CBrexValues& values) {
    MTexts entries;
    for (const auto& [value, pair] : values) entries.emplace_back(value, pair.first);
    return entries;
  };
  const MTexts ab = {{L"a", L"A"}, {L"b", L"B"}};
  const struct {
    const char* name;
    MTexts base, other;
    bool shared;  // the base a copy of the other
    MTexts united;
  } cases[] = {
      {"both empty", {}, {}, false, {}},
      {"the base empty", {}, ab, false, ab},
      {"the other empty", ab, {}, false, ab},
      {"one table shared", ab, ab, true, ab},
      {"values in common", {{L"a", L"old"}, {L"c", L"C"}}, ab, false, {{L"a", L"A"}, {L"b", L"B"}, {L"c", L"C"}}},
  };
  for (const auto& c : cases) {
    CBrexValues other = filled(c.other);
    CBrexValues base = c.shared ? other : filled(c.base);
    base.TakeOver(other);
    EXPECT_EQ(texts(base), c.united) << c.name;
    EXPECT_EQ(texts(other), c.other) << c.name;
    base[L"z"] = {L"Z", L""};
    EXPECT_EQ(texts(other), c.other) << c.name << ": the base changed after";
    other[L"y"] = {L"Y", L""};
    EXPECT_EQ(base.count(L"y"), 0u) << c.name << ": the other changed after";
  }
}
}  // namespace brex_values_test
