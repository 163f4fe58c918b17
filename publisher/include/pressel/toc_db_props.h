// The database writer's context of the TOC entry being persisted: the main
// act, the content group and TOC title of the current level, and the open
// chapters (title, running number, TitleChap row), outermost first.
#pragma once

#include <string>
#include <vector>

#include "win/types.h"

class CTocEntryTOC;

class CTocDBProps {
 public:
  // The TitleChap id of the innermost open chapter; 1 with none open.
  DWORD uGetLastActID() const { return mvuTitleChapIDs.empty() ? 1u : mvuTitleChapIDs.back(); }
  // The open chapters' titles joined by " / "; the text stays as it was
  // when no chapter is open.
  void GetChapTitlePath(std::wstring& path) const;

  DWORD muMainActID = 0;
  DWORD muContGrpID = 0;
  DWORD muTitleTocID = 0;
  DWORD muSeq = 0;  // the last Seq given in the group
  std::vector<std::wstring> mvsChapTitles;
  std::vector<DWORD> mvuChapNums;
  std::vector<DWORD> mvuTitleChapIDs;
  const CTocEntryTOC* mpCTocEntry = nullptr;
};
