// The element-number annotation: "vxinfo" with the link number as first
// child of the element of every figure, multimedia element, table, list
// item, cascade step and parts link.
#include "fundel/xml_dom.h"
#include "module/mod.h"
#include "output/vxid_index.h"
#include "pressel/run_query.h"
#include "tags/tag_figure.h"
#include "tags/tag_table.h"


void CMod::Write_vxinfo(CXmlDocument& document, const CXmlNode& node, const CTagElement* element) {
  if (element == nullptr || (mpRun != nullptr && mpRun->oIsCreaFM())) return;
  const std::wstring number = element->sGetLinkNum();
  if (number.empty()) return;
  const pressel_output::CIndexFor index(mpCVXIdIndex, document);
  const CXmlNode target = index->Find(node, element->rsGetVXId());
  if (!target) return;
  CXmlNode info = pXMLInsertFirstChild(document, target, CTag::rsGet(CTag::eVXName(9)));
  info.SetAttribute(CTag::rsGet(CTag::eVXName(12)), number);
}

void CMod::WriteFigures(CXmlDocument& document, const CXmlNode& node, const std::vector<CTagFigure*>& figures) {
  for (const CTagFigure* figure : figures) Write_vxinfo(document, node, figure);
}

void CMod::WriteMultimedias(CXmlDocument& document, const CXmlNode& node, const std::vector<CTagMedia*>& media) {
  for (const CTagMedia* element : media) Write_vxinfo(document, node, element);
}

void CMod::WriteTables(CXmlDocument& document, const CXmlNode& node, const std::vector<CTagTable*>& tables) {
  for (const CTagTable* table : tables) Write_vxinfo(document, node, table);
}
