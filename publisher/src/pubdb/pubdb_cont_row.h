// One content row of a content group, shared by the TOC content fill and the
// chapter groups.
#pragma once

#include <string>

#include "win/types.h"

class CDBTabs;
class CTocDBProps;

namespace pressel_pubdb_toc {
// Persists a Cont row of the group (sequence, level, act, parent row, layout,
// number, text, tooltip, view 1); its id.
DWORD uPersistCont(CDBTabs& t, CTocDBProps& c, DWORD seq, DWORD level, DWORD act, DWORD parent, DWORD layout,
                   const std::wstring& number, const std::wstring& text, const std::wstring& tooltip);
}  // namespace pressel_pubdb_toc
