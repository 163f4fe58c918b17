// The hooks of the module classes; their bodies come with the module-type work.
#include "pressel/mod_types.h"

#include "module/mod_steps.h"
#include "xml/node.h"

void CModCrew::ParseCascade(const CXmlNode&) { pressel_mod::NotBuilt(L"CModCrew::ParseCascade"); }
void CModCrew::WriteExtended(CXmlDocument, CXmlNode) { pressel_mod::NotBuilt(L"CModCrew::WriteExtended"); }

void CModContainer::CheckInternExtended() { pressel_mod::NotBuilt(L"CModContainer::CheckInternExtended"); }

void CModDesc::ParseCascade(const CXmlNode&) { pressel_mod::NotBuilt(L"CModDesc::ParseCascade"); }
void CModDesc::WriteExtended(CXmlDocument, CXmlNode) { pressel_mod::NotBuilt(L"CModDesc::WriteExtended"); }

void CModFault::ParseCascade(const CXmlNode&) { pressel_mod::NotBuilt(L"CModFault::ParseCascade"); }
void CModFault::ParseExtended(const CXmlNode& typeElement) {
  moFaultIsolation = typeElement && typeElement.sBaseName() == CTag::rsGet(CTag::eRelPath(61), mpCFileHead);
  pressel_mod::NotBuilt(L"CModFault::ParseExtended");
}
void CModFault::CheckInternExtended() { pressel_mod::NotBuilt(L"CModFault::CheckInternExtended"); }
void CModFault::CheckExternExtended() { pressel_mod::NotBuilt(L"CModFault::CheckExternExtended"); }
void CModFault::WriteExtended(CXmlDocument, CXmlNode) { pressel_mod::NotBuilt(L"CModFault::WriteExtended"); }
void CModFault::PersistExtended(CDBTabs&, DWORD) { pressel_mod::NotBuilt(L"CModFault::PersistExtended"); }

void CModProc::CheckInternExtended() { pressel_mod::NotBuilt(L"CModProc::CheckInternExtended"); }
void CModProc::CheckExternExtended() { pressel_mod::NotBuilt(L"CModProc::CheckExternExtended"); }
void CModProc::WriteExtended(CXmlDocument, CXmlNode) { pressel_mod::NotBuilt(L"CModProc::WriteExtended"); }
void CModProc::PersistExtended(CDBTabs&, DWORD) { pressel_mod::NotBuilt(L"CModProc::PersistExtended"); }

void CModSched::ParseCascade(const CXmlNode&) { pressel_mod::NotBuilt(L"CModSched::ParseCascade"); }
void CModSched::ParseExtended(const CXmlNode&) { pressel_mod::NotBuilt(L"CModSched::ParseExtended"); }
void CModSched::CheckExternExtended() { pressel_mod::NotBuilt(L"CModSched::CheckExternExtended"); }
void CModSched::WriteExtended(CXmlDocument, CXmlNode) { pressel_mod::NotBuilt(L"CModSched::WriteExtended"); }
void CModSched::PersistExtended(CDBTabs&, DWORD) { pressel_mod::NotBuilt(L"CModSched::PersistExtended"); }

void CModTechCondCRT::ParseCascade(const CXmlNode&) { pressel_mod::NotBuilt(L"CModTechCondCRT::ParseCascade"); }
void CModTechCondCRT::WriteExtended(CXmlDocument, CXmlNode) {
  pressel_mod::NotBuilt(L"CModTechCondCRT::WriteExtended");
}

void CModComRep::ParseExtended(const CXmlNode&) { pressel_mod::NotBuilt(L"CModComRep::ParseExtended"); }

void CModFront::ParseCascade(const CXmlNode&) { pressel_mod::NotBuilt(L"CModFront::ParseCascade"); }
void CModFront::WriteExtended(CXmlDocument, CXmlNode) { pressel_mod::NotBuilt(L"CModFront::WriteExtended"); }

void CModLearn::ParseCascade(const CXmlNode&) { pressel_mod::NotBuilt(L"CModLearn::ParseCascade"); }
void CModLearn::WriteExtended(CXmlDocument, CXmlNode) { pressel_mod::NotBuilt(L"CModLearn::WriteExtended"); }
