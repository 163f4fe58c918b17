// Folivo's string table (ids 38300 to 38399).
#pragma once

#include <span>

#include "win/module.h"

std::span<const SStringTableRow> FolivoMessageTable();
