#include "quillon/list/doc_list_query.h"

#include "fundel/date_formats.h"
#include "fundel/numbers.h"
#include "fundel/strings.h"

void ResetFilterColumns(const std::vector<SFilterColumn>& columns) {
  for (const SFilterColumn& column : columns)
    if (column.mpFilter && column.meType == eFilterCombo) column.mpFilter->SetText(L"*");
}

std::wstring sTextFilterValue(const std::wstring& text) {
  if (text.find_first_of(L"*?|") != std::wstring::npos) return text;
  return L"*" + text + L"*";
}

std::wstring sDateFilterValue(const std::wstring& text) {
  std::wstring value = sGetStrDblW(dGetDateTimeUTC(text));
  if (!text.empty() && (text[0] == L'<' || text[0] == L'>')) value.insert(value.begin(), text[0]);
  return value;
}

bool oCollectFilters(const std::vector<SFilterColumn>& columns, std::vector<std::wstring>& pairs) {
  bool filtered = false;
  for (const SFilterColumn& column : columns) {
    CFiltVal* filter = column.mpFilter;
    if (!filter) continue;
    std::wstring value;
    if (column.meType == eFilterSelect) {
      filter->SetID(static_cast<DWORD>(column.miSelID));
      if (column.miSelID != -1) value = std::to_wstring(column.miSelID);
    } else {
      value = sTrimBlanks(column.msHeaderText);
      if (value.empty()) value = L"*";
      if (filter->oIsDate()) {
        filter->SetText(value);
        if (value != L"*") value = sDateFilterValue(value);
      } else {
        if (value != L"*") value = sTextFilterValue(value);
        filter->SetText(value);
      }
    }
    if (value.empty() || value == L"*" || filter->rsGetName().empty()) continue;
    pairs.push_back(filter->rsGetName());
    pairs.push_back(value);
    filtered = true;
  }
  return filtered;
}

std::uint32_t uQueryFlags(const SQueryFlagInputs& in) {
  std::uint32_t flags = in.muListFlags;
  const eDocListKind kind = in.meKind;
  if (in.mbOnlyLatest && (kind == eDocListReferences || kind == eDocListReferencedDocs || kind == eDocListReferencingDocs))
    flags |= 8;
  if (in.mbWorkflow && kind != eDocListVersions && kind != eDocListDeactivated) flags |= 16;
  return flags;
}
