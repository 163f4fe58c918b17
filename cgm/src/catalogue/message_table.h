// Metafold's string table (ids 38900 to 38975).
#pragma once

#include <span>

#include "win/module.h"

std::span<const SStringTableRow> MetafoldMessageTable();
