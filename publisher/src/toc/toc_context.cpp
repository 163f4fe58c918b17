/*
 * Gives the TOC readers their node selection and their view of the run. Selection goes through
 * pCSelect, which walks plain child paths itself and hands other paths to the XPath call of the
 * node; sSelectText builds on it. The run queries accept a null run and then answer with a
 * default: false, empty or null, but all flags for the unit tests. Nothing is stored here, so the
 * calls depend on no order among themselves.
 */
#include "toc/toc_context.h"

#include <cwctype>

#include "fundel/messages.h"
#include "input/file_list.h"
#include "library/message_ids.h"
#include "pressel/messages.h"
#include "pressel/run_query.h"
#include "pressel/settings.h"

namespace pressel_toc {
namespace {
// True for a path of element steps only ("a", "*/b", "a/b/c"): names or "*"
// separated by "/", without axes, predicates, attributes or alternatives.
bool oIsChildPath(const std::wstring& path) {
  // Refuses "/a" and "a/" as well as an empty path. As the last character is then no slash, the
  // look at the next character in the loop stays within the text.
  if (path.empty() || path.front() == L'/' || path.back() == L'/') return false;
  for (std::size_t i = 0; i < path.size(); ++i) {
    const wchar_t c = path[i];
    if (c == L'/') {
      if (path[i + 1] == L'/') return false;
    } else if (c == L'*') {
      if ((i > 0 && path[i - 1] != L'/') || (i + 1 < path.size() && path[i + 1] != L'/')) return false;
    } else if (!(std::iswalnum(c) || c == L'_' || c == L'-' || c == L'.') || (c == L'.' && (i == 0 || path[i - 1] == L'/'))) {
      return false;
    }
  }
  return true;
}

// The first element in document order that the steps from position start
// select below the node, as XPath selects it (names without a namespace).
CXmlNode pCSelectSteps(const CXmlNode& node, const std::wstring& path, std::size_t start) {
  std::size_t end = path.find(L'/', start);
  const bool last = end == std::wstring::npos;
  if (last) end = path.size();
  const std::wstring step = path.substr(start, end - start);
  for (CXmlNode child = node.firstChild(); child; child = child.nextSibling()) {
    if (child.eType() != eXmlElement) continue;
    // As in XPath 1.0, a name without a prefix matches only elements without a namespace, so a
    // matching local name is not enough. The star takes elements of all namespaces.
    if (step != L"*" && (child.sBaseName() != step || !child.sNamespaceURI().empty())) continue;
    if (last) return child;
    CXmlNode found = pCSelectSteps(child, path, end + 1);
    if (found) return found;
  }
  return CXmlNode();
}
}  // namespace

CXmlNode pCSelect(const CXmlNode& element, const std::wstring& path) {
  if (path.empty()) {
    // Tested for an empty path too, so that a missing element shows up even when the vocabulary
    // entry is empty.
    if (!element) throw CXmlError(E_POINTER, L"The element is missing.");
    return CXmlNode();
  }
  if (!element) throw CXmlError(E_POINTER, L"The element is missing.");
  // Child steps are walked directly: the same first node as the XPath.
  if (oIsChildPath(path)) return pCSelectSteps(element, path, 0);
  return element.selectSingleNode(path);
}

std::wstring sSelectText(const CXmlNode& element, const std::wstring& path) {
  // A node that is missing and a node without text give the same empty result; use pCSelect where
  // the difference matters.
  const CXmlNode node = pCSelect(element, path);
  return node ? node.sText() : std::wstring();
}

bool oIsNamed(const CXmlNode& element, const std::wstring& name) {
  return !name.empty() && element.sBaseName() == name;
}

CXmlNode pCLoadTocRoot(CXmlDocument& doc, const std::wstring& file, const std::wstring& rootName) {
  if (!doc.load(file)) {
    CMessage::XMLThrowParserErrorW(doc, file);
    CMessage::XMLThrowParserErrorW(doc);
  }
  return pCTocRoot(doc, rootName);
}

CXmlNode pCTocRoot(const CXmlDocument& doc, const std::wstring& rootName) {
  CXmlNode root = doc.documentElement();
  // The name is compared without its prefix, and the expected name goes into the message.
  if (root.sBaseName() != rootName) rCGetMsgInst().Write(MSG_CRITICAL, pressel_msg::kCurrentlyProcessedXMLFileDoes, rootName);
  return root;
}

bool oRunKORLA(const CPubMainBase* run) { return run != nullptr && run->oIsEnvironKORLA(); }
bool oRunRefPursuit(const CPubMainBase* run) { return run != nullptr && run->oIsRefPursuit(); }
bool oRunTocList(const CPubMainBase* run) { return run != nullptr && run->oIsTocStructTOCLIST(); }
bool oRunCreateElectric(const CPubMainBase* run) { return run != nullptr && run->oIsCreateElectric(); }
bool oRunQOR(const CPubMainBase* run) { return run != nullptr && run->oIsMandantQOR(); }
// Without a run all flags are set, unlike the other queries, whose defaults are false, empty or
// null.
DWORD uRunUnitTestFlags(const CPubMainBase* run) {
  return run != nullptr ? run->uGetUnitTestFlags() : CPubMainBase::kAllUnitTestFlags;
}
std::wstring sRunPathInModule(CPubMainBase* run) { return run != nullptr ? run->rsGetPathInModule() : std::wstring(); }
std::wstring sRunSchemaFolder(const CPubMainBase* run) {
  return run != nullptr ? run->rsGetDTDCatalogSchema() : std::wstring();
}
std::wstring sRunSchemaSuffix(const CPubMainBase* run) {
  return run != nullptr ? run->sGetSchemaSuffix() : std::wstring();
}
const CFileList* pCRunFileList(CPubMainBase* run) { return run != nullptr ? run->pCGetFileList() : nullptr; }

const STocMeta* pCRunTocMeta(const CPubMainBase* run, const std::wstring& file) {
  // Two steps can be missing, the run or its settings; both lead to null, just like a file that
  // has no metadata.
  const CPubSettings* settings = run != nullptr ? run->pCGetPubSets() : nullptr;
  return settings != nullptr ? settings->rCGetIniTOC().pFindTocMeta(file) : nullptr;
}

const CTOCFile* pCRunToc(const CPubMainBase* run) { return run != nullptr ? run->pCGetToc() : nullptr; }

eLanguage eMessageLanguage() { return rCGetMsgInst().eGetMsgLang(); }

std::wstring sText(eLanguage language, DWORD id, const std::wstring& p1) {
  return sGetErrorTextW(language, MsgId{id}, p1);
}
}  // namespace pressel_toc
