#include "output/annot_steps.h"

#include "run/named_steps.h"

namespace pressel_annot {

CTagTechRep* pCGetTRInfoById(const CModTechRep&, const std::wstring&) {
  pressel::steps::NotBuiltYet(L"CModTechRep::pGetTRInfoById");
  return nullptr;
}

}  // namespace pressel_annot
