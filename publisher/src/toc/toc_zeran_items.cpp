// The item read of the own TOC format: the file's entries as they stand, for
// a TOC database rather than a publication.
#include "fundel/xml_dom.h"
#include "pressel/toc_entry_toc.h"
#include "toc/toc_context.h"
#include "toc/toc_zeran_xml.h"
#include "xml/document.h"

namespace {

void ReadLevel(const CXmlNode& element, DWORD level, SZeranTocContent& content) {
  using namespace pressel_toc_zeran;
  for (CXmlNode item = element.firstChild(); item; item = item.nextSibling()) {
    if (item.eType() != eXmlElement || item.sNodeName() != L"Item") continue;
    CXmlNode expanded = pCChild(item, L"SubTocEx");
    if (!expanded) expanded = pCChild(item, L"SubToc");
    if (expanded) {
      if (expanded.sGetAttribute(L"ignore") != L"yes") ReadLevel(pCChild(expanded, kRootName), level, content);
      continue;
    }
    content.vItems.push_back(SZeranTocItem{uItemType(item.sGetAttribute(L"Type")), level, sChildText(item, L"Name"),
                                           sChildText(item, L"Attach"), sChildText(item, L"DocNumber"),
                                           sChildText(item, L"SubTocId")});
    ReadLevel(item, level + 1, content);
  }
}

}  // namespace

void CTocEntryZERAN::ReadItems(SZeranTocContent& content) const {
  content = SZeranTocContent{};
  CXmlDocument doc = pCXMLCreateInstanceW();
  doc.SetProhibitDTD(true);
  doc.SetValidateOnParse(false);
  const CXmlNode root = pressel_toc::pCLoadTocRoot(doc, sGetFullName(), pressel_toc_zeran::kRootName);
  content.sName = root.sGetAttribute(L"name");
  content.sLanguage = root.sGetAttribute(L"language");
  for (CXmlNode child = root.firstChild(); child; child = child.nextSibling())
    if (child.eType() == eXmlElement && child.sNodeName() == L"TocVar")
      content.vVars.emplace_back(child.sGetAttribute(L"Name"), child.sGetAttribute(L"Value"));
  ReadLevel(root, 0, content);
}
