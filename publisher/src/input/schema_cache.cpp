// The XSD cache of file heads: each schema file is read, reshaped and
// compiled once per process and shared by every module and thread.
#include <map>
#include <string>

#include "fundel/exception.h"
#include "fundel/files.h"
#include "fundel/locks.h"
#include "fundel/message_ids.h"
#include "input/file_head.h"
#include "library/message_ids.h"
#include "pressel/settings.h"
#include "xml/document.h"
#include "xml/schema.h"

// Turns the schema named by a file head into a compiled collection and keeps it by path.
// pGetXmlDomSchema checks the location and builds the path; pLoadXmlDomSchemaFromCache looks the
// path up and, on a miss, loads the file, merges its includes and imports, adapts its types and
// patterns, and adds it to a new collection. That order matters, because the adapting step must
// also see the declarations merged from included files. The map is shared by all file heads and is
// touched only under gCCrSecSchemaCache.
std::map<std::wstring, CXmlSchemaCollection> CFileHead::gwSchemaCache;
CCritSectObj gCCrSecSchemaCache;

namespace pressel_schema_cache {

// Bits for the flags of MergeSubSchemas; they can be combined.
constexpr unsigned kMergeIncludes = 1;
constexpr unsigned kResolveImports = 2;
const wchar_t kXsdSelection[] = L"xmlns:xs=\"http://www.w3.org/2001/XMLSchema\"";

// The folder of a path: up to its last separator (the whole path without one).
std::wstring sFolderOf(const std::wstring& path) {
  const std::size_t slash = path.find_last_of(L"/\\");
  return slash == std::wstring::npos ? path : path.substr(0, slash);
}

std::wstring sSlashedLocation(std::wstring location) {
  for (wchar_t& c : location)
    if (c == L'\\') c = L'/';
  return location;
}

// A schema location names a file inside the schema folder: relative, without
// a ".." step.
bool oIsInsideLocation(const std::wstring& location) {
  // Backslashes are turned first, so that "..\x" is caught by the same test as "../x".
  const std::wstring path = sSlashedLocation(location);
  // The colon rules out drive letters as well as URL schemes.
  if (path.empty() || path[0] == L'/' || path.find(L':') != std::wstring::npos) return false;
  std::size_t start = 0;
  while (start <= path.size()) {
    std::size_t end = path.find(L'/', start);
    if (end == std::wstring::npos) end = path.size();
    // Whole steps are compared: "a/../b" is refused, while "a..b/c" passes.
    if (path.compare(start, end - start, L"..") == 0) return false;
    start = end + 1;
  }
  return true;
}

// Yields an empty document when the file can't be loaded; the callers test for that and throw with
// their own message.
CXmlDocument pLoadSchemaDoc(const std::wstring& path) {
  CXmlDocument doc = CXmlDocument::create();
  doc.SetAsync(false);
  doc.SetProhibitDTD(false);  // a few schema files carry an internal subset
  if (!doc.load(path)) return CXmlDocument();
  doc.SetSelectionNamespaces(kXsdSelection);
  return doc;
}

// Changes the document in place: each include or redefine gives way to the content of the file it
// names, and each import goes into the collection as a schema of its own. Sub-schemas are handled
// recursively, with locations taken relative to the folder of the file being merged.
void MergeSubSchemas(CXmlSchemaCollection& collection, CXmlDocument& document, const std::wstring& path,
                     unsigned flags) {
  document.SetSelectionNamespaces(kXsdSelection);
  const std::wstring folder = sFolderOf(path);
  CXmlNode root = document.documentElement();
  if (flags & kMergeIncludes) {
    for (const CXmlNode& element : document.asNode().selectNodes(L"//xs:redefine|//xs:include")) {
      CXmlNode parent = element.parentNode();
      const std::wstring subPath = folder + L"/" + sSlashedLocation(element.sGetAttribute(L"schemaLocation"));
      CXmlDocument sub = pLoadSchemaDoc(subPath);
      if (!sub || !sub.documentElement())
        throw CVXExceptionW(pressel_msg::kSubSchemaNotLoaded, element.sBaseName(), subPath,
                            eLogError);
      // Only includes are resolved at this level. Imports of the included file are copied along
      // with its other children and are met by the import pass below, which therefore has to run
      // after this one.
      MergeSubSchemas(collection, sub, subPath, kMergeIncludes);
      CXmlNode subRoot = sub.documentElement();
      // The copied children may use prefixes declared only on the root they came from, so these
      // declarations move to the new root. The default namespace has no prefix and is left out.
      for (const auto& declaration : subRoot.vGetNamespaceDeclarations())
        if (!declaration.first.empty()) root.oDeclareNamespace(declaration.first, declaration.second);
      for (CXmlNode child = subRoot.firstChild(); child; child = child.nextSibling())
        parent.insertBefore(document.importNode(child, true), element);
      // The element marks the insertion point for the children, so it can go only after the last
      // one is in.
      parent.removeChild(element);
    }
  }
  if (flags & kResolveImports) {
    for (const CXmlNode& element : document.asNode().selectNodes(L"//xs:import")) {
      const std::wstring ns = element.sGetAttribute(L"namespace");
      const std::wstring location = element.sGetAttribute(L"schemaLocation");
      std::wstring subPath = folder + L"/" + sSlashedLocation(location);
      // A web location is not fetched: its last part is looked for beside the importing schema, so
      // one ending in "/xlink.xsd" becomes "xlink.xsd" in that folder. A local copy gives a
      // warning, a missing one an exception.
      if (location.rfind(L"http://", 0) == 0 || location.rfind(L"https://", 0) == 0) {
        subPath = folder + L"/" + location.substr(location.rfind(L'/') + 1);
        if (!oFileExist(subPath)) throw CVXExceptionW(fundel_msg::kXMLSchemaLocationPointsWeb, path, location, eLogError);
        rCGetMsgInst().Write(MSG_WARN, fundel_msg::kXMLSchemaLocationPointsWebResource, path, location);
      }
      CXmlDocument sub = pLoadSchemaDoc(subPath);
      if (!sub || !sub.documentElement()) throw CVXExceptionW(fundel_msg::kXMLSchemaLocationPointsNon, path, location, eLogError);
      // The imported schema's includes are merged too: compiling reads no file.
      MergeSubSchemas(collection, sub, subPath, kMergeIncludes | kResolveImports);
      collection.add(ns, sub);
      element.parentNode().removeChild(element);
    }
  }
}

// An xs:ENTITY value must name an unparsed entity declared in the instance's DTD; xs:NCName keeps
// the lexical rule without that demand. Only attributes whose whole value is "xs:ENTITY" match.
void ReplaceEntityTypes(CXmlDocument& document) {
  for (CXmlNode attribute : document.asNode().selectNodes(L"//@*[.='xs:ENTITY']"))
    attribute.SetNodeValue(L"xs:NCName");
}

void ReplaceExclusionPatterns(CXmlDocument& document) {
  const wchar_t kPatterns[] = L"//xs:restriction[@base='xs:string']/xs:pattern[contains(@value,'-[')]/@value";
  for (CXmlNode value : document.asNode().selectNodes(kPatterns)) {
    const std::wstring text = value.sNodeValue();
    if (text == L"([A-Z-[IO]]{1})") {
      value.SetNodeValue(L"([A-HJ-NP-Z]{1})");
      continue;
    }
    std::wstring report = L"Exclusion Pattern '" + text + L"'";
    // From the value attribute the three steps lead to the pattern, the restriction and the
    // restriction's parent.
    CXmlNode rule = value.selectSingleNode(L"../../..");
    if (rule) report += L" in rule : " + rule.sXml();
    rCGetMsgInst().Write(MSG_MAJOR, pressel_msg::kIncompatibleSchemaDefinition, report);
  }
}

void PrepareSchemaDoc(CXmlDocument& document) {
  ReplaceEntityTypes(document);
  ReplaceExclusionPatterns(document);
}

}  // namespace pressel_schema_cache

// bWarnOnly lowers the level of the messages only; a schema that exists but can't be loaded still
// throws. An empty collection means no schema to check with.
CXmlSchemaCollection CFileHead::pGetXmlDomSchema(bool bWarnOnly) const {
  const eMessageType type = bWarnOnly ? MSG_WARN : MSG_MAJOR;
  if (msSchema.empty()) {
    rCGetMsgInst().Write(type, fundel_msg::kInstructionSchemaLocationNotFoundFile, msFileComplete);
    return {};
  }
  const std::wstring path = sGetXmlDomSchemaPath();
  if (!pressel_schema_cache::oIsInsideLocation(msSchema)) {
    rCGetMsgInst().Write(type, fundel_msg::kFileNotFound, path);
    return {};
  }
  return pLoadXmlDomSchemaFromCache(path, bWarnOnly);
}

std::wstring CFileHead::sGetXmlDomSchemaPath() const {
  if (msSchema.empty()) return std::wstring();
  const std::wstring folder = mpSettings != nullptr ? mpSettings->rCGetIniMain().rsGetDTDCatalogSchema() : std::wstring();
  return folder + L"/" + pressel_schema_cache::sSlashedLocation(msSchema);
}

// The lock covers the lookup and the insertion but not the loading, so a slow schema doesn't hold
// up other threads. Two threads may thus compile the same path; each returns its own collection
// and the first one stored remains. Failures are not stored, so the next call tries again.
CXmlSchemaCollection CFileHead::pLoadXmlDomSchemaFromCache(const std::wstring& path, bool bWarnOnly) const {
  {
    CCritSect lock(&gCCrSecSchemaCache);
    auto found = gwSchemaCache.find(path);
    if (found != gwSchemaCache.end()) return found->second;
  }
  if (!oFileExist(path)) {
    rCGetMsgInst().Write(bWarnOnly ? MSG_WARN : MSG_MAJOR, fundel_msg::kFileNotFound, path);
    return {};
  }
  CXmlDocument document = pressel_schema_cache::pLoadSchemaDoc(path);
  if (!document || !document.documentElement())
    throw CVXExceptionW(pressel_msg::kSchemaNotLoaded, path, eLogError);
  CXmlSchemaCollection collection = CXmlSchemaCollection::create();
  // 255 has both flag bits set.
  pressel_schema_cache::MergeSubSchemas(collection, document, path, 255);
  pressel_schema_cache::PrepareSchemaDoc(document);
  collection.add(L"", document);
  CCritSect lock(&gCCrSecSchemaCache);
  gwSchemaCache.emplace(path, collection);  // an entry made meanwhile stays
  return collection;
}

void CFileHead::CleanUp() {
  CCritSect lock(&gCCrSecSchemaCache);
  gwSchemaCache.clear();
}
