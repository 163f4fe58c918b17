// Fundel's string table, ids 39000 to 39146, German and English.
#pragma once

#include <span>

#include "win/module.h"

std::span<const SStringTableRow> FundelMessageTable();
