// Copies and moves of the elements that own parts through pointers: each
// copy gets its own duplicate, a move hands the part over.
#include <memory>

#include "elements/descriptors.h"
#include "elements/structures.h"
#include "metafold/state.h"

namespace metafold_lifetime {

// Gives each copied element its own duplicate of the part it holds in a unique_ptr, while a null
// part stays null. The copy constructors do this through pDuplicate, and several assignments are
// built on those constructors. Members held by plain value or by copyable pointer are copied as
// they are.
template <class T>
std::unique_ptr<T> pDuplicate(const std::unique_ptr<T>& part) {
  return part ? std::make_unique<T>(*part) : nullptr;
}

}  // namespace metafold_lifetime

// Only mpCRegion is duplicated. The pointers to the name, region, info, link and screen tip
// elements are copied, so the new structure refers to the same elements as the old one.
CStrctBegAppStr::CStrctBegAppStr(const CStrctBegAppStr& other)
    : CStructString(other), msType(other.msType), miInheritance(other.miInheritance), msHSText(other.msHSText),
      moGrObject(other.moGrObject), moVisible(other.moVisible), mpCStrctName(other.mpCStrctName),
      mpCStrctRegion(other.mpCStrctRegion), mpCStrctInfo(other.mpCStrctInfo),
      mpCStrctLinkUri(other.mpCStrctLinkUri), mpCStrctScreenTip(other.mpCStrctScreenTip),
      mIterator(other.mIterator), moHasIterator(other.moHasIterator),
      mpCRegion(metafold_lifetime::pDuplicate(other.mpCRegion)) {}

CStrctBegAppStr& CStrctBegAppStr::operator=(const CStrctBegAppStr& other) {
  // The temporary selects the move assignment. If the class had none, this line would call itself
  // without end.
  if (this != &other) *this = CStrctBegAppStr(other);
  return *this;
}

CStrctAppStrAttr::CStrctAppStrAttr(const CStrctAppStrAttr& other)
    : CStructString(other), mpCSDR(metafold_lifetime::pDuplicate(other.mpCSDR)), msValue(other.msValue) {}

CStrctAppStrAttr& CStrctAppStrAttr::operator=(const CStrctAppStrAttr& other) {
  if (this == &other) return *this;
  CStructString::operator=(other);
  mpCSDR = metafold_lifetime::pDuplicate(other.mpCSDR);
  msValue = other.msValue;
  return *this;
}

// The record is duplicated here too, so the source keeps its own while its value text is moved
// out.
CStrctAppStrAttr::CStrctAppStrAttr(CStrctAppStrAttr&& other)
    : CStructString(std::move(other)), mpCSDR(metafold_lifetime::pDuplicate(other.mpCSDR)),
      msValue(std::move(other.msValue)) {}

CStrctAppStrAttr& CStrctAppStrAttr::operator=(CStrctAppStrAttr&& other) {
  if (this == &other) return *this;
  // The duplicate is made before anything in this object changes, so a failed allocation leaves
  // both sides as they were.
  auto record = metafold_lifetime::pDuplicate(other.mpCSDR);
  CStructString::operator=(std::move(other));
  mpCSDR = std::move(record);
  msValue = std::move(other.msValue);
  return *this;
}

CStrctText::CStrctText(const CStrctText& other)
    : CStructPoint(other), msText(other.msText), moFinal(other.moFinal),
      mpSStateCopy(metafold_lifetime::pDuplicate(other.mpSStateCopy)) {}

CStrctText& CStrctText::operator=(const CStrctText& other) {
  // The copy is complete before this object is touched, and the self check saves a needless
  // duplicate of the state.
  if (this != &other) *this = CStrctText(other);
  return *this;
}

CStrctResText::CStrctResText(const CStrctResText& other)
    : CStructCGM(other), msText(other.msText), mSPoint(other.mSPoint), mdDeltaW(other.mdDeltaW),
      mdDeltaH(other.mdDeltaH), moFinal(other.moFinal), mpCTxtAlign(other.mpCTxtAlign),
      mpSStateCopy(metafold_lifetime::pDuplicate(other.mpSStateCopy)) {}

CStrctResText& CStrctResText::operator=(const CStrctResText& other) {
  if (this != &other) *this = CStrctResText(other);
  return *this;
}

CStrctAppText::CStrctAppText(const CStrctAppText& other)
    : CStructEnum(other), msText(other.msText), moFinal(other.moFinal),
      mpSStateCopy(metafold_lifetime::pDuplicate(other.mpSStateCopy)) {}

CStrctAppText& CStrctAppText::operator=(const CStrctAppText& other) {
  if (this != &other) *this = CStrctAppText(other);
  return *this;
}

CStrctMetaDefRepl::~CStrctMetaDefRepl() {
  // A vector does not promise the order in which it destroys its elements; this loop lets them go
  // from first to last.
  for (auto& element : mvElements) element.reset();
}
