// The SGML conversion engine: end tags and foldout tables.
#include "convert/write_xml.h"
#include "csn/csn_table.h"
#include "fundel/exception.h"
#include "fundel/special_chars.h"
#include "fundel/strings.h"

// The item fields of a catalogue sequence number.
bool CQuirevoWriteXML::oIsCatalogField(const std::string& name) {
  static const char* const kItemFields[] = {"QNA", "MFC", "PNR", "DFP", "UOI", "UCE", "UCA", "ICY", "SMR", "EFY"};
  for (const char* field : kItemFields)
    if (name == field) return true;
  return false;
}

// True when the end tag is written.
bool CQuirevoWriteXML::oEndRules(const std::string& name) {
  // The closing element is still on the stack, so this is its own level. It is compared with the
  // level at which collecting began, so a nested element of the same name does not end the
  // collecting.
  const std::size_t depth = mvsElements.size();
  if (name == "REFS") {
    mbInRefs = false;
    return true;
  }
  if (name == "SPARE" || name == "SUPPLY" || name == "SUPEQUI") return true;
  if ((name == "AVEE" || name == "AGE") && miCollect == 5) {
    miCodeBlock = 0;
    return true;
  }
  if ((name == "REFDM" || name == "REQDM") && miCollect == 5 && muCollectDepth == depth) {
    ModuleRefEnd(name);
    return false;
  }
  if (name == "XREF" && miCollect == 6 && muCollectDepth == depth) {
    XrefEnd();
    return false;
  }
  if (name == "THEAD" || name == "TBODY" || name == "TFOOT") {
    --miTableDepth;
    return true;
  }
  if (name == "FOLDOUT") {
    mbInFoldout = false;
    return true;
  }
  if (name == "SEQLIST") {
    --miSeqDepth;
    return true;
  }
  if (name == "TABLE" || name == "TGROUP") {
    --miTableDepth;
    if (mGrid.moColspecs) mGrid.EndGroup();
    return true;
  }
  // Table, group and head, body or foot each count one level, so 2 fits a COLSPEC directly in the
  // group, while one inside a THEAD is at 3 and keeps its end tag.
  if (name == "COLSPEC" && miTableDepth == 2) return false;
  // The rules from here on apply to FrameMaker output only; plain XML keeps the end tag.
  if (!mbFrame) return true;
  if (name == "MULTIMEDIAOBJECT") {
    // The buffered text is copied here because the caller writes the end tag only after this
    // returns.
    CopyInto(sEscapeWriterValue(msBuffer, '<'), true);
    return true;
  }
  if (name == "IPC") {
    if (muCsnTableDepth != 0) {
      WriteCsnTableEnd(mCOut.pGet());
      muCsnTableDepth = 0;
    }
    return true;
  }
  // Inside a catalogue number no end tag is written. Item fields are stored as they close, and the
  // end of ISN writes the rows from the stored values. A field that closes twice keeps its last
  // value.
  if (mbInCsn) {
    if (name == "CSN" && muCsnDepth == depth) {
      mbInCsn = false;
    } else if (name == "ISN") {
      WriteCsnRows(mCOut.pGet(), mmCsnValues, mmItemValues);
    } else if (oIsCatalogField(name)) {
      mmItemValues[name] = sReplaceCharForXML(msBuffer, false, true);
    }
    return false;
  }
  return true;
}

void CQuirevoWriteXML::EndElement(const std::string& written) {
  mbBlank = false;
  // The rules compare with upper-case names, and the end tag is written in upper case too.
  const std::string name = sToUpper(written);
  if (name == "CONTENT") mbInContent = false;
  // A CSN table closes with the element that holds it.
  if (mbFrame && muCsnTableDepth != 0 && muCsnTableDepth == mvsElements.size() && !mbInCsn) {
    // Done before the end rules, so the table is closed ahead of the end tag of its holder.
    // Setting the depth to 0 keeps the IPC rule from closing it again.
    WriteCsnTableEnd(mCOut.pGet());
    muCsnTableDepth = 0;
  }
  if (oEndRules(name)) CopyInto("</" + name + ">", false);
  // Comes after the end tag is copied and before the element is popped, since the test needs the
  // table's own level.
  if (name == "TABLE" && mbCollectFoldout && muFoldoutDepth == mvsElements.size()) FinishFoldoutTable();
  if (!mvsElements.empty()) mvsElements.pop_back();
}

void CQuirevoWriteXML::FinishFoldoutTable() {
  mbCollectFoldout = false;
  // The text is taken and the member emptied before the lookup below, which can throw, so no text
  // is left over for the next foldout.
  const std::string text = msFoldoutText;
  msFoldoutText.clear();
  // Foldouts count from 1, so number 1 reads index 0. A number beyond the list throws
  // std::out_of_range.
  const SFoldout& foldout = mModule.mvFoldouts.at(muFoldoutCount - 1);
  // Only a foldout with figure and table gets a file of its own, and only when foldouts are not
  // kept inline; otherwise the table goes back into the output.
  if (!foldout.moFigureAndTable || mbFoldoutsInline) {
    CopyInto(sReplaceCharForXML(text, false, true), false, true);
    return;
  }
  WriteFoldoutFile(text);
}

void CQuirevoWriteXML::WriteFoldoutFile(const std::string& text) {
  // Passes the number as counted from 1; for module code X and number 1 the fuzz targets look for
  // X-F1.xml.
  WriteFoldoutTableFile(msOutputFolder, mModule.msModuleCode, muFoldoutCount, "", text);
}
