// The embedded font programs, zlib-compressed, by resource number, with
// the metrics their descriptors announce.
#pragma once

#include <cstddef>

#include "win/types.h"

struct SFolivoProgram {
  DWORD uResource;
  const BYTE* pData;  // zlib stream
  std::size_t uSize;
  DWORD uLength1;  // the program's own size
  int iAscent;
  int iDescent;
  int aiBox[4];
};

// Null for a resource number the library does not carry.
const SFolivoProgram* pSFolivoFindProgram(DWORD resource);
