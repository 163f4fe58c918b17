// The reader front: construction, forwarding to the two readers.
#include "applic/applic.h"
#include "dom/dom_reader.h"
#include "front/reader.h"
#include "parsimo/parser.h"
#include "sgml/sgml_reader.h"

CQuirevoReadBase::CQuirevoReadBase(DWORD type, DWORD /*value*/) {
  if (type == 4) {
    mpCReadDOM = std::make_unique<CQuirevoReadDOM>();
    return;
  }
  // The lock comes first: the reader's parser reads the environment it sets.
  mpCEnviron = std::make_unique<CParserEnviron>(type != 1);
  mpCReadXML = std::make_unique<CQuirevoReadXML>(type == 1);
}

CQuirevoReadBase::~CQuirevoReadBase() {
  mpCReadDOM.reset();
  mpCReadXML.reset();
  mpCEnviron.reset();  // the lock is released last
}

void CQuirevoReadBase::AddCatalog(const char* path) {
  if (mpCReadXML) mpCReadXML->AddCatalog(path);
}

void CQuirevoReadBase::AddSearchDir(const char* folder) {
  if (mpCReadXML)
    mpCReadXML->AddSearchDir(folder);
  else
    mpCReadDOM->AddSearchDir(folder);
}

void CQuirevoReadBase::Init(const SIniParsS1000D& settings, IpcFieldDefMap* ipcDefs) {
  if (mpCReadXML)
    mpCReadXML->Init(settings, ipcDefs);
  else
    mpCReadDOM->Init(settings, ipcDefs);
}

void CQuirevoReadBase::InitApplic(CApplicData* applic, DWORD value) {
  if (mpCReadDOM) mpCReadDOM->InitApplic(applic, value);
}

void CQuirevoReadBase::Parse(const char* file, DWORD& chapter, bool& ipcFlag, bool upperNotations,
                             const char* displayName) {
  if (mpCReadXML)
    mpCReadXML->Parse(file, chapter, &ipcFlag, displayName);
  else
    mpCReadDOM->Parse(file, chapter, ipcFlag, upperNotations, displayName);
}

void CQuirevoReadBase::GetModuleInfo(SModuleInfo& info, std::vector<std::string>& entityNames,
                                     std::vector<SEntity>& entities, std::vector<std::string>& targetIds,
                                     std::vector<SXREFTarget>& targets, std::vector<std::string>& supplyIds,
                                     std::vector<SSplySeqiSpre>& supplies, std::vector<std::string>& csnRefKeys,
                                     std::vector<SCsnRef>& csnRefs, std::vector<SRefdm>& refdms,
                                     std::vector<SXREF>& xrefs) {
  if (mpCReadXML)
    mpCReadXML->GetModuleInfo(info, entityNames, entities, targetIds, targets, supplyIds, supplies, csnRefKeys,
                              csnRefs, refdms, xrefs);
  else
    mpCReadDOM->GetModuleInfo(info, entityNames, entities, targetIds, targets, supplyIds, supplies, csnRefKeys,
                              csnRefs, refdms, xrefs);
}

const std::vector<SParserErrMsg>& CQuirevoReadBase::GetParserErrors() const {
  return mpCReadXML ? mpCReadXML->GetParserErrors() : mpCReadDOM->GetParserErrors();
}

bool CQuirevoReadBase::oIsDMODULE() const {
  return mpCReadXML ? mpCReadXML->oIsDMODULE() : mpCReadDOM->oIsDMODULE();
}
