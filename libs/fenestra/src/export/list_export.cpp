// The list exports: CSV, text file, clipboard.
#include <sys/stat.h>
#include <unistd.h>


#include "export/export_text.h"
#include "fenestra/lists.h"
#include "fundel/clipboard.h"
#include "fundel/convert.h"
#include "fundel/encodings.h"
#include "fundel/exception.h"
#include "fundel/find_replace.h"
#include "fundel/message_ids.h"
#include "fundel/paths.h"
#include "fundel/shell.h"
#include "fundel/strings.h"
#include "win/utf8.h"

namespace fenestra_export {

namespace {
void OpenWithDesktopProgram(const std::wstring& path) {
  try {
    OpenAppWithFile(path);
  } catch (const CVXExceptionW&) {
    // A file that no program opens stays where it is; the export itself worked.
  }
}

// Accepts an optional sign and digits with at most one point or comma: "-1,5" passes, while
// "1.234,56" has two separators and "-" has no digit.
bool oIsPlainNumber(const std::wstring& text) {
  std::size_t i = 0;
  if (i < text.size() && (text[i] == L'+' || text[i] == L'-')) ++i;
  std::size_t digits = 0, separators = 0;
  for (; i < text.size(); ++i) {
    if (text[i] >= L'0' && text[i] <= L'9')
      ++digits;
    else if ((text[i] == L'.' || text[i] == L',') && separators == 0)
      ++separators;
    else
      return false;
  }
  return digits > 0;
}
}  // namespace

PFN_OpenExport gpfnOpenExport = OpenWithDesktopProgram;

std::wstring sCSVCell(const std::wstring& text) {
  std::wstring cell = sFindReplConst(text, L"\r\n", L"\n");
  // Spreadsheets read a cell with such a first character as a formula; the apostrophe makes it
  // text. Plain numbers such as -5 are exempt and stay numeric.
  if (!cell.empty() && (cell[0] == L'=' || cell[0] == L'+' || cell[0] == L'-' || cell[0] == L'@') &&
      !oIsPlainNumber(cell))
    cell.insert(cell.begin(), L'\'');
  // Quoting comes last so that the apostrophe ends up inside the quotes: =a;b becomes '=a;b and
  // then "'=a;b".
  if (cell.find_first_of(L";\"\r\n") != std::wstring::npos) cell = L"\"" + sFindReplConst(cell, L"\"", L"\"\"") + L"\"";
  return cell;
}

std::wstring sCSVText(const CSortListCtrl& list) {
  const std::vector<int>& order = list.rvGetColumnOrder();
  std::wstring text;
  // Each cell, the last one included, is followed by a semicolon.
  for (int c : order) text += sCSVCell(list.sGetColumnText(c)) + L";";
  text += L'\n';
  for (int r = 0; r < list.GetItemCount(); ++r) {
    for (int c : order) text += sCSVCell(list.GetItemText(r, c)) + L";";
    text += L'\n';
  }
  return text;
}

namespace {
// Takes the columns by list index, not in the shown order that the CSV uses. A line break inside a
// cell would split the row, so "a", LF, "b" becomes "a - b".
std::wstring sTabRow(const CSortListCtrl& list, int row) {
  std::wstring line;
  for (DWORD c = 0; c < list.uGetCols(); ++c) {
    if (c) line += L'\t';
    line += sFindReplConst(list.GetItemText(row, static_cast<int>(c)), L"\n", L" - ");
  }
  return line;
}
}  // namespace

std::string sContentBytes(const CSortListCtrl& list) {
  std::string bytes;
  for (int r = 0; r < list.GetItemCount(); ++r) bytes += sToString(sTabRow(list, r)) + "\r\n";
  return bytes;
}

std::wstring sMarkedText(const CSortListCtrl& list) {
  std::wstring text;
  for (int r = 0; r < list.GetItemCount(); ++r)
    if (list.oIsSelected(r)) text += sTabRow(list, r) + L"\n";
  return text;
}

std::wstring sExportFolder() {
  std::string folder = sUtf16ToUtf8(sGetTempPathW()) + "/zeran-export-" + std::to_string(geteuid());
  // An existing folder is no failure here; whether it can be used is decided by the checks that
  // follow.
  if (mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) return {};
  struct stat info;
  // lstat does not follow a symbolic link, so a link under this name fails the directory test even
  // if it points to a folder.
  if (lstat(folder.c_str(), &info) != 0 || !S_ISDIR(info.st_mode) || info.st_uid != geteuid()) return {};
  // A folder found with mode 0755 has 0055 left after the mask and is narrowed to 0700; if that
  // fails, there is no export folder.
  if ((info.st_mode & 0077) != 0 && chmod(folder.c_str(), 0700) != 0) return {};
  return sUtf8ToUtf16(folder);
}

// The name is checked before the extension is added, as ".." would no longer be recognised
// afterwards. A null name counts as empty and throws; "list" with ".csv" gives "list.csv" in the
// export folder.
std::wstring sExportPath(const wchar_t* name, const wchar_t* extension) {
  std::wstring file = std::wstring(name ? name : L"") + extension;
  std::wstring base = name ? name : L"";
  if (base.empty() || base == L"." || base == L".." || base.find_first_of(L"/\\") != std::wstring::npos ||
      base.find(L'\0') != std::wstring::npos)
    throw CVXExceptionW(fundel_msg::kFileCannotSaved, file);
  std::wstring folder = sExportFolder();
  if (folder.empty()) throw CVXExceptionW(fundel_msg::kFileCannotSaved, file);
  return folder + L"/" + file;
}

}  // namespace fenestra_export

void CSortListCtrl::CSVExport(const wchar_t* name) const {
  std::wstring path = fenestra_export::sExportPath(name, L".csv");
  WriteFileEncoding(fenestra_export::sCSVText(*this), path.c_str(), eEncodingUTF8, true);
  // Reached only after the file is written, since a bad name or a missing folder throws before
  // this.
  fenestra_export::gpfnOpenExport(path);
}

void CSortListCtrl::ExportContent(const wchar_t* path) const {
  if (!path) return;
  try {
    // Already Latin-1 ("?" for the rest) with CR LF: written byte for byte.
    WriteFileEncoding(sToWString(fenestra_export::sContentBytes(*this)), path, eEncoding8Bit, false);
  } catch (const CVXExceptionW&) {
    // The text file export fails silently: the caller offers no place for the error.
  }
}

void CSortListCtrl::CopyMarkedToClipboard() const {
  // With no selection the clipboard keeps its content instead of receiving an empty text.
  if (uGetSelectedItem() == 0xFFFFFFFFu) return;
  oClipboardCopyTo(fenestra_export::sMarkedText(*this));
}
