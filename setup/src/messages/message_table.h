// The installer's message tables: German and English as the module string
// table, French, Italian and Spanish beside it.
#pragma once

#include <span>

#include "win/module.h"

struct SRomanceMessageRow {
  DWORD uId;
  const wchar_t* pcFrench;   // language 1036
  const wchar_t* pcItalian;  // language 1040
  const wchar_t* pcSpanish;  // language 1034
};

std::span<const SStringTableRow> SetupMessageTable();
std::span<const SRomanceMessageRow> RomanceMessageTable();
