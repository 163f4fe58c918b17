// The hooks of the module classes; their bodies come with the module-type work.
#include "pressel/mod_types.h"

#include "module/mod_steps.h"
#include "xml/node.h"

void CModIPC::ParseExtended(const CXmlNode&) { pressel_mod::NotBuilt(L"CModIPC::ParseExtended"); }
void CModIPC::CheckInternExtended() { pressel_mod::NotBuilt(L"CModIPC::CheckInternExtended"); }
void CModIPC::CheckExternExtended() { pressel_mod::NotBuilt(L"CModIPC::CheckExternExtended"); }
void CModIPC::CreateNum() { pressel_mod::NotBuilt(L"CModIPC::CreateNum"); }
bool CModIPC::WriteCsvCSN(std::FILE*, DWORD) {
  pressel_mod::NotBuilt(L"CModIPC::WriteCsvCSN");
  return true;
}
void CModIPC::WriteExtended(CXmlDocument, CXmlNode) { pressel_mod::NotBuilt(L"CModIPC::WriteExtended"); }
void CModIPC::PersistExtended(CDBTabs&, DWORD) { pressel_mod::NotBuilt(L"CModIPC::PersistExtended"); }

void CModTechRep::ParseCascade(const CXmlNode&) { pressel_mod::NotBuilt(L"CModTechRep::ParseCascade"); }
void CModTechRep::ParseExtended(const CXmlNode&) { pressel_mod::NotBuilt(L"CModTechRep::ParseExtended"); }
void CModTechRep::CreateNum() { pressel_mod::NotBuilt(L"CModTechRep::CreateNum"); }
void CModTechRep::WriteExtended(CXmlDocument, CXmlNode) { pressel_mod::NotBuilt(L"CModTechRep::WriteExtended"); }
void CModTechRep::PersistExtended(CDBTabs&, DWORD) { pressel_mod::NotBuilt(L"CModTechRep::PersistExtended"); }

void CModWrngdata::ParseExtended(const CXmlNode&) { pressel_mod::NotBuilt(L"CModWrngdata::ParseExtended"); }

