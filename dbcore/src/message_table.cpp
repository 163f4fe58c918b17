/*
 * Keeps a constant table of message ids with their German and English texts and hands it out as a
 * span, which the library's load code passes to RegisterModule.
 */
#include "message_table.h"

namespace {

// German comes first and English second in each row. Both texts of a row carry the same %1
// placeholder, or neither has one.
const SStringTableRow kRows[] = {
    {39003, L"Fehler mit der COM-Schnittstelle: %1", L"Error using COM interface: %1"},
    {39004, L"Datenbank-Fehler: Die Verbindung konnte nicht erstellt werden.",
     L"Database error: connection could not be established."},
    {39035, L"%1", L"%1"},
    {39132,
     L"Es ist kein Datenbank-Treiber für MS Access installiert.\nBitte laden Sie die \"Microsoft Access Database "
     L"Engine\" von der Microsoft Homepage herunter und installieren Sie dieselbe.\n\nDownload: "
     L"https://www.microsoft.com/download/details.aspx?id=54920",
     L"The database driver for MS Access is not installed.\nPlease download the \"Microsoft Access Database "
     L"Engine\" from the Microsoft homepage and install it.\n\nDownload: "
     L"https://www.microsoft.com/download/details.aspx?id=54920"},
    {39138,
     L"Der SQLServer lässt keine Authentifizierung im 'Gemischten Modus' zu. Bitte Konfiguration prüfen. (%1)",
     L"The SQLServer does not allow authentication in 'Mixed Mode'. Please check configuration. (%1)"},
};

}  // namespace

// The span only points at the static array; nothing is copied.
std::span<const SStringTableRow> TabuloMessageTable() { return kRows; }
