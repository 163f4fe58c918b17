#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cwctype>
#include <memory>
#include <random>

#include "fundel/natural_order.h"

namespace {
int cmp(const wchar_t* a, const wchar_t* b) { return CStringNumMix(std::wstring(a)).iCompare(CStringNumMix(std::wstring(b))); }
}  // namespace

TEST(NaturalOrder, Ordering) {
  struct Case {
    const wchar_t *a, *b;
  } less[] = {
      {L"Item 2", L"Item 10"}, {L"1.5", L"1.10"},  {L"A", L"a"},   {L"abc", L"abcd"},
      {L"10", L"a"},           {L"1a", L"a1"},     {L"3", L"-5"},  {L"x10000000000", L"x9999999999"},
      {L"x1", L"x9999999999"}, {L"", L"a"},        {L"a1", L"a 1"}, {L"a07", L"a7"},
      {L"x\u00E4", L"x\uFFFF"}, {L"a9", L"a0010"},
      // Leading zeros: equal values, so the texts decide.
      {L"a007", L"a07"}, {L"x0", L"x00"}, {L"a00b", L"a0b"}, {L"v01.2", L"v1.02"},
      // Case: by code unit, capitals first.
      {L"B", L"a"}, {L"Item 2", L"item 1"},
      // A digit run of ten or more digits is a text part.
      {L"a999999999", L"a1000000000"}, {L"a1000000000", L"a1000000001"}, {L"a1000000000", L"ab"},
      // Fewer parts first; a text part before the number that follows it.
      {L"a", L"a1"}, {L"a1", L"a1b"}, {L"a-", L"a-1"},
      // Units at the edges of their byte forms, a NUL unit and the largest unit.
      {L"a\u007E", L"a\u007F"}, {L"a\u007F", L"a\u0080"}, {L"a\u407E", L"a\u407F"},
      {L"a\x20407E", L"a\x20407F"},
      {L"a\U0010FFFF", L"a\xFFFFFFFF"}, {L"ab", L"a\xFFFFFFFF"},
  };
  for (const Case& c : less) {
    EXPECT_EQ(cmp(c.a, c.b), -1) << c.a << " < " << c.b;
    EXPECT_EQ(cmp(c.b, c.a), 1) << c.b << " > " << c.a;
  }
  EXPECT_EQ(cmp(L"", L""), 0);
  EXPECT_EQ(cmp(L"a12b", L"a12b"), 0);
  const CStringNumMix nul(std::wstring(L"a\0", 2)), one(std::wstring(L"a\x01")), bare(std::wstring(L"a"));
  EXPECT_EQ(nul.iCompare(one), -1) << "a NUL unit is the smallest unit";
  EXPECT_EQ(bare.iCompare(nul), -1) << "and still more than no unit";
  EXPECT_EQ(nul.iCompare(nul), 0);
  CStringNumMix narrow(std::string("Gr\xF6\xDF" "e 12"));
  CStringNumMix wide(std::wstring(L"Gr\u00F6\u00DFe 12"));
  EXPECT_TRUE(narrow == wide);
  EXPECT_TRUE(CStringNumMix(std::wstring(L"a2")) < CStringNumMix(std::wstring(L"a10")));
  EXPECT_TRUE(CStringNumMix(std::wstring(L"a2")) <= CStringNumMix(std::wstring(L"a2")));
  EXPECT_TRUE(CStringNumMix(std::wstring(L"b")) > CStringNumMix(std::wstring(L"a")));
  EXPECT_TRUE(CStringNumMix(std::wstring(L"b")) >= CStringNumMix(std::wstring(L"b")));
}

TEST(NaturalOrder, CopiesAndMovesOwnTheirParts) {
  CStringNumMix a(std::wstring(L"file 10"));
  CStringNumMix copy(a);
  CStringNumMix assigned(std::wstring(L"x"));
  assigned = a;
  EXPECT_EQ(copy.iCompare(a), 0);
  EXPECT_EQ(assigned.iCompare(a), 0);
  CStringNumMix moved(std::move(copy));
  EXPECT_EQ(moved.iCompare(a), 0);
  EXPECT_EQ(copy.iCompare(CStringNumMix(std::wstring())), 0) << "the source is left empty";
  assigned = std::move(moved);
  EXPECT_EQ(assigned.iCompare(a), 0);
  const CStringNumMix& self = assigned;
  assigned = self;
  EXPECT_EQ(assigned.iCompare(a), 0);
}

TEST(NaturalOrder, SortIsAStrictOrder) {
  std::vector<std::wstring> texts = {L"a7", L"a07", L"a007", L"a7b", L"a 7", L"7", L"-7", L"", L"a10", L"a9"};
  std::mt19937 rng(3);
  std::vector<CStringNumMix> keys;
  for (int round = 0; round < 20; ++round) {
    std::shuffle(texts.begin(), texts.end(), rng);
    keys.clear();
    for (const auto& t : texts) keys.emplace_back(t);
    std::sort(keys.begin(), keys.end());
    for (std::size_t i = 1; i < keys.size(); ++i) EXPECT_LT(keys[i - 1].iCompare(keys[i]), 0);
  }
}

namespace {

// The ordering by parts, through the parts' own double dispatch.
std::vector<std::unique_ptr<CStringNumMix::CVal>> partsOf(const std::wstring& text) {
  std::vector<std::unique_ptr<CStringNumMix::CVal>> parts;
  for (std::size_t i = 0; i < text.size();) {
    std::size_t start = i;
    bool digits = iswdigit(text[i]) && text[i] < 0x80;
    while (i < text.size() && (iswdigit(text[i]) && text[i] < 0x80) == digits) ++i;
    if (digits && i - start <= 9)
      parts.push_back(std::make_unique<CStringNumMix::CValNum>(std::stoul(text.substr(start, i - start))));
    else
      parts.push_back(std::make_unique<CStringNumMix::CValStr>(text.substr(start, i - start)));
  }
  return parts;
}

int byParts(const std::wstring& a, const std::wstring& b) {
  auto pa = partsOf(a), pb = partsOf(b);
  for (std::size_t i = 0; i < pa.size() && i < pb.size(); ++i)
    if (int c = pa[i]->iCompareVal(*pb[i])) return c;
  if (pa.size() != pb.size()) return pa.size() < pb.size() ? -1 : 1;
  // Equal parts: the texts unit by unit as unsigned values.
  const std::vector<std::uint32_t> ua(a.begin(), a.end()), ub(b.begin(), b.end());
  return ua == ub ? 0 : (ua < ub ? -1 : 1);
}

}  // namespace

TEST(NaturalOrder, AgreesWithThePartwiseComparison) {
  // Digits, text, and units at the edges of the byte forms (NUL, 0x7F, 0x407F,
  // 0x20407F, the largest).
  const wchar_t alphabet[] = {L'0', L'0', L'1', L'9', L'a', L' ', L'b', L'-', L'.', 0xE4, 0,
                              0x7E, 0x7F, 0x407E, 0x407F, 0x20407E, 0x20407F, static_cast<wchar_t>(0xFFFFFFFF)};
  std::mt19937 rng(11);
  std::uniform_int_distribution<std::size_t> len(0, 14), pick(0, std::size(alphabet) - 1);
  auto make = [&] {
    std::wstring s;
    for (std::size_t n = len(rng); n > 0; --n) s.push_back(alphabet[pick(rng)]);
    return s;
  };
  for (int round = 0; round < 40000; ++round) {
    std::wstring a = make(), b = round % 3 ? make() : a.substr(0, a.size() / 2) + make();
    // Long digit runs on either side of the nine-digit limit.
    if (round % 7 == 0) a.insert(a.size() / 2, std::wstring(8 + round % 4, L'5'));
    ASSERT_EQ(CStringNumMix(a).iCompare(CStringNumMix(b)), byParts(a, b)) << a << " vs " << b;
  }
}
