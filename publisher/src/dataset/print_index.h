// The text pieces of the print index lines. Not exported.
#pragma once

#include <string>
#include <string_view>

#include "dataset/data_set.h"

namespace pressel_print_index {
// Appends what sToString(sReplaceCharForXML(text, true, true)) gives.
void AppendEscaped(std::string& out, std::wstring_view text);
void AppendEscaped(std::string& out, std::string_view text);
}  // namespace pressel_print_index

// The title page made from the publication module, with the logo of its
// title-page module among the index's lines, ending in a page break.
std::string sGetPrintTitlePage(const CTocEntryTOC& root, const CIvzLines& entries, const CPubDataSet& dataSet,
                               eLanguage language);
// The list of effective data modules of the index's lines, after a page
// break; empty without modules.
std::string sGetPrintEffectiveList(const CIvzLines& entries, eLanguage language);
