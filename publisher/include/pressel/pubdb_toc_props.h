// The database writer's context of one level of the table of contents: the
// act, content group and TitleToc row of the level, its sequence counter and
// the path of chapter titles above the current entry.
//
// Minimal record for the TOC content fill; the module persistence owns the
// full record and merges these members into it.
#pragma once

#include <string>
#include <vector>

#include "win/types.h"

class CTocEntryTOC;

class CTocDBProps {
 public:
  CTocDBProps(DWORD actId, DWORD contGrpId, DWORD titleTocId, DWORD seq, CTocEntryTOC* toc)
      : muActID(actId), muContGrpID(contGrpId), muTitleTocID(titleTocId), muSeq(seq), mpCToc(toc) {}

  // Adds a chapter title with its level and TitleChap id to the path.
  void PushTitle(const std::wstring& title, DWORD level, DWORD titleId) {
    mvsTitles.push_back(title);
    mvuLevels.push_back(level);
    mvuTitleIDs.push_back(titleId);
  }
  // Removes the last title of the path; nothing on an empty path.
  void PopTitle() {
    if (mvsTitles.empty()) return;
    mvsTitles.pop_back();
    mvuLevels.pop_back();
    mvuTitleIDs.pop_back();
  }

  DWORD muActID, muContGrpID, muTitleTocID, muSeq;
  std::vector<std::wstring> mvsTitles;
  std::vector<DWORD> mvuLevels, mvuTitleIDs;
  CTocEntryTOC* mpCToc;
};
