#include "toc/toc_context.h"

#include "fundel/messages.h"
#include "pressel/file_list.h"
#include "pressel/messages.h"
#include "pressel/run.h"
#include "pressel/settings.h"
#include "pressel/toc_file.h"
#include "run/named_steps.h"

namespace pressel_toc {
CXmlNode pCSelect(const CXmlNode& element, const std::wstring& path) {
  if (path.empty()) {
    if (!element) throw CXmlError(E_POINTER, L"The element is missing.");
    return CXmlNode();
  }
  return element.selectSingleNode(path);
}

std::wstring sSelectText(const CXmlNode& element, const std::wstring& path) {
  const CXmlNode node = pCSelect(element, path);
  return node ? node.sText() : std::wstring();
}

bool oIsNamed(const CXmlNode& element, const std::wstring& name) {
  return !name.empty() && element.sBaseName() == name;
}

bool oRunKORLA() { return gpCPubMain != nullptr && gpCPubMain->oIsEnvironKORLA(); }
bool oRunRefPursuit() { return gpCPubMain != nullptr && gpCPubMain->oIsRefPursuit(); }
bool oRunTocList() { return gpCPubMain != nullptr && gpCPubMain->oIsTocStructTOCLIST(); }
bool oRunQOR() { return gpCPubMain != nullptr && gpCPubMain->oIsMandantQOR(); }
DWORD uRunUnitTestFlags() { return gpCPubMain != nullptr ? gpCPubMain->uGetUnitTestFlags() : 0xFFFFFFFFu; }
std::wstring sRunPathInModule() { return gpCPubMain != nullptr ? gpCPubMain->rsGetPathInModule() : std::wstring(); }
std::wstring sRunSchemaFolder() {
  return gpCPubMain != nullptr ? gpCPubMain->rsGetDTDCatalogSchema() : std::wstring();
}
std::wstring sRunSchemaSuffix() { return gpCPubMain != nullptr ? gpCPubMain->sGetSchemaSuffix() : std::wstring(); }
const CFileList* pCRunFileList() { return gpCPubMain != nullptr ? gpCPubMain->pCGetFileList() : nullptr; }
CPubDataSet* pCRunDataSet() { return gpCPubMain != nullptr ? gpCPubMain->pCGetDataSet() : nullptr; }

const STocMeta* pCRunTocMeta(const std::wstring& file) {
  const CPubSettings* settings = gpCPubMain != nullptr ? gpCPubMain->pCGetPubSets() : nullptr;
  return settings != nullptr ? settings->rCGetIniTOC().pFindTocMeta(file) : nullptr;
}

eLanguage eTocFileLanguage() {
  const CTOCFile* toc = gpCPubMain != nullptr ? gpCPubMain->pCGetToc() : nullptr;
  if (toc == nullptr) return eLangGerman;
  return toc->rSGetLangUsed().uLang == 2 ? eLangEnglish : eLangGerman;
}

eLanguage eMessageLanguage() { return rCGetMsgInst().eGetMsgLang(); }

std::wstring sText(eLanguage language, DWORD id, const std::wstring& p1) {
  return sGetErrorTextW(language, id, p1);
}

void DataSetAddFilePDF(const std::wstring&, CTocEntryFile*) {
  if (pCRunDataSet() == nullptr) return;
  pressel::steps::NotBuiltYet(L"CPubDataSet::AddFilePDF");
}
}  // namespace pressel_toc
