// The filter values of one filterable list and its filter texts.
#include "fenestra/filters.h"
#include "fundel/date_formats.h"
#include "fundel/find_replace.h"
#include "fundel/numbers.h"
#include "fundel/strings.h"

namespace fenestra_filters {

std::vector<std::wstring> vComboEntries(const CFiltVal& value) {
  std::vector<std::wstring> entries{L"*"};
  value.GetValues(entries);
  return entries;
}

// The wildcard pattern as an equivalent regular expression.
std::wstring sWildcardToRegex(std::wstring text) {
  static const wchar_t* const kReplacements[][2] = {
      {L"\\", L"\\\\"}, {L".", L"\\."}, {L"+", L"\\+"}, {L"?", L"."},   {L"*", L".*"}, {L"(", L"\\("},
      {L")", L"\\)"},   {L"[", L"\\["}, {L"]", L"\\]"}, {L"{", L"\\{"}, {L"}", L"\\}"},
  };
  for (const auto& pair : kReplacements) FindRepl(text, pair[0], pair[1]);
  return text;
}

}  // namespace fenestra_filters

CFilterValList::~CFilterValList() { Save(); }

void CFilterValList::Load(const std::wstring& regBase, bool columnTitle) {
  for (DWORD c = 0; c < mrList.uGetCols(); ++c) AddColumn(regBase, columnTitle, c);
}

void CFilterValList::AddColumn(const std::wstring& regBase, bool columnTitle, DWORD column) {
  CFilterHeaderCtrl& header = *mrList.pCGetFilterHeader();
  const int c = static_cast<int>(column);
  std::unique_ptr<CFiltVal> value;
  switch (header.eGetFilterType(c)) {
    case eFilterEdit:
      value = std::make_unique<CFiltVal>(L"");
      break;
    case eFilterSelect:
      value = std::make_unique<CFiltValSelect>(L"");
      break;
    case eFilterCombo: {
      std::wstring key = regBase + (columnTitle ? mrList.sGetColumnText(c) : std::to_wstring(column));
      auto combo = std::make_unique<CFiltValCombo>(L"", key, false);
      combo->Load();
      header.SetComboValues(c, 0, fenestra_filters::vComboEntries(*combo));
      header.SetLimitText(c, 260);
      header.SetFilterText(c, L"*");
      value = std::move(combo);
      break;
    }
    default:
      break;
  }
  std::size_t at = std::min<std::size_t>(column, mvValues.size());
  mvValues.insert(mvValues.begin() + static_cast<std::ptrdiff_t>(at), std::move(value));
}

void CFilterValList::Save() {
  for (auto& value : mvValues)
    if (value) value->Save();
}

void CFilterValList::Reset() {
  CFilterHeaderCtrl& header = *mrList.pCGetFilterHeader();
  for (DWORD c = 0; c < header.uGetFilterCount(); ++c) {
    if (CFiltVal* value = pValue(c)) value->Reset();
    header.Reset(static_cast<int>(c));
  }
}

void CFilterValList::SetText(DWORD column, const std::wstring& text) {
  if (CFiltVal* value = pValue(column)) value->SetText(text);
  mrList.pCGetFilterHeader()->SetFilterText(static_cast<int>(column), text);
}

std::wstring CFilterValList::sGetText(DWORD column) const {
  const CFiltVal* value = pValue(column);
  return value ? value->sGetText() : L"*";
}

void CFilterValList::SetColDate(DWORD column) {
  if (CFiltVal* value = pValue(column)) value->SetDate();
}

void CFilterValList::SetColInt(DWORD column) {
  if (CFiltVal* value = pValue(column)) value->SetInt();
}

bool CFilterValList::oIsColDate(DWORD column) const {
  const CFiltVal* value = pValue(column);
  return value && value->oIsDate();
}

bool CFilterValList::oIsColInt(DWORD column) const {
  const CFiltVal* value = pValue(column);
  return value && value->oIsInt();
}

void CFilterValList::RemoveSpecialText(const std::wstring& text) {
  for (auto& value : mvValues) {
    if (!value || value->eGetType() != eFilterCombo) continue;
    std::vector<std::wstring> entries;
    value->GetValues(entries);
    std::erase(entries, text);
    value->SetValues(entries);
  }
}

void CFilterValList::GetFilterTexts(std::vector<std::wstring>& texts, bool regularExpressions) {
  CFilterHeaderCtrl& header = *mrList.pCGetFilterHeader();
  for (DWORD i = 0; i < mvValues.size(); ++i) {
    const int c = static_cast<int>(i);
    std::wstring text = i < header.uGetFilterCount() ? header.sGetFilterText(c) : std::wstring();
    TrimBlanks(text);
    if (text.empty()) text = L"*";
    if (CFiltVal* value = mvValues[i].get()) {
      value->SetText(text);
      if (value->eGetType() == eFilterSelect) {
        text = sGetStrW(static_cast<DWORD>(header.iGetFilterSelID(c)));
      } else if (value->eGetType() == eFilterCombo) {
        header.SetComboValues(c, 0, fenestra_filters::vComboEntries(*value));
        if (value->oIsDate() && text != L"*") {
          std::wstring op;
          if (text[0] == L'<' || text[0] == L'>') op = text.substr(0, text.size() > 1 && text[1] == L'=' ? 2 : 1);
          text = op + sGetStrDblW(dGetDateTimeLoc(text), L"%.5f");
        }
      }
      if (regularExpressions) {
        if (value->oIsDate()) {
          if (text == L"*") text = L".*";
        } else {
          text = fenestra_filters::sWildcardToRegex(text);
        }
      }
    }
    texts.push_back(text);
  }
}
