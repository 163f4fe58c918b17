// The client's own messages in German and English: the main program's
// string table, which answers every id outside the libraries' ranges.
#include "message_table.h"

namespace {

const SStringTableRow kRows[] = {
    {50141, L"Ungültiger Wert in Spalte '%1', Zeile %2. (%3)", L"Invalid value in column '%1', line %2. (%3)"},
    {50145, L"Das Datenmodul '%1' (%2) kann nicht erzeugt werden, die BREX-Referenz ist nicht angegeben.",
     L"The data module '%1' (%2) cannot be generated, BREX-Ref is not given."},
    {50770, L"Das Datenmodul '%1' (%2) kann nicht erzeugt werden.", L"The data module '%1' (%2) cannot be generated."},
    {50890, L"Der angegebene ISSTYPE '%1' ist nicht gültig.", L"The given ISSTYPE '%1' is not valid."},
    {50960, L"Datenmodul '%1': Zeichen im Feld '%2' sind in SGML nicht darstellbar und wurden als '?' geschrieben.",
     L"Data module '%1': characters of the field '%2' cannot be written in SGML and became '?'."},
};

}  // namespace

std::span<const SStringTableRow> QuillonMessageTable() { return kRows; }
