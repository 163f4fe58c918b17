// The entries of a document outline as a caller gives them, and its items
// as the document writes them.
#pragma once

#include <string>

#include "win/types.h"

class CPDFObjPage;

// An entry of the document outline: its level (entries nest under the
// nearest entry before them of a lower level), its title (UTF-16 units) and
// the source whose first page it points at, by file name without folder and
// without case. An entry whose source has no page points at the next entry's
// page (the last ones at the one before them).
struct SOutlineEntry {
  DWORD uLevel = 0;
  std::wstring sTitle;
  std::string sFile;
};

// An outline item to write: its level, its title as a PDF string and its
// page.
struct SOutlineItem {
  DWORD uLevel = 0;
  std::string sTitle;
  const CPDFObjPage* pCPage = nullptr;
};
