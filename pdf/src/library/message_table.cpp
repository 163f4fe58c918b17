// Folivo's messages in German and English.
#include "library/message_table.h"

namespace {

const SStringTableRow kFolivoRows[] = {
    {38314, L"PDF: %1 - %2 - \t%3", L"PDF: %1 - %2 - \t%3"},
    {38316, L"%1/%2 - PDF-Datei schreiben: '%3'", L"%1/%2 - Writing PDF file: '%3'"},
};

}  // namespace

std::span<const SStringTableRow> FolivoMessageTable() { return kFolivoRows; }
