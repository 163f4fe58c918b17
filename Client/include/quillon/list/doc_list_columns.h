// The columns of a document list by its kind, the project and the server's
// metadata columns: header message, filter name, default width, filter and
// sort type, alignment and colour. No widgets.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "fenestra/filter_list.h"
#include "quillon/operations/doc_list_kinds.h"
#include "win/types.h"

// A metadata column of the server's answer.
struct SMetaColumn {
  std::int32_t miID = 0;
  bool mbFlag = false;
  std::wstring msCaption;
};

struct SDocListColumnSpec {
  std::wstring msHeader;
  // The same column's header in the other user-interface languages (none
  // for a metadata column, whose caption is the server's).
  std::vector<std::wstring> mvOtherHeaders;
  std::wstring msName;  // the filter name; empty: cannot be filtered
  std::uint32_t muWidth = 80;
  eFilterType meFilter = eFilterNone;
  eSortType meSort = eSortText;
  int miFormat = LVCFMT_LEFT;
  int miSortColumn = -1;
  bool mbDate = false;
  COLORREF muColor = CLR_LIST_NONE;
};

struct SColumnContext {
  eDocListKind meKind = eDocListDocuments;
  bool mbFolderList = false;
  bool mbFiltersEnabled = false;
  bool mbLabelView = false;
  bool mbAttachments = false;  // the project's option word 2, bit 0
  std::uint32_t muQueryFlags = 0;
  std::vector<SMetaColumn> mvMeta;
};

constexpr COLORREF kLabelViewColor = RGB(227, 231, 234);
constexpr COLORREF kLabelsColumnColor = RGB(234, 234, 234);
constexpr COLORREF kMetaFlagColor = RGB(232, 240, 247);
constexpr COLORREF kMetaColor = RGB(212, 233, 249);
// Hidden columns after the visible ones.
constexpr int kHiddenColumns = 6;

// The visible columns in order; the indices (hidden ones included) in columns.
std::vector<SDocListColumnSpec> vDocListColumns(const SColumnContext& context, SDocListColumns& columns);
// A client message in the user-interface language.
std::wstring sListMessage(DWORD id);

// The widths that "Show all columns" gives the columns of a list, by position.
std::vector<int> vDefaultColumnWidths(eDocListKind kind, int columns);
