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
#include "pressel/engine.h"
#include "pressel/run_query.h"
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
struct SRunContext;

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

// sJobRelativePath of the current run.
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
  // Waits for the work the runs left beside the process's end (the folders'
  // removal, the packages' copies) and removes what it leaves; CleanUp does
  // it first, a process that ends without freeing its memory instead.
  static void FinishPendingWork();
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
  DWORD uGetLifeCycle() const override { return muLifeCycle; }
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
  DWORD uGetNewPubVersion() const override;

  const std::wstring& rsGetLogSuffix4Delta() const { return msLogSuffixDelta; }
  const std::wstring& rsGetRePubLogPath() const { return msRePubLogPath; }
  // The name of the run kind.
  static std::string sGetCreaText(eCreation kind);
  const std::wstring& rsGetJobFolder() const { return msJobFolder; }
  eCreation eGetCreation() const { return mpJob->eType; }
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
  void ExecuteProtected(const SRunContext& runContext, SMainStruct& context, DWORD mode);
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
