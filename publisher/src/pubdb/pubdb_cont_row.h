// The rows of content groups shared by the TOC content fill and the chapter
// groups.
#pragma once

#include <string>

#include "win/types.h"

class CDBTabs;
class CTocDBProps;
class CTocEntryTOC;

namespace pressel_pubdb_toc {
// Persists a Cont row of the group (sequence, level, act, parent row, layout,
// number, text, tooltip, view 1); its id.
DWORD uPersistCont(CDBTabs& t, CTocDBProps& c, DWORD seq, DWORD level, DWORD act, DWORD parent, DWORD layout,
                   const std::wstring& number, const std::wstring& text, const std::wstring& tooltip);
// A sub-TOC's TitleToc row under the title path (its id into titleTocId) and
// its act (type 7), which the sub-TOC keeps; the act's id.
DWORD uPersistSubTocAct(CDBTabs& t, CTocEntryTOC& sub, const std::wstring& titlePath, DWORD& titleTocId);
}  // namespace pressel_pubdb_toc
