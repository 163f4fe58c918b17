// The client's own messages in German and English: the main program's
// string table, which answers every id outside the libraries' ranges.
#include "message_table.h"

namespace {

const SStringTableRow kRows[] = {
    {50122,
     L"Ein anderer Nutzer hat Dateien im Cache-Verzeichnis ausgecheckt.\nDaher ist ein Bearbeiten oder Auschecken von Dateien nicht m\u00f6glich.",
     L"Another user has checked out files into the cache directory.\nEditing or checking out files is not allowed."},
    {50123,
     L"Im Cache-Verzeichnis wurde das Dokument '%1' durch eine gleichnamige Grafik \u00fcberschrieben.",
     L"In the cache directory the document '%1' was overwritten by a graphic with the same name."},
    {50124,
     L"Im Cache-Verzeichnis wurde die Grafik '%1' durch ein gleichnamiges Dokument \u00fcberschrieben.",
     L"In the cache directory the graphic '%1' was overwritten by a document with the same name."},
    {50126,
     L"Das Cache-Verzeichnis wurde mit der Software-Version 1.4 (oder fr\u00fcher) angelegt und ist veraltet.\nL\u00f6schen Sie das Verzeichnis '%1' und \u00f6ffnen Sie das Projekt erneut.",
     L"The cache directory was set up using software version 1.4 (or prior) and is outdated.\nPlease delete directory '%1' and reopen the project."},
    {50139,
     L"\u2013\u2013\u2013\u2013\u2013\u2013\u2013\u2013\u2013\u2013\u2013\u2013\u2013\u2013\u2013\u2013\u2013\u2013\u2013\u2013\u2013\u2013\u2013\u2013\u2013\nVeltrona\u00ae ZERAN Server Fehler\n\u2013\u2013\u2013\u2013\u2013\u2013\u2013\u2013\u2013\u2013\u2013\u2013\u2013\u2013\u2013\u2013\u2013\u2013\u2013\u2013\u2013\u2013\u2013\u2013\u2013\n\n%2\n\n[Fehlercode %1]",
     L"\u2013\u2013\u2013\u2013\u2013\u2013\u2013\u2013\u2013\u2013\u2013\u2013\u2013\u2013\u2013\u2013\u2013\u2013\u2013\u2013\u2013\u2013\u2013\u2013\u2013\nVeltrona\u00ae ZERAN Server Error\n\u2013\u2013\u2013\u2013\u2013\u2013\u2013\u2013\u2013\u2013\u2013\u2013\u2013\u2013\u2013\u2013\u2013\u2013\u2013\u2013\u2013\u2013\u2013\u2013\u2013\n\n%2\n\n[Error Code %1]"},
    {50141, L"Ungültiger Wert in Spalte '%1', Zeile %2. (%3)", L"Invalid value in column '%1', line %2. (%3)"},
    {50145, L"Das Datenmodul '%1' (%2) kann nicht erzeugt werden, die BREX-Referenz ist nicht angegeben.",
     L"The data module '%1' (%2) cannot be generated, BREX-Ref is not given."},
    {50216,
     L"Die Cache-Datei '%1' ist ung\u00fcltig.",
     L"The cache file '%1' is invalid."},
    {50249, L"Kein Servername und Port angegeben",
     L"No server name and port given"},
    {50345, L"\u00dcbertrage Datei", L"Transferring file"},
    {50346, L"Sie haben noch Dateien ausgecheckt,\nmöchten Sie Veltrona® ZERAN trotzdem beenden?",
     L"You have checked out files,\ndo you want to close Veltrona® ZERAN anyway?"},
    {50508, L"Liste der Dokumente",
     L"List of Documents"},
    {50650, L"Liste der Grafiken",
     L"List of Graphics"},
    {50652, L"Grafik-Vorschau",
     L"Graphic Preview"},
    {50726, L"Notiz",
     L"Note"},
    {50759, L"Referenzen",
     L"References"},
    {50770, L"Das Datenmodul '%1' (%2) kann nicht erzeugt werden.", L"The data module '%1' (%2) cannot be generated."},
    {50809, L"TOC",
     L"TOC"},
    {50836, L"Versionen",
     L"Versions"},
    {50890, L"Der angegebene ISSTYPE '%1' ist nicht gültig.", L"The given ISSTYPE '%1' is not valid."},
    {50895, L"- H I N W E I S -\n\nDiese Anwendung ist für eine nicht-skalierte Anzeige optimiert. Bei diesem Computer ist die Anzeige-Skalierung auf %1% gesetzt. Es wird empfohlen, die Windows-Einstellungen für die Anzeige auf 100% zu setzen.\n\n(Diese Warnung kann mit dem zusätzlich Startparameter -SupressScaleWarning unterdrückt werden)",
     L"- A T T E N T I O N -\n\nThis application is optimised for un-scaled displays. The scale of this computer is set to %1%. It is recommended to adjust the windows settings for display to 100%.\n\n(This warning can be disabled with an additional startup parameter -SupressScaleWarning)"},
    {50926, L"Verbunden mit Server...",
     L"Connected with server..."},
    {50960, L"Datenmodul '%1': Zeichen im Feld '%2' sind in SGML nicht darstellbar und wurden als '?' geschrieben.",
     L"Data module '%1': characters of the field '%2' cannot be written in SGML and became '?'."},
};

}  // namespace

std::span<const SStringTableRow> QuillonMessageTable() { return kRows; }
