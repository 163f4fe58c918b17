// Calls of the annotation writers into module members that other work
// completes: each writes the warning "<name>: not built yet" and gives the
// empty result.
#pragma once

#include <string>

class CModTechRep;
class CTagTechRep;

namespace pressel_annot {
// The repository's item of the key; null when none.
CTagTechRep* pCGetTRInfoById(const CModTechRep& repository, const std::wstring& key);
}  // namespace pressel_annot
