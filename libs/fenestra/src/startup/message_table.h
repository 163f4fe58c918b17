// Fenestra's string table, ids 38001 to 38123, German and English.
#pragma once

#include <span>

#include "win/module.h"

std::span<const SStringTableRow> FenestraMessageTable();
