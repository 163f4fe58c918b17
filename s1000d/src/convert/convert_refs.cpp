// The SGML conversion engine: references, identifiers and graphics.
#include <algorithm>
#include <iterator>
#include <stdexcept>

#include "convert/text_helpers.h"
#include "convert/write_xml.h"
#include "front/message_ids.h"
#include "fundel/exception.h"
#include "fundel/special_chars.h"
#include "fundel/strings.h"
#include "writer/writer.h"

namespace {

// Indexed by the kind number of an XREF, so the order matters: 3 gives "SHEET", and 6 to 8 are the
// kinds oIsSupplyKind accepts. A number outside the table gives an empty word.
const char* const kXidTypeWords[] = {"",     "TABLE",  "FIGURE",   "SHEET", "HOTSPOT",
                                     "PARA", "SPARES", "SUPPLY",   "SUPEQUIP", "STEP",
                                     "MULTIMEDIA", "MULTIMEDIAOBJECT", "PARAM", "NO_1000D_TAG", "OTHER"};

std::string sXidTypeWord(std::int32_t kind) {
  return kind >= 0 && static_cast<std::size_t>(kind) < std::size(kXidTypeWords) ? kXidTypeWords[kind] : "";
}

// Bytes from 128 up as character references; with bKeepSection the section
// sign stays a byte.
std::string sRefsAbove127(const std::string& text, bool bKeepSection) {
  if (!bKeepSection) return sReplaceCharForXML(text, false, true);
  std::string out;
  std::size_t start = 0;
  // The text is cut at each section sign, the pieces are converted on their own, and the sign is
  // put back as a byte. The rest after the last sign is converted in the return statement.
  for (std::size_t pos = text.find('\xA7'); pos != std::string::npos; pos = text.find('\xA7', start)) {
    out += sReplaceCharForXML(text.substr(start, pos - start), false, true) + '\xA7';
    start = pos + 1;
  }
  return out + sReplaceCharForXML(text.substr(start), false, true);
}

// Spares, supplies and support equipment.
bool oIsSupplyKind(std::int32_t kind) { return kind >= 6 && kind <= 8; }

// A text of the caller's records written as character data.
std::string sAsData(const std::string& text) { return sEscapeWriterValue(text, '<'); }

std::string sWithoutExtension(const std::string& file) {
  const std::size_t dot = file.rfind('.');
  return dot == std::string::npos ? file : file.substr(0, dot);
}

// Names and types written in double quotation marks.
std::string sNameValue(const std::string& text) {
  // Passing false leaves "&" alone, so references already in the name survive. Quotation marks
  // become references and cannot end the attribute value.
  std::string value = sEscapeXmlNumeric(text, false);
  EscapeLooseAmpersands(value);
  return value;
}

}  // namespace

const SXREF& CQuirevoWriteXML::rCurrentXref() const {
  // Static, so the reference returned for an index outside the list stays valid after the call.
  static const SXREF kEmpty;
  if (miXref < 0 || static_cast<std::size_t>(miXref) >= mModule.mvXrefs.size()) return kEmpty;
  return mModule.mvXrefs[static_cast<std::size_t>(miXref)];
}

// The number is trimmed before the lookup. An unknown one throws; inside an event handler Guarded
// keeps that exception, and the whole module's output is given up.
const SEntity& CQuirevoWriteXML::rFindEntity(const std::string& boardNo) const {
  const std::string key = sTrimBlanks(boardNo);
  const auto it = mModule.mmEntities.find(key);
  if (it == mModule.mmEntities.end()) throw CVXExceptionA(tessaly_msg::kParserErrorBoardnoNotEntity, key, eLogError);
  return it->second;
}

void CQuirevoWriteXML::IdRule(const std::string& name, std::string& value) {
  // The lookup needs the plain identifier, so it comes before the prefix is added below.
  if (!mbFrame && mModule.mSetReferencedIds.count(sToUpper(value)) == 0) PutAttr("NOXREF", "TRUE");
  if (name == "DMODULE")
    value = "DMC-" + sEscapeWriterValue(mModule.msModuleCode, '\'');
  else if (mbFrame)
    value = "DMC-" + sEscapeWriterValue(mModule.msModuleCode, '\'') + "-" + value;
}

void CQuirevoWriteXML::MissingFigureRule(const std::string& name, const std::string& id, bool xref) {
  if (mbFrame || !mSettings.moMarkMissingXRef) return;
  bool missing = xref && rCurrentXref().moMissing;
  for (const SFigure& figure : *mModule.mpvFigures)
    if (figure.msId == id && figure.moMissing) missing = true;
  if (missing) PutAttr("DEFECT", "TRUE");
  (void)name;
}

void CQuirevoWriteXML::XrefStart(const std::vector<SAttr>& /*attrs*/) {
  // Counted before the early return: an XREF nested in another reference also uses up an entry of
  // the list.
  ++miXref;  // the module's XREFs and the caller's list run in step
  if (miCollect != 0) return;  // inside another reference: copied as it stands
  msBuffer.clear();
  msXrefText.clear();
  msXrefTarget.clear();
  miCollect = 6;
  // WriteAttributes compares this depth with the current one to tell the XREF that opened the
  // collection from one nested inside it.
  muCollectDepth = mvsElements.size();
  miXrefKind = static_cast<std::int32_t>(rCurrentXref().muKind);
}

void CQuirevoWriteXML::XrefIdRule(const std::string& value, const std::string& text) {
  const SXREF& xref = rCurrentXref();
  // This is the key for the supply and target lookups here and in XrefEnd: the parser's own text
  // for FrameMaker, the escaped value otherwise.
  msXrefTarget = mbFrame ? text : value;
  if (!mbFrame) {
    PutAttr("XIDTYPE", sXidTypeWord(miXrefKind));
    if (!xref.msNumber.empty()) PutAttr("XIDCHAPNUM", sEscapeWriterValue(xref.msNumber, '\''));
    if (miXrefKind == static_cast<std::int32_t>(eXRefHotspot) && xref.moHotspotWithId) PutAttr("ISHSID", "");
    if (oIsSupplyKind(miXrefKind)) {
      const auto it = mModule.mmSupplies.find(msXrefTarget);
      if (it != mModule.mmSupplies.end()) {
        const SSplySeqiSpre& item = it->second;
        auto put = [this](const char* attr, const std::string& text) {
          if (!text.empty()) PutAttr(attr, sEscapeXmlNumeric(sEscapeWriterValue(text, '\''), false));
        };
        put("XNOMEN", item.msName);
        put("XPNR", item.msPnr);
        put("XMFC", item.msMfc);
        put("XQTY", item.msQty);
      }
    }
    const auto target = mModule.mmTargets.find(msXrefTarget);
    if (target != mModule.mmTargets.end()) {
      // A sheet without a title of its own takes its figure's title and its position in the
      // figure, counted from 1: a match at index 2 gives XPAGE 3. Without a match the title is
      // empty and XPAGE is 0.
      if (miXrefKind != static_cast<std::int32_t>(eXRefSheet) || !target->second.msTitle.empty()) {
        PutAttr("XTRGTTITLE", sEscapeXmlNumeric(sEscapeWriterValue(target->second.msTitle, '\''), false));
      } else {
        std::string title;
        std::size_t page = 0;
        for (const SFigure& figure : *mModule.mpvFigures)
          for (std::size_t i = 0; i < figure.mvSheets.size(); ++i)
            if (figure.mvSheets[i].msId == msXrefTarget) {
              title = figure.msTitle;
              page = i + 1;
            }
        PutAttr("XTRGTTITLE", sEscapeXmlNumeric(sEscapeWriterValue(title, '\''), false));
        PutAttr("XPAGE", std::to_string(page));
      }
    }
  }
  if (!xref.msTarget.empty())
    PutAttr("TARGET", sRefsAbove127(sEscapeWriterValue(xref.msTarget, '\''), !mbFrame), '\'');
  MissingFigureRule("XREF", value, true);
}

void CQuirevoWriteXML::XrefAfterAttributes(const std::vector<SAttr>& attrs) {
  std::string id, type, target;
  for (const SAttr& attr : attrs) {
    if (attr.sUpper == "XREFID") id = attr.sValue;
    if (attr.sUpper == "XIDTYPE") type = attr.sValue;
    if (attr.sUpper == "TARGET") target = attr.sValue;
  }
  // With an XREFID, XrefIdRule has already written the attributes. Without one the reference is
  // marked, and the XIDTYPE and TARGET that WriteAttributes held back are written from the source.
  if (!id.empty()) return;
  PutAttr("DEFECT", "TRUE");
  if (!type.empty()) PutAttr("XIDTYPE", type);
  if (!target.empty()) PutAttr("TARGET", target);
}

void CQuirevoWriteXML::XrefEnd() {
  // Collecting must end first, otherwise the CopyInto calls below would add to the buffers again
  // instead of passing the finished reference on.
  miCollect = 0;
  const SXREF& xref = rCurrentXref();
  if (mbFrame && oIsSupplyKind(miXrefKind)) {
    const auto it = mModule.mmSupplies.find(msXrefTarget);
    if (it != mModule.mmSupplies.end()) {
      // In FrameMaker mode a known supply replaces the whole reference, and the collected start
      // tag is dropped. Name "PUMP" with part number "P1" gives "PUMP (P1)".
      std::string nomen = it->second.msName;
      if (!it->second.msPnr.empty()) nomen += " (" + it->second.msPnr + ")";
      if (!nomen.empty()) {
        CopyInto("<REFNOMEN>" + sRefsAbove127(sAsData(nomen), false) + "</REFNOMEN>", false, true);
        return;
      }
    }
  }
  // The second flag: the replacement text stands for the whole reference.
  const bool replace = xref.moInLegend;
  if (mbFrame && replace) {
    CopyInto(sRefsAbove127(sAsData(xref.msTarget), false), true, true);
    return;
  }
  const std::string text = replace ? sAsData(xref.msText) : msXrefText;
  // msBuffer already begins with the start tag, so only the end tag is added. The text goes out
  // raw because its high bytes are converted here.
  CopyInto(sRefsAbove127(msBuffer + text, !mbFrame) + "</XREF>", false, true);
}

// The names belonging to a reference can be looked up only once its code is complete, which is why
// the element was collected and its start tag is changed here, at the end.
void CQuirevoWriteXML::ModuleRefEnd(const std::string& name) {
  miCollect = 0;
  miCodeBlock = 0;
  std::string code = msRefCode;
  if (mbFrame) {
    // Within REFS the collected element is kept. Elsewhere FrameMaker gets an XREF in its place,
    // and the last line of this method then writes no end tag.
    if (mbInRefs) {
      CopyInto(sRefsAbove127(msBuffer, false), false, true);
    } else {
      const std::string ref = "DMC-" + sEscapeWriterValue(code, '"');
      CopyInto("<XREF XREFID=\"" + ref + "\" PRETEXT=\"" + ref + "\" XIDTYPE=\"OTHER\"></XREF>", false);
    }
    // The hyphens are needed for the visible reference above but not in the lookup keys: "AB-12-3"
    // is looked up as "AB123".
    code.erase(std::remove(code.begin(), code.end(), '-'), code.end());
  }
  // This test comes before the names, so a module marked as missing gets no names even if some are
  // known.
  if (mModule.mSetMissing.count(code) && mSettings.moMarkMissingDm) {
    if (!mbFrame) {
      InsertIntoStartTag(msBuffer, name, {{"DEFECT", "'TRUE'"}});
      CopyInto(sRefsAbove127(msBuffer, false), false, true);
    }
  } else if (const auto it = mModule.mmNames.find(code); it != mModule.mmNames.end()) {
    const SRefDmName& names = it->second;
    if (mbFrame) {
      if (!names.msTechName.empty())
        CopyInto("<REFTECHNAME>" + sEscapeXmlNamed(names.msTechName) + "</REFTECHNAME>", false);
      if (!names.msInfoName.empty())
        CopyInto("<REFINFONAME>" + sEscapeXmlNamed(names.msInfoName) + "</REFINFONAME>", false);
    } else {
      std::vector<std::pair<std::string, std::string>> attrs = {
          {"TECHNAME", "\"" + sNameValue(names.msTechName) + "\""},
          {"INFONAME", "\"" + sNameValue(names.msInfoName) + "\""}};
      if (const auto type = mModule.mmTypes.find(code); type != mModule.mmTypes.end())
        attrs.emplace_back("MODTYPE", "\"" + CQuirevoWriteBase::sGetModType(type->second) + "\"");
      InsertIntoStartTag(msBuffer, name, attrs);
      CopyInto(sRefsAbove127(msBuffer, false), false, true);
    }
  } else if (!mbFrame) {
    // A code that is neither marked missing nor named: the element is written as collected.
    CopyInto(sRefsAbove127(msBuffer, false), false, true);
  }
  if (!mbFrame || mbInRefs) CopyInto("</" + name + ">", false);
}

void CQuirevoWriteXML::BoardNoRule(const std::string& name, const std::string& text) {
  const SEntity& entity = rFindEntity(text);
  // The replacement file takes precedence for FILENAME, while PREVNAME below is built from the
  // system identifier in both cases.
  std::string file = entity.msReplacement.empty() ? entity.msSystemId : entity.msReplacement;
  std::string folder;
  if (name == "SYMBOL") {
    if (!mSettings.msSymbolPath.empty()) folder = mSettings.msSymbolPath + "/";
  } else {
    std::string sub;
    // Sorting by type uses the extension as folder name: "fig1.cgm" gives "../CGM/fig1.cgm". A
    // file without an extension gets no folder.
    if (mSettings.moGraphicsByType) {
      const std::size_t dot = file.rfind('.');
      if (dot != std::string::npos) sub = sToUpper(file.substr(dot + 1));
    } else {
      sub = mSettings.msGraphicPath;
    }
    if (!sub.empty()) folder = "../" + sub + "/";
  }
  std::string path = folder + file;
  for (char& c : path)
    if (c == '\\') c = '/';
  PutAttr("FILENAME", sEscapeWriterValue(path, '\''));
  PutAttr("PREVNAME", sEscapeWriterValue(sWithoutExtension(entity.msSystemId), '\''));
  if (name == "GRAPHIC" && mbInlineFile) {
    // Both indexes are valid here because StartRules sets mbInlineFile only after checking them
    // against the figure and sheet lists.
    const SFigure& figure = (*mModule.mpvFigures)[static_cast<std::size_t>(miFigure)];
    std::string ext = "." + figure.mvSheets[static_cast<std::size_t>(miSheet)].msInlineExt;
    ToLower(ext);
    // The inline file lies in the symbol folder, not the graphic folder, and has the graphic's
    // name with a lower-case extension.
    std::string inlineFile = (mSettings.msSymbolPath.empty() ? "" : mSettings.msSymbolPath + "/") +
                             sWithoutExtension(file) + ext;
    PutAttr("INLINEFILE", sEscapeWriterValue(inlineFile, '\''));
  }
}

void CQuirevoWriteXML::SetIppText(const std::vector<SAttr>& attrs) {
  // Cleared first, so an entry without a match does not pass on the text of the one before it to a
  // later CSNREF.
  msIppText.clear();
  for (const SAttr& attr : attrs)
    if (attr.sUpper == "ID" && !attr.sText.empty()) {
      const auto it = mModule.mmSupplies.find(attr.sText);
      if (it != mModule.mmSupplies.end()) msIppText = it->second.mCsnRef.msRefIpp;
    }
}
