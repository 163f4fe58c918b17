// The document-list query of a fill: the column filters as pairs of filter
// name and value, and the query's flags by kind. No widgets.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "fenestra/filters.h"
#include "quillon/operations/doc_list_kinds.h"

// One visible column as the fill sees it.
struct SFilterColumn {
  CFiltVal* mpFilter = nullptr;  // the layout's filter object; null: skipped
  eFilterType meType = eFilterNone;
  std::wstring msHeaderText;  // the header's filter field
  int miSelID = -1;           // the header's drop-down pick (type 2)
};

// Reset: every editable-combo filter becomes "*" and nothing is sent.
void ResetFilterColumns(const std::vector<SFilterColumn>& columns);
// Appends (name, value) for every column that restricts the rows and sets
// the filter objects to the values sent; true when one does.
bool oCollectFilters(const std::vector<SFilterColumn>& columns, std::vector<std::wstring>& pairs);
// The value of a text filter as sent: "*value*" unless it holds a wildcard.
std::wstring sTextFilterValue(const std::wstring& text);
// The value of a date filter: the date number, with a leading "<" or ">" kept.
std::wstring sDateFilterValue(const std::wstring& text);

struct SQueryFlagInputs {
  eDocListKind meKind = eDocListDocuments;
  std::uint32_t muListFlags = 0;
  bool mbOnlyLatest = false;  // the references pane's "Show only latest files"
  bool mbWorkflow = false;    // the project's option word 1, bit 4
};
std::uint32_t uQueryFlags(const SQueryFlagInputs& inputs);
