// The Excel export of the sortable list through the office library.
#include <QCursor>
#include <QGuiApplication>

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "calvo/excel_sheet.h"
#include "export/export_text.h"
#include "fenestra/list_export.h"
#include "fenestra/messages.h"
#include "fundel/exception.h"
#include "fundel/find_replace.h"
#include "fundel/message_ids.h"
#include "startup/qt_text.h"

namespace fenestra_export {
// A wait cursor while it lives (where there is a screen).
class CWaitCursorExport {
 public:
  // The decision is kept in moShown because override cursors form a stack, and each restore must
  // match one that was set.
  CWaitCursorExport() : moShown(qGuiApp != nullptr) {
    if (moShown) QGuiApplication::setOverrideCursor(Qt::WaitCursor);
  }
  ~CWaitCursorExport() {
    if (moShown) QGuiApplication::restoreOverrideCursor();
  }
  CWaitCursorExport(const CWaitCursorExport&) = delete;
  CWaitCursorExport& operator=(const CWaitCursorExport&) = delete;

 private:
  bool moShown;
};
}  // namespace fenestra_export

// Row 0 holds the headers and list row r goes to sheet row r + 1. If the office application does
// not start, the list is exported as CSV instead.
void CSortListCtrl::ExcelExport(bool /*flag*/, const std::vector<SExportHidden>* extra, const wchar_t* name) const {
  fenestra_export::CWaitCursorExport wait;
  const wchar_t* fileName = name && *name ? name : L"export_file";
  CExlAppl application;
  if (!application.oStart()) {
    CSVExport(fileName);
    return;
  }
  application.oCreateBook(1);
  CExlSheet sheet(application);
  if (!sheet.oOpen(0)) throw CVXExceptionW(fundel_msg::kExcelSpreadsheetCannotOpened, L"1", eLogError);
  const std::vector<int>& order = mvOrder;
  const DWORD extras = extra ? static_cast<DWORD>(extra->size()) : 0;
  for (std::size_t i = 0; i < order.size(); ++i) {
    // The sheet follows the shown order: with an order of 2, 0, list column 2 lands in sheet
    // column 0.
    sheet.SetValue(static_cast<DWORD>(i), 0, sGetColumnText(order[i]));
    sheet.SetColumnWidth(static_cast<DWORD>(i), iGetColumnWidth(order[i]) / 6);
  }
  if (extra)
    for (const SExportHidden& column : *extra) {
      // For an extra column muColumn is both the sheet column and the list column read below, so a
      // number within the shown columns would overwrite one of them.
      sheet.SetValue(column.muColumn, 0, column.msHeader);
      sheet.SetColumnWidth(column.muColumn, column.muWidth / 6);
    }
  // Bold up to the last header cell, also when extra columns leave a gap.
  DWORD last = static_cast<DWORD>(order.size()) - 1 + extras;
  if (extra)
    for (const SExportHidden& column : *extra) last = std::max(last, column.muColumn);
  if (!order.empty() || extras) sheet.CellBoldRow(0, last, 0);
  for (int r = 0; r < GetItemCount(); ++r) {
    const DWORD row = static_cast<DWORD>(r) + 1;
    for (std::size_t i = 0; i < order.size(); ++i) {
      std::wstring text = sFindReplConst(GetItemText(r, order[i]), L"\r\n", L"\n");
      eSortType type = mveSortTypes[static_cast<std::size_t>(order[i])];
      // A leading apostrophe marks a spreadsheet cell as text, so a version such as 1.10 is not
      // read as the number 1.1.
      if (type == eSortText || type == eSortVersion) text.insert(text.begin(), L'\'');
      sheet.SetValue(static_cast<DWORD>(i), row, text);
    }
    if (extra)
      for (const SExportHidden& column : *extra)
        sheet.SetValue(column.muColumn, row, L"'" + GetItemText(r, static_cast<int>(column.muColumn)));
  }
  // A book only in memory cannot stay on screen: it is shown from its file.
  std::wstring path = fenestra_export::sExportPath(fileName, L".xlsx");
  if (!application.oSaveAs(path)) throw CVXExceptionW(fundel_msg::kFileCannotSaved, path);
  application.SetVisible(1);
  fenestra_export::gpfnOpenExport(path);
}

// Turns the two expected exception types into message boxes, including those from the CSV
// fallback; other types go on to the caller.
void SortListExcelExport(const CSortListCtrl& list, bool flag, const std::vector<SExportHidden>* extra,
                         const wchar_t* name) {
  try {
    list.ExcelExport(flag, extra, name);
  } catch (const CVXExceptionW& error) {
    oErrorMsg(error);
  } catch (const CDispatchError& error) {
    char code[16];
    // The step through DWORD stops a negative code from being sign-extended where long has 64
    // bits, so eight hex digits are printed.
    std::snprintf(code, sizeof code, "%08lx", static_cast<unsigned long>(static_cast<DWORD>(error.hrCode())));
    std::wstring text = L"COleDispatchException. SCODE: " + std::wstring(code, code + std::strlen(code)) +
                        L", Description: \"" + error.rsDescription() + L"\".";
    // Limits the message to 1023 characters; a shorter text is passed whole.
    oErrorMsg(fundel_msg::kGeneralError, text.substr(0, 1023));
  }
}
