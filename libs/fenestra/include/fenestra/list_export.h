// The Excel export of a sortable list with its errors shown in boxes.
#pragma once

#include <vector>

#include "fenestra/lists.h"

// Runs CSortListCtrl::ExcelExport; its CVXExceptionW shows with oErrorMsg,
// an office-layer error as message 39020 with its code and description.
void SortListExcelExport(const CSortListCtrl& list, bool flag, const std::vector<SExportHidden>* extra,
                         const wchar_t* name);
