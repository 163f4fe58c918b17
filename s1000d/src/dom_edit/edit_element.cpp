// The XML editing engine: the walk, numbering, tables and foldout tables.
#include <cstdlib>
#include <stdexcept>

#include "convert/text_helpers.h"
#include "csn/csn_table.h"
#include "dom_edit/dom_edit_text.h"
#include "dom_edit/write_dom.h"
#include "front/reader.h"
#include "fundel/exception.h"
#include "fundel/strings.h"
#include "fundel/text_tests.h"
#include "fundel/xml_dom.h"

namespace {

// Vertical spans reach at most this many further rows.
const long kDomMaxMoreRows = 10000;

// A blank is not in the set, so a text of blanks alone, such as one between two inline elements,
// is still written.
bool oIsWhiteOnly(const std::wstring& text) { return text.find_first_not_of(L"\t\r\n") == std::wstring::npos; }

}  // namespace

// Recursive walk over one element: counters and state first, then the start tag with its
// attributes, the children, the end rules and the end tag. The element stays on mvElementStack
// through all these steps, because output routing and depth tests read the stack.
void CQuirevoWriteDOM::EditElement(const CXmlNode& element, int depth) {
  using dom_edit::oIsOneOf;
  const std::string name = dom_edit::sName(element.sNodeName());
  // The element is not pushed yet, so rsCurrent() is its parent here.
  if (moInContent && name == "applic" && !oIsOneOf(rsCurrent(), {"prdstatus", "ics"})) return;
  if (name.find(':') != std::string::npos) return;  // another vocabulary: skipped whole
  mvElementStack.push_back(name);
  const std::string parent = dom_edit::sLower(rsParent());
  moChapDue = moFigDue = moTabDue = false;
  StartRules(element, name, parent);
  OnElementStart(name);
  // OnElementStart has just set moCollectTable and muTableDepth if this table opens a collection.
  // A table nested in it sits deeper on the stack and fails the test.
  if (name == "table" && moCollectTable && muTableDepth == mvElementStack.size()) NoteFoldoutNamespaces(element);

  // table and tgroup each add one to miTableDepth, so at 2 the colspec belongs to the outer tgroup
  // and is collected for later. Inside thead the depth is 3 and the colspec is written like other
  // elements.
  const bool colspec = name == "colspec" && miTableDepth == 2;
  mSetTagAttrs.clear();
  if (!colspec) {
    WriteLineBreak();
    WriteOut("<" + sToUpper(name), false);
    if (!moFrameMaker) {
      // These come before the attributes of the document: PutAttr keeps the first of a name, so a
      // FIGNUM in the document cannot displace the counted one.
      if (moChapDue)
        PutAttr("CHAPNUM", std::to_string(*mpuChapter) + CQuirevoReadBase::sGetChapNum(mvChapLevels));
      else if (moFigDue)
        PutAttr("FIGNUM", std::to_string(muFigure));
      else if (moTabDue)
        PutAttr("TABNUM", std::to_string(muTable));
    }
    WriteRefApplic(element, name);
  }
  // EntryAttribute fills these and PlaceEntry reads them; without the reset an entry would take
  // over the columns of the one before.
  msEntryColName.clear();
  msEntryNameSt.clear();
  msEntryNameEnd.clear();
  miEntryMoreRows = 0;
  WriteAttributes(element, name);

  // A collected colspec gets no tag, children or end rules, so this early return has to pop the
  // stack itself.
  if (colspec) {
    if (mGrid.moColspecs) EndColspec();
    mvElementStack.pop_back();
    return;
  }
  // Has to come before the start tag is closed, since PlaceEntry may add a COLNAME attribute.
  if (name == "entry" && mGrid.moColspecs) PlaceEntry();
  WriteOut(">", false);
  if (moFrameMaker) {
    if (name == "proced" || name == "afi")
      WriteOut("<PARA0><TITLE>" + mModule.msTitle1 + " - " + mModule.msTitle2 + "</TITLE></PARA0>", false);
    else if (name == "ipc")
      WriteOut("<PARA0><TITLE>" + mModule.msTitle1 + "</TITLE></PARA0>", false);
  }
  EditChildren(element, depth);
  OnElementEnd(name);
  WriteEndTag(name);
  mvElementStack.pop_back();
  // After the pop rsCurrent() is the parent, so the inline applicability statements follow the end
  // tag of applic, still inside status.
  if (name == "applic" && dom_edit::sLower(rsCurrent()) == "status") StatusApplicEnd();
}

// Passes each attribute on in three forms: sKey for lookups, sValue escaped for the output and
// wValue as read. The two flags come back from the attribute rules and tell AfterAttributes what
// it has to supply.
void CQuirevoWriteDOM::WriteAttributes(const CXmlNode& element, const std::string& name) {
  bool dmoduleHasId = false, xrefHasId = false;
  const CXmlNamedNodeMap map = element.attributes();
  // The namespace declarations come first, as attributes.
  for (const SXmlNamespaceDecl& decl : map.vGetNamespaceDecls())
    EditAttribute(SDomAttr{dom_edit::sName(decl.sName), dom_edit::sKey(decl.sURI), dom_edit::sUriOut(decl.sURI),
                           decl.sURI},
                  name, dmoduleHasId, xrefHasId);
  const LONG count = map.length();
  for (LONG i = 0; i < count; ++i) {
    const CXmlNode attr = map.item(i);
    if (!attr || attr.eType() != eXmlAttribute) continue;
    const std::wstring value = attr.sNodeValue();
    SDomAttr item{dom_edit::sName(attr.sNodeName()), dom_edit::sKey(value), dom_edit::sOut(value), value};
    // A prefix without declaration (an inline statement keeps none of its
    // module's) cannot be written.
    item.oBound = item.sName.find(':') == std::string::npos || !attr.sNamespaceURI().empty();
    EditAttribute(item, name, dmoduleHasId, xrefHasId);
  }
  AfterAttributes(element, name, dom_edit::sLower(rsParent()), dmoduleHasId, xrefHasId);
}

// Runs before the tag is written, because EditElement prints the counters in it and the attribute
// rules use miXref, miFigure and miSheet as indices.
void CQuirevoWriteDOM::StartRules(const CXmlNode& element, const std::string& name, const std::string& parent) {
  using dom_edit::oIsOneOf;
  const std::string lower = dom_edit::sLower(name);
  moInline = false;  // only a graphic of module XML has an inline file
  if (name == "xref") {
    // Nested references count too: the number is the index into mvXrefs, which therefore has to
    // list the xrefs in document order. It starts at -1, so the first one reads entry 0.
    ++miXref;
    // Inside another reference the xref is copied as it stands.
    if (!moCollectRef && !moXrefActive) {
      moXrefActive = true;
      muXrefDepth = mvElementStack.size();
    }
  } else if (oIsOneOf(name, {"spare", "supply", "supequi", "equip", "lru", "sru"})) {
    // Remembered for a csnref that follows, whose record CsnRefRule looks up by this id.
    msSupplyId = sXMLGetAttrib(element, "id");
  } else if (name == "csnref") {
    msCsnRefId = sXMLGetAttrib(element, "id");
  } else if (lower == "para0") {
    // This is the caller's counter, so chapters run on over modules that share it, while the
    // levels below start again.
    ++*mpuChapter;
    CQuirevoReadBase::ResetChapNum(mvChapLevels);
    moChapDue = true;
  } else if (lower.size() == 8 && lower.compare(0, 7, "subpara") == 0) {
    if (!moFrameMaker) {
      // The eighth character is the level: subpara2 raises level 2. The length test lets only one
      // character follow the word, so subpara10 is not numbered.
      CQuirevoReadBase::IncrChapNum(mvChapLevels, static_cast<DWORD>(std::atoi(lower.substr(7).c_str())));
      moChapDue = true;
    }
  } else if (lower == "figure") {
    if (!moFrameMaker) {
      ++muFigure;
      ++miFigure;
      // The next graphic raises this to 0, the first sheet of the new figure.
      miSheet = -1;
      moFigDue = true;
    }
  } else if (lower == "graphic") {
    if (!moFrameMaker) {
      ++miSheet;
      // Stops at a graphic before the first figure or at a figure beyond the caller's list.
      // BoardNoRule relies on this when it indexes with miFigure.
      if (miFigure < 0 || static_cast<std::size_t>(miFigure) >= mModule.mpvFigures->size())
        throw std::out_of_range("invalid vector subscript");
      const SFigure& figure = (*mModule.mpvFigures)[static_cast<std::size_t>(miFigure)];
      // A graphic beyond the recorded sheets counts as not inline.
      moInline = static_cast<std::size_t>(miSheet) < figure.mvSheets.size() &&
                 !figure.mvSheets[static_cast<std::size_t>(miSheet)].msInlineExt.empty();
    }
  } else if (lower == "seqlist") {
    // The depth is -1 before the first list and 0 after a closed one; both start the numbers anew.
    // A nested list goes one level deeper and keeps the numbers above it.
    if (miSeqDepth > 0) {
      ++miSeqDepth;
    } else {
      CQuirevoReadBase::ResetChapNum(mvSeqLevels);
      miSeqDepth = 1;
    }
  } else if (lower == "item" && parent == "seqlist") {
    CQuirevoReadBase::IncrChapNum(mvSeqLevels, static_cast<DWORD>(miSeqDepth));
  } else if (lower == "table") {
    if (!moFrameMaker) {
      ++muTable;
      moTabDue = true;
    }
  } else if (oIsOneOf(lower, {"proced", "afi", "afr", "ipc", "schedule", "process", "techcondcrossreftable",
                              "techrep", "wrngdata", "wrngflds"})) {
    ++*mpuChapter;
  }
}

// Sets the state that WriteOut, EditAttribute and WriteEndTag consult. It runs before the start
// tag is written, so the tag of a collected reference or table already lands in its buffer.
void CQuirevoWriteDOM::OnElementStart(const std::string& name) {
  using dom_edit::oIsOneOf;
  if (name == "content") {
    moInContent = true;
  } else if (name == "refs" || name == "brexref") {
    moInRefs = true;
  } else if ((name == "refdm" || name == "reqdm") && moInContent) {
    if (!moCollectRef && !moXrefActive) {  // a reference inside another is copied as it stands
      moCollectRef = true;
      // The stack size marks the reference that opened the collection; OnElementEnd compares it,
      // so an inner refdm does not end the collection early.
      muRefDepth = mvElementStack.size();
      msCollect.clear();
    }
  } else if ((name == "avee" || name == "age") && moCollectRef) {
    moInAvee = true;
    msRefDmc.clear();
  } else if (name == "xref") {
    if (oIsActiveXref()) {
      msCollect.clear();
      msXrefId.clear();
      msXrefText.clear();
    }
  } else if (name == "foldout" && !moFrameMaker) {
    moInFoldout = true;
    moCollectTable = false;
    // Counts from 1; EndFoldoutTable reads entry muFoldout - 1.
    ++muFoldout;
  } else if (name == "multimediaobject" && moFrameMaker) {
    msMultimediaFile.clear();
  } else if (name == "table" || name == "tgroup") {
    if (name == "table" && moInFoldout && !moCollectTable && !moCollectRef && !moXrefActive) {
      moCollectTable = true;
      muTableDepth = mvElementStack.size();
      msFoldoutTable.clear();
    }
    mGrid.moColspecsWritten = false;
    ++miTableDepth;
  } else if (name == "colspec" && miTableDepth == 2) {
    mGrid.moColspecs = true;
  } else if (oIsOneOf(name, {"thead", "tbody", "tfoot"})) {
    // The collected colspecs go out once per group, ahead of its first thead, tbody or tfoot. The
    // later parts find moColspecsWritten set.
    if (mGrid.moColspecs && !mGrid.moColspecsWritten) {
      mGrid.NameColspecs();
      WriteOut(mGrid.sGetColspecs(0), false);
      mGrid.moColspecsWritten = true;
    }
    ++miTableDepth;
  } else if (name == "row") {
    if (mGrid.moColspecs) {
      ++mGrid.miRow;
      mGrid.StartRow(mGrid.miRow);
    }
  } else if (moFrameMaker && name == "csn") {
    ++miCsnCount;
    if (!moCsnTableOpen) {  // also for a csn after an ipc that ended the table
      WriteCsnTableHead(mCOut.pGet());
      moCsnTableOpen = true;
    }
    // Values of a csn last for all its isn, while those of an isn are cleared at each isn: a csn
    // with item 5 and two isn leads to two WriteCsnRows calls that both carry ITEM 5.
    mmCsnValues.clear();
    mmIsnValues.clear();
    mmCsnValues["0"] = "???";
    moInCsn = true;
  } else if (moFrameMaker && name == "isn" && moInCsn) {
    mmIsnValues.clear();
    mmIsnValues["0"] = "";
  }
}

// Runs with the element still on the stack and before WriteEndTag, which reads the flags that
// ModuleRefEnd and XrefEnd set here.
void CQuirevoWriteDOM::OnElementEnd(const std::string& name) {
  using dom_edit::oIsOneOf;
  if (name == "content") {
    moInContent = false;
  } else if (name == "refs" || name == "brexref") {
    moInRefs = false;
  } else if ((name == "avee" || name == "age") && moCollectRef) {
    moInAvee = false;
  } else if ((name == "refdm" || name == "reqdm") && moInContent) {
    if (moCollectRef && muRefDepth == mvElementStack.size()) ModuleRefEnd(name);
  } else if (name == "xref") {
    if (oIsActiveXref()) XrefEnd();
  } else if (oIsOneOf(name, {"thead", "tbody", "tfoot"})) {
    --miTableDepth;
  } else if (name == "table" || name == "tgroup") {
    --miTableDepth;
    // The end of tgroup clears the grid; the end of the table around it then finds moColspecs
    // false.
    if (mGrid.moColspecs) {
      mGrid.ClearColspecs();
      mGrid.ResetRows();
      mGrid.moColspecs = false;
    }
  } else if (name == "seqlist") {
    --miSeqDepth;
  } else if (moFrameMaker && name == "multimediaobject") {
    // EditAttribute took the file name from boardno; here it becomes the content of the element.
    WriteOut(msMultimediaFile, true);
  }
}

// Nodes other than elements and text, such as comments, do not reach the output.
void CQuirevoWriteDOM::EditChildren(const CXmlNode& element, int depth) {
  for (CXmlNode child = element.firstChild(); child; child = child.nextSibling()) {
    const eXmlNodeType type = child.eType();
    if (type == eXmlElement) {
      EditElement(child, depth + 1);
    } else if (type == eXmlText) {
      const std::wstring text = child.sNodeValue();
      if (oIsActiveXref()) {
        // Held back, so that XrefEnd can choose between this text and the one in the caller's
        // record.
        msXrefText = dom_edit::sOut(text);
      } else if (!text.empty() && !oIsWhiteOnly(text)) {
        std::string out = dom_edit::sOut(text);
        if (moFrameMaker) out = sCollapseWhiteSpace(out);
        WriteOut(out, true);
      }
    }
  }
}

// The order of the tests matters: an element whose output was replaced or is already finished
// returns before the plain end tag at the bottom.
void CQuirevoWriteDOM::WriteEndTag(const std::string& name) {
  if (moRefReplaced && (name == "refdm" || name == "reqdm")) {
    moRefReplaced = false;
    return;  // replaced by its XREF
  }
  if (moCollectTable && name == "table" && muTableDepth == mvElementStack.size()) {
    EndFoldoutTable();
    return;
  }
  if (name == "foldout") moInFoldout = false;
  if (name == "xref" && moXrefWritten) {
    moXrefWritten = false;
    return;  // written with its reference
  }
  if (oInCsnFrame() && (name == "csn" || name == "isn")) {
    // The values of an isn are complete only at its end, so its rows are written here in place of
    // an end tag.
    if (name == "isn") WriteCsnRows(mCOut.pGet(), mmCsnValues, mmIsnValues);
    if (name == "csn") moInCsn = false;
    return;
  }
  if (moFrameMaker && name == "ipc" && moCsnTableOpen) {  // only a table that was begun
    // The table has to be closed ahead of the end tag of ipc. Clearing the flag lets a later csn
    // begin a new table.
    WriteCsnTableEnd(mCOut.pGet());
    moCsnTableOpen = false;
  }
  WriteOut("</" + sToUpper(name) + ">", false);
}

void CQuirevoWriteDOM::ColspecAttribute(const SDomAttr& attr) {
  if (attr.sName == "colname") {
    msColspecName = attr.sValue;
    return;
  }
  if (attr.sName.find(':') != std::string::npos) {  // kept as written in module XML
    if (moFrameMaker || !attr.oBound) return;
    mvColspecAttrNames.push_back(attr.sName);
    mvColspecAttrValues.push_back(attr.sValue);
    return;
  }
  const std::string name = sToUpper(attr.sName);
  std::string value = attr.sValue;
  if (moFrameMaker) {
    // The set holds element and attribute in capitals, joined by a tab; values of a listed pair
    // are put in upper case.
    if (mpSetAttlist && mpSetAttlist->count("COLSPEC\t" + name)) value = dom_edit::sUpperKeepRefs(value);
    // A bare number becomes a proportional width: 20 gives 20*.
    if (name == "COLWIDTH" && oIsNumber(value)) value += "*";
  }
  mvColspecAttrNames.push_back(name);
  mvColspecAttrValues.push_back(value);
}

void CQuirevoWriteDOM::EndColspec() {
  mGrid.mvColspecs.push_back(SColspec{msColspecName, mvColspecAttrNames, mvColspecAttrValues});
  // Emptied for the next colspec, whose attributes would otherwise be added to these.
  msColspecName.clear();
  mvColspecAttrNames.clear();
  mvColspecAttrValues.clear();
}

// The pair namest and nameend wins over colname, and one of the pair alone is not used. An entry
// without a place takes the column from sGetFreeColumn(), and COLNAME is written if the grid
// accepts it.
void CQuirevoWriteDOM::PlaceEntry() {
  const DWORD more = static_cast<DWORD>(miEntryMoreRows);
  if (!msEntryNameSt.empty() && !msEntryNameEnd.empty()) {
    mGrid.PlaceEntry(msEntryNameSt, msEntryNameEnd, more);
  } else if (!msEntryColName.empty()) {
    mGrid.PlaceEntry(msEntryColName, msEntryColName, more);
  } else {
    const std::string column = mGrid.sGetFreeColumn();
    msEntryColName = column;
    if (mGrid.PlaceEntry(column, column, more)) PutAttr("COLNAME", sEscapeWriterValue(column, '\''));
  }
}

void CQuirevoWriteDOM::NoteFoldoutNamespaces(const CXmlNode& table) {
  // Prefixes the table uses may be declared above it; its own file declares them.
  msFoldoutNamespaces.clear();
  // Starts with the table's own declarations, which its start tag carries. Going outward, the
  // innermost declaration of a prefix is met first and insert() refuses the outer ones. A default
  // namespace has no colon in its name and is left out.
  std::set<std::string> seen;
  for (const SXmlNamespaceDecl& decl : table.attributes().vGetNamespaceDecls()) seen.insert(dom_edit::sName(decl.sName));
  for (CXmlNode node = table.parentNode(); node && node.eType() == eXmlElement; node = node.parentNode())
    for (const SXmlNamespaceDecl& decl : node.attributes().vGetNamespaceDecls()) {
      const std::string declName = dom_edit::sName(decl.sName);
      if (declName.find(':') == std::string::npos || !seen.insert(declName).second) continue;
      msFoldoutNamespaces += " " + declName + "='" + dom_edit::sUriOut(decl.sURI) + "'";
    }
}

void CQuirevoWriteDOM::EndFoldoutTable() {
  // Still collecting, so this tag lands in msFoldoutTable. The flag has to be cleared before
  // WriteStraight below, which would otherwise put the text back into the buffer.
  WriteOut("</TABLE>", false);
  moCollectTable = false;
  const std::string text = msFoldoutTable;
  msFoldoutTable.clear();
  if (muFoldout == 0 || muFoldout > mModule.mvFoldouts.size()) throw std::out_of_range("invalid vector subscript");
  const SFoldout& foldout = mModule.mvFoldouts[muFoldout - 1];
  // The table gets a file of its own only if the foldout has both figure and table and foldouts
  // are not kept inline.
  if (!foldout.moFigureAndTable || moFoldoutInline) {
    WriteStraight(text);
    return;
  }
  WriteFoldoutTableFile(msOutputFolder, mModule.msModuleCode, muFoldout, msFoldoutNamespaces, text);
}

// Entry attributes set the place of the entry; they are written as well.
void CQuirevoWriteDOM::EntryAttribute(const SDomAttr& attr) {
  if (attr.sName == "colname") {
    msEntryColName = attr.sValue;
  } else if (attr.sName == "namest") {
    msEntryNameSt = attr.sValue;
  } else if (attr.sName == "nameend") {
    msEntryNameEnd = attr.sValue;
  } else if (attr.sName == "morerows" && attr.sKey != "0") {
    // Text that is no number counts as 0. The limits turn -3 into 0 and 20000 into 10000.
    const long rows = std::atol(attr.sKey.c_str());
    miEntryMoreRows = static_cast<std::int32_t>(rows < 0 ? 0 : (rows > kDomMaxMoreRows ? kDomMaxMoreRows : rows));
  }
}
