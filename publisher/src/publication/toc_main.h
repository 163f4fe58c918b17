// What the output steps read of the TOC's main entry, not exported.
#pragma once

#include <string>

#include "win/types.h"

class CTOCFile;

namespace pressel {
struct STocMainData {
  bool oExists = false;
  DWORD uType = 0;  // eGetType: 128 issue TOC, 256 list, 512 own format
  std::wstring sTitle;
  std::wstring sModelIdent;
  std::wstring sIssue;
  std::wstring sMaterialNo;
  std::wstring sTechRegCode;
};
// The main entry of the run's TOC; oExists false without one (or without a
// TOC file).
STocMainData GetTocMainData(const CTOCFile* toc);
}  // namespace pressel
