// Units of measure: the dictionary of unit symbols and their display forms.
#include "brex/brex.h"
#include "brex/brex_names.h"
#include "brex/units_table.h"
#include "fundel/convert.h"
#include "fundel/find_replace.h"

namespace pressel_brex {
namespace {
std::set<std::string> setBuildUnits() {
  std::set<std::string> units;
  for (std::size_t i = 0; i < guUnitSymbolCount; ++i) units.insert(gapcUnitSymbols[i]);
  return units;
}
}  // namespace
}  // namespace pressel_brex

const std::set<std::string>& gsetUnitsOfMeasure() {
  static const std::set<std::string> units = pressel_brex::setBuildUnits();
  return units;
}

bool oIsKnownUnit(const std::wstring& symbol) { return gsetUnitsOfMeasure().count(sToString(symbol)) != 0; }

// True if the value of the quantity attribute is to be taken as a unit symbol, false for another
// attribute or a project code. After a prefix "xy", the value "xy07" is a project code, while
// "xy7" and "xy007" are not.
bool oIsUnitSymbol(const std::wstring& name, const std::wstring& value, const CFileHead* head) {
  using namespace pressel_brex;
  const std::wstring& unitName = rsName(kNmQtyUom, head);
  if (unitName.empty() || name != unitName) return false;
  const std::wstring& code = rsName(kNmUnitPrefix, head);
  // A project unit code: the prefix and exactly two digits.
  const bool project = value.size() == code.size() + 2 && value.compare(0, code.size(), code) == 0 &&
                       value[code.size()] >= L'0' && value[code.size()] <= L'9' &&
                       value[code.size() + 1] >= L'0' && value[code.size() + 1] <= L'9';
  return !project;
}

std::wstring sGetUnitDisplay(const std::wstring& symbol) {
  std::wstring text = symbol;
  FindRepl(text, L"angstrom", L"\u00C5");
  FindRepl(text, L"ohm", L"\u2126");
  FindRepl(text, L"ddeg", L"\u0394deg");
  FindRepl(text, L"dega", L"\u00B0");
  FindRepl(text, L".", L"\u2022");
  FindReplRegex(text, L"^u|(/)u", L"$1\u00B5");
  FindReplRegex(text, L"deg([CFKR])", L"\u00B0$1");
  FindReplRegex(text, L"([a-zA-Z\\)])2", L"$1\u00B2");
  FindReplRegex(text, L"([a-zA-Z\\)])3", L"$1\u00B3");
  FindReplRegex(text, L"([a-zA-Z\\)])4", L"$1\u2074");
  FindReplRegex(text, L"/([^\u2022/]+)\u2022([^/]+)", L"/($1\u2022$2)");
  FindReplRegex(text, L"(\\d)\u2022(\\d[CFKR])", L"$1.$2");
  // The last two steps undo general rules that hit too much: the raised 2 in H2O and the micro
  // sign at the start of "unitless".
  FindRepl(text, L"H\u00B2O", L"H\u2082O");
  FindRepl(text, L"\u00B5nitless", L"unitless");
  return text;
}
