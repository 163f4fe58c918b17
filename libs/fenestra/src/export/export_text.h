// The texts of the list exports and where they go.
#pragma once

#include <string>

class CSortListCtrl;

namespace fenestra_export {
// The CSV text (without the mark).
std::wstring sCSVText(const CSortListCtrl& list);
// One CSV cell as written.
std::wstring sCSVCell(const std::wstring& text);
// The text file's bytes.
std::string sContentBytes(const CSortListCtrl& list);
// The clipboard text of the selected rows.
std::wstring sMarkedText(const CSortListCtrl& list);
// "<temp>/zeran-export-<uid>", mode 0700, checked to be this user's own
// folder; created when missing. Empty when no such folder can be had.
std::wstring sExportFolder();
// The export's file in that folder; throws 39018 for a name that is not a
// single file name or when there is no folder.
std::wstring sExportPath(const wchar_t* name, const wchar_t* extension);
// Opens an exported file with the desktop's program; failures are not
// reported. Replaceable (tests).
using PFN_OpenExport = void (*)(const std::wstring& path);
extern PFN_OpenExport gpfnOpenExport;
}  // namespace fenestra_export
