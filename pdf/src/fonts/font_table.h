// The font table: one row per font id 0 to 20 with its width table.
#pragma once

#include "win/types.h"

struct SFontRow {
  const char* pcName;
  DWORD uLastCode;  // 0: no width table
  DWORD uDefaultWidth;
};

constexpr int giFontCount = 21;
extern const SFontRow gaSFontRows[giFontCount];
extern const DWORD gaauFontWidths[giFontCount][256];
