#include "output/annot_steps.h"

#include "run/named_steps.h"

namespace pressel_annot {

using pressel::steps::NotBuiltYet;

bool oIsNSNInvalid(const CTagElement&) {
  NotBuiltYet(L"CTagNSN::oIsFlag");
  return false;
}

CTagTechRep* pCGetTRInfoById(const CModTechRep&, const std::wstring&) {
  NotBuiltYet(L"CModTechRep::pGetTRInfoById");
  return nullptr;
}

int iGetApplicState(const CTagApplic&) {
  NotBuiltYet(L"CTagApplic::oIsStateDefect");
  return 0;
}

bool oIsModelDefect(const CTagModel&) {
  NotBuiltYet(L"CTagModel::oIsStateDefect");
  return false;
}

std::wstring sGetModelIdentifier(const CMod&, const std::wstring&, const CXmlNode&) {
  NotBuiltYet(L"CTagApplic model identifier");
  return std::wstring();
}

std::wstring sGetNSNNumber(CMod&, const CXmlNode&) {
  NotBuiltYet(L"CTagNSN::rsGetNSN");
  return std::wstring();
}

bool oGetISNTooltipFields(const CTagISN&, SISNTooltipFields&) {
  NotBuiltYet(L"CTagISN::sGetDescrText");
  return false;
}

}  // namespace pressel_annot
