// The XML module reader: figures with sheets, graphics, hotspots and
// legends, and foldouts.
#include "dom/dom_reader.h"
#include "fundel/convert.h"
#include "fundel/find_replace.h"
#include "fundel/special_chars.h"
#include "fundel/xml_dom.h"

namespace {

// Works on its own copy, so the text passed in is not changed.
std::string sFigureText(std::string text) {
  FindRepl(text, '\r', ' ');
  return text;
}

std::string sResolvedAttrib(const CXmlNode& node, const char* name) {
  std::string text = sXMLGetAttrib(node, name);
  ReplaceCharSGML(text, false);
  return text;
}

// The value of the attribute named "boardno", found among the attributes.
std::string sBoardNoOf(const CXmlNode& graphic) {
  const CXmlNamedNodeMap attributes = graphic.attributes();
  for (LONG i = 0; i < attributes.length(); ++i) {
    const CXmlNode attribute = attributes.item(i);
    if (attribute.sNodeName() == L"boardno") return sToString(attribute.sNodeValue());
  }
  // An empty result makes ReadFigure skip the graphic.
  return {};
}

// The kinds of xref a hotspot record keeps. The others are dropped from the hotspot only;
// ReadXrefs still lists them.
bool oKeptHotspotXref(DWORD kind) {
  return kind == eXRefTable || kind == eXRefHotspot || kind == eXRefPara || kind == eXRefStep || kind == eXRefOther;
}

}  // namespace

void CQuirevoReadDOM::ReadFigures(const CXmlNode& content) {
  for (const CXmlNode& figure : content.selectNodes(L".//figure")) {
    SFigure record;
    // Clear runs before the first field is set, so values set afterwards are not lost to it.
    record.Clear();
    const CXmlNode parent = figure.parentNode();
    if (parent && parent.sBaseName() == L"foldout") record.muFoldout = 1;
    ReadFigure(figure, record);
    mvFigures.push_back(std::move(record));
  }
}

// Fills one record from the direct children of the figure. Sheet numbers come from the sheet
// elements and mvSheets from the graphic elements, so the two need not have the same length and
// should not be indexed with each other.
void CQuirevoReadDOM::ReadFigure(const CXmlNode& figure, SFigure& record) {
  record.msId = sXMLGetAttrib(figure, "id");
  // Reset has set the counter to zero, so the first figure of the module gets 1. WalkTargets
  // relies on the same order when it numbers the figures again.
  record.muNumber = ++muFigureCount;
  record.msTitle = sFigureText(sXMLGetNodeText(figure, "title"));
  for (const CXmlNode& sheet : figure.selectNodes(L"sheet")) {
    record.mvsSheetNos.push_back(sXMLGetAttrib(sheet, "sheetno"));
    record.mvsSheetTotals.push_back(sXMLGetAttrib(sheet, "total"));
  }
  for (const CXmlNode& graphicNode : figure.selectNodes(L"graphic")) {
    SGraphic graphic;
    graphic.msId = sXMLGetAttrib(graphicNode, "id");
    graphic.msBoardNo = sBoardNoOf(graphicNode);
    // Without a board number the graphic is left out together with its hotspots.
    if (graphic.msBoardNo.empty()) continue;
    for (const CXmlNode& hotspotNode : graphicNode.selectNodes(L"hotspot")) {
      SHotspot hotspot;
      hotspot.msId = sXMLGetAttrib(hotspotNode, "id");
      hotspot.msApsId = sXMLGetAttrib(hotspotNode, "apsid");
      hotspot.msApsName = sResolvedAttrib(hotspotNode, "apsname");
      hotspot.msTitle = sResolvedAttrib(hotspotNode, "title");
      for (const CXmlNode& xrefNode : hotspotNode.selectNodes(L"xref")) {
        SXREF xref;
        ReadXrefAttributes(xrefNode, xref);
        // The xref is moved only when it is kept; otherwise it ends with this loop pass.
        if (oKeptHotspotXref(xref.muKind)) hotspot.mvXrefs.push_back(std::move(xref));
      }
      graphic.mvHotspots.push_back(std::move(hotspot));
    }
    record.mvSheets.push_back(std::move(graphic));
  }
  const CXmlNodeList deflists = figure.selectNodes(L"legend/deflist");
  // Only the first deflist of the legend is read, even when there are several.
  if (deflists.length() > 0) ReadLegend(deflists.item(0), record);
}

// Reads terms and definitions in two separate passes. Within each pass the text and the xref id
// are added together, so index 2 in mvsLegendTerms and mvsTermXrefs means the same third term, and
// likewise for mvsDefs and mvsDefXrefs. msLegendTerm and msLegendDef end up holding the last text
// read.
void CQuirevoReadDOM::ReadLegend(const CXmlNode& deflist, SFigure& record) {
  for (const CXmlNode& term : deflist.selectNodes(L".//term")) {
    if (const CXmlNode xref = term.selectSingleNode(L"xref")) {
      // For a term with an xref, the target id is stored as the term instead of its text.
      record.msLegendTerm = sXMLGetAttrib(xref, "target");
      record.mvsTermXrefs.push_back(sXMLGetAttrib(xref, "xrefid"));
    } else {
      record.msLegendTerm = sXMLGetNodeText(term, ".");
      // The empty entry keeps the xref ids in step with the terms.
      record.mvsTermXrefs.emplace_back();
    }
    record.msLegendTerm = sFigureText(record.msLegendTerm);
    record.mvsLegendTerms.push_back(record.msLegendTerm);
  }
  for (const CXmlNode& def : deflist.selectNodes(L".//def")) {
    // An xref inside a change element is preferred; a direct child is the second choice.
    CXmlNode xref = def.selectSingleNode(L"change/xref");
    if (!xref) xref = def.selectSingleNode(L"xref");
    record.mvsDefXrefs.push_back(sXMLGetAttrib(xref, "xrefid"));
    record.msLegendDef = sFigureText(sXMLGetNodeText(def, "."));
    record.mvsDefs.push_back(record.msLegendDef);
  }
}

// Has to run after ReadFigures, since it looks up records in mvFigures by figure id. The foldout
// records keep document order.
void CQuirevoReadDOM::ReadFoldouts(const CXmlNode& content) {
  const CXmlNodeList foldouts = content.selectNodes(L".//foldout");
  muFoldoutCount = static_cast<DWORD>(foldouts.length());
  DWORD k = 0;
  for (const CXmlNode& foldout : foldouts) {
    SFoldout record;
    bool hasFigure = false, hasTable = false;
    for (const CXmlNode& figure : foldout.selectNodes(L"figure")) {
      // With several figures in one foldout the id of the last one stays in the record; the same
      // holds for the tables below.
      record.msFigureId = sXMLGetAttrib(figure, "id");
      hasFigure = true;
      for (SFigure& known : mvFigures)
        if (known.muFoldout == 1 && known.msId == record.msFigureId) known.muFoldout = k;
    }
    for (const CXmlNode& table : foldout.selectNodes(L"table")) {
      record.msTableId = sXMLGetAttrib(table, "id");
      hasTable = true;
    }
    // True only when the foldout has at least one figure and at least one table as direct
    // children.
    record.moFigureAndTable = hasFigure && hasTable;
    mvFoldouts.push_back(std::move(record));
    ++k;
  }
}
