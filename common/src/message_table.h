// Junctor's string table, ids 37000 to 37067, German and English.
#pragma once

#include <span>

#include "win/module.h"

std::span<const SStringTableRow> JunctorMessageTable();
