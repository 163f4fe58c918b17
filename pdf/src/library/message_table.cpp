// Folivo's messages in German and English.
#include "library/message_table.h"

namespace {

const SStringTableRow kFolivoRows[] = {
    {38314, L"PDF: %1 - %2 - \t%3", L"PDF: %1 - %2 - \t%3"},
    {38315, L"Ein Element in der Datei '%1' braucht mehr Platz als die H\u00F6he der Seite.",
     L"An element in file '%1' needs more space as available page height."},
    {38316, L"%1/%2 - PDF-Datei schreiben: '%3'", L"%1/%2 - Writing PDF file: '%3'"},
    {38319, L"%1/%2 - CSS-Datei lesen: '%3'", L"%1/%2 - Reading CSS file: '%3'"},
    {38323, L"Das HTML-Dokument hat kein <body> Element", L"The HTML Document has no <body> element"},
};

}  // namespace

std::span<const SStringTableRow> FolivoMessageTable() { return kFolivoRows; }
