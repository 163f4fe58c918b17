// Content parsers of the element families, checks and writers that later work builds.
#include "module/mod_steps.h"
#include "pressel/mod.h"

void CMod::ParseLists(const CXmlNode&) { pressel_mod::NotBuilt(L"CMod::ParseLists"); }
void CMod::ParseStatusApplic(const CXmlNode&) { pressel_mod::NotBuilt(L"CMod::ParseStatusApplic"); }

bool CMod::oCheckIntern(CMessage::CBlock&) {
  pressel_mod::NotBuilt(L"CMod::oCheckIntern");
  return false;
}
bool CMod::oCheckExtern(CMessage::CBlock&) {
  pressel_mod::NotBuilt(L"CMod::oCheckExtern");
  return false;
}
bool CMod::oWrite(CMessage::CBlock&) {
  pressel_mod::NotBuilt(L"CMod::oWrite");
  return false;
}
bool CMod::oWriteFXML(CMessage::CBlock&) {
  pressel_mod::NotBuilt(L"CMod::oWriteFXML");
  return false;
}
bool CMod::oTransformXLS(CMessage::CBlock&) {
  pressel_mod::NotBuilt(L"CMod::oTransformXLS");
  return false;
}

// The list and cascade builders make the element objects of the procedural
// element family.
void CMod::AddList(const CXmlNode&, CTag::eName, eXREFType, autovector<CTagSeqList*>&) {
  pressel_mod::NotBuilt(L"CTagSeqList::CTagSeqList");
}
void CMod::AddCasc(const CXmlNode&, CTag::eName, CTagElement*, DWORD, eXREFType, std::vector<CTagCascade*>&, bool) {
  pressel_mod::NotBuilt(L"CTagCascade::CTagCascade");
}
void CMod::AddCascRec(const CXmlNode&, CTag::eName, CTag::eName, CTagElement*, DWORD, const std::wstring&, eXREFType,
                      std::vector<CTagCascade*>&) {
  pressel_mod::NotBuilt(L"CTagCascade::CTagCascade");
}
