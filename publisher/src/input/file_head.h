// The file head of one input file: its kind, schema, module type, data
// module code and the identification values read from the head alone.
//
// A head is made with the file's path, analysed once by one thread (on the
// worker pool) and read-only afterwards, apart from SetUsed. Heads move
// (with their code object) but are never copied. The schema tables and the
// module-type names are built when the library is loaded and only read.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "fundel/encodings.h"
#include "input/dmc.h"
#include "pressel/messages.h"
#include "pressel/tag.h"
#include "xml/schema.h"

class CFileHeadAnalyzer;
class CFileHeadContent;
class CPubSettings;

// The module type of an input file; the numbers are part of the interface.
enum eModType : std::int32_t {
  NONE = 0,
  ACRW = 1,
  BREX = 2,
  CONTAINER = 3,
  DESCRIPT = 4,
  FAULT = 5,
  IPC = 6,
  PRDCROSSREFTABLE = 7,
  PROCED = 8,
  PROCESS = 9,
  SCHEDULE = 10,
  TECHCONDCROSSREFTABLE = 11,
  TECHREP = 12,
  WRNGDATA = 13,
  WRNGFLDS = 14,
  APPLICCROSSREFTABLE = 15,
  CHECKLIST = 16,
  COMREP = 17,
  FRONTMATTER = 18,
  LEARNING = 19,
  SB = 20,
  SCOCONTENT = 21,
  BRDOC = 22,
  PM = 101,
  IO = 102,
  COMMENT = 103,
  IPRF = 104,
  LOAP = 105,
  CONDCROSSREFTABLE = 106,
  DDN = 107,
  DML = 108,
  ICNMETADATA = 109,
  DC = 110,
  RDF = 111,
  XLINK = 112,
  SCORMCONTENTPACKAGE = 113,
  UPDATE = 114,
  XCF = 115,
};

// The names of the 26 module types that have one.
extern const std::map<eModType, std::wstring> gmapModTypeNames;
// "__Tmp": the folder of rewritten copies below the run's output base.
extern const std::wstring gsTmpFolder;

// Why a module file that reads as XML cannot be published: its schema. The
// message id (its texts: the file, the schema it declares, what is wrong);
// 0 for a sound file.
struct SModuleFault {
  DWORD uId = 0;
  std::wstring sSchema;  // as the file declares it
  std::wstring sDetail;  // the catalogue entry it lacks, or the issue
};

class CFileHead {
 public:
  enum eFileType : std::int32_t {
    FT_NONE = 0,           // not relevant to the run
    FT_PM = 1,             // publication module (TOC)
    FT_IO = 2,             // IO table of contents (older generation)
    FT_ZERAN = 3,          // the system's own table of contents
    FT_DM = 4,             // data module
    FT_DS = 5,             // documentation supplement
    FT_APPLIC_ACC = 6,     // applicability file
    FT_APPLIC_KAC = 7,     // applicability configuration of the KORLA edition
    FT_QOR_MODEL = 8,      // QOR import file of the table MODEL
    FT_QOR_CONFIG = 9,     // QOR configuration file
    FT_QOR_NOMENC = 10,    // QOR import file of E_ELEC_NOMENC
    FT_QOR_DATADESC = 11,  // QOR import file of E_DATA_DESC
    FT_QOR_DATADESC_DM = 12,  // QOR import file of E_DATA_DESC_DM
  };

  // An empty head of no run; corrections stay in memory.
  CFileHead() = default;
  // The head of the file at the full path, not yet analysed, for the run of
  // the settings (null: for none; corrections then stay in memory). The
  // settings outlive the head.
  explicit CFileHead(const std::wstring& path, const CPubSettings* settings = nullptr);
  CFileHead(CFileHead&&) = default;
  CFileHead& operator=(CFileHead&&) = default;
  CFileHead(const CFileHead&) = delete;
  CFileHead& operator=(const CFileHead&) = delete;
  ~CFileHead() = default;

  // Analyses the head once; with a block, the file's messages are collected
  // in it. False when the file could not be analysed (the reason is a
  // message); true also for a file not relevant to the run. Lets no
  // exception out. Pass a typed pointer: the static form has the same name.
  bool oAnalyse(CMessage::CBlock* block);
  // The worker pool's operations: throw the stop exception (36236) when a
  // stop was requested; the second collects each file's messages in a block
  // of its own (debug runs outside self-test mode).
  static bool oAnalyse(CFileHead* head);
  static bool oAnalyseInBlock(CFileHead* head);
  // A dummy data module head of the type and version (4.1: "4.1", 4); no
  // file is written.
  static CFileHead create(eModType type, double version);

  // The module type from a schema location, which becomes the relative
  // schema path (only "http://" locations are normalised). Unknown base
  // name: 36727 as an error unless quiet or told not to report, and false.
  bool oGetSchema(std::wstring& location, eModType& type, bool bQuiet, bool bReport = true) const;
  // Schema path and module type from a line naming a DTD; false for a line
  // that matches no DTD (no message) or a kind the tables lack (36727 when
  // told to report).
  bool oGetSchemaOfDtd(const std::string& line, std::wstring& schema, eModType& type, bool bReport = true) const;
  // "\" separators, "Schema.xsd" to ".xsd", only the first folder and the
  // file name kept, the schema suffix of the settings (may be null) when
  // such a schema exists.
  static void normaliseSchemaLocation(std::wstring& location, const CPubSettings* settings);
  // Issues 1, 2, 4, 5, 6 and 7.
  bool oIsSchemaVersSupported() const;
  // The compiled schema of the file's XSD below the run's schema folder, made
  // once per process and shared; null when there is none: no schema (39092),
  // a location outside the folder or a missing file (39014), Warn when
  // bWarnOnly, else Major. A schema that cannot be loaded or compiled throws
  // (CVXExceptionW 39035, 39141, 39143, or CXmlError) and is not cached.
  CXmlSchemaCollection pGetXmlDomSchema(bool bWarnOnly) const;
  // The schema file pGetXmlDomSchema reads: the schema location below the
  // run's schema folder (empty when the module names no schema).
  std::wstring sGetXmlDomSchemaPath() const;
  // Empties the schema cache; only while no run is active.
  static void CleanUp();

  eFileType eGetType() const { return meType; }
  bool oIsTypePM() const { return meType == FT_PM; }
  bool oIsTypeIO() const { return meType == FT_IO; }
  bool oIsTypeZERAN() const { return meType == FT_ZERAN; }
  bool oIsTypeDM() const { return meType == FT_DM; }
  bool oIsTypeDS() const { return meType == FT_DS; }
  bool oIsTypeAPPLIC_ACC() const { return meType == FT_APPLIC_ACC; }
  bool oIsTypeAPPLIC_KAC() const { return meType == FT_APPLIC_KAC; }

  std::uint64_t uGetPosEndHeader() const { return muPosEndHeader; }
  const std::wstring& rsGetFile() const { return msFile; }
  const std::wstring& rsGetFileComplete() const { return msFileComplete; }
  // The input file as found, also when the run reads a rewritten copy of it.
  const std::wstring& rsGetFileInput() const { return msFileInput; }
  // The rewritten text when it stays in memory (outside a run); else empty.
  const std::wstring& rsGetText() const { return msText; }
  const std::wstring& rsGetSchemaFull() const { return msSchemaFull; }
  const std::wstring& rsGetSchema() const { return msSchema; }
  const std::wstring& rsGetSchemaVersion() const { return msSchemaVersion; }
  unsigned long uGetSchemaMajor() const { return muSchemaMajor; }
  const std::wstring& rsGetBrexRef() const { return msBrexRef; }
  const std::wstring& rsGetDmeProd() const { return msDmeProd; }
  const std::wstring& rsGetDmeCode() const { return msDmeCode; }
  const std::wstring& rsGetIssNo() const { return msIssNo; }
  const std::wstring& rsGetInWork() const { return msInWork; }
  const std::wstring& rsGetIssType() const { return msIssType; }
  eIssType eGetIssType() const { return meIssType; }
  const std::wstring& rsGetLangLang() const { return msLangLang; }
  const std::wstring& rsGetLangCountry() const { return msLangCountry; }
  DWORD uGetIdxMandator() const { return muIdxMandator; }
  bool oIsMandatorUserDef() const { return muIdxMandator >= 2; }
  bool oIsSystemFile() const { return moSystemFile; }
  eModType eGetModType() const { return meModType; }
  // The name of the module type; empty for a type without one.
  const std::wstring& rsGetModType() const;
  const wchar_t* pcGetModType() const { return rsGetModType().c_str(); }
  const std::wstring& rsGetCode() const { return msCode; }
  void SetUsed(bool used) { moUsed = used; }
  bool oIsUsed() const { return moUsed; }
  // A module file whose schema the run lacks: the analysis gives it no kind
  // and keeps why here (its code when it has one).
  const SModuleFault& rGetFault() const { return mFault; }

  // The code object's values; they need one (oHasDMC).
  bool oHasDMC() const { return mpCDmc != nullptr; }
  const CDmc* pCGetDmc() const { return mpCDmc.get(); }
  const std::wstring& rsGetDMC() const { return mpCDmc->rsGetDMC(); }
  const std::wstring& rsGetModelic() const { return mpCDmc->rsGetPart(0); }
  const std::wstring& rsGetSDC() const { return mpCDmc->rsGetPart(1); }
  const std::wstring& rsGetCHAPNUM() const { return mpCDmc->rsGetPart(2); }
  const std::wstring& rsGetInfocode() const { return mpCDmc->rsGetPartInfocode(); }
  std::wstring sGetSECTION() const { return mpCDmc->sGetSECTION(); }
  std::wstring sGetSUBJECT() const { return mpCDmc->sGetSUBJECT(); }
  std::wstring sGetSNS() const { return mpCDmc->sGetSNS(); }
  // The 13 code fields of the module list (DMEPRODUCER to ITEMLOC), joined
  // by ","; needs a code object.
  std::wstring sGetDMCParts() const;
  // Appends the same fields as 8-bit text (units from 256 up as "?"); needs
  // a code object.
  void AppendDMCParts(std::string& out) const;
  // Producer "-" code, or empty without a producer.
  std::wstring sGetDme() const;
  // Issue "-" in-work; "001" without an issue.
  std::wstring sGetIssNoTxt() const;
  // Language "-" country; "xx" without a language.
  std::wstring sGetLangTxt() const;

  const std::wstring& rsGetTag(CTag::eName id) const { return CTag::rsGet(id, this); }
  const std::wstring& rsGetTag(CTag::eRelPath id) const { return CTag::rsGet(id, this); }
  const std::wstring& rsGetTag(CTag::ePath id) const { return CTag::rsGet(id, this); }
  const std::wstring& rsGetTag(CTag::eSuppl id) const { return CTag::rsGet(id, this); }
  const std::wstring& rsGetTag(CTag::eCfg id) const { return CTag::rsGet(id, this); }
  const wchar_t* pcGetTag(CTag::eName id) const { return CTag::pcGet(id, this); }
  const wchar_t* pcGetTag(CTag::eRelPath id) const { return CTag::pcGet(id, this); }
  const wchar_t* pcGetTag(CTag::ePath id) const { return CTag::pcGet(id, this); }
  const wchar_t* pcGetTag(CTag::eSuppl id) const { return CTag::pcGet(id, this); }
  const wchar_t* pcGetTag(CTag::eCfg id) const { return CTag::pcGet(id, this); }

 protected:
  eFileType meType = FT_NONE;
  std::uint64_t muPosEndHeader = 0;
  std::wstring msFile;
  std::wstring msFileComplete;
  std::wstring msFileInput;
  std::wstring msText;
  std::wstring msSchemaFull;
  std::wstring msSchema;
  std::wstring msSchemaVersion;     // version part of the schema name ("4.1")
  unsigned long muSchemaMajor = 0;  // its integer part
  std::wstring msBrexRef;
  std::wstring msDmeProd;
  std::wstring msDmeCode;
  std::unique_ptr<CDmc> mpCDmc;
  std::wstring msIssNo;
  std::wstring msInWork;
  std::wstring msIssType;
  eIssType meIssType = eIssNew;
  std::wstring msLangLang;
  std::wstring msLangCountry;
  DWORD muIdxMandator = 0;
  bool moSystemFile = false;
  eModType meModType = NONE;
  std::wstring msCode;
  bool moUsed = false;
  const CPubSettings* mpSettings = nullptr;  // of the run the head serves
  SModuleFault mFault;

 private:
  CXmlSchemaCollection pLoadXmlDomSchemaFromCache(const std::wstring& path, bool bWarnOnly) const;
  // Full XSD path (exact case) to its compiled collection.
  static std::map<std::wstring, CXmlSchemaCollection> gwSchemaCache;

  void GetSchemaVersion();
  bool oAnalyseKind(CMessage::CBlock* block);
  bool oAnalyseModule(CMessage::CBlock* block);
  // Critical 36540: the table of contents' code at the field (its path in
  // the vocabulary the file's schema selects) cannot be read.
  void WriteNoCode(const std::wstring& field) const;
  // The file is no module of the run for the reason: true, the analysis done.
  bool oKeepFault(SModuleFault fault);
  void ReadConfig(CMessage::CBlock* block);
  void ReadImport(CMessage::CBlock* block);
  // Parses msText when set (36648 when it does not parse), else the file (a
  // file that does not parse is of no kind: oAnalyse leaves it so).
  void ParseHead(CFileHeadContent& reader);
  void ProcessHeaderEntities(CFileHeadAnalyzer& analyzer);
  void ReplaceNeedsBlank(std::uint64_t headPos);
  void ReplaceParamEntities(bool bNeedsBlank, bool bNotations, std::uint64_t& headPos);
  static void ReplaceXmlHeaderNotations(std::wstring& text, std::uint64_t& headPos);
  // Keeps the rewritten text: in memory outside a run, else as a copy in
  // "__Tmp"; 36648 with the step's name when the copy cannot be written.
  void StoreRewrite(const std::wstring& text, eEncoding encoding, bool bMark, const wchar_t* step);
};
