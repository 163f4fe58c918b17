// Files written from a book besides the workbook itself.
#pragma once

#include <string>

#include "ooxml/workbook.h"

namespace calvo {

// The sheet from A1 to the end of its used range as displayed texts,
// tab-separated, CR LF, Latin-1 ("?" for other characters). A field holding
// a tab, a line break or a quote is quoted with inner quotes doubled.
std::string sSheetText(const ooxml::CSheet& sheet);
bool oWriteSheetText(const ooxml::CSheet& sheet, const std::wstring& path);

}  // namespace calvo
