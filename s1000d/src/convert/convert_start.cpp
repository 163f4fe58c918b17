// The SGML conversion engine: start tags and their attributes.
#include <algorithm>
#include <cstdlib>
#include <initializer_list>

#include "convert/text_helpers.h"
#include "convert/write_xml.h"
#include "csn/csn_table.h"
#include "front/reader.h"
#include "fundel/find_replace.h"
#include "fundel/special_chars.h"
#include "fundel/strings.h"

namespace {

bool oIsOneOf(const std::string& name, std::initializer_list<const char*> names) {
  for (const char* item : names)
    if (name == item) return true;
  return false;
}

// Vertical spans reach at most this many further rows.
const unsigned long kMaxMoreRows = 10000;

}  // namespace

std::vector<CQuirevoWriteXML::SAttr> CQuirevoWriteXML::vPrepareAttrs(const StartElementEvent& event) const {
  std::vector<SAttr> attrs;
  for (std::size_t i = 0; i < event.nAttributes; ++i) {
    const Attribute& attribute = event.attributes[i];
    // Implied and invalid attributes carry no value to write, so they are left out.
    if (attribute.type == Attribute::implied || attribute.type == Attribute::invalid) continue;
    SAttr attr;
    attr.sName = sConvertA(attribute.name);
    attr.sUpper = sToUpper(attr.sName);
    // Kept unescaped, because lookups of entities, supplies and columns compare with the parser's
    // text.
    attr.sText = sGetAttrDataA(attribute);
    std::string value = attr.sText;
    // Ampersands come first; done later, this step would also meet the "&" of the references added
    // below. "a<b & c" is "a&lt;b &amp; c" after these four replacements.
    EscapeBareAmpersands(value);
    FindRepl(value, "<", "&lt;");
    FindRepl(value, "\"", "&quot;");
    FindRepl(value, "'", "&apos;");
    ReplaceCharSGML(value, true);
    EscapeLooseAmpersands(value);
    attr.sValue = value;
    attrs.push_back(std::move(attr));
  }
  return attrs;
}

// Hands the column to the grid and writes nothing. StartRules writes the collected columns when
// the table's head, body or foot starts.
void CQuirevoWriteXML::SetColspec(const StartElementEvent& event) {
  std::vector<std::string> names, values;
  for (std::size_t i = 0; i < event.nAttributes; ++i) {
    const Attribute& attribute = event.attributes[i];
    if (attribute.type == Attribute::implied || attribute.type == Attribute::invalid) continue;
    names.push_back(sConvertA(attribute.name));
    values.push_back(sGetAttrDataA(attribute));
  }
  mGrid.AddColspec(names, values, mbFrame);
}

void CQuirevoWriteXML::PutAttr(const std::string& name, const std::string& value, char quote) {
  // The first value of a name wins. Computed attributes are therefore put before the source's own,
  // and a CHAPNUM in the source cannot replace the computed one.
  if (!mSetTagAttrs.insert(name).second) return;  // one attribute of a name per tag
  CopyInto(" " + name + "=" + quote + value + quote, false);
}

// Runs before the start tag is written, so a collection opened here also receives that tag. The
// branches are exclusive: an element handled by an earlier one does not reach the catalog branch
// at the end.
void CQuirevoWriteXML::StartRules(const StartElementEvent& event, const std::string& name,
                                  const std::string& parent, const std::vector<SAttr>& attrs) {
  if (name == "CONTENT") {
    mbInContent = true;
  } else if (name == "REFS") {
    mbInRefs = true;
  } else if ((name == "REFDM" || name == "REQDM") && mbInContent) {
    if (miCollect == 0) {  // a reference inside another is copied as it stands
      miCollect = 5;
      muCollectDepth = mvsElements.size();
      msBuffer.clear();
      msRefCode.clear();
    }
  } else if ((name == "AVEE" || name == "AGE") && miCollect == 5) {
    miCodeBlock = 1;
  } else if (name == "PARA0") {
    // Counts in the caller's variable and restarts the lower levels, so subparagraph numbers begin
    // anew under each PARA0.
    ++*mpuChapter;
    CQuirevoReadBase::ResetChapNum(mvuChapLevels);
    mbChapDue = true;
  } else if (name.size() == 8 && name.compare(0, 7, "SUBPARA") == 0 && !mbFrame) {
    const char level = name[7];
    // Only SUBPARA1 to SUBPARA7 are numbered; the digit is the level to increment.
    if (level >= '1' && level <= '7') {
      CQuirevoReadBase::IncrChapNum(mvuChapLevels, static_cast<DWORD>(level - '0'));
      mbChapDue = true;
    }
  } else if (name == "FIGURE") {
    ++muFigure;
    // miFigure is the index from 0 into the figure list, while muFigure is the number written as
    // FIGNUM, from 1. The sheet index starts again for each figure.
    ++miFigure;
    miSheet = -1;
    mbFigDue = true;
  } else if (name == "GRAPHIC") {
    ++miSheet;
    mbInlineFile = false;
    // The document may hold more figures or sheets than the list, so both indexes are checked
    // before use.
    if (miFigure >= 0 && static_cast<std::size_t>(miFigure) < mModule.mpvFigures->size()) {
      const SFigure& figure = (*mModule.mpvFigures)[static_cast<std::size_t>(miFigure)];
      if (static_cast<std::size_t>(miSheet) < figure.mvSheets.size())
        mbInlineFile = !figure.mvSheets[static_cast<std::size_t>(miSheet)].msInlineExt.empty();
    }
  } else if (oIsOneOf(name, {"PROCED", "AFI", "AFR", "IPC", "SCHEDULE", "PROCESS", "TECHCONDCROSSREFTABLE",
                             "TECHREP", "WRNGDATA", "WRNGFLDS"})) {
    // These elements count as a chapter but do not set mbChapDue, so no CHAPNUM is written on them
    // here.
    ++*mpuChapter;
  } else if (name == "XREF") {
    XrefStart(attrs);
  } else if (oIsOneOf(name, {"SPARE", "SUPPLY", "SUPEQUI"})) {
    SetIppText(attrs);
  } else if (name == "FOLDOUT" && !mbFrame) {
    mbInFoldout = true;
    ++muFoldoutCount;
  } else if (name == "MULTIMEDIAOBJECT" && mbFrame) {
    msBuffer.clear();
  } else if (name == "SEQLIST") {
    // Only an outermost list restarts the numbering. A nested one goes a level deeper, and its
    // items count on that level.
    if (miSeqDepth > 0) {
      ++miSeqDepth;
    } else {
      CQuirevoReadBase::ResetChapNum(mvuSeqLevels);
      miSeqDepth = 1;
    }
  } else if (name == "ITEM" && parent == "SEQLIST") {
    CQuirevoReadBase::IncrChapNum(mvuSeqLevels, static_cast<DWORD>(miSeqDepth));
  } else if (name == "TABLE" || name == "TGROUP") {
    if (name == "TABLE") {
      // Only TABLE raises the number. mbTabDue is set for TGROUP too, which thus repeats the
      // number of its table.
      ++muTable;
      // A table nested in a collected one does not start again, which would discard the text
      // gathered so far.
      if (mbInFoldout && !mbCollectFoldout) {
        mbCollectFoldout = true;
        muFoldoutDepth = mvsElements.size();
        msFoldoutText.clear();
      }
    }
    mGrid.moColspecsWritten = false;
    ++miTableDepth;
    mbTabDue = true;
  } else if (name == "THEAD" || name == "TBODY" || name == "TFOOT") {
    // COLSPEC elements are held back, so the columns are written once, before the first head, body
    // or foot of the group.
    if (mGrid.moColspecs && !mGrid.moColspecsWritten) {
      mGrid.NameColspecs();
      CopyInto(mGrid.sGetColspecs(0), false);
      mGrid.moColspecsWritten = true;
    }
    ++miTableDepth;
  } else if (name == "ROW" && mGrid.moColspecs) {
    mGrid.StartRow(++mGrid.miRow);
  } else if (name == "CSN" && mbFrame) {
    if (!mbInCsn) {
      // The table head goes straight to the file, once for a run of CSNs. The depth kept is that
      // of the parent element; while it is not 0, further CSNs join the same table.
      if (muCsnTableDepth == 0) {
        WriteCsnTableHead(mCOut.pGet());
        muCsnTableDepth = mvsElements.size() - 1;
      }
      ++muCsnCount;
      mmCsnValues.clear();
      mmItemValues.clear();
      mmCsnValues["0"] = "???";
      mbInCsn = true;
      muCsnDepth = mvsElements.size();
    }
  } else if (mbFrame && mbInCsn) {
    // Each start tag handled here empties the buffer, so it holds only the field text that follows
    // that tag.
    msBuffer.clear();
    if (name == "ISN") {
      mmItemValues.clear();
      mmItemValues["0"] = "";
    }
  }
  (void)event;
}

void CQuirevoWriteXML::StartElement(const StartElementEvent& event) {
  mbBlank = false;
  mbChapDue = mbFigDue = mbTabDue = mbHadId = false;
  mSetTagAttrs.clear();
  // Pushed before the rules run, so the depths they store include the element itself.
  mvsElements.push_back(sConvertA(event.gi));
  const std::string name = sToUpper(mvsElements.back());
  const std::string parent = mvsElements.size() >= 2 ? sToUpper(mvsElements[mvsElements.size() - 2]) : "";
  const std::vector<SAttr> attrs = vPrepareAttrs(event);

  // TABLE and TGROUP each add one to the depth, so 2 means directly inside a TGROUP. Within THEAD
  // the depth is 3, and a COLSPEC there is written like other elements.
  if (name == "COLSPEC" && miTableDepth == 2) {
    mGrid.moColspecs = true;
    SetColspec(event);
    return;
  }
  StartRules(event, name, parent, attrs);

  WriteCrlfTab(mvsElements.size());
  CopyInto("<" + name, false);
  if (!mbFrame) {
    if (mbChapDue)
      PutAttr("CHAPNUM", std::to_string(*mpuChapter) + CQuirevoReadBase::sGetChapNum(mvuChapLevels));
    if (mbFigDue) PutAttr("FIGNUM", std::to_string(muFigure));
    if (mbTabDue) PutAttr("TABNUM", std::to_string(muTable));
  }
  // The order matters because PutAttr keeps the first value: computed numbers, then the source's
  // attributes, then those that only fill a gap.
  WriteAttributes(name, attrs);
  AfterAttributes(name, parent, attrs);
  if (name == "ENTRY" && mGrid.moColspecs) PlaceEntry(attrs);
  CopyInto(">", false);
  if (mbFrame) {
    if (name == "PROCED" || name == "AFI")
      CopyInto("<PARA0><TITLE>" + mModule.msTitle1 + " - " + mModule.msTitle2 + "</TITLE></PARA0>", false);
    else if (name == "IPC")
      CopyInto("<PARA0><TITLE>" + mModule.msTitle1 + "</TITLE></PARA0>", false);
  }
}

void CQuirevoWriteXML::WriteAttributes(const std::string& name, const std::vector<SAttr>& attrs) {
  const bool ownXref = name == "XREF" && miCollect == 6 && muCollectDepth == mvsElements.size();
  for (const SAttr& attr : attrs) {
    std::string value = attr.sValue;
    const std::string& key = attr.sUpper;
    if (key == "ID") {
      mbHadId = true;
      // May change the value and may write NOXREF ahead of the ID.
      IdRule(name, value);
      if (name == "FIGURE") MissingFigureRule(name, value, false);
    } else if (key == "XREFID" && ownXref) {
      XrefIdRule(value, attr.sText);
      // Prefixed only after XrefIdRule, which needs the plain identifier to find missing figures.
      if (mbFrame) value = "DMC-" + sEscapeWriterValue(mModule.msModuleCode, '\'') + "-" + value;
    } else if ((key == "REFID" || key == "REFAPPLIC") && mbFrame) {
      value = "DMC-" + sEscapeWriterValue(mModule.msModuleCode, '\'') + "-" + value;
    } else if (key == "BOARDNO" && (name == "SYMBOL" || name == "GRAPHIC")) {
      BoardNoRule(name, attr.sText);
    } else if (key == "BOARDNO" && name == "MULTIMEDIAOBJECT" && mbFrame) {
      const SEntity& entity = rFindEntity(attr.sText);
      // The file name is kept in msBuffer for the open element; the BOARDNO attribute itself is
      // still written below.
      msBuffer = entity.msReplacement.empty() ? entity.msSystemId : entity.msReplacement;
    } else if (key == "REFCSN" && name == "CSNREF" && !msIppText.empty()) {
      PutAttr("REFIPP", sEscapeWriterValue(msIppText, '\''));
    }
    // The target is left to XrefIdRule or, without an XREFID, to XrefAfterAttributes.
    if (key == "TARGET" && ownXref) continue;
    if (key == "REFIPP" && name == "CSNREF" && !msIppText.empty()) continue;
    if (mbFrame && mbInCsn) {
      if (name == "CSN" && (key == "ITEM" || key == "IND")) mmCsnValues[key] = sReplaceCharForXML(value, false, true);
      if (mvsElements.back() == "csn" && key != "ID" && key != "REFID" && key != "REFAPPLIC")
        mmCsnValues["ID"] = sReplaceCharForXML(value, false, true);
      if ((name == "NSN" && key == "NSN") || (name == "MOV" && key == "MOV"))
        mmItemValues[key] = sReplaceCharForXML(value, false, true);
    }
    // Names with a prefix, such as "xlink:href", keep their case and are left out for FrameMaker;
    // other names are written in upper case.
    if (attr.sName.find(':') != std::string::npos) {
      if (!mbFrame) PutAttr(attr.sName, value);
      continue;
    }
    // Entries of the set are element and attribute joined by a tab, both in upper case. For those
    // listed, the value is written in upper case too.
    if (mbFrame && mpSetAttlist && mpSetAttlist->count(name + "\t" + key)) value = sToUpper(value);
    if (!mbFrame && miCollect == 6 && (key == "APSNAME" || key == "XIDTYPE" || key == "TARGET")) continue;
    PutAttr(key, value);
  }
}

void CQuirevoWriteXML::AfterAttributes(const std::string& name, const std::string& parent,
                                       const std::vector<SAttr>& attrs) {
  if (!mbFrame) {
    if (name == "ITEM" && parent == "SEQLIST") {
      const std::string seq = CQuirevoReadBase::sGetChapNum(mvuSeqLevels);
      // Drops the first character of the level text and adds a dot: ".2.1" would give "2.1.".
      if (!seq.empty()) PutAttr("SEQNUM", seq.substr(1) + ".");
    }
    if (name == "XREF" && miCollect == 6 && muCollectDepth == mvsElements.size()) XrefAfterAttributes(attrs);
  } else if (name == "DMODULE" && !mbHadId) {
    PutAttr("ID", "DMC-" + sEscapeWriterValue(mModule.msModuleCode, '\''));
  }
}

// A named span comes first, then a single column, then the next free one. The span needs both
// NAMEST and NAMEEND; one alone is ignored.
void CQuirevoWriteXML::PlaceEntry(const std::vector<SAttr>& attrs) {
  std::string first, last, column;
  DWORD more = 0;
  for (const SAttr& attr : attrs) {
    if (attr.sUpper == "NAMEST") first = attr.sText;
    if (attr.sUpper == "NAMEEND") last = attr.sText;
    if (attr.sUpper == "COLNAME") column = attr.sText;
    // The limit keeps a huge value from claiming rows without end: "50000" becomes 10000. Text
    // that is not a number counts as 0.
    if (attr.sUpper == "MOREROWS" && attr.sText != "0")
      more = static_cast<DWORD>(std::min<unsigned long>(std::strtoul(attr.sText.c_str(), nullptr, 10), kMaxMoreRows));
  }
  if (!first.empty() && !last.empty()) {
    mGrid.PlaceEntry(first, last, more);
  } else if (!column.empty()) {
    mGrid.PlaceEntry(column, column, more);
  } else {
    const std::string free = mGrid.sGetFreeColumn();
    // The column is written out only if the grid accepts the entry, so the output names the place
    // that was really taken.
    if (mGrid.PlaceEntry(free, free, more)) PutAttr("COLNAME", sEscapeWriterValue(free, '\''));
  }
}
