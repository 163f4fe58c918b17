// Calls of the annotation writers into the members of the module types.
#pragma once

#include <string>

class CModTechRep;
class CTagTechRep;

namespace pressel_annot {
// The repository's item of the key; null when none.
CTagTechRep* pCGetTRInfoById(const CModTechRep& repository, const std::wstring& key);
}  // namespace pressel_annot
