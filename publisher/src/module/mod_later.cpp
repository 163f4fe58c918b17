// Content parsers of the element families, checks and writers that later work builds.
#include "module/mod_steps.h"
#include "pressel/mod.h"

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

