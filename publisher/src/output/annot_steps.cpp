#include "output/annot_steps.h"

#include "module/mod_types.h"

namespace pressel_annot {

CTagTechRep* pCGetTRInfoById(const CModTechRep& repository, const std::wstring& key) {
  return repository.pGetTRInfoById(key);
}

}  // namespace pressel_annot
