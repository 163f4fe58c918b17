/*
 * Writes a book's content for use outside the application: one sheet as delimited text, or every
 * open book as a workbook file handed to the desktop through gpfnShowBook.
 */
#include "excel/book_files.h"

#include <stdlib.h>
#include <unistd.h>

#include "dispatch/objects.h"
#include "fundel/convert.h"
#include "fundel/shell.h"
#include "win/utf8.h"

namespace calvo {

std::string sSheetText(const ooxml::CSheet& sheet) {
  std::string out;
  ooxml::SRect used;
  if (!sheet.oUsedRange(used)) return out;
  // Counting starts at 0, not at the used range's first cell, so leading empty rows and columns
  // keep their place in the text.
  for (DWORD row = 0; row <= used.uRow2; ++row) {
    for (DWORD col = 0; col <= used.uCol2; ++col) {
      if (col > 0) out += '\t';
      std::wstring text = sheet.sDisplayText(col, row);
      if (text.find_first_of(L"\t\r\n\"") != std::wstring::npos) {
        std::wstring quoted = L"\"";
        for (wchar_t c : text) quoted += c == L'"' ? std::wstring(L"\"\"") : std::wstring(1, c);
        text = quoted + L"\"";
      }
      out += sToString(text);
    }
    out += "\r\n";
  }
  return out;
}

bool oWriteSheetText(const ooxml::CSheet& sheet, const std::wstring& path) {
  return ooxml::oReplaceFile(path, sSheetText(sheet));
}

namespace {

void OpenWithDesktop(const std::wstring& path) { OpenAppWithFile(path); }

}  // namespace

PFN_SHOW_BOOK gpfnShowBook = OpenWithDesktop;

void ShowBooks(CExcelObject& app) {
  for (const auto& book : app.vBooks) {
    const char* base = getenv("TMPDIR");
    std::string folder = std::string(base != nullptr && *base != '\0' ? base : "/tmp") + "/zeran-book-XXXXXX";
    // mkdtemp replaces the X characters in the string itself, so folder holds the real path
    // afterwards. A failure skips this book only.
    if (mkdtemp(folder.data()) == nullptr) continue;
    std::wstring name = book->sName;
    std::size_t dot = name.rfind(L'.');
    // A new book's name has no dot, so Book1 is written as Book1.xlsx.
    if (dot == std::wstring::npos || name.find(L'/') != std::wstring::npos) name += L".xlsx";
    std::wstring path = sUtf8ToUtf16(folder) + L"/" + name;
    try {
      if (book->pBook->oSave(path)) gpfnShowBook(path);
    } catch (const ooxml::COfficeError&) {
      rmdir(folder.c_str());
    }
  }
}

}  // namespace calvo
