// The database writer's context of one level of the table of contents: the
// act of the level (the main act, or a sub-TOC's act), its content group and
// TOC title, the last Seq given in the group, and the open chapters (title,
// level, TitleChap row), outermost first.
#pragma once

#include <string>
#include <vector>

#include "win/types.h"

class CTocEntryTOC;

class CTocDBProps {
 public:
  CTocDBProps() = default;
  CTocDBProps(DWORD actId, DWORD contGrpId, DWORD titleTocId, DWORD seq, const CTocEntryTOC* toc)
      : muMainActID(actId), muContGrpID(contGrpId), muTitleTocID(titleTocId), muSeq(seq), mpCTocEntry(toc) {}

  // The TitleChap id of the innermost open chapter; 1 with none open.
  DWORD uGetLastActID() const { return mvuTitleChapIDs.empty() ? 1u : mvuTitleChapIDs.back(); }
  // The open chapters' titles joined by " / "; the text stays as it was
  // when no chapter is open.
  void GetChapTitlePath(std::wstring& path) const;

  // Opens a chapter: its title, its TOC level and its TitleChap id.
  void PushTitle(const std::wstring& title, DWORD level, DWORD titleChapId) {
    mvsChapTitles.push_back(title);
    mvuChapNums.push_back(level);
    mvuTitleChapIDs.push_back(titleChapId);
  }
  // Closes the innermost chapter; nothing when none is open.
  void PopTitle() {
    if (mvsChapTitles.empty()) return;
    mvsChapTitles.pop_back();
    mvuChapNums.pop_back();
    mvuTitleChapIDs.pop_back();
  }

  DWORD muMainActID = 0;
  DWORD muContGrpID = 0;
  DWORD muTitleTocID = 0;
  DWORD muSeq = 0;  // the last Seq given in the content group
  std::vector<std::wstring> mvsChapTitles;
  std::vector<DWORD> mvuChapNums;  // the TOC level of each open chapter
  std::vector<DWORD> mvuTitleChapIDs;
  const CTocEntryTOC* mpCTocEntry = nullptr;
};
