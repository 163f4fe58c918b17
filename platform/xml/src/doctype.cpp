// The document type node: name, declaration text and entity declarations.
#include <libxml/entities.h>
#include <libxml/tree.h>
#include <libxml/xmlsave.h>

#include "doc_impl.h"
#include "xml/doctype.h"

namespace {

// Reads the name, text, entities and notations of a document's internal DTD subset from the
// libxml2 tree. An object shares the document and looks the subset up again on each call, so it
// follows a later load into the same document. The lookup throws E_POINTER for an object that
// holds no document and gives null for a document without a subset, which the readers turn into an
// empty result.
xmlDtdPtr pInternalSubset(const std::shared_ptr<SXmlDocImpl>& doc) {
  if (!doc) throw CXmlError(E_POINTER, L"Null document type.");
  return doc->pDoc != nullptr ? doc->pDoc->intSubset : nullptr;
}

std::wstring sXmlText(const xmlChar* text) { return text != nullptr ? sFromXml(text) : std::wstring(); }

}  // namespace

CXmlDocType CXmlDocType::FromDocument(const CXmlDocument& document) {
  CXmlDocType docType;
  if (!document) throw CXmlError(E_POINTER, L"Null document.");
  const auto& impl = document.pGetImpl();
  // Without an internal subset mpDoc stays empty, so the readers then throw E_POINTER instead of
  // returning empty results.
  if (impl->pDoc != nullptr && impl->pDoc->intSubset != nullptr) docType.mpDoc = impl;
  return docType;
}

std::wstring CXmlDocType::sName() const {
  xmlDtdPtr dtd = pInternalSubset(mpDoc);
  return dtd != nullptr ? sXmlText(dtd->name) : std::wstring();
}

std::wstring CXmlDocType::sXml() const {
  xmlDtdPtr dtd = pInternalSubset(mpDoc);
  if (dtd == nullptr) return {};
  xmlBufferPtr buffer = xmlBufferCreate();
  if (buffer == nullptr) throw CXmlError(E_OUTOFMEMORY, L"Out of memory.");
  xmlNodeDump(buffer, mpDoc->pDoc, reinterpret_cast<xmlNodePtr>(dtd), 0, 0);
  std::wstring text = sXmlText(xmlBufferContent(buffer));
  xmlBufferFree(buffer);
  return text;
}

std::vector<SXmlEntityDecl> CXmlDocType::vEntities() const {
  std::vector<SXmlEntityDecl> out;
  xmlDtdPtr dtd = pInternalSubset(mpDoc);
  if (dtd == nullptr) return out;
  for (xmlNodePtr node = dtd->children; node != nullptr; node = node->next) {
    if (node->type != XML_ENTITY_DECL) continue;
    auto* entity = reinterpret_cast<xmlEntityPtr>(node);
    // Parameter entities are left out: they can be used only inside the DTD itself.
    if (entity->etype != XML_INTERNAL_GENERAL_ENTITY && entity->etype != XML_EXTERNAL_GENERAL_PARSED_ENTITY &&
        entity->etype != XML_EXTERNAL_GENERAL_UNPARSED_ENTITY)
      continue;
    SXmlEntityDecl decl;
    decl.sName = sXmlText(entity->name);
    decl.sPublicId = sXmlText(entity->ExternalID);
    decl.sSystemId = sXmlText(entity->SystemID);
    // libxml2 keeps the notation name of an unparsed entity in content; an external parsed entity
    // sets neither field.
    if (entity->etype == XML_EXTERNAL_GENERAL_UNPARSED_ENTITY) decl.sNotationName = sXmlText(entity->content);
    else if (entity->etype == XML_INTERNAL_GENERAL_ENTITY) decl.sValue = sXmlText(entity->content);
    out.push_back(std::move(decl));
  }
  return out;
}

std::vector<std::wstring> CXmlDocType::vNotations() const {
  std::vector<std::wstring> out;
  xmlDtdPtr dtd = pInternalSubset(mpDoc);
  if (dtd == nullptr || dtd->notations == nullptr) return out;
  // Notations are kept in a hash table; their order comes from the dump.
  const std::wstring text = sXml();
  const std::wstring opener = L"<!NOTATION ";
  for (std::size_t at = text.find(opener); at != std::wstring::npos; at = text.find(opener, at + 1)) {
    std::size_t start = at + opener.size();
    // The opener has 11 characters, so for a notation "gif" found at 40 the name starts at 51 and
    // ends before the blank at 54.
    std::size_t end = text.find_first_of(L" \t\r\n>", start);
    out.push_back(text.substr(start, end == std::wstring::npos ? std::wstring::npos : end - start));
  }
  return out;
}
