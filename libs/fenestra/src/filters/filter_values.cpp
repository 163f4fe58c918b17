// The filter values of one column and the combo history in the registry.
#include <algorithm>

#include "fenestra/dialogs.h"
#include "fenestra/filters.h"
#include "fundel/registry.h"
#include "fundel/text_tests.h"

namespace fenestra_filters {
constexpr std::size_t kHistorySize = 10;
std::wstring sEntryName(std::size_t i) { return L"Entry" + std::to_wstring(i); }
}  // namespace fenestra_filters

// Leaves msText as it is; only SetText puts "*" in place of an empty text.
CFiltVal::CFiltVal(const std::wstring& title) : msTitle(title) {}

// The stored text is never empty after this call: an empty one becomes "*", the value that the
// combo's SetText keeps out of its history.
void CFiltVal::SetText(const std::wstring& text) { msText = text.empty() ? L"*" : text; }

CFiltValSelect::CFiltValSelect(const std::wstring& title) : CFiltVal(title) { meType = eFilterSelect; }

// mvValues and mvIDs run in parallel, so the position of the text gives its ID. A text that is not
// in mvValues, such as "*", leaves muSelID unchanged.
void CFiltValSelect::SetText(const std::wstring& text) {
  CFiltVal::SetText(text);
  auto it = std::find(mvValues.begin(), mvValues.end(), msText);
  if (it != mvValues.end()) muSelID = mvIDs.at(static_cast<std::size_t>(it - mvValues.begin()));
}

// Works from muSelID and not from msText, so a choice made through SetIDwithIndex shows up here as
// well. An ID that is not in mvIDs reads as "*".
std::wstring CFiltValSelect::sGetText() const {
  auto it = std::find(mvIDs.begin(), mvIDs.end(), muSelID);
  if (it == mvIDs.end()) return L"*";
  return mvValues.at(static_cast<std::size_t>(it - mvIDs.begin()));
}

void CFiltValSelect::SetIDwithIndex(int index) {
  // Tested before the cast, which would turn -1 into a huge index. Either way the caller gets
  // std::out_of_range.
  if (index < 0) throw std::out_of_range("filter id index");
  muSelID = mvIDs.at(static_cast<std::size_t>(index));
}

CFiltValCombo::CFiltValCombo(const std::wstring& title, const std::wstring& regKey, bool date)
    : CFiltVal(title), msRegKey(regKey), muKind(date ? 1 : 0) {
  meType = eFilterCombo;
  msText = L"*";
}

void CFiltValCombo::SetText(const std::wstring& text) {
  CFiltVal::SetText(text);
  // "*" is kept as the current text but never enters the history.
  if (msText == L"*") return;
  auto same = std::find_if(mlHistory.begin(), mlHistory.end(),
                           [&](const std::wstring& entry) { return oCompEqualNoCase(entry, msText); });
  // Removing the old entry first moves a repeated text to the front in its new spelling: "abc",
  // "x" and then "ABC" give "ABC", "x".
  if (same != mlHistory.end()) mlHistory.erase(same);
  mlHistory.push_front(msText);
  while (mlHistory.size() > fenestra_filters::kHistorySize) mlHistory.pop_back();
}

void CFiltValCombo::GetValues(std::vector<std::wstring>& values) const {
  values.insert(values.end(), mlHistory.begin(), mlHistory.end());
}

void CFiltValCombo::SetValues(const std::vector<std::wstring>& values) {
  mlHistory.assign(values.begin(), values.end());
}

void CFiltValCombo::Load() {
  std::wstring key = sGetProfileKey(msRegKey);
  for (std::size_t i = 0; i < fenestra_filters::kHistorySize; ++i) {
    std::wstring value;
    // The first gap ends the list, so the entries must be numbered from Entry0 without holes, as
    // Save writes them.
    if (!oGetRegValue(HKEY_CURRENT_USER, key.c_str(), fenestra_filters::sEntryName(i).c_str(), value) || value.empty())
      break;
    mlHistory.push_back(value);
  }
}

void CFiltValCombo::Save() {
  std::wstring key = sGetProfileKey(msRegKey);
  // An empty history creates no key, but an existing key is still processed so that its old
  // entries are deleted.
  if (mlHistory.empty() && !oRegKeyExists(HKEY_CURRENT_USER, key.c_str())) return;
  if (!oCreateRegKey(HKEY_CURRENT_USER, key.c_str())) return;
  // Runs on through both loops: after three entries it is 3, and Entry3 to Entry9 are deleted.
  std::size_t i = 0;
  for (const std::wstring& entry : mlHistory)
    oSetRegValue(HKEY_CURRENT_USER, key.c_str(), fenestra_filters::sEntryName(i++).c_str(), entry);
  // Entries of a longer history would come back at the next load.
  for (; i < fenestra_filters::kHistorySize; ++i)
    oDelRegValue(HKEY_CURRENT_USER, key.c_str(), fenestra_filters::sEntryName(i).c_str());
}
