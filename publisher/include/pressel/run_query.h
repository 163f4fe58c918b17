// The run's query interface CPubMainBase: what the rest of the engine asks
// of a run, handed to a part of the engine that needs it, and the engine's
// internal log. Without the run object itself (run.h).
#pragma once

#include <string>
#include <vector>

#include "fundel/logging.h"
#include "pressel/settings.h"
#include "win/types.h"

class CPubDataSet;
class ITagDataSet;
class CFileList;
class CTOCFile;
class CTocEntry;
class CPubMainBase;
class CDBPublish;
class IBrexRegistry;
class IPubWriterState;

// The path relative to the run's job folder, as messages name a file; the
// path itself outside that folder or without a run (without settings).
std::wstring sJobRelativePath(const CPubMainBase* run, const std::wstring& path);
std::wstring sJobRelativePath(const CPubSettings* settings, const std::wstring& path);

// The engine's internal log: the basic text log plus the run it reports on.
class CLoggingPub : public CLogging {
 public:
  CLoggingPub() = default;
  ~CLoggingPub() override = default;
  // One line "PUB: <TOC code or -----> - p2 - <tab>p3"; nothing without a run.
  void WritePubLine(const std::wstring& p2, const std::wstring& p3);
  const class CPubMainBase* mpRun = nullptr;
};

// What the rest of the engine asks of the current run. The base gives the
// neutral answers of an engine without a run: a member whose body here is a
// constant is either answered by CPubMain from what the run holds, or marked
// "true default" where every run gives that answer.
class CPubMainBase {
 public:
  // Makes the run's empty data set, file list and TOC file, which the
  // destructor deletes.
  CPubMainBase();
  virtual ~CPubMainBase();
  CPubMainBase(const CPubMainBase&) = delete;
  CPubMainBase& operator=(const CPubMainBase&) = delete;

  virtual const std::wstring& rsGetDLLVersion() const { return msDLLVersion; }
  // The run's settings (CPubSettings) as the engine asks for them.
  virtual const std::wstring& rsGetDTDCatalog() const = 0;
  virtual const std::wstring& rsGetDTDCatalogSchema() const = 0;
  virtual const std::wstring& rsGetPathInModule() = 0;
  virtual const std::wstring& rsGetPathInGraphic() = 0;
  virtual const std::wstring& rsGetPathWork() = 0;
  virtual std::wstring sGetPathRePub() const = 0;
  virtual const std::wstring& rsGetPathOut() const = 0;
  virtual const std::wstring& rsGetTStyle() const = 0;
  virtual const std::wstring& rsGetCSSPath() const = 0;
  virtual DWORD uGetSymScale() const = 0;
  virtual DWORD uGetUsedCores() const = 0;
  virtual bool oOptimizeSVG() const = 0;
  virtual bool oIsCreatePDF() const = 0;
  virtual bool oIsCreatePackages() const = 0;
  virtual bool oIsCreateElectric() const = 0;
  virtual bool oIsRefPursuit() const = 0;
  virtual bool oHasFeatFlagIcnKey() const { return false; }
  virtual bool oIsMandantAUTO() const = 0;
  virtual bool oIsMandantPLV() const = 0;
  virtual bool oIsMandantQOR() const = 0;
  virtual bool oIsMandant(const std::wstring& name) const = 0;
  virtual const std::wstring& rsGetMandator() const;
  virtual bool oIsTocStructTOCLIST() const = 0;
  virtual std::wstring sGetSchemaSuffix() const { return std::wstring(); }
  virtual const std::wstring& rsAddBasePath(const std::wstring& path, ePubPath kind) = 0;
  virtual bool oHasGraphicExt(const std::wstring& extension, bool figure) const = 0;
  virtual DWORD uGetLifeCycle() const { return 0; }
  virtual CDBPublish* pCGetDBPublish() { return nullptr; }
  // What the checks and the TOC read of that writer; null without one.
  const IPubWriterState* pCGetWriterState();
  // The answers of the database writer; the base has none (0, false, empty).
  virtual bool oIsServerEnvProd() const { return false; }
  // The publication, its new version and the version it releases, as the
  // database rows of the run hold them.
  virtual DWORD uGetPubID() const { return 0; }
  virtual DWORD uGetPubVersID() const { return 0; }
  virtual DWORD uGetPVRelID() const { return 0; }
  // The number of the version the run stores: the highest stored one + 1;
  // 0 without a database writer.
  virtual DWORD uGetNewPubVersion() const { return 0; }
  virtual const std::wstring& rsGetMIDescPDF() const;
  virtual bool oIsUTestSavePub() const { return false; }
  virtual CPubSettings* pCGetPubSetsNotConst() { return nullptr; }
  virtual const CPubSettings* pCGetPubSets() const { return nullptr; }
  virtual CTOCFile* pCGetTocNotConst() { return mpToc; }
  virtual const CTOCFile* pCGetToc() const { return mpToc; }
  virtual std::wstring sGetTocLang() const;
  virtual bool oIsDebug() const { return true; }
  virtual bool oIsDelInput() const { return false; }
  virtual bool oIsCreaNEW() const = 0;
  virtual bool oIsCreaSUSPEND() const { return false; }
  virtual bool oIsCreaSUSPEND_Part() const { return false; }
  virtual bool oIsCreaSUSPEND_All() const { return false; }
  virtual bool oIsCreaRESUME() const { return false; }
  virtual bool oIsCreaRESUME_Part() const { return false; }
  virtual bool oIsCreaDELETE() const { return false; }
  virtual bool oIsCreaDELETEALL() const { return false; }
  virtual bool oIsCreaCHECK() const { return false; }
  virtual bool oIsCreaPrvwHTML() const { return false; }
  virtual bool oIsCreaPrvwIETD() const { return false; }
  virtual bool oIsCreaFM() const { return false; }
  virtual bool oIsCreaDRAFT() const { return false; }
  virtual bool oIsCreaSUPPL() const { return false; }
  virtual bool oIsCreaAPPLIC() const { return false; }
  virtual bool oIsCrea_Part() const { return false; }
  virtual bool oIsEnvironKORLA() const = 0;
  virtual bool oIsEnvironGUI() const { return false; }
  virtual bool oIsEnvironZERAN() const { return false; }
  virtual bool oIsTocLangDE() const { return true; }
  virtual bool oIsRePub() const { return false; }
  virtual bool oIsSavePub() const { return false; }
  virtual bool oIsSavePubGUIPossible() const { return false; }
  virtual bool oIsTocPM() const;
  virtual const std::wstring& rsGetPubCopyPathTo() const { return rsGetPathOut(); }
  virtual DWORD uGetPaketRelDate() = 0;
  // The highest security class of the data set's modules (1 without any).
  virtual DWORD uGetMaxSecClass() const = 0;
  virtual std::wstring sGetCreaText() const { return std::wstring(); }
  // Runs the job of the job folder; nothing in the base.
  virtual void ExecuteExternal(const std::wstring& jobFolder, DWORD mode);

  CPubDataSet* pCGetDataSet() { return mpDataSet; }
  // The data set as its element objects ask it.
  ITagDataSet* pCGetTagDataSet() { return mpTagDataSet; }
  CFileList* pCGetFileList() { return mpFileList; }
  const std::wstring& rsGetProjName() const { return msProjName; }
  const std::wstring& rsGetProjLang() const { return msProjLang; }
  // "<project>_<language>", empty when both are empty.
  std::wstring sGetProjInstPath() const;
  // Creates the module objects of the data-module entries; the number of
  // entries that gave no module.
  DWORD uBuildModules(const std::vector<CTocEntry*>& entries);
  // The BREX modules of the run's data set; null without a data set.
  IBrexRegistry* pGetBrexRegistry();
  // The transformation style sheet with "$$lang$$" replaced by the language
  // ("en" unless it is "de" or "en").
  std::wstring sGetStylesheetPath(const std::wstring& language);
  // The unit-test flags: a set bit lets the run do that part of its work; a
  // run outside unit tests has every bit set (kAllUnitTestFlags).
  static constexpr DWORD kUtDatabase = 0x1;          // the publication database: open ahead, write, progress
  static constexpr DWORD kUtViewerCalls = 0x2;       // calls to the viewer's web server
  static constexpr DWORD kUtMachineLines = 0x4;      // log lines that differ by machine, internal-log diagnostics
  static constexpr DWORD kUtKeepUserData = 0x8;      // reused and activation ids, user data of replaced versions
  static constexpr DWORD kUtRefPursuitCheck = 0x10;  // the settings check that reference pursuit is on
  static constexpr DWORD kUtPackages = 0x20;         // the run's packages
  static constexpr DWORD kUtCompactAccess = 0x40;    // compacting the Access (SQLite) file at the end
  static constexpr DWORD kUtPackageDate = 0x80;      // the PDF edition dated by the package's release
  static constexpr DWORD kUtWorkXmlFolder = 0x100;   // written modules in the work folder's "XML" subfolder
  static constexpr DWORD kUtNoDirectScript = 0x400;  // no direct-statements script in a package's text tables
  static constexpr DWORD kUtStatistics = 0x800;      // the statistics of a debug run
  static constexpr DWORD kUtPartsFile = 0x1000;      // a part run reads PubInfo_Parts.xml
  static constexpr DWORD kAllUnitTestFlags = 0xFFFFFFFFu;
  void SetUnitTestFlags(DWORD flags) { muUnitTestFlags = flags; }
  DWORD uGetUnitTestFlags() const { return muUnitTestFlags; }
  bool oIsUTest() const { return muUnitTestFlags != kAllUnitTestFlags; }

  static CLoggingPub gmVXInternalLog;

 protected:
  CPubDataSet* mpDataSet = nullptr;
  ITagDataSet* mpTagDataSet = nullptr;
  CFileList* mpFileList = nullptr;
  CTOCFile* mpToc = nullptr;
  std::wstring msProjName;
  std::wstring msProjLang;
  std::wstring msDLLVersion;
  DWORD muUnitTestFlags = kAllUnitTestFlags;
};

// The run's data set; null without a run.
inline CPubDataSet* pCDataSetOf(CPubMainBase* run) { return run != nullptr ? run->pCGetDataSet() : nullptr; }
inline ITagDataSet* pCTagDataSetOf(CPubMainBase* run) { return run != nullptr ? run->pCGetTagDataSet() : nullptr; }
