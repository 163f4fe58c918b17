// The publishing interface: the job description SPublish, the run object
// CPubMain over its query interface CPubMainBase, and the process-wide
// language and stop flag of the engine.
//
// A client sets the language, fills an SPublish, creates a CPubMain on the
// heap and calls ExecuteGUI; the run executes on a thread of its own and
// sends window message WM_PUB_MESSAGE with the record {13, 0} to the job's
// window when it ends, failed or not. Only one run at a time per process.
#pragma once

#include <atomic>
#include <string>
#include <vector>

#include "fundel/language.h"
#include "fundel/logging.h"
#include "pressel/creation.h"
#include "pressel/settings.h"
#include "win/types.h"

class CPubDataSet;
class CFileList;
class CTOCFile;
class CTocEntryTOC;
class CDBPublish;
class CTocEntry;
class CMessageListener;
class CMessageListenerXML;
class CMessageListenerConsole;
struct SMainStruct;

enum ePubEnviron : std::int32_t {
  PUBENV_NONE = 0,
  PUBENV_ZERAN = 1,  // the system's own server and client
  PUBENV_KORLA = 2,  // the KORLA edition
  PUBENV_GUI = 3,    // a GUI host
};

// The job of a run; a plain value.
struct SPublish {
  eCreation eType = CREA_NONE;
  HWND hWnd = nullptr;
  ePubEnviron eEnviron = PUBENV_NONE;
  // Bits of uFlags.
  static constexpr DWORD kRePublication = 2, kUnitTestSavePub = 128;
  DWORD uFlags = 0;  // kRePublication, kUnitTestSavePub
  eLanguage eTocLang = eLangGerman;
  std::wstring sParams;

  // Appends "name CR LF value" (CR LF before it unless first); an empty
  // value adds nothing. Names and values must not contain CR LF.
  void addParam(const std::wstring& name, const std::wstring& value);
  bool oIsKORLAPubChecker() const { return eEnviron == PUBENV_KORLA && eType == CREA_CHECK; }
};

// Engine language (also the basic library's) and stop flag: Set sets the
// language or asks the running work to stop, Reset clears the request, the
// getters read them.
void SetPubDllLanguage(eLanguage language);
eLanguage eGetPubDllLanguage();
void SetPubDllStop();
void ResetPubDllStop();
bool oGetPubDllStop();
// Throws CVXExceptionW 36236 when the stop flag is set.
void CheckPubDllStop();
// The engine's developer mode: false when the library is loaded; a host may
// set it before a run.
extern bool goRegDeveloper;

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
  virtual DWORD uGetLifeCycle() { return 0; }
  virtual CDBPublish* pCGetDBPublish() { return nullptr; }
  // The answers of the database writer; the base has none (0, false, empty).
  virtual bool oIsServerEnvProd() const { return false; }
  // The publication, its new version and the version it releases, as the
  // database rows of the run hold them.
  virtual DWORD uGetPubID() const { return 0; }
  virtual DWORD uGetPubVersID() const { return 0; }
  virtual DWORD uGetPVRelID() const { return 0; }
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
  CFileList* pCGetFileList() { return mpFileList; }
  const std::wstring& rsGetProjName() const { return msProjName; }
  const std::wstring& rsGetProjLang() const { return msProjLang; }
  // "<project>_<language>", empty when both are empty.
  std::wstring sGetProjInstPath() const;
  // Creates the module objects of the data-module entries; the number of
  // entries that gave no module.
  DWORD uBuildModules(const std::vector<CTocEntry*>& entries);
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
  CFileList* mpFileList = nullptr;
  CTOCFile* mpToc = nullptr;
  std::wstring msProjName;
  std::wstring msProjLang;
  std::wstring msDLLVersion;
  DWORD muUnitTestFlags = kAllUnitTestFlags;
};

// The current run object; null outside a run.
extern CPubMainBase* gpCPubMain;

// The path relative to the current run's job folder, as messages name a
// file; the path itself outside that folder or without a run.
std::wstring sJobRelativePath(const std::wstring& path);

// What a run's outputs came to: the PDF edition and the full package in the
// output folder, and one line for each output the job asked for that is
// missing or is the one-page error PDF.
struct SRunOutcome {
  std::wstring sPdf;
  std::wstring sPackage;
  std::vector<std::wstring> vsFailures;
};

class CPubMain : public CPubMainBase {
 public:
  // The job must outlive the run object; the listeners may be null.
  CPubMain(SPublish& job, eLanguage language, CMessageListenerXML* xmlListener,
           CMessageListenerConsole* consoleListener);
  ~CPubMain() override;

  // Replaces the run's listeners (not owned; either may be null).
  void SetMessageListener(CMessageListenerXML* xmlListener, CMessageListenerConsole* consoleListener);
  // Registers a listener with the hub; the caller keeps it.
  void AddListener(CMessageListener* listener);
  // Starts the run on its own thread and returns at once. The job folder text
  // must stay alive until the end message.
  void ExecuteGUI(const std::wstring& jobFolder);
  // Frees the engine's process-wide state; once, at process end.
  static void CleanUp();
  // Whether the next CleanUp also cleans up the SGML parser, if it was opened.
  static void DoCleanUpSP();
  static void DoNotCleanUpSP();
  // Adds the log to the run's full and delta packages; failures go to the
  // internal log only.
  static void AppendLogToZip(const std::string& logPath);
  // Sends the pending event-log request once, with the current UTC date.
  static void CallEventLogServlet();
  // The run's database progress: on connects it, off disconnects it; nothing
  // without a context or progress record.
  static void DbProgressEnable(SMainStruct* context, bool on);
  // Reports 100 with an empty text, then deletes the progress record (also
  // when reporting fails) and clears the context's pointer.
  static void DbProgressFinish(SMainStruct* context);

  const std::wstring& rsGetDTDCatalog() const override;
  const std::wstring& rsGetDTDCatalogSchema() const override;
  const std::wstring& rsGetPathInModule() override;
  const std::wstring& rsGetPathInGraphic() override;
  const std::wstring& rsGetPathWork() override;
  std::wstring sGetPathRePub() const override;
  const std::wstring& rsGetPathOut() const override;
  const std::wstring& rsGetTStyle() const override;
  const std::wstring& rsGetCSSPath() const override;
  DWORD uGetSymScale() const override;
  DWORD uGetUsedCores() const override;
  bool oOptimizeSVG() const override;
  bool oIsCreatePDF() const override;
  bool oIsCreatePackages() const override;
  bool oIsCreateElectric() const override;
  bool oIsRefPursuit() const override;
  bool oHasFeatFlagIcnKey() const override;
  bool oIsMandantAUTO() const override;
  bool oIsMandantPLV() const override;
  bool oIsMandantQOR() const override;
  bool oIsMandant(const std::wstring& name) const override;
  const std::wstring& rsGetMandator() const override;
  bool oIsTocStructTOCLIST() const override;
  std::wstring sGetSchemaSuffix() const override;
  const std::wstring& rsAddBasePath(const std::wstring& path, ePubPath kind) override;
  bool oHasGraphicExt(const std::wstring& extension, bool figure) const override;
  DWORD uGetLifeCycle() override { return muLifeCycle; }
  CDBPublish* pCGetDBPublish() override { return mpDBPublish; }
  bool oIsServerEnvProd() const override;
  DWORD uGetPubID() const override;
  DWORD uGetPubVersID() const override;
  DWORD uGetPVRelID() const override;
  const std::wstring& rsGetMIDescPDF() const override;
  bool oIsUTestSavePub() const override { return (mpJob->uFlags & SPublish::kUnitTestSavePub) != 0; }
  CPubSettings* pCGetPubSetsNotConst() override { return &mSettings; }
  const CPubSettings* pCGetPubSets() const override { return &mSettings; }
  bool oIsDebug() const override { return moDebug; }
  bool oIsDelInput() const override;
  bool oIsCreaNEW() const override { return eKind() == CREA_NEW; }
  bool oIsCreaSUSPEND() const override { return eKind() == CREA_SUSPEND; }
  bool oIsCreaSUSPEND_Part() const override { return eKind() == CREA_SUSPEND_Part; }
  bool oIsCreaSUSPEND_All() const override { return oIsCreaSUSPEND() || oIsCreaSUSPEND_Part(); }
  bool oIsCreaRESUME() const override { return eKind() == CREA_RESUME; }
  bool oIsCreaRESUME_Part() const override { return eKind() == CREA_RESUME_Part; }
  bool oIsCreaDELETE() const override { return eKind() == CREA_DELETE; }
  bool oIsCreaDELETEALL() const override { return eKind() == CREA_DELETEALL; }
  bool oIsCreaCHECK() const override { return eKind() == CREA_CHECK; }
  bool oIsCreaPrvwHTML() const override { return eKind() == CREA_PrvwHTML; }
  bool oIsCreaPrvwIETD() const override { return eKind() == CREA_PrvwIETD; }
  bool oIsCreaFM() const override { return eKind() == CREA_FM; }
  bool oIsCreaDRAFT() const override { return eKind() == CREA_DRAFT; }
  bool oIsCreaSUPPL() const override { return eKind() == CREA_SUPPL; }
  bool oIsCreaAPPLIC() const override { return eKind() == CREA_APPLIC; }
  bool oIsCrea_Part() const override { return eKind() >= CREA_SUPPL && eKind() <= CREA_APPLIC; }
  bool oIsEnvironKORLA() const override { return mpJob->eEnviron == PUBENV_KORLA; }
  bool oIsEnvironGUI() const override { return mpJob->eEnviron == PUBENV_GUI; }
  bool oIsEnvironZERAN() const override { return mpJob->eEnviron == PUBENV_ZERAN; }
  bool oIsTocLangDE() const override { return mpJob->eTocLang == eLangGerman; }
  bool oIsRePub() const override { return (mpJob->uFlags & SPublish::kRePublication) != 0; }
  bool oIsSavePub() const override;
  bool oIsSavePubGUIPossible() const override;
  const std::wstring& rsGetPubCopyPathTo() const override { return msPubCopyPath; }
  DWORD uGetPaketRelDate() override;
  DWORD uGetMaxSecClass() const override;
  std::wstring sGetCreaText() const override;
  void ExecuteExternal(const std::wstring& jobFolder, DWORD mode) override;
  // The number of the version the run stores: the highest stored one + 1;
  // 0 without a database writer.
  DWORD uGetNewPubVersion() const;

  const std::wstring& rsGetLogSuffix4Delta() const { return msLogSuffixDelta; }
  const std::wstring& rsGetRePubLogPath() const { return msRePubLogPath; }
  // The name of the run kind.
  static std::string sGetCreaText(eCreation kind);
  const std::wstring& rsGetJobFolder() const { return msJobFolder; }
  HWND hGetJobWindow() const { return mpJob->hWnd; }
  void SetPubCopyPath(const std::wstring& path) { msPubCopyPath = path; }
  // Gives the run its database writer (owned; replaces and deletes a former one).
  void SetDBPublish(CDBPublish* writer);
  CMessageListenerXML* pCGetXMLListener() const { return mpXMLListener; }
  // Filled at the end of a release or draft run that reached its output.
  const SRunOutcome& rGetOutcome() const { return mOutcome; }

 private:
  friend class CThreadVXPubGUI;
  eCreation eKind() const { return mpJob->eType; }
  void Execute(bool stateOnly, DWORD mode);
  void ExecuteProtected(SMainStruct& context, DWORD mode);
  void CleanUpAfterError(SMainStruct& context, DWORD error);
  void WriteGeneralBlock();
  void RecordOutcome(const SMainStruct& context);

  SPublish* mpJob;
  CPubSettings mSettings;
  bool moDebug = false;
  [[maybe_unused]] eLanguage meLanguage;  // the language the run was created with
  std::wstring msRePubLogPath;
  std::wstring msPubCopyPath;
  std::wstring msLogSuffixDelta;
  DWORD muLifeCycle = 0;
  CDBPublish* mpDBPublish = nullptr;
  CMessageListenerXML* mpXMLListener;
  CMessageListenerConsole* mpConsoleListener;
  std::wstring msJobFolder;
  bool moMarkedRun = false;
  SRunOutcome mOutcome;
};
