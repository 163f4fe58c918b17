// Units of measure: the dictionary, project codes and display forms.
#include <gtest/gtest.h>

#include "brex/brex.h"
#include "fundel/convert.h"
#include "input/file_head.h"

namespace brex_units_test {

// Looks units up by symbol, decides whether an attribute's value is such a symbol, and turns
// symbols into display text, each against a table of cases. The tests share no state and need no
// order. The second one builds file heads because its answer depends on the issue.
TEST(BrexUnits, DictionaryIsCaseSensitiveAndExact) {
  // The exact count makes an added or dropped entry fail here even if no case below names it.
  EXPECT_EQ(gsetUnitsOfMeasure().size(), 1272u);
  struct {
    const wchar_t* symbol;
    bool known;
  } cases[] = {
      {L"kg", true},        {L"degC", true},  {L"cu ft", true}, {L"ft3(std,60F)", true}, {L"%", true},
      {L"H", true},         {L"h", true},     {L"yr(100k)", true}, {L"KG", false},       {L"deg C", false},
      {L"", false},         {L"um51", false}, {L" kg", false},
  };
  // Spelling must match to the letter: H and h are both entries, kg is one while KG is not, and a
  // leading blank is not trimmed.
  for (const auto& c : cases) EXPECT_EQ(oIsKnownUnit(c.symbol), c.known) << sToString(c.symbol);
}

TEST(BrexUnits, SymbolsAgainstProjectCodesInBothVocabularies) {
  const CFileHead issue4 = CFileHead::create(DESCRIPT, 4.1);
  const CFileHead issue2 = CFileHead::create(DESCRIPT, 2.3);
  struct {
    const CFileHead* head;
    const wchar_t* name;
    const wchar_t* value;
    bool symbol;
  } cases[] = {
      {&issue4, L"quantityUnitOfMeasure", L"um51", false}, {&issue4, L"quantityUnitOfMeasure", L"kg", true},
      {&issue4, L"quantityUnitOfMeasure", L"um2", true},   {&issue4, L"quantityUnitOfMeasure", L"um512", true},
      {&issue4, L"qtyuom", L"kg", false},                  {&issue4, L"color", L"kg", false},
      {&issue2, L"qtyuom", L"um07", false},                {&issue2, L"qtyuom", L"degC", true},
  };
  // Name and issue decide together: kg counts under quantityUnitOfMeasure in 4.1 but not under
  // qtyuom there, while 2.3 accepts degC under qtyuom. In 4.1 um51 is refused, yet um2 and um512
  // pass.
  for (const auto& c : cases)
    EXPECT_EQ(oIsUnitSymbol(c.name, c.value, c.head), c.symbol) << sToString(c.name) << " " << sToString(c.value);
}

TEST(BrexUnits, DisplayForms) {
  struct {
    const wchar_t* symbol;
    const wchar_t* display;
  } cases[] = {
      {L"degC", L"\u00B0C"},
      {L"m2", L"m\u00B2"},
      {L"kg.m2", L"kg\u2022m\u00B2"},
      {L"uV", L"\u00B5V"},
      {L"1/uV", L"1/\u00B5V"},
      {L"J/kg.K", L"J/(kg\u2022K)"},
      {L"W/m2.K", L"W/(m\u00B2\u2022K)"},
      {L"(dyne/cm)4/gcm3", L"(dyne/cm)\u2074/gcm\u00B3"},
      {L"ddegC", L"\u0394\u00B0C"},
      {L"dega", L"\u00B0"},
      {L"ohm.m", L"\u2126\u2022m"},
      {L"angstrom", L"\u00C5"},
      {L"inH2O", L"inH\u2082O"},
      {L"cmH2O(4degC)", L"cmH\u2082O(4\u00B0C)"},
      {L"unitless", L"unitless"},
      {L"kg", L"kg"},
      {L"psi", L"psi"},
  };
  // A product below the stroke gains brackets, as in J/kg.K, while psi comes back unchanged.
  for (const auto& c : cases) EXPECT_EQ(sGetUnitDisplay(c.symbol), c.display) << sToString(c.symbol);
}

}  // namespace brex_units_test
