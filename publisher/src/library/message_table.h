// The library's string table (ids 36000 to 36899).
#pragma once

#include <span>

#include "win/module.h"

std::span<const SStringTableRow> PresselMessageTable();
