// Fuzz target: header filter texts through GetFilterTexts in both forms;
// every regular-expression result must compile.
#include <stdlib.h>

#include <cstddef>
#include <cstdint>
#include <regex>
#include <string>
#include <vector>

#include "fenestra/filters.h"

namespace {
struct SFuzzFilterList {
  CFilterListCtrl list;
  CFilterValList values{list};
  SFuzzFilterList() {
    // Histories go to a registry of the run's own.
    char folder[] = "/tmp/zeran-fuzz-filters-XXXXXX";
    if (mkdtemp(folder)) setenv("ZERAN_REGISTRY_DIR", folder, 1);
    list.iAddColumn(L"Edit", 100, eFilterEdit, eSortText);
    list.iAddColumn(L"None", 100, eFilterNone, eSortText);
    list.iAddColumn(L"Select", 100, eFilterSelect, eSortText);
    list.iAddColumn(L"Combo", 100, eFilterCombo, eSortText);
    list.iAddColumn(L"Date", 100, eFilterCombo, eSortText);
    list.pCGetFilterHeader()->SetSelectValues(2, 1, {1, 2}, {L"a", L"b"});
    values.Load(L"FuzzFilters", true);
    values.SetColDate(4);
  }
};
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static SFuzzFilterList fixture;
  // Pairs of bytes are UTF-16 units; a zero unit starts the next column's text.
  std::vector<std::wstring> texts(1);
  for (std::size_t i = 0; i + 1 < size; i += 2) {
    wchar_t unit = static_cast<wchar_t>(data[i] | (data[i + 1] << 8));
    if (unit == 0 && texts.size() < 5)
      texts.emplace_back();
    else
      texts.back().push_back(unit);
  }
  CFilterHeaderCtrl& header = *fixture.list.pCGetFilterHeader();
  for (std::size_t c = 0; c < texts.size(); ++c) header.SetFilterText(static_cast<int>(c), texts[c]);
  std::vector<std::wstring> wildcards, expressions;
  fixture.values.GetFilterTexts(wildcards, false);
  fixture.values.GetFilterTexts(expressions, true);
  for (std::size_t c = 0; c < expressions.size(); ++c) {
    // The column without a filter passes its text unchanged: no expression.
    if (c == 1) continue;
    std::wregex compiled(expressions[c]);
  }
  return 0;
}
