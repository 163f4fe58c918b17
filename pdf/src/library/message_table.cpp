// Folivo's messages in German and English.
#include "library/message_table.h"

namespace {

const SStringTableRow kFolivoRows[] = {
    {38301, L"CSS Syntax Fehler", L"CSS Syntax Error"},
    {38302, L"Unbekannter CSS-Stil '%1'", L"Unknown CSS style '%1'"},
    {38303, L"Fehlerhafter CSS-Attribut-Typ bei '%1' mit Wert '%2'", L"Wrong CSS-Attribute-Type at '%1' with value '%2'"},
    {38304, L"Unbekannte CSS-Farbe '%1'", L"Unknown CSS-Colour '%1'"},
    {38305,
     L"Fehlerhafter Wert beim CSS-Attribut '%1', Ma\u00DFeinheit-Tupel enth\u00E4lt %2 Komponenten (nur 1-4 "
     L"zul\u00E4ssig)",
     L"Invalid value at CSS attribute '%1', unit tuple consists of %2 components (only 1-4 allowed)"},
    {38306, L"Unbekannter CSS-Attribut-Wert '%1' bei '%2'", L"Unknown CSS-Attribute-Value '%1' at '%2'"},
    {38307, L"Unbekanntes HTML-Tag <%1>", L"Unknown HTML-Tag <%1>"},
    {38308, L"Text bzw. Inline-Tag innerhalb von <body> wird nicht unterst\u00FCtzt (Datei: %1) (Inhalt: '%2')",
     L"Text or Inline-Tag is not supported within <body> tag (file: %1) (content: '%2')"},
    {38309, L"<pagebreak> wird nur direkt unter <body> unterst\u00FCtzt", L"<pagebreak> must be immediately within <body> tag"},
    {38310, L"Unbekannte HeaderFooter-Position '%1'", L"Unknown header/footer position '%1'"},
    {38311, L"Unbekannter Grafik-Typ '%1'", L"Unknown graphic type '%1'"},
    {38312, L"Die Datei '%1' ist keine g\u00FCltige Grafik", L"File '%1' is an invalid graphic"},
    {38314, L"PDF: %1 - %2 - \t%3", L"PDF: %1 - %2 - \t%3"},
    {38315, L"Ein Element in der Datei '%1' braucht mehr Platz als die H\u00F6he der Seite.",
     L"An element in file '%1' needs more space as available page height."},
    {38316, L"%1/%2 - PDF-Datei schreiben: '%3'", L"%1/%2 - Writing PDF file: '%3'"},
    {38317, L"<attachlink> wird nur direkt unter <div> unterst\u00FCtzt", L"<attachlink> must be immediately within <div> tag"},
    {38319, L"%1/%2 - CSS-Datei lesen: '%3'", L"%1/%2 - Reading CSS file: '%3'"},
    {38322, L"[PDF] CSS-Eigenschaft '%1' wird nicht unterst\u00FCtzt", L"[PDF] CSS Property '%1' is not supported"},
    {38323, L"Das HTML-Dokument hat kein <body> Element", L"The HTML Document has no <body> element"},
    {38325, L"Diese CGM-Grafik kann nicht gelesen werden:", L"This CGM graphic cannot be read:"},
    {38324, L"Die Seitenquelle '%1' ist nicht vollst\u00E4ndig gesetzt; die \u00FCbrigen Seiten werden geschrieben.",
     L"The page source '%1' could not be laid out completely; the other pages are written."},
};

}  // namespace

std::span<const SStringTableRow> FolivoMessageTable() { return kFolivoRows; }
