// The XML editing engine: attribute rules, references, IDs and graphics.
#include <algorithm>
#include <iterator>

#include "convert/text_helpers.h"
#include "dom_edit/dom_edit_text.h"
#include "dom_edit/write_dom.h"
#include "front/message_ids.h"
#include "front/reader.h"
#include "fundel/exception.h"
#include "fundel/strings.h"

namespace {

// Indexed by the kind of the reference, so the order has to match the eXRef values: kind 4 gives
// HOTSPOT. A kind past the end, from 15 on, gives an empty word.
const char* const kDomXidTypeWords[] = {"",     "TABLE",  "FIGURE", "SHEET",    "HOTSPOT",
                                        "PARA", "SPARES", "SUPPLY", "SUPEQUIP", "STEP",
                                        "MULTIMEDIA", "MULTIMEDIAOBJECT", "PARAM", "NO_1000D_TAG", "OTHER"};

std::string sDomXidTypeWord(DWORD kind) { return kind < std::size(kDomXidTypeWords) ? kDomXidTypeWords[kind] : ""; }

// Relies on the supply kinds having consecutive values.
bool oIsSupplyKindDom(DWORD kind) { return kind >= eXRefSpares && kind <= eXRefSupEquip; }

// "fig.a.cgm" gives "fig.a"; a name without a dot comes back unchanged.
std::string sUpToLastDot(const std::string& file) {
  const std::size_t dot = file.rfind('.');
  return dot == std::string::npos ? file : file.substr(0, dot);
}

// A record's text for a single-quoted attribute, every "&" as a reference.
std::string sDomHexRefs(const std::string& text) { return sEscapeXmlNumeric(text, true); }

}  // namespace

// Gives an empty record when miXref is outside the list, so that callers can read the fields
// without a test.
const SXREF& CQuirevoWriteDOM::rCurrentXref() const {
  static const SXREF kNoXref;  // an xref beyond the caller's list
  if (miXref < 0 || static_cast<std::size_t>(miXref) >= mModule.mvXrefs.size()) return kNoXref;
  return mModule.mvXrefs[static_cast<std::size_t>(miXref)];
}

const SEntity* CQuirevoWriteDOM::pFindEntity(const std::string& boardNo) const {
  const auto it = mModule.mmEntities.find(boardNo);
  return it == mModule.mmEntities.end() ? nullptr : &it->second;
}

// Applies the special rules to one attribute and passes it to GeneralAttribute last. Rules that
// write derived attributes do so before that, so their values win if the document has an attribute
// of the same name.
void CQuirevoWriteDOM::EditAttribute(const SDomAttr& attr, const std::string& element, bool& dmoduleHasId,
                                     bool& xrefHasId) {
  if (attr.sName.rfind("http://www.", 0) == 0) return;
  if (element == "colspec" && miTableDepth == 2) {  // collected, not written
    if (mGrid.moColspecs) ColspecAttribute(attr);
    return;
  }
  // The rules change this copy; attr keeps the original forms for lookups.
  SDomAttr out = attr;
  if (attr.sName == "id") IdRule(attr, element, out.sValue, dmoduleHasId);
  // IdRule puts the same prefix before ids, and the two have to agree or references lose their
  // targets. With module code X, the xrefid f1 becomes DMC-X-f1.
  if (moFrameMaker && ((attr.sName == "xrefid" && element == "xref") || attr.sName == "refid" ||
                       attr.sName == "refapplic"))
    out.sValue = "DMC-" + sEscapeWriterValue(mModule.msModuleCode, '\'') + "-" + out.sValue;
  if (attr.sName == "boardno" && (element == "symbol" || element == "graphic")) {
    BoardNoRule(attr, element);
    out.sValue = dom_edit::sOut(sTrimBlanks(attr.wValue));
  }
  if (moFrameMaker && attr.sName == "boardno" && element == "multimediaobject") {
    const std::string key = sTrimBlanks(attr.sKey);
    const SEntity* entity = pFindEntity(key);
    if (!entity) throw CVXExceptionA(tessaly_msg::kParserErrorBoardnoNotEntity, key, eLogError);
    // Escaped for element content and not for an attribute, because OnElementEnd writes it between
    // the tags.
    msMultimediaFile = sEscapeWriterValue(entity->msReplacement.empty() ? entity->msSystemId : entity->msReplacement, '<');
  }
  if (attr.sName == "xrefid" && element == "xref") {
    // Has to be set before XrefIdRule, which looks up supplies and targets by it; XrefEnd uses it
    // again.
    msXrefId = attr.sKey;
    XrefIdRule(attr);
    xrefHasId = true;
    MissingRule(attr.sKey, true);
  } else if (attr.sName == "id" && element == "figure") {
    MissingRule(attr.sKey, false);
  }
  if (attr.sName == "refcsn" && !attr.sKey.empty() && element == "csnref") CsnRefRule();
  // Tags inside a csn are not written in this mode, so the attributes needed for the catalogue
  // rows are kept in the two maps.
  if (oInCsnFrame()) {
    if (element == "csn" && (attr.sName == "item" || attr.sName == "ind")) mmCsnValues[sToUpper(attr.sName)] = out.sValue;
    if ((element == "nsn" && attr.sName == "nsn") || (element == "mov" && attr.sName == "mov"))
      mmIsnValues[sToUpper(attr.sName)] = out.sValue;
  }
  if (element == "entry") EntryAttribute(attr);
  GeneralAttribute(out, element);
}

void CQuirevoWriteDOM::GeneralAttribute(const SDomAttr& attr, const std::string& element) {
  if (attr.sName.find(':') != std::string::npos) {
    if (!moFrameMaker && attr.oBound) PutAttr(attr.sName, attr.sValue);
    return;
  }
  // For an xref with an xrefid, XrefIdRule writes both from the caller's record; without one,
  // AfterAttributes copies them from the element.
  if (element == "xref" && (attr.sName == "xidtype" || attr.sName == "target")) return;
  // With one of these ids known, REFIPP comes from the record in CsnRefRule, and the document's
  // value must not compete with it.
  if (element == "csnref" && attr.sName == "refipp" && (!msSupplyId.empty() || !msCsnRefId.empty())) return;
  const std::string name = sToUpper(attr.sName);
  std::string value = attr.sValue;
  if (moFrameMaker && mpSetAttlist && mpSetAttlist->count(sToUpper(element) + "\t" + name))
    value = dom_edit::sUpperKeepRefs(value);
  PutAttr(name, value);
}

void CQuirevoWriteDOM::IdRule(const SDomAttr& attr, const std::string& element, std::string& value,
                              bool& dmoduleHasId) {
  if (!moFrameMaker) {
    // The set is searched in capitals, so it has to hold its ids in capitals. NOXREF marks an id
    // that nothing refers to; the id itself stays unchanged.
    if (mModule.mSetReferencedIds.count(sToUpper(attr.sKey)) == 0) PutAttr("NOXREF", "TRUE");
    return;
  }
  const std::string prefix = "DMC-" + sEscapeWriterValue(mModule.msModuleCode, '\'');
  if (element == "dmodule") {
    // The module itself is identified by the bare prefix, the form that ModuleRefEnd writes as the
    // target of a reference to a module.
    value = prefix;
    dmoduleHasId = true;
  } else {
    value = prefix + "-" + value;
  }
  // Built from attr.sValue, since value already carries the prefix. The module code is escaped for
  // double quotes here, unlike the prefix above.
  if (moInCsn && element == "csn") mmCsnValues["ID"] = "DMC-" + dom_edit::sRecordValue(mModule.msModuleCode, '"') + "-" + attr.sValue;
}

// Turns a board number into file attributes by way of the module's entities; an unknown number
// ends the module with an exception. A replacement file takes precedence over the system id.
void CQuirevoWriteDOM::BoardNoRule(const SDomAttr& attr, const std::string& element) {
  const std::string key = sTrimBlanks(attr.sKey);
  const SEntity* entity = pFindEntity(key);
  if (!entity) throw CVXExceptionA(tessaly_msg::kParserErrorBoardnoNotEntity, key, eLogError);
  std::string file = entity->msReplacement.empty() ? entity->msSystemId : entity->msReplacement;
  std::string sub;
  if (element == "symbol") {
    if (!msSymbolPath.empty()) sub = msSymbolPath + "/";
  } else {
    std::string type;
    if (moGraphicsByType) {
      const std::size_t dot = file.rfind('.');
      // With sorting by type, fig1.cgm is looked for as ../CGM/fig1.cgm.
      type = sToUpper(dot == std::string::npos ? file : file.substr(dot + 1));
    } else {
      type = msGraphicPath;
    }
    if (!type.empty()) sub = "../" + type + "/";
  }
  // Backslashes from settings and entities become slashes, so that the path can be used in a URL.
  std::replace(sub.begin(), sub.end(), '\\', '/');
  std::replace(file.begin(), file.end(), '\\', '/');
  PutAttr("FILENAME", sEscapeWriterValue(sub + file, '\''));
  // Taken from the system id even if a replacement file is used above.
  PutAttr("PREVNAME", sEscapeWriterValue(sUpToLastDot(entity->msSystemId), '\''));
  // StartRules sets moInline only after checking miFigure and miSheet against the lists, so the
  // indexing here needs no test of its own.
  if (element == "graphic" && moInline) {
    const SFigure& figure = (*mModule.mpvFigures)[static_cast<std::size_t>(miFigure)];
    // Fig1.cgm with the inline extension svg gives fig1.svg; the symbol path in front keeps its
    // case.
    const std::string inlineFile =
        sToLower(sUpToLastDot(file) + "." + figure.mvSheets[static_cast<std::size_t>(miSheet)].msInlineExt);
    PutAttr("INLINEFILE",
            sEscapeWriterValue((msSymbolPath.empty() ? "" : msSymbolPath + "/") + inlineFile, '\''));
  }
}

void CQuirevoWriteDOM::XrefIdRule(const SDomAttr& /*attr*/) {
  const SXREF& xref = rCurrentXref();
  const DWORD kind = xref.muKind;
  // Written from the caller's record, whatever xidtype the document states.
  PutAttr("XIDTYPE", sDomXidTypeWord(kind));
  if (!moFrameMaker) {
    if (!xref.msNumber.empty()) PutAttr("XIDCHAPNUM", sEscapeWriterValue(xref.msNumber, '\''));
    if (kind == eXRefHotspot && xref.moHotspotWithId) PutAttr("ISHSID", "");
    if (oIsSupplyKindDom(kind)) {
      const auto it = mModule.mmSupplies.find(msXrefId);
      if (it != mModule.mmSupplies.end()) {
        const SSplySeqiSpre& item = it->second;
        const std::pair<const char*, const std::string*> fields[] = {
            {"XNOMEN", &item.msName}, {"XPNR", &item.msPnr}, {"XMFC", &item.msMfc}, {"XQTY", &item.msQty}};
        for (const auto& [name, text] : fields)
          if (!text->empty()) PutAttr(name, sDomHexRefs(*text));
      }
    }
    const auto target = mModule.mmTargets.find(msXrefId);
    if (target != mModule.mmTargets.end()) {
      // A sheet without a title of its own takes the title of its figure, found by the sheet's id.
      // Pages count from 1, so the third sheet gives XPAGE 3; if no sheet matches, the title is
      // empty and the page 0.
      if (kind != eXRefSheet || !target->second.msTitle.empty()) {
        PutAttr("XTRGTTITLE", sDomHexRefs(target->second.msTitle));
      } else {
        std::string title;
        std::size_t page = 0;
        for (const SFigure& figure : *mModule.mpvFigures)
          for (std::size_t i = 0; i < figure.mvSheets.size(); ++i)
            if (figure.mvSheets[i].msId == msXrefId) {
              title = figure.msTitle;
              page = i + 1;
            }
        PutAttr("XTRGTTITLE", sDomHexRefs(title));
        PutAttr("XPAGE", std::to_string(page));
      }
    }
  }
  if (!xref.msXrefId.empty()) PutAttr("TARGET", sEscapeWriterValue(xref.msXrefId, '\''));
}

void CQuirevoWriteDOM::MissingRule(const std::string& id, bool xref) {
  if (moFrameMaker || !moMarkMissingXRef) return;
  // An xref is marked by its own record first. Otherwise the loop below tests the id against the
  // missing figures, for an xref as well as for the figure itself.
  if (xref && rCurrentXref().moMissing) {
    PutAttr("DEFECT", "TRUE");
    return;
  }
  for (const SFigure& figure : *mModule.mpvFigures)
    if (figure.msId == id && figure.moMissing) {
      PutAttr("DEFECT", "TRUE");
      return;
    }
}

void CQuirevoWriteDOM::CsnRefRule() {
  SCsnRef record;
  // The id of the supply item takes precedence over that of the csnref. The lookups use
  // operator[], which adds a default record to mModule if the id is unknown.
  if (!msSupplyId.empty())
    record = mModule.mmSupplies[msSupplyId].mCsnRef;
  else if (!msCsnRefId.empty())
    record = mModule.mmCsnRefs[msCsnRefId];
  if (!moFrameMaker && record.moMissing) PutAttr("DEFECT", "TRUE");
  if (!record.msRefIpp.empty()) PutAttr("REFIPP", sDomHexRefs(record.msRefIpp));
}

void CQuirevoWriteDOM::AfterAttributes(const CXmlNode& element, const std::string& name, const std::string& parent,
                                       bool dmoduleHasId, bool xrefHasId) {
  if (!moFrameMaker) {
    if (dom_edit::sLower(name) == "item" && parent == "seqlist") {
      const std::string levels = CQuirevoReadBase::sGetChapNum(mvSeqLevels);
      // The first character of the level text is a separator: ".2.1" would become "2.1.".
      if (!levels.empty()) PutAttr("SEQNUM", levels.substr(1) + ".");
    }
    if (name == "xref" && !xrefHasId) {
      // Without an xrefid XrefIdRule did not run, so the xref is marked as defective and shows the
      // type and target stated in the document.
      PutAttr("DEFECT", "TRUE");
      const std::string type = dom_edit::sOut(element.sGetAttribute(L"xidtype"));
      const std::string target = dom_edit::sOut(element.sGetAttribute(L"target"));
      if (!type.empty()) PutAttr("XIDTYPE", type);
      if (!target.empty()) PutAttr("TARGET", target);
    }
  } else if (name == "dmodule" && !dmoduleHasId) {
    // Gives the module an id even if the document has none, so that references to the whole module
    // find a target.
    PutAttr("ID", "DMC-" + sEscapeWriterValue(mModule.msModuleCode, '\''));
  }
}

// Finishes an xref whose start tag waits in msCollect. Adding to msCollect keeps that tag;
// assigning to it replaces the whole reference by plain content, in which case no end tag may
// follow.
void CQuirevoWriteDOM::XrefEnd() {
  const SXREF& xref = rCurrentXref();
  bool replaced = false;
  if (!moFrameMaker) {
    msCollect += xref.moInLegend ? sEscapeWriterValue(xref.msText, '<') : msXrefText;
  } else if (oIsSupplyKindDom(xref.muKind)) {
    const auto it = mModule.mmSupplies.find(msXrefId);
    std::string nomen;
    if (it != mModule.mmSupplies.end()) {
      // A name Bolt with part number 123 gives "Bolt (123)". If no name is found, the reference
      // stays with its own text.
      nomen = it->second.msName;
      if (!it->second.msPnr.empty()) nomen += " (" + it->second.msPnr + ")";
    }
    if (!nomen.empty()) {
      msCollect = "<REFNOMEN>" + sEscapeWriterValue(nomen, '<') + "</REFNOMEN>";
      replaced = true;
    } else {
      msCollect += msXrefText;
    }
  } else if (xref.moInLegend) {
    msCollect = sEscapeWriterValue(xref.msTarget, '<');
    replaced = true;
  }
  moXrefActive = false;
  WriteStraight(msCollect);
  if (!replaced) WriteStraight("</XREF>");
  msCollect.clear();
  // Tells WriteEndTag that the end tag is already dealt with.
  moXrefWritten = true;
}

// Finishes a collected module reference: it is copied, marked as missing or extended with names,
// depending on the output and the caller's lists.
void CQuirevoWriteDOM::ModuleRefEnd(const std::string& name) {
  const std::string tag = sToUpper(name);
  // Cleared before any output, because WriteOut would otherwise add the text to msCollect again.
  moCollectRef = false;
  moInAvee = false;
  if (moFrameMaker) {
    if (moInRefs) {
      WriteStraight(msCollect);
    } else {
      const std::string ref = "DMC-" + sEscapeWriterValue(msRefDmc, '"');
      WriteStraight("<XREF XREFID=\"" + ref + "\" PRETEXT=\"" + ref + "\" XIDTYPE=\"OTHER\"></XREF>");
      // The dashes serve the target text alone; the lookups below use the code without them, as
      // module XML collects it.
      msRefDmc.erase(std::remove(msRefDmc.begin(), msRefDmc.end(), '-'), msRefDmc.end());
      moRefReplaced = true;
    }
  }
  // A missing module gets no names. In module XML its start tag is marked; in the other mode the
  // reference has already been written above.
  if (mModule.mSetMissing.count(msRefDmc) && moMarkMissingDm) {
    if (!moFrameMaker) {
      std::string buffer = msCollect;
      InsertIntoStartTag(buffer, tag, {{"DEFECT", "'TRUE'"}});
      WriteOut(buffer, false);
    }
    msCollect.clear();
    return;
  }
  // In FrameMaker mode the reference is already out, so only the names are still to be written;
  // starting from msCollect would repeat it.
  std::string out = moFrameMaker ? std::string() : msCollect;
  const auto it = mModule.mmNames.find(msRefDmc);
  if (it != mModule.mmNames.end()) {
    const SRefDmName& names = it->second;
    if (moFrameMaker) {
      if (!names.msTechName.empty()) out += "<REFTECHNAME>" + sEscapeXmlNamed(names.msTechName) + "</REFTECHNAME>";
      if (!names.msInfoName.empty()) out += "<REFINFONAME>" + sEscapeXmlNamed(names.msInfoName) + "</REFINFONAME>";
    } else {
      // InsertIntoStartTag gets each value with its quotation marks, unlike PutAttr, which adds
      // them.
      std::vector<std::pair<std::string, std::string>> attrs = {
          {"TECHNAME", "\"" + sDomHexRefs(names.msTechName) + "\""},
          {"INFONAME", "\"" + sDomHexRefs(names.msInfoName) + "\""}};
      if (const auto type = mModule.mmTypes.find(msRefDmc); type != mModule.mmTypes.end())
        attrs.emplace_back("MODTYPE", "\"" + CQuirevoWriteBase::sGetModType(type->second) + "\"");
      InsertIntoStartTag(out, tag, attrs);
    }
  }
  msCollect.clear();
  if (!out.empty()) WriteStraight(out);
}
