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
}  // namespace brex_values_test
