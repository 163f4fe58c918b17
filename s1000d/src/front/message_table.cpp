// The library's message texts.
#include <span>

#include "win/module.h"

namespace {

const SStringTableRow kTessalyRows[] = {
    {37800, L"Parserfehler: BOARDNO '%1' wurde nicht in den Entitytäten gefunden!",
     L"Parser error: BOARDNO '%1' not in entity list!"},
    {37801, L"Parserfehler: ungültiger DMC!", L"Parser error: DMC not valid!"},
};

}  // namespace

std::span<const SStringTableRow> TessalyMessageTable() { return kTessalyRows; }
