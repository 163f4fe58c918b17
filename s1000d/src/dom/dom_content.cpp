// The XML module reader: identification, DMC, content, references and targets.
#include "dom/dom_reader.h"
#include "fundel/convert.h"
#include "fundel/find_replace.h"
#include "fundel/special_chars.h"
#include "fundel/strings.h"
#include "fundel/xml_dom.h"
#include "xml/error.h"

namespace {

// One part of a data module code: the child element that holds it, and whether a dash separates it
// from the next part.
struct SDmcPart {
  const char* pcName;
  bool bDash;  // a "-" follows the part
};
// The order is the order of the parts in the code text. With the values AA, A, 32, 1, 1, 00, 01,
// A, 520, A, A the result is "AA-A-32-11-00-01A-520A-A": section joins subsect, discode joins
// discodev and incode joins incodev.
const SDmcPart kAveeParts[] = {{"modelic", true},  {"sdc", true},     {"chapnum", true},  {"section", false},
                               {"subsect", true},  {"subject", true}, {"discode", false}, {"discodev", true},
                               {"incode", false},  {"incodev", true}, {"itemloc", false}};
const SDmcPart kAgeParts[] = {{"modelic", true},  {"supeqvc", true},  {"ecscs", true},   {"eidc", true},
                              {"cidc", true},     {"discode", false}, {"discodev", true}, {"incode", false},
                              {"incodev", true},  {"itemloc", false}};

std::string sNoCarriageReturns(std::string text) {
  FindRepl(text, '\r', ' ');
  return text;
}

bool oInList(const std::vector<std::string>& list, const std::string& text) {
  for (const std::string& entry : list)
    if (entry == text) return true;
  return false;
}

// A null node gives an empty name, so ReadXrefs can test three ancestors near the root without
// checking each one first.
std::string sBaseNameA(const CXmlNode& node) { return node ? sToString(node.sBaseName()) : std::string(); }

}  // namespace

void CQuirevoReadDOM::ReadDmAddress(const CXmlNode& dmaddres) {
  const CXmlNode dmc = dmaddres.selectSingleNode(L"dmc");
  // The module's own code is mandatory, so a missing dmc ends the parse with an exception, while a
  // missing issue date just leaves the date fields as Reset cleared them.
  if (!dmc) throw CXmlError(E_POINTER, L"The dmaddres has no dmc.");
  ReadDmc(dmc, msDmc, muDmcForm, &mvsDmcParts);
  msTechName = sNoCarriageReturns(sXMLGetNodeText(dmaddres, "dmtitle/techname"));
  msInfoName = sNoCarriageReturns(sXMLGetNodeText(dmaddres, "dmtitle/infoname"));
  msIssueNo = sXMLGetAttrib(dmaddres.selectSingleNode(L"issno"), "issno");
  if (const CXmlNode date = dmaddres.selectSingleNode(L"issdate")) {
    msIssueYear = sXMLGetAttrib(date, "year");
    msIssueMonth = sXMLGetAttrib(date, "month");
    msIssueDay = sXMLGetAttrib(date, "day");
  }
}

// Looks for an avee child first, then an age child, and joins the parts in table order. An empty
// part still gets its dash, so the positions of the later parts stay recognisable. The single
// parts are appended to the vector without clearing it; ReadRefdms passes null because it needs
// only the text.
void CQuirevoReadDOM::ReadDmc(const CXmlNode& dmc, std::string& text, DWORD& form, std::vector<std::string>* parts) {
  const SDmcPart* first = nullptr;
  std::size_t count = 0;
  CXmlNode code;
  if ((code = dmc.selectSingleNode(L"avee"))) {
    form = 1;
    first = kAveeParts;
    count = std::size(kAveeParts);
  } else if ((code = dmc.selectSingleNode(L"age"))) {
    form = 2;
    first = kAgeParts;
    count = std::size(kAgeParts);
  } else {
    // With neither form present, text and form keep the values the caller gave them.
    return;
  }
  text.clear();
  for (std::size_t i = 0; i < count; ++i) {
    const std::string part = sReadDmcPart(code, first[i].pcName);
    if (parts) parts->push_back(part);
    text += part;
    if (first[i].bDash) text += "-";
  }
}

// Besides returning the part, appends it to the two selection texts, each time unless the matching
// list from Init contains exactly this value. The calls therefore have to follow the order of the
// part table.
std::string CQuirevoReadDOM::sReadDmcPart(const CXmlNode& code, const char* name) {
  const std::string part = sXMLGetNodeText(code, name);
  if (!oInList(mvsSelList1, part)) msDmcPartsSel1 += part;
  if (!oInList(mvsSelList2, part)) msDmcPartsSel2 += part;
  return part;
}

// Runs the readers in a fixed order. ReadFoldouts changes records in mvFigures and so has to
// follow ReadFigures, and ReadIpc puts its CSN numbers into mvsIds before WalkTargets adds the
// element ids.
void CQuirevoReadDOM::ReadContent(const CXmlNode& content) {
  if (meModType == eModAfi) msFaultDesc = sXMLGetNodeText(content, "afi/describe/fdesc");
  ReadRefdms(content);
  ReadSupplyItems(content);
  ReadCsnRefs(content);
  ReadXrefs(content);
  for (const CXmlNode& symbol : content.selectNodes(L".//symbol")) mvsBoardNos.push_back(sXMLGetAttrib(symbol, "boardno"));
  ReadFigures(content);
  ReadFoldouts(content);
  if (meModType == eModIpc) ReadIpc(content);
  // ReadFigures has already counted the figures. WalkTargets counts them again from zero, so that
  // the second figure gets number 2 in its target as well as in its figure record.
  muFigureCount = 0;
  WalkTargets(content);
}

// Collects the targets under the code text of each reference. References with neither an avee nor
// an age child share the empty key.
void CQuirevoReadDOM::ReadRefdms(const CXmlNode& content) {
  for (const wchar_t* path : {L".//refdm", L".//reqdm"}) {
    for (const CXmlNode& ref : content.selectNodes(path)) {
      std::string dmc;
      DWORD form = 0;
      ReadDmc(ref, dmc, form, nullptr);
      const std::string target = sXMLGetAttrib(ref, "target");
      auto entry = mmRefdm.find(dmc);
      // The first reference to a code stores its target even when empty, so the code is recorded;
      // later ones add only non-empty targets. The targets "", "a", "" leave the two entries ""
      // and "a".
      if (entry == mmRefdm.end())
        mmRefdm[dmc].insert(target);
      else if (!target.empty())
        entry->second.insert(target);
    }
  }
}

void CQuirevoReadDOM::ReadXrefAttributes(const CXmlNode& node, SXREF& record) {
  record.msXrefId = sXMLGetAttrib(node, "xrefid");
  record.msTarget = sXMLGetAttrib(node, "target");
  record.msDesTitle = sXMLGetAttrib(node, "destitle");
  record.muKind = CQuirevoReadBase::eGetXRefType(sXMLGetAttrib(node, "xidtype"), false);
}

// Takes the xrefs at any depth and of any kind, so those inside hotspots appear here as well as in
// the hotspot records of ReadFigure.
void CQuirevoReadDOM::ReadXrefs(const CXmlNode& content) {
  for (const CXmlNode& node : content.selectNodes(L".//xref")) {
    SXREF xref;
    ReadXrefAttributes(node, xref);
    xref.msText = sTrimBlanks(sToString(node.sText()));
    const CXmlNode parent = node.parentNode();
    const CXmlNode grand = parent ? parent.parentNode() : CXmlNode();
    const CXmlNode great = grand ? grand.parentNode() : CXmlNode();
    // True only for the direct chain legend, deflist, term, xref; an element in between makes it
    // false.
    xref.moInLegend = sBaseNameA(parent) == "term" && sBaseNameA(grand) == "deflist" && sBaseNameA(great) == "legend";
    mvXrefs.push_back(std::move(xref));
  }
}

// Goes through the elements in document order, because the running numbers depend on it: the
// counters are advanced first and then read for the element's own id. Elements without an id still
// count, so a table without one shifts the number of the next table.
void CQuirevoReadDOM::WalkTargets(const CXmlNode& content) {
  for (const CXmlNode& element : content.selectNodes(L".//*")) {
    const std::string name = sToUpper(sToString(element.sNodeName()));
    const bool bSubpara = name.size() == 8 && name.compare(0, 7, "SUBPARA") == 0;
    if (name == "PARA0") {
      // The counter belongs to the caller of Parse and Reset does not zero it, so numbering can
      // continue from module to module. A new chapter restarts the levels below it.
      ++*mpuChapter;
      CQuirevoReadBase::ResetChapNum(mvuChapLevels);
    } else if (bSubpara) {
      // The last character is the level: SUBPARA2 advances level 2. A name such as SUBPARAX
      // advances nothing and would take the current number.
      const char last = name[7];
      if (last >= '0' && last <= '9') CQuirevoReadBase::IncrChapNum(mvuChapLevels, static_cast<DWORD>(last - '0'));
    } else if (name == "FIGURE") {
      ++muFigureCount;
    } else if (name == "TABLE") {
      ++muTableCount;
    }
    const std::string id = sXMLGetAttrib(element, "id");
    if (id.empty()) continue;
    mvsIds.push_back(id);
    SXREFTarget target;
    target.muKind = CQuirevoReadBase::eGetXRefType(name, true);
    if (name == "PARA0" || bSubpara)
      target.msNumber = std::to_string(*mpuChapter) + CQuirevoReadBase::sGetChapNum(mvuChapLevels);
    else if (name == "FIGURE")
      target.msNumber = std::to_string(muFigureCount);
    else if (name == "TABLE")
      target.msNumber = std::to_string(muTableCount);
    if (target.muKind == eXRefHotspot) {
      target.msTitle = sXMLGetAttrib(element, "title");
      target.msHotspotName = sXMLGetAttrib(element, "apsname");
    } else if (target.muKind == eXRefSpares || target.muKind == eXRefSupply || target.muKind == eXRefSupEquip) {
      target.msTitle = sXMLGetNodeText(element, "./nomen");
    } else {
      target.msTitle = sXMLGetNodeText(element, "./title");
    }
    ReplaceCharSGML(target.msTitle, false);
    ReplaceCharSGML(target.msHotspotName, false);
    // If an id occurs twice, the later element replaces the earlier target, while mvsIds holds the
    // id twice.
    mmTargets[id] = target;
  }
}
