// The module writer front: construction by input kind, forwarding to the engine.
#include "convert/text_helpers.h"
#include "convert/write_xml.h"
#include "dom_edit/write_dom.h"
#include "fundel/exception.h"
#include "fundel/strings.h"
#include "parsimo/parser.h"
#include "writer/writer.h"

namespace {
// Key i goes with record i; of a key given twice the first record stays.
template <class Map, class Values>
void PairUp(Map& map, const std::vector<std::string>& keys, const Values& values) {
  // Stops at the shorter list, so surplus keys or values are dropped. emplace leaves an existing
  // key untouched.
  for (std::size_t i = 0; i < keys.size() && i < values.size(); ++i) map.emplace(keys[i], values[i]);
}
}  // namespace

// Sets exactly one engine: kind 4 the DOM engine without an environment lock, any other kind the
// XML engine with one. The forwarding methods rely on this and use the DOM engine unchecked when
// there is no XML engine.
CQuirevoWriteBase::CQuirevoWriteBase(unsigned long kind) {
  if (kind == 4) {
    mpCWriteDOM = std::make_shared<CQuirevoWriteDOM>();
    return;
  }
  // The lock comes first: the engine's parser reads the environment it sets.
  mpCEnviron = std::make_shared<CParserEnviron>(kind != 1);
  mpCWriteXML = std::make_shared<CQuirevoWriteXML>();
}

// The copy shares engine and lock with the original through shared pointers, but has an attribute
// list of its own.
CQuirevoWriteBase::CQuirevoWriteBase(const CQuirevoWriteBase& other)
    : mpCEnviron(other.mpCEnviron),
      mpCWriteXML(other.mpCWriteXML),
      mpCWriteDOM(other.mpCWriteDOM),
      mSetAttlist(other.mSetAttlist) {}

CQuirevoWriteBase& CQuirevoWriteBase::operator=(const CQuirevoWriteBase& other) {
  if (this == &other) return *this;
  // The old engine goes before its lock.
  mpCWriteXML = other.mpCWriteXML;
  mpCWriteDOM = other.mpCWriteDOM;
  // Assigned after both engines, so if this front held the last reference to the old lock, the
  // lock outlives the engine.
  mpCEnviron = other.mpCEnviron;
  mSetAttlist.clear();
  mSetAttlist = other.mSetAttlist;
  return *this;
}

CQuirevoWriteBase::~CQuirevoWriteBase() {
  // Drops only this front's references; an engine shared with a copy lives on, and its lock with
  // it.
  mpCWriteXML.reset();
  mpCWriteDOM.reset();
  mpCEnviron.reset();  // the lock is released last
}

void CQuirevoWriteBase::AddSearchDir(const char* folder) {
  if (mpCWriteXML)
    mpCWriteXML->AddSearchDir(folder);
  else
    mpCWriteDOM->AddSearchDir(folder);
}

void CQuirevoWriteBase::Init(SIniParsS1000DToXML& settings, const std::string& outputFolder,
                             const std::string& language) {
  if (mpCWriteXML)
    mpCWriteXML->Init(settings, outputFolder, language);
  else
    mpCWriteDOM->InitDOM(settings, outputFolder, language);
}

// Does nothing for the XML engine.
void CQuirevoWriteBase::InitApplic(CApplicData* applic, unsigned long value) {
  if (mpCWriteDOM) mpCWriteDOM->InitApplic(applic, value);
}

// Gathers the parallel lists into one record and hands it to the engine. Each key list must be in
// the order of its record list, since they are joined by position.
void CQuirevoWriteBase::ParseEdit(
    const char* file, const std::string& moduleCode, const std::string& title1, const std::string& title2,
    const std::string& moduleText, const std::vector<SFigure>& figures, const std::vector<std::string>& entityNames,
    const std::vector<SEntity>& entities, const std::vector<std::string>& targetIds,
    const std::vector<SXREFTarget>& targets, const std::vector<SXREF>& xrefs,
    const std::vector<std::string>& missingModules, const std::vector<std::string>& referencedIds,
    const std::vector<std::string>& nameCodes, const std::vector<SRefDmName>& names,
    const std::vector<SFoldout>& foldouts, const std::vector<std::string>& supplyIds,
    const std::vector<SSplySeqiSpre>& supplies, const std::vector<std::string>& csnRefKeys,
    const std::vector<SCsnRef>& csnRefs, std::vector<std::string> typeCodes, std::vector<eModTypes> types,
    DWORD& chapter, bool stylesheet, bool dropWhiteData, bool frameMaker, bool foldoutsInline) {
  SWriteModuleData module;
  module.msModuleCode = moduleCode;
  // Both titles and the module text are escaped here, once for both engines.
  module.msTitle1 = sEscapeXmlNamed(title1);
  module.msTitle2 = sEscapeXmlNamed(title2);
  module.msModuleText = sEscapeXmlNamed(moduleText);
  // Only the address is kept, so the caller's figures must stay alive and unmoved until the engine
  // returns; foldouts and cross references are copied.
  module.mpvFigures = &figures;
  module.mvFoldouts = foldouts;
  module.mvXrefs = xrefs;
  PairUp(module.mmEntities, entityNames, entities);
  PairUp(module.mmTargets, targetIds, targets);
  PairUp(module.mmNames, nameCodes, names);
  PairUp(module.mmSupplies, supplyIds, supplies);
  PairUp(module.mmCsnRefs, csnRefKeys, csnRefs);
  PairUp(module.mmTypes, typeCodes, types);
  // Both sources go into one set in upper case, so an identifier must be put in upper case before
  // it is looked up there.
  for (const SXREF& xref : xrefs) module.mSetReferencedIds.insert(sToUpper(xref.msXrefId));
  for (const std::string& id : referencedIds) module.mSetReferencedIds.insert(sToUpper(id));
  module.mSetMissing = std::set<std::string>(missingModules.begin(), missingModules.end());
  if (mpCWriteXML) {
    // The engine may be shared: it reads this front's list.
    mpCWriteXML->SetAttlist(&mSetAttlist);
    mpCWriteXML->ParseEdit(file, std::move(module), chapter, stylesheet, dropWhiteData, frameMaker, foldoutsInline);
  } else {
    mpCWriteDOM->SetAttlist(&mSetAttlist);
    // This engine is not given dropWhiteData, so the flag has an effect only on the XML path.
    mpCWriteDOM->ParseEditDOM(file, std::move(module), chapter, stylesheet, frameMaker, foldoutsInline);
  }
}

// Does no work and reports false for every file.
bool CQuirevoWriteBase::oParseFile(const char*, const std::string&) { return false; }

std::string CQuirevoWriteBase::sGetModType(eModTypes type) {
  // The numeric value of the type is the index, so the words must stay in the order of the
  // enumeration. Value 3 gives "IPC".
  static const char* const kWords[] = {"NONE",     "DESC",     "PROC",      "IPC",     "AFI",
                                       "AFR",      "ACRW",     "BREX",      "CONTAINER", "SCHEDULE",
                                       "TECHREP",  "PRDCROSSREFTABLE", "TECHCONDCROSSREFTABLE",
                                       "WRNGDATA", "WRNGFLDS", "PMENTRY",   "PROCESS"};
  const DWORD value = static_cast<DWORD>(type);
  // A value beyond the table, 17 or more, gives "NONE" instead of reading past its end.
  return value < std::size(kWords) ? kWords[value] : "NONE";
}
