// The operations the module checks share.
#include <gtest/gtest.h>

#include <clocale>

#include "checks/check_shared.h"
#include "checks/checks_fixture.h"
#include "tags/tag_figure.h"

namespace checks_shared_test {
using checks_test::ChecksTest;

// Checks the small helpers shared by the module checks, mostly with tables of input and expected
// output, where each failure prints the input concerned. The text, number and width helpers are
// called directly and need no fixture. The tests of corrections and legends use ChecksTest,
// because they need a module.
TEST(ChecksShared, VerticalAlignment) {
  // Case is ignored for top, middle and bottom, but 'center' becomes 'middle' only in lower case.
  // Anything unknown or empty falls back to 'top'.
  const std::pair<const wchar_t*, const wchar_t*> cases[] = {
      {L"TOP", L"top"},    {L"Middle", L"middle"}, {L"center", L"middle"}, {L"Center", L"top"},
      {L"", L"top"},       {L"baseline", L"top"},  {L"bottom", L"bottom"}, {L"BOTTOM", L"bottom"},
  };
  for (const auto& [in, out] : cases) EXPECT_EQ(CMod::sCorrectVAlign(in), out) << in;
}

TEST(ChecksShared, StarWidths) {
  // The input is in tenths: 333 gives '33.3*' and 250 gives '25*'. A zero after the point is
  // dropped, and so is the zero before it, as in '.7*', but 0 itself stays '0*'.
  const std::pair<DWORD, const wchar_t*> cases[] = {
      {1000, L"100*"}, {333, L"33.3*"}, {7, L".7*"}, {250, L"25*"}, {125, L"12.5*"}, {0, L"0*"}, {5, L".5*"},
  };
  for (const auto& [in, out] : cases) EXPECT_EQ(pressel_checks::sFormatStarWidth(in), out) << in;
}

TEST(ChecksShared, SameTextIgnoresWhiteSpaceRuns) {
  using pressel_checks::kWhiteSpacePattern;
  const struct {
    const wchar_t* a;
    const wchar_t* b;
    bool same;
  } cases[] = {
      {L"Main wheel", L"Main wheel", true},
      {L"Main  wheel", L"Main\r\n\twheel", true},
      {L"Main wheel", L"Mainwheel", true},
      {L"Main wheel", L"main wheel", false},
      {L"Main wheel", L"Main wheels", false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(pressel_checks::oIsSameText(c.a, c.b, kWhiteSpacePattern), c.same) << c.a << " / " << c.b;
  // Another pattern goes through the regular expression.
  EXPECT_TRUE(pressel_checks::oIsSameText(L"a1b22c", L"abc", L"[0-9]"));
}

TEST(ChecksShared, SameTextOnAMebibyteOfBlanks) {
  // A matcher that recursed once per character could exhaust the stack on this run of 1,048,576
  // blanks.
  const std::wstring blanks(1u << 20, L' ');
  EXPECT_TRUE(pressel_checks::oIsSameText(L"Tech" + blanks + L"name", L"Tech name", pressel_checks::kWhiteSpacePattern));
  EXPECT_FALSE(pressel_checks::oIsSameText(blanks + L"x", L"y", pressel_checks::kWhiteSpacePattern));
}

TEST(ChecksShared, LeadingNumbersInTheCLocale) {
  // Reading stops at the first character that does not fit: '-2.5e1x' gives -25, and '1e' gives 1
  // because the exponent has no digits.
  const std::pair<const wchar_t*, double> cases[] = {
      {L"12.5", 12.5}, {L" 3mm", 3.0}, {L"", 0.0}, {L"abc", 0.0}, {L"-2.5e1x", -25.0}, {L".5", 0.5}, {L"1e", 1.0},
  };
  const char* before = std::setlocale(LC_NUMERIC, nullptr);
  // Copied, because a later setlocale call may overwrite the returned string.
  const std::string saved = before != nullptr ? before : "C";
  for (const char* locale : {"C", "de_DE.UTF-8"}) {
    // The German locale has a decimal comma, yet '12.5' must still give 12.5. If it is not
    // installed, the call changes nothing and the values are checked in the C locale again.
    std::setlocale(LC_NUMERIC, locale);
    for (const auto& [in, out] : cases) EXPECT_DOUBLE_EQ(pressel_checks::dReadLeadingDouble(in), out) << in;
  }
  std::setlocale(LC_NUMERIC, saved.c_str());
}

TEST(ChecksShared, EstimatedMinutes) {
  const struct {
    const char* text;
    bool matches;
    DWORD minutes;
  } cases[] = {
      {"2", true, 120},     {"1,5h", true, 90},   {"0.25 H", true, 15}, {"3,", true, 180},
      {"1.5", true, 90},    {"12,h", true, 720},  {"1 h 30", false, 0}, {"h", false, 0},
      {",5", false, 0},     {"1.5.2", false, 0},  {"2 hours", false, 0},
  };
  for (const auto& c : cases) {
    DWORD minutes = 0;
    EXPECT_EQ(pressel_checks::oReadEstMinutes(c.text, minutes), c.matches) << c.text;
    if (c.matches) {
      EXPECT_EQ(minutes, c.minutes) << c.text;
    }
  }
  DWORD minutes = 0;
  EXPECT_TRUE(pressel_checks::oReadEstMinutes(std::string(1u << 20, '9'), minutes)) << "long digit runs need no stack";
  // A value too large for a DWORD is held at the maximum instead of wrapping round.
  EXPECT_EQ(minutes, 0xFFFFFFFFu);
}

TEST_F(ChecksTest, CorrectionsAreRecordedExceptInACheckRun) {
  for (const eCreation kind : {CREA_NEW, CREA_CHECK}) {
    mJob.eType = kind;
    checks_test::CCheckMod& module = rModule();
    module.AddCorrection(L"VX$1", CMod::eCorrAttr, L"a", L"1");
    module.AddCorrection(L"VX$1", CMod::eCorrAttr, L"a", L"1");
    module.AddCorrection(L"VX$2", CMod::eCorrRemove, L"", L"");
    EXPECT_EQ(module.uGetCorrectionSize(), kind == CREA_CHECK ? 0u : 3u) << "duplicates are kept";
    if (kind == CREA_NEW) {
      // The parts are the element's id, the kind of correction, the name and the value; 2 is
      // eCorrAttr and 3 is eCorrRemove.
      EXPECT_EQ(vCorrections(module), (std::vector<std::wstring> {L"VX$1|2|a|1", L"VX$1|2|a|1", L"VX$2|3||"}));
    }
  }
}

TEST_F(ChecksTest, LegendTextsAndTargetNames) {
  for (const double issue : {2.3, 4.1}) {
    CMod& module = rModule(issue);
    const CXmlNode legend = Load(L"<legend><term>Wheel <b>A</b></term><def>Front</def></legend>");
    CTagLegTerm term(&module, legend.selectSingleNode(L"term"));
    CTagElement other(&module, legend);
    EXPECT_EQ(pressel_checks::rsGetLegendText(&term), L"Wheel A");
    EXPECT_EQ(pressel_checks::sGetLegendInnerXML(&term), L"Wheel <b>A</b>");
    EXPECT_EQ(pressel_checks::rsGetLegendText(&other), L"");
    // Both calls give 'legend' for different reasons: a term is reported under its legend, while
    // the other element simply has that name.
    EXPECT_EQ(pressel_checks::sGetTargetTagName(module.pGetFileHead(), &term), L"legend");
    EXPECT_EQ(pressel_checks::sGetTargetTagName(module.pGetFileHead(), &other), L"legend") << "its element name";
  }
}
}  // namespace checks_shared_test
