// The SGML event reader: start tags.
#include <cstdlib>

#include "fundel/special_chars.h"
#include "fundel/strings.h"
#include "sgml/sgml_reader.h"

namespace {

// Turns each start tag into reader state. The element name and its identifier go onto parallel
// stacks, then a chain of rules picks the first match by upper-case name, parent, ancestors and
// module type. A rule stores attribute values at once, or sets a mode number (miTextMode,
// miDmcMode, miPartIndex) that says what the following content belongs to. FIGURE, FOLDOUT and
// XREF each restart their own record, and child tags fill the latest one, so the order of tags
// matters. Under a root other than DMODULE only names are stacked and counted.
const char* const kDmcPartNames[] = {"",       "MODELIC", "SDC",    "CHAPNUM", "SECTION", "SUBSECT",
                                     "SUBJECT", "DISCODE", "DISCODEV", "INCODE", "INCODEV", "ITEMLOC",
                                     "SUPEQVC", "ECSCS",   "EIDC",   "CIDC"};

// One row per module type, found by its element name. A match sets meModType, which later rules
// test, and bOneChapter decides whether the chapter counter rises at once.
struct SModTypeName {
  const char* pcName;
  DWORD uType;
  bool bOneChapter;  // such a module is one chapter
};
// Names are compared with the upper-case element name, so they must be upper case here. DESCRIPT
// does not raise the chapter because in such a module each PARA0 does.
const SModTypeName kSgmlModTypes[] = {
    {"DESCRIPT", eModDesc, false},          {"PROCED", eModProc, true},
    {"IPC", eModIpc, true},                 {"AFI", eModAfi, true},
    {"AFR", eModAfr, true},                 {"ACRW", eModAcrw, false},
    {"BREX", eModBrex, false},              {"CONTAINER", eModContainer, false},
    {"SCHEDULE", eModSchedule, true},       {"TECHREP", eModTechRep, true},
    {"PRDCROSSREFTABLE", eModPrdCrossRefTable, false},
    {"TECHCONDCROSSREFTABLE", eModTechCondCrossRefTable, false},
    {"WRNGDATA", eModWrngData, true},       {"WRNGFLDS", eModWrngFlds, true},
    {"PMENTRY", eModPmEntry, false},        {"PROCESS", eModProcess, true},
};

std::string sSgmlResolved(std::string text) {
  ReplaceCharSGML(text, false);
  return text;
}

}  // namespace

std::string CQuirevoReadXML::sAttr(const StartElementEvent& event, const std::string& upperName) const {
  return sGetAttr(event, upperName, true);
}

std::string CQuirevoReadXML::sAttrCase(const StartElementEvent& event, const std::string& name) const {
  return mbSGML ? sGetAttr(event, sToUpper(name), true) : sGetAttr(event, name, false);
}

// True for a proper ancestor only: the last stack entry is the element being started and is left
// out. With DMODULE, CONTENT, REFDM open, CONTENT is found but REFDM is not. Writing i + 1 < size
// keeps an empty stack from wrapping below zero.
bool CQuirevoReadXML::oIsPartOf(const char* name) const {
  const std::string upper = sToUpper(name);
  for (std::size_t i = 0; i + 1 < mvsElements.size(); ++i)
    if (sToUpper(mvsElements[i]) == upper) return true;
  return false;
}

void CQuirevoReadXML::startElement(const StartElementEvent& event) {
  if (mpCReaderError) return;  // halted
  std::string written = sConvertA(event.gi);
  if (mbSGML) ToUpper(written);
  // An SGML name is stacked in upper case, an XML name as written; rules therefore compare the
  // separate upper-case copy.
  mvsElements.push_back(written);
  const std::string name = sToUpper(written);
  if (mvsElements.size() == 1 && name == "DMODULE") mbIsDModule = true;
  if (!mbIsDModule) {
    ++miOpenElements;
    return;
  }
  const std::string id = sAttr(event, "ID");
  if (!id.empty()) mvsIds.push_back(sToUpper(id));
  // Pushed even when empty, so that the stack keeps one entry per open element and the entry
  // before the last is the parent's identifier.
  mvsIdStack.push_back(id);

  SXREFTarget target;
  target.muKind = id.empty() ? eXRefNone : CQuirevoReadBase::eGetXRefType(name, true);
  const std::string parent = mvsElements.size() >= 2 ? sToUpper(mvsElements[mvsElements.size() - 2]) : "";
  // A return inside the rules ends only the rules; the steps below still run for every element of
  // the module.
  StartRules(event, name, parent, id, target);

  if (miPartIndex == 16 && oHaveIpcDefs()) MatchIsnFields(event, name == "ISN" && parent == "CSN");

  const std::string parentId = mvsIdStack.size() >= 2 ? mvsIdStack[mvsIdStack.size() - 2] : "";
  // Must follow StartRules: a figure's title has been given mode 7 there and keeps it, while any
  // other title under an element with an identifier is collected in mode 10.
  if (name == "TITLE" && !parentId.empty() && miTextMode != 7) {
    msTitleText.clear();
    miTextMode = 10;
  }
  // Stored last because the rules fill in the number and titles of the target. A repeated
  // identifier replaces the earlier record.
  if (!id.empty()) mmTargets[id] = target;
  ++miOpenElements;
}

// The first matching rule returns, so order counts: REFDM, REQDM, AVEE and AGE are tested before
// the code-part rule, which swallows every other tag while its mode is on.
void CQuirevoReadXML::StartRules(const StartElementEvent& event, const std::string& name, const std::string& parent,
                                 const std::string& id, SXREFTarget& target) {
  if (name == "TECHNAME" && oIsPartOf("DMADDRES")) {
    miTextMode = 1;
    return;
  }
  if (name == "INFONAME" && oIsPartOf("DMADDRES")) {
    miTextMode = 2;
    return;
  }
  if (name == "REFDM" || name == "REQDM") {
    msRefTarget = mbSGML ? sAttr(event, "TARGET") : sGetAttr(event, "TARGET", false);
    if (!mbSGML && msRefTarget.empty()) msRefTarget = sGetAttr(event, "target", false);
    return;
  }
  if (name == "AVEE" || name == "AGE") {
    // The place of the tag decides whose code is collected: under DMC in DMADDRES it is mode 11,
    // under a REQDM or REFDM in CONTENT mode 5 with msRefDmc emptied first. Elsewhere the mode
    // stays as it was.
    if (parent == "DMC" && oIsPartOf("DMADDRES")) {
      miDmcMode = 11;
      muDmcForm = name == "AVEE" ? 1 : 2;
    } else if ((parent == "REQDM" || parent == "REFDM") && oIsPartOf("CONTENT")) {
      msRefDmc.clear();
      miDmcMode = 5;
    }
    return;
  }
  if (miDmcMode == 11 || miDmcMode == 5) {
    msPart.clear();
    // Starts at 1 because entry 0 is an empty filler; SDC gives 2 and CIDC 15. An unlisted name
    // leaves miPartIndex unchanged.
    for (int i = 1; i <= 15; ++i)
      if (name == kDmcPartNames[i]) miPartIndex = i;
    return;
  }
  if (name == "ISSNO" && parent == "DMADDRES") {
    msIssueNo = sAttr(event, "ISSNO");
    return;
  }
  if (name == "ISSDATE") {
    msIssueYear = sAttr(event, "YEAR");
    msIssueMonth = sAttr(event, "MONTH");
    msIssueDay = sAttr(event, "DAY");
    return;
  }
  if (name == "SECURITY") {
    msSecurityClass = sAttr(event, "CLASS");
    return;
  }
  if (name == "ORIG" || name == "RFU") {
    miTextMode = name == "ORIG" ? 3 : 4;
    return;
  }
  for (const SModTypeName& type : kSgmlModTypes) {
    if (name != type.pcName) continue;
    meModType = type.uType;
    if (type.bOneChapter && mpuChapter) ++*mpuChapter;
    if (type.uType == eModIpc && !oHaveIpcDefs() && mpbIpcFlag) *mpbIpcFlag = true;
    return;
  }
  // Only while msFaultDesc is still empty, so a later FDESC does not start another collection.
  if (meModType == eModAfi && name == "FDESC" && parent == "DESCRIBE" && msFaultDesc.empty()) {
    msTitleText.clear();
    miTextMode = 10;
    return;
  }
  // A new main paragraph clears the lower levels before it raises the chapter. Without a chapter
  // counter the number is "0".
  if (meModType == eModDesc && name == "PARA0") {
    CQuirevoReadBase::ResetChapNum(mvuChapLevels);
    if (mpuChapter) ++*mpuChapter;
    target.msNumber = std::to_string(mpuChapter ? *mpuChapter : 0);
    return;
  }
  // Takes exactly SUBPARA and one more character. SUBPARA2 raises level 2, and the number is the
  // chapter followed by the text of the levels; a last character outside 1 to 7 raises nothing but
  // still gets a number.
  if (name.size() == 8 && name.compare(0, 7, "SUBPARA") == 0) {
    const char last = name[7];
    if (last >= '1' && last <= '7') CQuirevoReadBase::IncrChapNum(mvuChapLevels, static_cast<DWORD>(last - '0'));
    target.msNumber = std::to_string(mpuChapter ? *mpuChapter : 0) + CQuirevoReadBase::sGetChapNum(mvuChapLevels);
    return;
  }
  if (oIsSupplyKind(name)) {
    StartSupply(event, name, id);
    return;
  }
  if (name == "CSNREF" && oIsSupplyKind(parent)) {
    StartCsnRef(event, id);
    return;
  }
  StartFigureRules(event, name, parent, id, target);
}

void CQuirevoReadXML::StartFigureRules(const StartElementEvent& event, const std::string& name,
                                       const std::string& parent, const std::string& id, SXREFTarget& target) {
  if (name == "FOLDOUT") {
    mbFigInFoldout = mbTableInFoldout = false;
    mFoldout = SFoldout{};
    ++muFoldoutCount;
  } else if (name == "XREF") {
    StartXref(event, parent);
  } else if (name == "TABLE") {
    target.msNumber = std::to_string(++muTableCount);
    if (parent == "FOLDOUT") {
      mFoldout.msTableId = id;
      mbTableInFoldout = true;
    }
  } else if (name == "FIGURE") {
    // The counter is raised before use, so the first figure is number 1, and mFigure takes the
    // same value below.
    target.msNumber = std::to_string(++muFigureCount);
    mFigure = SFigure{};
    mFigure.msId = id;
    mFigure.muNumber = muFigureCount;
    // A figure counts as part of the foldout at any depth, whereas a table does so only as its
    // direct child.
    if (oIsPartOf("FOLDOUT")) {
      mFigure.muFoldout = muFoldoutCount;
      mFoldout.msFigureId = id;
      mbFigInFoldout = true;
    }
  } else if (name == "TITLE" && parent == "FIGURE") {
    miTextMode = 7;
  } else if (name == "GRAPHIC" && parent == "FIGURE") {
    SGraphic graphic;
    graphic.msId = id;
    graphic.msBoardNo = sAttr(event, "BOARDNO");
    mFigure.mvSheets.push_back(std::move(graphic));
  } else if (name == "HOTSPOT" && parent == "GRAPHIC") {
    SHotspot hotspot;
    hotspot.msId = id;
    hotspot.msApsId = sAttr(event, "APSID");
    hotspot.msApsName = sSgmlResolved(sAttr(event, "APSNAME"));
    hotspot.msTitle = sSgmlResolved(sAttr(event, "TITLE"));
    target.msHotspotName = hotspot.msApsName;
    if (!hotspot.msTitle.empty()) target.msTitle = hotspot.msTitle;
    // A hotspot before any graphic of the figure has no place to go.
    if (!mFigure.mvSheets.empty()) mFigure.mvSheets.back().mvHotspots.push_back(std::move(hotspot));
  } else if (name == "SHEET" && parent == "FIGURE") {
    mFigure.mvsSheetNos.push_back(sAttr(event, "SHEETNO"));
    mFigure.mvsSheetTotals.push_back(sAttr(event, "TOTAL"));
  } else if (name == "SYMBOL") {
    mvsBoardNos.push_back(sAttr(event, "BOARDNO"));
  } else if (name == "TERM" && parent == "DEFLIST") {
    mFigure.msLegendTerm.clear();
    // Adds one empty slot per TERM, which StartXref fills through back(). A term without a
    // reference keeps its empty slot, so later terms do not shift; DEF works the same way.
    mFigure.mvsTermXrefs.emplace_back();
    miTextMode = 8;
  } else if (name == "DEF" && parent == "DEFLIST") {
    mFigure.msLegendDef.clear();
    mFigure.mvsDefXrefs.emplace_back();
    miTextMode = 9;
  } else if (meModType == eModIpc && name == "IPP") {
    StartIpp(event);
  } else if (meModType == eModIpc && name == "CSN" && parent == "IPC" && oHaveIpcDefs()) {
    StartCsn(event);
  } else if (meModType == eModIpc && name == "ISN" && parent == "CSN" && oHaveIpcDefs()) {
    StartIsn();
  } else if (name == "QA") {
    miTextMode = 14;
  } else if (miTextMode == 14) {
    muQaFlags |= CQuirevoReadBase::uParseQA(name.c_str(), sAttr(event, "TYPE"));
  }
}

void CQuirevoReadXML::StartXref(const StartElementEvent& event, const std::string& parent) {
  // Mode 6 is about to replace the current mode, so a legend term (8) or definition (9) is
  // remembered; any other mode is saved as 0.
  miSavedTextMode = miTextMode == 8 || miTextMode == 9 ? miTextMode : 0;
  miTextMode = 6;
  mXref = SXREF{};
  mXref.msXrefId = sAttr(event, "XREFID");
  mXref.muKind = CQuirevoReadBase::eGetXRefType(sAttr(event, "XIDTYPE"), false);
  mXref.msDesTitle = sSgmlResolved(sAttr(event, "DESTITLE"));
  const std::string target = sAttr(event, "TARGET");
  mXref.msTarget = sSgmlResolved(target);
  // The XREF itself is already on the stack, so its parent is at depth - 2, the grandparent at
  // depth - 3 and the next one at depth - 4.
  const std::size_t depth = mvsElements.size();
  const std::string grand = depth >= 3 ? sToUpper(mvsElements[depth - 3]) : "";
  const std::string great = depth >= 4 ? sToUpper(mvsElements[depth - 4]) : "";
  if (parent == "HOTSPOT") {
    const DWORD kind = mXref.muKind;
    // The hotspot receives a copy of the record as it stands now. It goes to the last hotspot of
    // the last graphic, and both checks are needed because back() on an empty vector is undefined.
    if ((kind == eXRefHotspot || kind == eXRefTable || kind == eXRefPara || kind == eXRefStep ||
         kind == eXRefOther) &&
        !mFigure.mvSheets.empty() && !mFigure.mvSheets.back().mvHotspots.empty())
      mFigure.mvSheets.back().mvHotspots.back().mvXrefs.push_back(mXref);
  } else if (parent == "TERM" && grand == "DEFLIST" && great == "LEGEND") {
    mXref.moInLegend = true;
    // Takes the attribute as read, not the text resolved by sSgmlResolved that msTarget holds.
    if (mXref.muKind == eXRefHotspot) mFigure.msLegendTerm = target;
    if (!mFigure.mvsTermXrefs.empty()) mFigure.mvsTermXrefs.back() = mXref.msXrefId;
  } else if (parent == "DEF") {
    if (!mFigure.mvsDefXrefs.empty()) mFigure.mvsDefXrefs.back() = mXref.msXrefId;
  }
}

void CQuirevoReadXML::nonSgmlChar(const NonSgmlCharEvent& event) {
  std::printf("\n%c, wird nicht verwertet!!!", static_cast<char>(event.c));
}

void CQuirevoReadXML::generalEntity(const GeneralEntityEvent& event) {
  const SGMLApplication::Entity& entity = event.entity;
  // Only external general entities are recorded. Name and record are appended together, so index i
  // of both lists means the same entity, and a missing system identifier leaves msSystemId empty.
  if (entity.isInternal || entity.declType != SGMLApplication::Entity::general) return;
  mvsEntityNames.push_back(sConvertA(entity.name));
  SEntity record;
  if (entity.externalId.haveSystemId) record.msSystemId = sConvertA(entity.externalId.systemId);
  record.msNotation = sConvertA(entity.notation.name);
  mvEntities.push_back(std::move(record));
}
