// Tabulo's string table: the texts of the basic library's ids that the
// database library throws, in the wording of its connection messages.
#pragma once

#include <span>

#include "win/module.h"

std::span<const SStringTableRow> TabuloMessageTable();
