// The XML module reader: loading, entities, status and handing out.
#include "fundel/convert.h"
#include "fundel/encodings.h"
#include "fundel/special_chars.h"
#include "fundel/xml_dom.h"
#include "front/hand_out.h"
#include "applic/applic.h"
#include "dom/dom_reader.h"
#include "xml/error.h"
#include "convert/text_helpers.h"
#include "xml/doctype.h"
#include "xml/schema.h"

namespace {

// Declarations that ReadEntities puts into the document type it builds. oFixedNotation searches
// this text, so each entry has to keep the exact spacing "<!NOTATION name SYSTEM".
const char kFixedNotations[] =
    "<!NOTATION cgm SYSTEM 'cgm'><!NOTATION jpg SYSTEM 'jpg'><!NOTATION jpeg SYSTEM 'jpeg'>"
    "<!NOTATION pdf SYSTEM 'pdf'><!NOTATION swf SYSTEM 'swf'><!NOTATION tif SYSTEM 'tif'>"
    "<!NOTATION tiff SYSTEM 'tiff'><!NOTATION gif SYSTEM 'gif'><!NOTATION png SYSTEM 'png'>";
// XML names are case-sensitive, so "CGM" needs a declaration of its own beside "cgm". These are
// added only on request.
const char kUpperNotations[] =
    "<!NOTATION CGM SYSTEM 'CGM'><!NOTATION JPG SYSTEM 'JPG'><!NOTATION JPEG SYSTEM 'JPEG'>"
    "<!NOTATION PDF SYSTEM 'PDF'><!NOTATION SWF SYSTEM 'SWF'><!NOTATION TIF SYSTEM 'TIF'>"
    "<!NOTATION TIFF SYSTEM 'TIFF'><!NOTATION GIF SYSTEM 'GIF'><!NOTATION PNG SYSTEM 'PNG'>";

struct SDomModType {
  const char* pcPath;
  DWORD uType;
};
// Parse takes the first path that exists in the module, so the order decides if more than one
// matches. If none matches, the type stays eModNone.
const SDomModType kDomModTypes[] = {
    {"content/descript", eModDesc},
    {"content/proced", eModProc},
    {"content/ipc", eModIpc},
    {"content/afi", eModAfi},
    {"content/afr", eModAfr},
    {"content/acrw", eModAcrw},
    {"content/brex", eModBrex},
    {"content/container", eModContainer},
    {"content/schedule", eModSchedule},
    {"content/techrep", eModTechRep},
    {"content/prdcrossreftable", eModPrdCrossRefTable},
    {"content/techcondcrossreftable", eModTechCondCrossRefTable},
    {"content/wrngdata", eModWrngData},
    {"content/wrngflds", eModWrngFlds},
    {"content/pmentry", eModPmEntry},
    {"content/process", eModProcess},
};

// True when the notation is declared by the fixed lists.
bool oFixedNotation(const std::string& name, bool upperNotations) {
  // The word SYSTEM after the name makes the search match whole names: "jp" is not found although
  // "jpg" and "jpeg" are declared.
  const std::string declaration = "<!NOTATION " + name + " SYSTEM";
  return std::string(kFixedNotations).find(declaration) != std::string::npos ||
         (upperNotations && std::string(kUpperNotations).find(declaration) != std::string::npos);
}

// Removes every "<!NOTATION" up to the next ">" (or to the end).
void RemoveNotationDeclarations(std::string& text) {
  // After an erase the following text has moved to the same position, so the search goes on from
  // there and also finds a declaration directly behind the removed one.
  for (std::size_t at = text.find("<!NOTATION"); at != std::string::npos; at = text.find("<!NOTATION", at)) {
    const std::size_t end = text.find('>', at);
    if (end == std::string::npos) break;  // an unclosed declaration stays
    text.erase(at, end - at + 1);
  }
}

}  // namespace

// Copies the two selection lists but keeps only the pointer to the field definitions, so these
// must stay alive while modules are parsed. Null is allowed; Parse then stops early for IPC
// modules.
void CQuirevoReadDOM::Init(const SIniParsS1000D& settings, IpcFieldDefMap* ipcDefs) {
  mvsSelList1 = settings.mvsList1;
  mvsSelList2 = settings.mvsList2;
  mpIpcDefs = ipcDefs;
}

// Null is allowed and switches off the applicability step in Parse.
void CQuirevoReadDOM::InitApplic(CApplicData* applic, DWORD value) {
  mpApplic = applic;
  if (mpApplic) mpApplic->SetInit(value);
}

// Clears what the previous module left in the collections, because the readers only append or
// insert. The settings from Init and InitApplic are kept for the next module. The chapter counter
// is taken over by address and not set to zero.
void CQuirevoReadDOM::Reset(DWORD& chapter) {
  mpuChapter = &chapter;
  mbIsDModule = false;
  meModType = eModNone;
  muDmcForm = muQaFlags = muItemsWithoutId = muCsnRefsWithoutId = 0;
  muFoldoutCount = muFigureCount = muTableCount = 0;
  for (std::string* text : {&msTechName, &msDmcPartsSel1, &msDmcPartsSel2, &msInfoName, &msDmc, &msIssueNo,
                            &msSecurityClass, &msOrig, &msRfu, &msFaultDesc, &msIssueYear, &msIssueMonth,
                            &msIssueDay})
    text->clear();
  mvCsnRows.clear();
  mvFoldouts.clear();
  mvsDmcParts.clear();
  mvEntities.clear();
  mvsEntityNames.clear();
  mvsBoardNos.clear();
  mvsIds.clear();
  mmRefdm.clear();
  mvFigures.clear();
  mmTargets.clear();
  mvXrefs.clear();
  mmSupplyItems.clear();
  mmCsnRefs.clear();
  mvErrors.clear();
  CQuirevoReadBase::InitChapNum(mvuChapLevels);
}

// Loads and validates the file, then reads it step by step into the members. ipcFlag is true only
// when an IPC module is met without field definitions; the other normal returns set it to false,
// and an exception leaves it unchanged. On an exception the members can hold the part read so far.
void CQuirevoReadDOM::Parse(const char* file, DWORD& chapter, bool& ipcFlag, bool upperNotations,
                            const char* displayName) {
  Reset(chapter);
  const std::string path = file ? file : "";
  CheckMSXML6A();
  CXmlSchemaCollection schemas = CXmlSchemaCollection::create();
  // The schemas have to be collected before the load, since validation happens while the text is
  // parsed.
  AddSchemaOfFile(schemas, msSchemaDir, path.c_str(), displayName);
  CXmlDocument doc = pCXMLCreateInstanceA();
  doc.SetValidateOnParse(true);
  // MSXML 6 rejects documents with a DTD by default, and the entities are declared in the DTD.
  doc.SetProhibitDTD(false);
  std::wstring text = sFromEncoding(sToWString(path).c_str());
  ReplaceCharSGML(text, true);
  if (!oLoadXMLValidated(doc, schemas, text)) XMLThrowParserErrorA(doc);
  // Runs before the root is checked, so the entities are also available for documents that are not
  // a dmodule.
  ReadEntities(doc, upperNotations);

  const CXmlNode root = doc.documentElement();
  if (!root || root.sBaseName() != L"dmodule") {
    ipcFlag = false;
    return;
  }
  mbIsDModule = true;
  if (mpApplic) mpApplic->ReadFromModule(root);
  msSecurityClass = sXMLGetAttrib(root.selectSingleNode(L"idstatus/status/security"), "class");
  msOrig = sXMLGetNodeText(root, "idstatus/status/orig");
  msRfu = sXMLGetNodeText(root, "idstatus/status/rfu");
  for (const SDomModType& type : kDomModTypes)
    if (root.selectSingleNode(sToWString(type.pcPath))) {
      meModType = type.uType;
      break;
    }
  // ReadCsnRow dereferences mpIpcDefs without a test of its own, so an IPC module must not reach
  // ReadContent with a null pointer. On this return the type and security class are set, but
  // address, QA flags and content are not read.
  if (meModType == eModIpc && (mpIpcDefs == nullptr || mpIpcDefs->empty())) {
    ipcFlag = true;
    return;
  }
  if (const CXmlNode dmaddres = root.selectSingleNode(L"idstatus/dmaddres")) ReadDmAddress(dmaddres);
  if (const CXmlNode qa = root.selectSingleNode(L"idstatus/status/qa")) muQaFlags = CQuirevoReadBase::uParseQA(qa);
  const CXmlNode content = root.selectSingleNode(L"content");
  if (!content || content.eType() != eXmlElement) throw CXmlError(E_POINTER, L"The module has no content.");
  ReadContent(content);
  ipcFlag = false;
}

// Gets the entities by parsing a small second document that has the module's entity declarations,
// a known set of notations and one empty root element. Without a document type or an internal
// subset both entity lists stay empty.
void CQuirevoReadDOM::ReadEntities(const CXmlDocument& doc, bool upperNotations) {
  const CXmlDocType type = CXmlDocType::FromDocument(doc);
  if (!type) return;
  std::string declaration = sToString(type.sXml());
  // The module's own notations are removed first, because a notation name may be declared only
  // once and the fixed lists may contain the same ones.
  RemoveNotationDeclarations(declaration);
  const std::size_t bracket = declaration.find(']');
  if (bracket == std::string::npos) return;
  const std::string name = sToString(type.sName());
  // From "<!DOCTYPE dmodule [<!ENTITY a SYSTEM 'a.cgm' NDATA cgm>]>" this keeps the part before
  // the bracket, so the subset is still open and the notations can be appended to it.
  std::string text = "<?xml version='1.0'?>" + declaration.substr(0, bracket) + kFixedNotations;
  if (upperNotations) text += kUpperNotations;
  // Further notations that the entities name, so that they stay readable.
  std::vector<std::string> added;
  for (const SXmlEntityDecl& entity : type.vEntities()) {
    const std::string notation = sToString(entity.sNotationName);
    if (notation.empty() || oFixedNotation(notation, upperNotations)) continue;
    bool known = false;
    // Two entities that both name the notation "dwg" must lead to a single added declaration.
    for (const std::string& other : added) known = known || other == notation;
    if (known) continue;
    added.push_back(notation);
    text += "<!NOTATION " + notation + " SYSTEM '" + notation + "'>";
  }
  // Closes the subset and adds the root. Its name has to equal the document type name, and EMPTY
  // fits the element without content.
  text += "<!ELEMENT " + name + " EMPTY>]><" + name + "></" + name + ">";

  CXmlDocument entityDoc = pCXMLCreateInstanceA();
  entityDoc.SetProhibitDTD(false);
  if (!entityDoc.loadXML(sToWString(text))) XMLThrowParserErrorA(entityDoc);
  for (const SXmlEntityDecl& entity : CXmlDocType::FromDocument(entityDoc).vEntities()) {
    // Names and records are added in pairs, so the same index in both vectors means the same
    // entity.
    mvsEntityNames.push_back(sToString(entity.sName));
    mvEntities.push_back(SEntity{sToString(entity.sSystemId), sToString(entity.sNotationName), ""});
  }
}

// Call it after Parse and before the next one, which clears the collected data again.
void CQuirevoReadDOM::GetModuleInfo(SModuleInfo& info, std::vector<std::string>& entityNames,
                                    std::vector<SEntity>& entities, std::vector<std::string>& targetIds,
                                    std::vector<SXREFTarget>& targets, std::vector<std::string>& supplyIds,
                                    std::vector<SSplySeqiSpre>& supplies, std::vector<std::string>& csnRefKeys,
                                    std::vector<SCsnRef>& csnRefs, std::vector<SRefdm>& refdms,
                                    std::vector<SXREF>& xrefs) {
  tessaly_detail::HandOut(*this, info, entityNames, entities, targetIds, targets, supplyIds, supplies, csnRefKeys,
                          csnRefs, refdms, xrefs);
}
