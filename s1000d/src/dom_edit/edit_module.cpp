// The XML editing engine: setup, loading the module and routing the output.
#include <algorithm>
#include <cstdio>

#include "dom_edit/dom_edit_text.h"
#include "fundel/convert.h"
#include "fundel/encodings.h"
#include "fundel/exception.h"
#include "fundel/paths.h"
#include "fundel/special_chars.h"
#include "fundel/strings.h"
#include "fundel/xml_dom.h"
#include "tessaly/applic.h"
#include "tessaly/reader.h"
#include "tessaly/text_helpers.h"
#include "tessaly/write_dom.h"
#include "xml/document.h"
#include "xml/schema.h"

CQuirevoWriteDOM::CQuirevoWriteDOM() {
  CQuirevoReadBase::InitChapNum(mvChapLevels);
  CQuirevoReadBase::InitChapNum(mvSeqLevels);
}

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

void CQuirevoWriteDOM::InitApplic(CApplicData* applic, unsigned long value) {
  mpApplic = applic;
  if (applic) applic->SetInit(static_cast<DWORD>(value));
}

void CQuirevoWriteDOM::ParseEditDOM(
    const char* file, const std::string& moduleCode, const std::string& title1, const std::string& title2,
    const std::string& moduleText, const std::vector<SFigure>& figures, const std::vector<std::string>& entityNames,
    const std::vector<SEntity>& entities, const std::vector<std::string>& targetIds,
    const std::vector<SXREFTarget>& targets, const std::vector<SXREF>& xrefs,
    const std::vector<std::string>& missingModules, const std::vector<std::string>& referencedIds,
    const std::vector<std::string>& nameCodes, const std::vector<SRefDmName>& names,
    const std::vector<SFoldout>& foldouts, const std::vector<std::string>& supplyIds,
    const std::vector<SSplySeqiSpre>& supplies, const std::vector<std::string>& csnRefKeys,
    const std::vector<SCsnRef>& csnRefs, std::vector<std::string> typeCodes, std::vector<eModTypes> types,
    DWORD& chapter, bool stylesheet, bool frameMaker, bool foldoutsInline) {
  mvElementStack.clear();
  moFoldoutInline = foldoutsInline;
  mpvFigures = &figures;
  msDmc = moduleCode;
  msTitle1 = sEscapeXmlNamed(title1);
  msTitle2 = sEscapeXmlNamed(title2);
  msText3 = sEscapeXmlNamed(moduleText);
  mvFoldouts = foldouts;

  // Key i goes with record i; of a key given twice the first record stays.
  auto pairUp = [](auto& map, const std::vector<std::string>& keys, const auto& values) {
    map.clear();
    for (std::size_t i = 0; i < keys.size() && i < values.size(); ++i) map.emplace(keys[i], values[i]);
  };
  pairUp(mmEntities, entityNames, entities);
  pairUp(mmXrefTargets, targetIds, targets);
  mvXrefs = xrefs;
  miXref = -1;
  msTargetIds.clear();
  for (const SXREF& xref : xrefs) msTargetIds.insert(sToUpper(xref.msXrefId));
  for (const std::string& id : referencedIds) msTargetIds.insert(sToUpper(id));
  msMissingDms = std::set<std::string>(missingModules.begin(), missingModules.end());
  pairUp(mmRefDmNames, nameCodes, names);
  pairUp(mmSupplies, supplyIds, supplies);
  pairUp(mmCsnRefs, csnRefKeys, csnRefs);
  pairUp(mmModTypes, typeCodes, types);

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

  std::string name;
  SplitPath(file ? file : "", nullptr, &name, nullptr);
  std::string folder = msOutputFolder;
  TrimTrailingSeparators(folder);
  const std::string path = folder + "/" + name + (moFrameMaker ? ".fxml" : ".xml");
  mCOut.Open(path);
  try {
    if (moFrameMaker) {
      WriteStraight("<?Fm Document " + name + ".fm?>");
    } else {
      WriteStraight("<?xml version=\"1.0\" encoding=\"iso-8859-1\"?>");
      if (stylesheet && !msStylesheet.empty()) {
        std::replace(msStylesheet.begin(), msStylesheet.end(), '\\', '/');
        WriteStraight("\n<?xml:stylesheet type='text/xsl' href='" + sEscapeWriterValue(msStylesheet, '\'') +
                      "'?>");
      }
    }
    EditModule(file ? file : "");
    mCOut.Commit();
  } catch (...) {
    // No half-written output; the next module starts clean.
    mCOut.Abort();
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
  if (root && root.sBaseName() == L"dmodule") EditElement(root, 0);
}

namespace {
const std::string gsNoDomElement;
}  // namespace

const std::string& CQuirevoWriteDOM::rsCurrent() const {
  return mvElementStack.empty() ? gsNoDomElement : mvElementStack.back();
}

const std::string& CQuirevoWriteDOM::rsParent() const {
  return mvElementStack.size() < 2 ? gsNoDomElement : mvElementStack[mvElementStack.size() - 2];
}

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
    if (text == "\r" || text == "\n" || text == "\t" || text == "\r\n") return;
    msCollect += text;
    if (bData && moInAvee) {
      const std::string part = sTrimBlanks(text);
      if (std::regex_search(part, gRegexWordChar)) {
        msRefDmc += part;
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

void CQuirevoWriteDOM::WriteStraight(const std::string& text) {
  if (oInCsnFrame()) return;
  if (moCollectTable) {
    msFoldoutTable += text;
    return;
  }
  const std::string out = sReplaceCharForXML(text, false, true);
  std::fwrite(out.data(), 1, out.size(), mCOut.pGet());
}

void CQuirevoWriteDOM::PutAttr(const std::string& name, const std::string& value) {
  if (!mSetTagAttrs.insert(name).second) return;  // one attribute of a name per start tag
  WriteOut(" " + name + "='" + value + "'", false);
}

void CQuirevoWriteDOM::WriteLineBreak() {
  if (moFrameMaker) WriteOut("\n", false);
}
