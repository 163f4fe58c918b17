// Entities of the document type and the ids of the content.
#include <memory>
#include <set>

#include "fundel/message_ids.h"
#include "fundel/paths.h"
#include "fundel/strings.h"
#include "fundel/text_tests.h"
#include "fundel/xml_dom.h"
#include "input/file_head.h"
#include "input/notations.h"
#include "library/message_ids.h"
#include "messages/helpers.h"
#include "module/mod.h"
#include "pressel/messages.h"
#include "pressel/run_query.h"
#include "settings/regex_cache.h"
#include "xml/doctype.h"
#include "xml/element_index.h"
#include "xml/node.h"

namespace pressel_mod_entities {
// The internal subset without the declarations of the standard notations,
// which are declared after it; the notations a module declares beyond them
// (a 3D model's, say) stay, so that its entities load.
std::wstring sWithoutStandardNotations(const std::wstring& subset) {
  const std::wregex& declaration = CRegexCache::get(std::wstring(L"<!NOTATION\\s+([^\\s>]+)[^>]*>"));
  std::wstring out;
  auto last = subset.cbegin();
  for (auto it = std::wsregex_iterator(subset.begin(), subset.end(), declaration); it != std::wsregex_iterator();
       ++it) {
    if (!pressel_input::oIsStandardNotation((*it)[1].str())) continue;
    out.append(last, (*it)[0].first);
    last = (*it)[0].second;
  }
  return out.append(last, subset.cend());
}

// An unparsed entity whose notation the rebuilt document does not declare
// makes its load fail, as a parser error of the rebuilt text.
void CheckNotations(const CXmlDocType& docType, const std::wstring& file) {
  const std::vector<std::wstring> declared = docType.vNotations();
  const std::set<std::wstring> known(declared.begin(), declared.end());
  for (const SXmlEntityDecl& entity : docType.vEntities()) {
    if (entity.sNotationName.empty() || known.count(entity.sNotationName) != 0) continue;
    rCGetMsgInst().Write(MSG_CRITICAL, fundel_msg::kParserErrorSourceFileLine,
                         L"Notation '" + entity.sNotationName + L"' of entity '" + entity.sName + L"' is not declared.",
                         std::wstring(L"-"), file, std::wstring(L"0"));
  }
}
}  // namespace pressel_mod_entities

void CMod::ParseEntities(const CXmlDocType& docType) {
  using namespace pressel_mod_entities;
  CXmlDocument document = CXmlDocument::create();
  document.SetProhibitDTD(false);
  std::wstring text = sWithoutStandardNotations(sShrinkWhitespaces(docType.sXml()));
  const std::size_t close = text.find(L']');
  if (text.empty() || close == std::wstring::npos || close == 0) return;
  const std::wstring name = docType.sName();
  const std::wstring rebuilt = L"<?xml version='1.0'?>" + text.substr(0, close) +
                               pressel_input::pcStandardNotations() + L"<!ELEMENT " + name + L" EMPTY>]><" + name +
                               L"></" + name + L">";
  const std::wstring& file = mpCFileHead != nullptr ? mpCFileHead->rsGetFile() : gsPubEmpty;
  if (!document.loadXML(rebuilt)) CMessage::XMLThrowParserErrorW(document, file);
  const CXmlDocType rebuiltType = CXmlDocType::FromDocument(document);
  if (!rebuiltType) return;
  CheckNotations(rebuiltType, file);
  bool filled = false;
  for (const SXmlEntityDecl& entity : rebuiltType.vEntities()) {
    if (entity.sNotationName.empty()) continue;
    std::wstring path = entity.sSystemId;
    std::wstring extension;
    if (path == L"-") {
      path = entity.sName + L"." + entity.sNotationName;
      extension = entity.sNotationName;
      filled = true;
    } else {
      std::wstring baseName;
      SplitPath(path, nullptr, &baseName, &extension);
      if (path.find_first_of(L"/\\") != std::wstring::npos) {
        rCGetMsgInst().Write(MSG_WARN, pressel_msg::kNameGraphicFileContainsPath, path);
        path = extension.empty() ? baseName : baseName + L"." + extension;
      }
    }
    auto found = mmapEntities.find(entity.sName);
    if (found != mmapEntities.end()) {
      found->second->Set(path, extension, entity.sNotationName);
      continue;
    }
    auto record = std::make_unique<CEntity>(path, extension, entity.sNotationName);
    mmapEntities.emplace(entity.sName, record.get());
    record.release();
  }
  if (filled) rCGetMsgInst().Write(MSG_WARN, pressel_msg::kEmptyEntityDeclarationsFilledICN);
}

void CMod::AddEntity(const std::wstring& name, const std::wstring& file, const std::wstring& notation) {
  auto found = mmapEntities.find(name);
  std::wstring baseName;
  std::wstring extension;
  SplitPath(file, nullptr, &baseName, &extension);
  if (found == mmapEntities.end()) {
    auto record = std::make_unique<CEntity>(file, extension, notation);
    mmapEntities.emplace(name, record.get());
    record.release();
    return;
  }
  CEntity& known = *found->second;
  if (oCompEqualNoCase(known.rsGetFile(), file)) return;
  if (mpRun != nullptr && mpRun->oIsEnvironKORLA()) {
    std::wstring knownBase;
    SplitPath(known.rsGetFile(), nullptr, &knownBase, nullptr);
    if (sToLower(knownBase) == sToLower(baseName)) {
      if (sToLower(known.rsGetExtension()) == L"cgm") return;
      if (sToLower(extension) == L"cgm") {
        known.Set(file, extension, notation);
        return;
      }
    }
  }
  rCGetMsgInst().Write(MSG_ERROR, pressel_msg::kICNAssignedDifferentFileNames, name, known.rsGetFile(), file);
}

void CMod::ParseIDs(const CXmlNode& status, const CXmlNode& typeElement) {
  const wchar_t* attribute = CTag::pcGet(CTag::eName(3), mpCFileHead);
  CXmlNode applic;
  if (status) applic = status.selectSingleNode(CTag::rsGet(CTag::eRelPath(25), mpCFileHead));
  if (!typeElement) return;
  ParseIDsBelow(typeElement, attribute);
  if (applic) ParseIDsBelow(applic, attribute);
}

// The element and its descendants in document order; adding one sets no
// identifier on another, so the elements that carry one are found up front.
void CMod::ParseIDsBelow(const CXmlNode& element, const wchar_t* attribute) {
  for (const CXmlNode& carrier : vXmlElementsWithAttribute(element, attribute))
    AddID(carrier, carrier.attributes().getNamedItem(attribute).sNodeValue());
}

void CMod::AddID(const CXmlNode& element, const std::wstring& id) {
  if (!msetIDs.insert(id).second) rCGetMsgInst().Write(MSG_ERROR, pressel_msg::kIDNotUniqueDataModule, id);
  if (oIsTagElementClass(element)) return;
  // An element that carries an engine identifier has its object already
  // (identifiers of earlier runs are removed before the walk).
  if (!element.sGetAttribute(CTag::rsGet(CTag::eVXName(0))).empty()) return;
  auto object = std::make_unique<CTagElement>(this, element);
  if (!object->rsGetId().empty()) mmapIDs[object->rsGetId()] = object.get();
  object->SetXREFType(CTag::eGetXREFType(element.sBaseName(), mpCFileHead, eXREFOther));
  mvpCTagElements.push_back(object.get());
  object.release();
}

void CMod::ParseStatus(const CXmlNode& section, const std::wstring& dmc, bool readBrex) {
  CXmlNode address;
  CXmlNode status;
  if (section) {
    address = section.selectSingleNode(CTag::rsGet(CTag::eRelPath(19), mpCFileHead));
    status = section.selectSingleNode(CTag::rsGet(CTag::eRelPath(22), mpCFileHead));
  }
  SBrexLookup lookup;
  if (CPubMainBase* run = mpRun) {
    lookup.pFiles = run->pCGetFileList();
    lookup.pBrexes = run->pGetBrexRegistry();
    lookup.eUnresolved =
        SBrexLookup::eUnresolvedLevel(run->oIsServerEnvProd(), run->oIsEnvironZERAN(), run->oIsRefPursuit());
  }
  mCStatus.oResolveBrexDmRef(address, status, dmc, mpCFileHead, readBrex ? &lookup : nullptr);
}

void CMod::ParseContent(const CXmlNode& typeElement) {
  auto root = std::make_unique<CTagElement>(this, typeElement);
  mvpCTagElements.push_back(root.get());
  mpCRoot = root.release();
}
