// The settings of one publishing run: seven section records filled from
// publish.xml (ReadIni), the job files PubInfo.xml and PubInfo_Parts.xml
// (ReadExternal, ReadParts) or the job parameters (InitCheck), then logged
// (LogInit) and checked (CheckSettings).
//
// The records are plain values: copies are independent. Paths use "/" as the
// separator; a path is absolute when it starts with "/".
//
// Thread safety: filled and checked on the run's thread; worker threads only
// read, except the base-path cache of rsAddBasePath, which has its own
// reader/writer lock.
#pragma once

#include <map>
#include <memory>
#include <shared_mutex>
#include <string>
#include <vector>

#include "fundel/text_tests.h"
#include "pressel/creation.h"
#include "win/types.h"

class CXmlNode;
class CXmlDocument;
class CPubMainBase;

enum ePubPath : std::int32_t {
  ePubPathIn = 0,   // BaseIn: the job folder
  ePubPathOut = 1,  // BaseOut: the run's output base
  ePubPathIni = 2,  // INIPath: the folder of publish.xml
};

enum eTocStruct : std::int32_t { TOCSTRUCT_NONE = 0, TOCSTRUCT_TOC = 1, TOCSTRUCT_TOCCODE = 2, TOCSTRUCT_TOCLIST = 3 };

enum eFMNumApp : std::int32_t { FMNUMAPP_A1A2A3 = 0, FMNUMAPP_ABC = 1 };

// Switches of a run (section Config).
class CIniConfig {
 public:
  // Init: the defaults; Fill: the section's elements over them (a null
  // section changes nothing).
  void Init();
  void Fill(const CXmlNode& section);

  bool oIsDebug() const { return moDebug; }
  void SetDebug(bool on) { moDebug = on; }
  bool oIsLogTime() const { return moLogTime; }
  void SetLogTime(bool on) { moLogTime = on; }
  bool oIsDelInput() const { return moDelInput; }
  void SetDelInput(bool on) { moDelInput = on; }
  bool oIsCreatePDF() const { return moCreatePDF; }
  void SetCreatePDF(bool on) { moCreatePDF = on; }
  bool oOptimizeSVG() const { return moOptimizeSVG; }
  void SetOptimizeSVG(bool on) { moOptimizeSVG = on; }
  bool oIsCreatePackages() const { return moCreatePackages; }
  void SetCreatePackages(bool on) { moCreatePackages = on; }
  bool oIsCreateElectric() const { return moCreateElectric; }
  void SetCreateElectric(bool on) { moCreateElectric = on; }
  bool oIsRefPursuit() const { return moRefPursuit; }
  void SetRefPursuit(bool on) { moRefPursuit = on; }
  bool oIsSavePub() const { return moSavePub; }
  void SetSavePub(bool on) { moSavePub = on; }
  DWORD uGetUsedCores() const { return muUsedCores; }
  void SetUsedCores(DWORD cores) { muUsedCores = cores; }
  double dGetFactorServlet() const { return mdFactorServlet; }
  void SetFactorServlete(double factor) { mdFactorServlet = factor; }
  // Bits of FeatFlags: the standard figure key ("IcnKeyStd"; without it the full one).
  static constexpr DWORD kFeatIcnKeyStd = 1;
  bool oHasFeatFlagIcnKey() const { return (muFeatFlags & kFeatIcnKeyStd) != 0; }
  DWORD uGetFeatFlags() const { return muFeatFlags; }
  void SetFeatFlags(DWORD flags) { muFeatFlags = flags; }

 private:
  bool moDebug = false;
  bool moLogTime = true;
  bool moDelInput = false;
  bool moCreatePDF = false;
  bool moOptimizeSVG = true;
  bool moCreatePackages = false;
  bool moCreateElectric = false;
  bool moRefPursuit = true;
  bool moSavePub = false;
  DWORD muUsedCores = 0;
  double mdFactorServlet = 0.025;
  DWORD muFeatFlags = 0;
};

// Folders of a run.
class CIniPath {
 public:
  CIniPath() = default;
  CIniPath(const CIniPath& other);
  CIniPath(CIniPath&& other) noexcept;
  CIniPath& operator=(const CIniPath& other);
  CIniPath& operator=(CIniPath&& other) noexcept;
  ~CIniPath() = default;

  // Init: empty, module and graphic folders "Input"; Clear: every path and
  // the base-path cache emptied.
  void Init();
  void Clear();

  const std::wstring& rsGetBaseIn() const { return msBaseIn; }
  void SetBaseIn(const std::wstring& path) { msBaseIn = path; }
  const std::wstring& rsGetBaseOut() const { return msBaseOut; }
  void SetBaseOut(const std::wstring& path) { msBaseOut = path; }
  const std::wstring& rsGetInModul() const { return msInModul; }
  void SetInModul(const std::wstring& path) { msInModul = path; }
  const std::vector<std::wstring>& rvsGetInFiles() const { return mvsInFiles; }
  void AddInFiles(const std::wstring& file) { mvsInFiles.push_back(file); }
  const std::wstring& rsGetInGraphic() const { return msInGraphic; }
  void SetInGraphic(const std::wstring& path) { msInGraphic = path; }
  const std::wstring& rsGetINIPath() const { return msINIPath; }
  void SetINIPath(const std::wstring& path) { msINIPath = path; }

  // The absolute, normalised path of the text, cached per text (the first
  // kind asked for wins): an absolute text unchanged, else the base folder of
  // the kind, "/" and the text. The reference lives until Clear.
  const std::wstring& rsAddBasePath(const std::wstring& path, ePubPath kind);
  // The folder of saved data for re-publication of the run, or empty
  // (also without a run).
  std::wstring sGetRePub(const CPubMainBase* run) const;

 private:
  std::wstring msBaseIn, msBaseOut, msInModul;
  std::vector<std::wstring> mvsInFiles;
  std::wstring msInGraphic, msINIPath;
  std::map<std::wstring, std::wstring> mCache;
  mutable std::unique_ptr<std::shared_mutex> mpCacheLock = std::make_unique<std::shared_mutex>();
};

// Style sheets, catalogues, key file (section Main).
class CIniMain {
 public:
  // Init: the defaults; Clear: every text and list emptied; Fill: the
  // section's elements over them (a null section changes nothing).
  void Init();
  void Clear();
  void Fill(const CXmlNode& section);
  // Derives the SGML catalogue and the schema folder from the DTD catalogue folder.
  void SetDTDs();

  const std::wstring& rsGetExternIni() const { return msExternIni; }
  const std::wstring& rsGetTStyle() const { return msTStyle; }
  void SetTStyle(const std::wstring& text) { msTStyle = text; }
  const std::wstring& rsGetDTDCatalog() const { return msDTDCatalog; }
  void SetDTDCatalog(const std::wstring& path) {
    msDTDCatalog = path;
    SetDTDs();
  }
  const std::wstring& rsGetDTDCatalogSchema() const { return msDTDCatalogSchema; }
  const std::wstring& rsGetDTDCatalogSGML() const { return msDTDCatalogSGML; }
  const std::wstring& rsGetRSAPublicKey() const { return msRSAPublicKey; }
  void SetRSAPublicKey(const std::wstring& path) { msRSAPublicKey = path; }
  const std::wstring& rsGetCSSPath() const { return msCSSPath; }
  void SetCSSPath(const std::wstring& path) { msCSSPath = path; }
  const std::vector<std::wstring>& rvsGetCSSListPDF() const { return mvsCSSListPDF; }

 private:
  std::wstring msExternIni, msTStyle, msDTDCatalog, msDTDCatalogSchema, msDTDCatalogSGML, msRSAPublicKey, msCSSPath;
  std::vector<std::wstring> mvsCSSListPDF;
};

// Graphic types (section Images).
class CIniImages {
 public:
  // Init: the defaults; Clear: every text and list emptied; Fill: the
  // section's elements over them (a null section changes nothing).
  void Init();
  void Clear();
  void Fill(const CXmlNode& section);
  // The extension (no dot), lower-cased, is in the figure / symbol list.
  bool oHasFigType(const std::wstring& extension) const;
  bool oHasSymType(const std::wstring& extension) const;
  DWORD uGetSymScale() const { return muSymScale; }
  void SetSymScale(DWORD scale) { muSymScale = scale; }

 private:
  std::vector<std::wstring> mvsFigTypes, mvsSymTypes;
  DWORD muSymScale = 0;
};

// One TOC metadata entry: file name, title, material number, technical
// regulation code.
struct STocMeta {
  std::wstring sFileName;
  std::wstring sTitle;
  std::wstring sMaterialNo;
  std::wstring sTechRegCode;
};

// Table of contents, customer profile (mandator) and FrameMaker templates.
class CIniTOC {
 public:
  CIniTOC() = default;
  CIniTOC(const CIniTOC& other);
  CIniTOC(CIniTOC&& other) noexcept = default;
  CIniTOC& operator=(const CIniTOC& other);
  CIniTOC& operator=(CIniTOC&& other) noexcept = default;
  ~CIniTOC() = default;

  // Init: the defaults (profiles AUTO, NONE and the built-in ones; NONE
  // chosen); Clear: every text, list and metadata entry emptied.
  void Init();
  void Clear();
  // Empties the list, appends "AUTO" and "NONE", then the comma-separated
  // entries of the text, trimmed and upper-cased.
  static void InitMandatorList(std::vector<std::wstring>& list, const std::wstring& text);

  void SetTocStruct(eTocStruct value) { meTocStruct = value; }
  eTocStruct eGetTocStruct() const { return meTocStruct; }
  bool oIsTocStructNONE() const { return meTocStruct == TOCSTRUCT_NONE; }
  bool oIsTocStructTOC() const { return meTocStruct == TOCSTRUCT_TOC; }
  bool oIsTocStructTOCCODE() const { return meTocStruct == TOCSTRUCT_TOCCODE; }
  bool oIsTocStructTOCLIST() const { return meTocStruct == TOCSTRUCT_TOCLIST; }
  const std::wstring& rsGetTocPath() const { return msTocPath; }
  void SetTocPath(const std::wstring& t) { msTocPath = t; }
  const std::wstring& rsGetTocFile() const { return msTocFile; }
  void SetTocFile(const std::wstring& t) { msTocFile = t; }
  bool oIsBreak() const { return moBreak; }
  void SetBreak(bool on) { moBreak = on; }

  // The current entry; with an index (below uGetMandatorSize) that entry.
  const std::wstring& rsGetMandator() const;
  const std::wstring& rsGetMandator(std::size_t index) const { return mvsMandators[index]; }
  std::uint64_t uGetMandatorSize() const { return mvsMandators.size(); }
  // The index of the entry of that name (case counts), else the fallback.
  DWORD uGetMandatorIndex(const std::wstring& name, DWORD fallback) const;
  // The name is an entry of the list (case counts).
  bool oIsValidMandator(const std::wstring& name) const;
  void AddToMandatorList(const std::wstring& name) { mvsMandators.push_back(name); }
  void SetMandator(const std::wstring& name, DWORD fallback) { muMandator = uGetMandatorIndex(name, fallback); }
  bool oIsMandant(const std::wstring& name) const { return rsGetMandator() == name; }
  bool oIsMandantAUTO() const { return muMandator == 0; }
  bool oIsMandantNONE() const { return muMandator == 1; }
  bool oIsMandantPLV() const { return oIsMandantOf(L"PLV"); }
  bool oIsMandantQOR() const { return oIsMandantOf(L"QOR"); }
  // "_qor" for a QOR profile, else "_" and the entry; empty for no entry.
  std::wstring sGetSchemaSuffix() const;

  // Adds an entry unless one of that file name (ignoring case) exists.
  void AddTocMeta(const std::wstring& file, const std::wstring& title, const std::wstring& materialNo,
                  const std::wstring& techRegCode);
  // The entry of the file name (ignoring case), or null.
  const STocMeta* pFindTocMeta(const std::wstring& file) const;
  // The code of the entry of TocFile's file name, or empty.
  const std::wstring& rsGetTechRegCode() const;
  // Warns of TOC metadata entries missing in the run's input or not unique;
  // nothing for the run kinds that change a stored publication.
  void CheckTocMeta(CPubMainBase* run) const;

  const std::wstring& rsGetMIRoot() const { return msMIRoot; }
  void SetMIRoot(const std::wstring& t) { msMIRoot = t; }
  const std::wstring& rsGetMIDesc() const { return msMIDesc; }
  void SetMIDesc(const std::wstring& t) { msMIDesc = t; }
  const std::wstring& rsGetMIRespMail() const { return msMIRespMail; }
  void SetMIRespMail(const std::wstring& t) { msMIRespMail = t; }
  const std::wstring& rsGetMIRestrict() const { return msMIRestrict; }
  void SetMIRestrict(const std::wstring& t) { msMIRestrict = t; }
  const std::wstring& rsGetTocCode() const { return msTocCode; }
  void SetTocCode(const std::wstring& t) { msTocCode = t; }
  const std::wstring& rsGetTocLang() const { return msTocLang; }
  void SetTocLang(const std::wstring& t) { msTocLang = t; }
  const std::wstring& rsGetTocIssno() const { return msTocIssno; }
  void SetTocIssno(const std::wstring& t) { msTocIssno = t; }
  const std::wstring& rsGetTocTitle() const { return msTocTitle; }
  void SetTocTitle(const std::wstring& t) { msTocTitle = t; }
  const std::wstring& rsGetPubTocCode() const { return msPubTocCode; }
  void SetPubTocCode(const std::wstring& t) { msPubTocCode = t; }
  const std::wstring& rsGetPubTocLang() const { return msPubTocLang; }
  void SetPubTocLang(const std::wstring& t) { msPubTocLang = t; }
  const std::wstring& rsGetTocFMTmpltTitle() const { return msFM[0]; }
  void SetTocFMTmpltTitle(const std::wstring& t) { msFM[0] = t; }
  const std::wstring& rsGetTocFMTmpltFront() const { return msFM[1]; }
  void SetTocFMTmpltFront(const std::wstring& t) { msFM[1] = t; }
  const std::wstring& rsGetTocFMTmpltIVZ() const { return msFM[2]; }
  void SetTocFMTmpltIVZ(const std::wstring& t) { msFM[2] = t; }
  const std::wstring& rsGetTocFMTmpltAVZ() const { return msFM[3]; }
  void SetTocFMTmpltAVZ(const std::wstring& t) { msFM[3] = t; }
  const std::wstring& rsGetTocFMTmpltTVZ() const { return msFM[4]; }
  void SetTocFMTmpltTVZ(const std::wstring& t) { msFM[4] = t; }
  const std::wstring& rsGetTocFMTmpltVVZ() const { return msFM[5]; }
  void SetTocFMTmpltVVZ(const std::wstring& t) { msFM[5] = t; }
  const std::wstring& rsGetTocFMTmpltIDX() const { return msFM[6]; }
  void SetTocFMTmpltIDX(const std::wstring& t) { msFM[6] = t; }
  bool oIsTocFMNumAppendixA1A2A3() const { return meFMNumApp == FMNUMAPP_A1A2A3; }
  void SetTocFMNumAppendix(eFMNumApp value) { meFMNumApp = value; }

 private:
  bool oIsMandantOf(const wchar_t* prefix) const;

  eTocStruct meTocStruct = TOCSTRUCT_TOC;
  std::wstring msTocPath, msTocFile;
  bool moBreak = false;
  std::vector<std::wstring> mvsMandators;
  DWORD muMandator = 1;
  std::map<std::wstring, std::unique_ptr<STocMeta>, CLessIgnoreCaseW> mTocMeta;
  std::wstring msMIRoot, msMIDesc, msMIRespMail, msMIRestrict;
  std::wstring msTocCode, msTocLang, msTocIssno, msTocTitle, msPubTocCode, msPubTocLang;
  std::wstring msFM[7];
  eFMNumApp meFMNumApp = FMNUMAPP_A1A2A3;
};

// Database connection (section Database).
class CIniDatabase {
 public:
  // A file whose free pages are fewer is at most a tenth larger than its
  // compacted copy: rewriting it would cost each run more than it saves.
  static constexpr DWORD kDefaultCompactFreePercent = 10;
  // Init: the defaults (500000 rows per insert); Clear: the connection texts
  // emptied; Fill: the section's elements over them (a null section changes
  // nothing).
  void Init();
  void Clear();
  void Fill(const CXmlNode& section);

  const std::wstring& rsGetMDBTmpl() const { return msMDBTmpl; }
  void SetMDBTmpl(const std::wstring& t) { msMDBTmpl = t; }
  const std::wstring& rsGetDB2Conn() const { return msDB2Conn; }
  void SetDB2Conn(const std::wstring& t) { msDB2Conn = t; }
  const std::wstring& rsGetSQLConn() const { return msSQLConn; }
  void SetSQLConn(const std::wstring& t) { msSQLConn = t; }
  const std::wstring& rsGetConnection() const { return msConnection; }
  bool oHasConnection() const { return !msConnection.empty(); }
  const wchar_t* pcGetDbType() const { return mpcDbType; }
  bool oIsDbFileBased() const { return moDbFileBased; }
  bool oCanMultiLineInsert() const { return moCanMultiLineInsert; }
  DWORD uGetMultiLIns() const { return muMultiLIns; }
  // 10000 for 1 to 9999, at most 2097152; 0 stays 0.
  void SetMultiLIns(DWORD rows);
  // The share of free pages, in percent, from which the end of a run
  // compacts a SQLite file (CompactFreePercent; 0: every run, above 100:
  // never).
  DWORD uGetCompactFreePercent() const { return muCompactFreePercent; }
  void SetCompactFreePercent(DWORD percent) { muCompactFreePercent = percent; }
  // "server / Port p / Instance "i" / DbName "d"" of the active connection;
  // never a user name or password.
  std::wstring sGetDbServerPortName() const;

 private:
  std::wstring msMDBTmpl, msDB2Conn, msSQLConn, msConnection;
  const wchar_t* mpcDbType = L"-/-";
  bool moDbFileBased = false;
  bool moCanMultiLineInsert = true;
  DWORD muMultiLIns = 0;
  DWORD muCompactFreePercent = kDefaultCompactFreePercent;
};

// Viewer web server and output share (section Output).
class CIniOutput {
 public:
  // Init: the defaults; Clear: every text and list emptied; Fill: the
  // section's elements over them (a null section changes nothing).
  void Init();
  void Clear();
  void Fill(const CXmlNode& section);
  // Derives the localhost flag, the viewer's URL and the share's UNC path
  // from server, port and share.
  void updateVars();

  const std::wstring& rsGetWebServer() const { return msWebServer; }
  void SetWebServer(const std::wstring& t) {
    msWebServer = t;
    updateVars();
  }
  const std::wstring& rsGetWebPort() const { return msWebPort; }
  void SetWebPort(const std::wstring& t) {
    msWebPort = t;
    updateVars();
  }
  const std::wstring& rsGetNetShare() const { return msNetShare; }
  void SetNetShare(const std::wstring& t) {
    msNetShare = t;
    updateVars();
  }
  const std::wstring& rsGetOutPath() const { return msOutPath; }
  void SetOutPath(const std::wstring& t) { msOutPath = t; }
  bool oLocalhost() const { return moLocalhost; }
  const std::wstring& rsGetWebAppURL() const { return msWebAppURL; }
  const std::wstring& rsGetNetSharePath() const { return msNetSharePath; }
  const std::wstring& rsGetWebHost() const { return moLocalhost ? LOCALHOST : msWebServer; }

 private:
  static const std::wstring LOCALHOST;
  std::wstring msWebServer, msWebPort, msNetShare, msOutPath;
  bool moLocalhost = false;
  std::wstring msWebAppURL, msNetSharePath;
};

// The seven sections of a run's settings.
class CPubSettings {
 public:
  // Starts with every section's defaults (Init).
  CPubSettings();
  CPubSettings(const CPubSettings& other) = default;
  CPubSettings& operator=(const CPubSettings& other) = default;
  ~CPubSettings();

  // Init: every section's defaults; Clear: every section emptied.
  void Init();
  void Clear();

  const CIniConfig& rCGetIniConfig() const { return mConfig; }
  const CIniPath& rCGetIniPath() const { return mPath; }
  const CIniMain& rCGetIniMain() const { return mMain; }
  const CIniImages& rCGetIniImages() const { return mImages; }
  const CIniTOC& rCGetIniTOC() const { return mTOC; }
  const CIniDatabase& rCGetIniDatabase() const { return mDatabase; }
  const CIniOutput& rCGetIniOutput() const { return mOutput; }
  // Writable sections, for the run driver and tests that prepare settings.
  CIniConfig& rGetIniConfig() { return mConfig; }
  CIniPath& rGetIniPath() { return mPath; }
  CIniMain& rGetIniMain() { return mMain; }
  CIniTOC& rGetIniTOC() { return mTOC; }
  CIniDatabase& rGetIniDatabase() { return mDatabase; }
  CIniOutput& rGetIniOutput() { return mOutput; }

  const std::wstring& rsAddBasePath(const std::wstring& path, ePubPath kind) { return mPath.rsAddBasePath(path, kind); }
  bool oIsSQLDebug() const { return moSQLDebug; }
  void SetSQLDebug(bool on) { moSQLDebug = on; }
  void SetBaseOut(const std::wstring& path) { mPath.SetBaseOut(path); }
  void SetDelInput(bool on) { mConfig.SetDelInput(on); }
  void SetMandator(const std::wstring& name) { mTOC.SetMandator(name, 1); }
  bool oIsSavePubGUIPossible() const { return !mOutput.rsGetOutPath().empty(); }

  // Resets to the Init values and reads publish.xml, migrating it first.
  // Critical messages: 39014 missing, 36153 wrong root, 36732 old version,
  // 39035 failed migration; a parse error ends the run through the hub.
  void ReadIni(const std::wstring& path);
  // Migrates the settings file source and writes it to target when it
  // changed; failures of the migration are silent.
  void ReorgIni(const std::wstring& source, const std::wstring& target);
  // Reads the job file of the job folder (the folder may gain "/Draft").
  void ReadExternal(std::wstring& jobFolder, bool& debug, eCreation& kind, std::string& version, bool& existing);
  // Reads the part of the number from PubInfo_Parts.xml.
  void ReadParts(const std::wstring& path, DWORD part, eCreation& kind);
  // Fills the settings of a KORLA check run from the job parameters.
  void InitCheck(const std::wstring& currentFolder, const std::wstring& jobFolder, const std::wstring& tempFolder,
                 const std::wstring& tocFile, const std::wstring& usedCores, const std::wstring& featFlags,
                 const std::wstring& mandator);
  // Checks the settings the run kind needs: each fault an error line (36336
  // to 36342, 36489, 36528), then critical 36341 when any was found; some
  // faults are critical lines of their own (36256, 36276, 36370, 36371, 36791, 36792).
  void CheckSettings(eCreation kind);
  // Writes the settings to the log as blocks of lines, shorter without
  // extended messages; lines that differ by machine only with
  // CPubMainBase::kUtMachineLines set.
  void LogInit(eCreation kind, bool extendedMessages, DWORD unitTestFlags);

  // Reads the FeatFlags word list into the flags (starting from 0).
  static DWORD uReadFeatFlags(const std::wstring& words);

  // The run the settings belong to, which reading and checking them asks
  // (its kind, environment and folders); null for settings without a run.
  void SetRun(CPubMainBase* run) { mpRun = run; }

 private:
  std::wstring sGetIniText(const std::wstring& text, bool absolute, ePubPath kind);
  // Migrates the document; true when the version changed.
  bool oReorg(CXmlDocument& doc, CXmlNode& root);

  CIniConfig mConfig;
  CIniPath mPath;
  CIniMain mMain;
  CIniImages mImages;
  CIniTOC mTOC;
  CIniDatabase mDatabase;
  CIniOutput mOutput;
  bool moSQLDebug = false;
  CPubMainBase* mpRun = nullptr;
};

// The viewer's display name: "KORLA Anzeige" in the KORLA environment, else
// the product's own viewer.
std::wstring sGetViewerName(bool korla);

// Saves the document over the file through a temporary file beside it, so
// the file is replaced only by a complete text. Throws CVXExceptionW 39018.
void SavePubDocument(const CXmlDocument& doc, const std::wstring& path);
