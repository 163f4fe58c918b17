// The client's string table.
#pragma once

#include <span>

#include "win/module.h"

std::span<const SStringTableRow> QuillonMessageTable();
