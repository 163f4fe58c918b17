// The XML editing engine: the members the writer front calls.
#include "tessaly/write_dom.h"

#include "fundel/exception.h"
#include "tessaly/applic.h"

void CQuirevoWriteDOM::Init(const SIniParsS1000DToXML& settings, const std::string& outputFolder,
                            const std::string& language) {
  mSettings = settings;
  msOutputFolder = outputFolder;
  msLanguage = language;
}

void CQuirevoWriteDOM::InitApplic(CApplicData* applic, unsigned long value) {
  mpApplic = applic;
  if (applic) applic->SetInit(static_cast<DWORD>(value));
}

void CQuirevoWriteDOM::ParseEdit(const char*, const std::string&, const std::string&, const std::string&,
                                 const std::string&, const std::vector<SFigure>&, const std::vector<std::string>&,
                                 const std::vector<SEntity>&, const std::vector<std::string>&,
                                 const std::vector<SXREFTarget>&, const std::vector<SXREF>&,
                                 const std::vector<std::string>&, const std::vector<std::string>&,
                                 const std::vector<std::string>&, const std::vector<SRefDmName>&,
                                 const std::vector<SFoldout>&, const std::vector<std::string>&,
                                 const std::vector<SSplySeqiSpre>&, const std::vector<std::string>&,
                                 const std::vector<SCsnRef>&, std::vector<std::string>, std::vector<eModTypes>,
                                 DWORD&, bool, bool, bool) {
  throw CVXExceptionA(39055, std::string("CQuirevoWriteDOM::ParseEdit (XML module editing)"), eLogWarning);
}
