/*
 * Builds the objects of figures and media: graphics with their hotspots, sheets, legend pairs and
 * media objects. Constructors read the attributes, title or text of their own node, and the Add
 * methods then attach further children and set their parent. Containers own these children through
 * unique pointers and hand out raw ones, which stay valid as the lists grow but not beyond the
 * container's life. Lookups by hotspot name go through maps of the figure that must be filled
 * before anything is found.
 */
#include "tags/tag_figure.h"

#include "database/database.h"
#include "fundel/strings.h"
#include "messages/helpers.h"
#include "tags/tag_module.h"
#include "pressel/tag.h"
#include "tags/tag_refs.h"
#include "xml/node.h"

namespace pressel_tag_figure {
const std::wstring& rsName(const ITagModule* module, unsigned id) {
  return CTag::rsGet(CTag::eName(id), module->pGetFileHead());
}
std::wstring sCorrected(const ITagModule* module, const CXmlNode& node, unsigned id) {
  std::wstring text = node.sGetAttribute(rsName(module, id));
  CorrectTextForDB(text);
  return text;
}
// The text record of the node's first "title" child; empty without one.
std::unique_ptr<CTagXMLText> pTitle(ITagModule* module, const CXmlNode& node) {
  const std::wstring& title = rsName(module, 4);
  CXmlNode found;
  for (CXmlNode child = node.firstChild(); child && !found; child = child.nextSibling())
    if (child.eType() == eXmlElement && child.sBaseName() == title) found = child;
  // Without a title found is still a null node, and the record is made from it all the same, so
  // the caller gets an object and not a null pointer.
  return std::make_unique<CTagXMLText>(module, module->pGetFileHead(), found);
}
}  // namespace pressel_tag_figure

// The base class is constructed first and throws on a null node, so the attribute is read only
// from a real one.
CTagGraphBase::CTagGraphBase(ITagModule* module, const CXmlNode& node)
    : CTagElement(module, node), msICN(node.sGetAttribute(pressel_tag_figure::rsName(module, 14))) {}

CTagFigGraph::~CTagFigGraph() = default;

CTagHotspot* CTagFigGraph::pAddHotspot(ITagModule* module, const CXmlNode& node) {
  AddHotspot(std::make_unique<CTagHotspot>(module, node));
  // Fetched from the list because the unique pointer itself was moved away in AddHotspot.
  return mvpCHotspots.back().get();
}

void CTagFigGraph::AddHotspot(std::unique_ptr<CTagHotspot> hotspot) {
  // The parent has to be set before the move, after which hotspot is null.
  hotspot->SetParent(this);
  mvpCHotspots.push_back(std::move(hotspot));
}

const CTagHotspot* CTagFigGraph::pGetHotspotBySeq(DWORD seq) const {
  // Counts from 0 in the order of adding: with three hotspots 0 to 2 are valid and 3 gives null.
  // The type is unsigned, so one comparison is enough.
  return seq < mvpCHotspots.size() ? mvpCHotspots[seq].get() : nullptr;
}

bool CTagFigGraph::oHasHotspotWithApsID(const std::wstring& id) const {
  for (const auto& hotspot : mvpCHotspots)
    if (hotspot->msApsID == id) return true;
  return false;
}

CTagSheet::CTagSheet(ITagModule* module, const CXmlNode& node) : CTagElement(module, node) {
  // Number and total stay text; nothing here checks that they are numeric.
  msSheetNo = sTrimBlanks(node.sGetAttribute(pressel_tag_figure::rsName(module, 168)));
  msTotal = sTrimBlanks(node.sGetAttribute(pressel_tag_figure::rsName(module, 169)));
}

CTagLegTerm::CTagLegTerm(ITagModule* module, const CXmlNode& node)
    : CTagElement(module, node), mpCText(std::make_unique<CTagXMLText>(module, module->pGetFileHead(), node)) {}

// One non-empty list among the four kinds of reference collected by the term's text record is
// enough.
bool CTagLegTerm::oHasRefs() const {
  return !mpCText->rvGetXREFs().empty() || !mpCText->rvGetRefDMs().empty() || !mpCText->rvGetCSNRefs().empty() ||
         !mpCText->rvGetTRRefs().empty();
}

CTagLegDef::CTagLegDef(ITagModule* module, const CXmlNode& node)
    : CTagElement(module, node), mpCText(std::make_unique<CTagXMLText>(module, module->pGetFileHead(), node)) {}

CTagHotspot::CTagHotspot(ITagModule* module, const CXmlNode& node) : CTagElement(module, node) {
  using pressel_tag_figure::rsName;
  using pressel_tag_figure::sCorrected;
  msApsID = sCorrected(module, node, 172);
  msApsName = sCorrected(module, node, 173);
  msTitle = sCorrected(module, node, 175);
  msType = node.sGetAttribute(rsName(module, 174));
  msDescr = sCorrected(module, node, 176);
  // One pass over the children per kind, so the references are grouped by kind and not kept in
  // document order: a 186 child standing before a 179 child ends up after it.
  for (const unsigned id : {179u, 186u, 190u}) {
    const std::wstring& name = rsName(module, id);
    for (CXmlNode child = node.firstChild(); child; child = child.nextSibling()) {
      if (child.eType() != eXmlElement || child.sBaseName() != name) continue;
      CTagElement* reference = id == 179   ? static_cast<CTagElement*>(module->pAddXREF(child))
                               : id == 186 ? static_cast<CTagElement*>(module->pAddRefDM(child))
                                           : static_cast<CTagElement*>(module->pAddCSNRef(child));
      // The list holds plain pointers and does not own the references; a child for which the
      // module returns null is left out.
      if (reference != nullptr) mvpCRefs.push_back(reference);
    }
  }
}

// Makes a hotspot that has no DOM node: the element name comes from the name table, the object is
// still numbered and registered, and title, type and description are not filled.
CTagHotspot::CTagHotspot(ITagModule* module, const std::wstring& apsId, const std::wstring& apsName)
    : CTagElement(module, pressel_tag_figure::rsName(module, 171)), msApsID(apsId), msApsName(apsName) {
  CorrectTextForDB(msApsID);
  CorrectTextForDB(msApsName);
}

CTagFigure::CTagFigure(ITagModule* module, const CXmlNode& node)
    : CTagElement(module, node), mpTitle(pressel_tag_figure::pTitle(module, node)) {}

CTagFigure::~CTagFigure() = default;

CTagFigGraph* CTagFigure::pAddGraphic(ITagModule* module, const CXmlNode& node) {
  mvpCFigGraphs.push_back(std::make_unique<CTagFigGraph>(module, node));
  mvpCFigGraphs.back()->SetParent(this);
  return mvpCFigGraphs.back().get();
}

void CTagFigure::AddSheet(std::unique_ptr<CTagSheet> sheet) {
  sheet->SetParent(this);
  mvpCFigSheets.push_back(std::move(sheet));
  // The second sheet sets the flag, and adding further sheets leaves it set.
  if (mvpCFigSheets.size() >= 2) moPolyGraph = true;
}

void CTagFigure::AddLegendItem(ITagModule* module, const CXmlNode& term, const CXmlNode& definition) {
  auto item = std::make_unique<SLegendItem>();
  // The term is built before the definition and so takes the earlier engine identifier.
  item->mpCTerm = std::make_unique<CTagLegTerm>(module, term);
  item->mpCTerm->SetParent(this);
  item->mpCDef = std::make_unique<CTagLegDef>(module, definition);
  item->mpCDef->SetParent(this);
  // Term and definition point at each other without owning. Both belong to the same item, so
  // neither outlives the other for long, and moving the item into the list does not move the two
  // objects.
  item->mpCTerm->mpCLegDef = item->mpCDef.get();
  item->mpCDef->mpCLegTerm = item->mpCTerm.get();
  mvpLegend.push_back(std::move(item));
}

const CTagFigGraph* CTagFigure::pGetGraphicBySeq(DWORD seq) const {
  return seq < mvpCFigGraphs.size() ? mvpCFigGraphs[seq].get() : nullptr;
}

CTagSheet* CTagFigure::pGetSheetBySeq(DWORD seq) {
  return seq < mvpCFigSheets.size() ? mvpCFigSheets[seq].get() : nullptr;
}

const std::set<CTagFigGraph*>* CTagFigure::pvGetFigGraphsByApsName(const std::wstring& name) const {
  const auto found = mmapHs2Graphs.find(name);
  // Null tells an unknown name from a known one with an empty set. The pointer leads into the map
  // and is valid only while that entry exists.
  return found == mmapHs2Graphs.end() ? nullptr : &found->second;
}

const CTagLegTerm* CTagFigure::pGetLegTermByApsName(const std::wstring& name) const {
  const auto found = mmapAps2Term.find(name);
  return found == mmapAps2Term.end() ? nullptr : found->second;
}

const std::wstring& CTagFigure::rsGetApsNameByLegTerm(const CTagLegTerm* term) const {
  // The map is keyed by name, so the way back is a search through all entries; a term stored under
  // several names gives the first one met.
  for (const auto& [name, stored] : mmapAps2Term)
    if (stored == term) return name;
  return gsPubEmpty;
}

// The result is a reference, so the missing title is answered with the lasting gsPubEmpty; a
// temporary string would be gone on return.
const std::wstring& CTagFigure::rsGetTitle() const { return mpTitle ? mpTitle->rsGetText() : gsPubEmpty; }
const std::wstring& CTagFigure::rsGetXMLTitle() const { return mpTitle ? mpTitle->rsGetXML() : gsPubEmpty; }

CTagMedia::CTagMedia(ITagModule* module, const CXmlNode& node)
    : CTagElement(module, node), mpTitle(pressel_tag_figure::pTitle(module, node)) {}

CTagMediaObj* CTagMedia::pAddObject(ITagModule* module, const CXmlNode& node) {
  mvpCObjects.push_back(std::make_unique<CTagMediaObj>(module, node));
  mvpCObjects.back()->SetParent(this);
  // The base class starts with the target kind eXREFOther. The kind is set here after
  // construction, so it has to follow the creation of every object.
  mvpCObjects.back()->SetXREFType(eXREFMultimediaObject);
  return mvpCObjects.back().get();
}

const std::wstring& CTagMedia::rsGetTitle() const { return mpTitle ? mpTitle->rsGetText() : gsPubEmpty; }
