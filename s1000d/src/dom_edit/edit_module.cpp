// The XML editing engine: setup, loading the module and routing the output.
#include <algorithm>
#include <cstdio>

#include "applic/applic.h"
#include "convert/text_helpers.h"
#include "dom_edit/dom_edit_text.h"
#include "dom_edit/write_dom.h"
#include "front/reader.h"
#include "fundel/convert.h"
#include "fundel/encodings.h"
#include "fundel/exception.h"
#include "fundel/paths.h"
#include "fundel/special_chars.h"
#include "fundel/strings.h"
#include "fundel/xml_dom.h"
#include "writer/write_module_data.h"
#include "xml/document.h"
#include "xml/schema.h"

CQuirevoWriteDOM::CQuirevoWriteDOM() {
  CQuirevoReadBase::InitChapNum(mvChapLevels);
  CQuirevoReadBase::InitChapNum(mvSeqLevels);
}

// These settings hold for all modules edited afterwards: ParseEditDOM reads them and does not
// reset them, so this call has to come first.
void CQuirevoWriteDOM::InitDOM(const SIniParsS1000DToXML& settings, const std::string& outputFolder,
                               const std::string& language) {
  moGraphicsByType = settings.moGraphicsByType;
  moMarkMissingDm = settings.moMarkMissingDm;
  moMarkMissingXRef = settings.moMarkMissingXRef;
  msSymbolPath = settings.msSymbolPath;
  msGraphicPath = settings.msGraphicPath;
  msStylesheet = settings.msStylesheet;
  msOutputFolder = outputFolder;
  msLanguage = language;
}

// Null turns applicability off, as WriteRefApplic and StatusApplicEnd then return at once. The
// pointer is kept, so the object has to outlive the modules edited with it.
void CQuirevoWriteDOM::InitApplic(CApplicData* applic, unsigned long value) {
  mpApplic = applic;
  if (applic) applic->SetInit(static_cast<DWORD>(value));
}

// Edits one module into one output file. chapter is raised in place and not reset here, so a
// caller that passes the same variable gets numbers that run on; mpuChapter points to it during
// the walk.
void CQuirevoWriteDOM::ParseEditDOM(const char* file, SWriteModuleData module, DWORD& chapter, bool stylesheet,
                                    bool frameMaker, bool foldoutsInline) {
  mvElementStack.clear();
  moFoldoutInline = foldoutsInline;
  mModule = std::move(module);
  miXref = -1;

  mpuChapter = &chapter;
  muFigure = muTable = 0;
  miFigure = miSheet = -1;
  CQuirevoReadBase::InitChapNum(mvChapLevels);
  CQuirevoReadBase::InitChapNum(mvSeqLevels);
  miSeqDepth = -1;
  miTableDepth = 0;
  moCollectRef = moInAvee = moInContent = moInRefs = moXrefActive = false;
  msCollect.clear();
  msRefDmc.clear();
  msXrefText.clear();
  msXrefId.clear();
  msSupplyId.clear();
  msCsnRefId.clear();
  msMultimediaFile.clear();
  moFrameMaker = frameMaker;

  mCOut.Open(sWriteModuleOutputPath(msOutputFolder, file, moFrameMaker));
  try {
    WriteStraight(sWriteModuleOutputHead(file, moFrameMaker, stylesheet, msStylesheet));
    EditModule(file ? file : "");
    mCOut.Commit();
  } catch (...) {
    // No half-written output; the next module starts clean.
    mCOut.Abort();
    // The next call writes its head through WriteStraight before EditModule resets these flags. A
    // leftover moInCsn could drop that head, and a leftover moCollectTable would send it to
    // msFoldoutTable.
    miTableDepth = 0;
    mGrid.EndGroup();
    moInCsn = moCollectTable = moInFoldout = false;
    mvElementStack.clear();
    throw;
  }
}

void CQuirevoWriteDOM::EditModule(const std::string& path) {
  muFigure = muTable = 0;
  miSeqDepth = -1;
  CheckMSXML6A();
  CXmlSchemaCollection schemas = CXmlSchemaCollection::create();
  AddSchemaOfFile(schemas, msSearchFolder, path.c_str(), nullptr);
  CXmlDocument doc = pCXMLCreateInstanceA();
  // These options steer the parse, so they are set before the text is loaded.
  doc.SetPreserveWhiteSpace(true);
  doc.SetValidateOnParse(true);
  doc.SetProhibitDTD(false);
  std::wstring text = sFromEncoding(sToWString(path).c_str());
  ReplaceCharSGML(text, true);  // SGML entity names become references the parser knows
  if (!oLoadXMLValidated(doc, schemas, text)) XMLThrowParserErrorA(doc);

  moInCsn = moCsnTableOpen = false;
  miCsnCount = 0;
  mmCsnValues.clear();
  mmIsnValues.clear();
  muFoldout = 0;
  moInFoldout = false;
  moCollectTable = false;
  msFoldoutTable.clear();

  const CXmlNode root = doc.documentElement();
  // Any other document element is no error: the output then holds the head alone.
  if (root && root.sBaseName() == L"dmodule") EditElement(root, 0);
}

namespace {
// Stands for "no element" when the stack is too short. It is returned by reference, so it has to
// outlive the call.
const std::string gsNoDomElement;
}  // namespace

const std::string& CQuirevoWriteDOM::rsCurrent() const {
  return mvElementStack.empty() ? gsNoDomElement : mvElementStack.back();
}

const std::string& CQuirevoWriteDOM::rsParent() const {
  return mvElementStack.size() < 2 ? gsNoDomElement : mvElementStack[mvElementStack.size() - 2];
}

// Sends text to the innermost collector, so the order of the tests counts: an xref in a foldout
// table gathers in msCollect first and reaches msFoldoutTable when XrefEnd flushes it.
void CQuirevoWriteDOM::WriteOut(const std::string& text, bool bData) {
  if (oInCsnFrame()) {
    if (bData) CatalogueValue(text);
    return;
  }
  if (rsCurrent() == "xref") {
    msCollect += text;
    return;
  }
  if (moCollectRef) {
    // Drops the line breaks that WriteLineBreak puts before tags, so that the copied reference
    // stays in one piece.
    if (text == "\r" || text == "\n" || text == "\t" || text == "\r\n") return;
    msCollect += text;
    if (bData && moInAvee) {
      const std::string part = sTrimBlanks(text);
      if (std::regex_search(part, gRegexWordChar)) {
        msRefDmc += part;
        // The four listed elements join with the part after them: 1 in section and then 0 in an
        // element not listed give "10-".
        if (moFrameMaker && !dom_edit::oIsOneOf(rsCurrent(), {"section", "discode", "incode", "itemloc"}))
          msRefDmc += "-";
      }
    }
    return;
  }
  if (moCollectTable) {
    msFoldoutTable += text;
    return;
  }
  const std::string out = sReplaceCharForXML(text, false, true);
  std::fwrite(out.data(), 1, out.size(), mCOut.pGet());
}

// Passes by the xref and reference buffers. XrefEnd runs while xref is still the current element,
// so WriteOut would append the text to msCollect again and it would be lost when that is cleared.
void CQuirevoWriteDOM::WriteStraight(const std::string& text) {
  if (oInCsnFrame()) return;
  if (moCollectTable) {
    msFoldoutTable += text;
    return;
  }
  const std::string out = sReplaceCharForXML(text, false, true);
  std::fwrite(out.data(), 1, out.size(), mCOut.pGet());
}

// The value must already be escaped for single quotes. The first call for a name wins, which lets
// a rule take precedence over the document's own attribute.
void CQuirevoWriteDOM::PutAttr(const std::string& name, const std::string& value) {
  if (!mSetTagAttrs.insert(name).second) return;  // one attribute of a name per start tag
  WriteOut(" " + name + "='" + value + "'", false);
}

void CQuirevoWriteDOM::WriteLineBreak() {
  if (moFrameMaker) WriteOut("\n", false);
}
