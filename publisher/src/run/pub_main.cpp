// CPubMain: construction and the answers from the job and the settings.
#include "database/pubdb_rows.h"
#include "dataset/data_set.h"
#include "fundel/convert.h"
#include "fundel/strings.h"
#include "input/file_list.h"
#include "pressel/listeners.h"
#include "pressel/messages.h"
#include "pressel/run.h"
#include "pubdb/db_publish.h"
#include "run/current_run.h"

// Answers questions about one publishing run from three sources: the kind of the job, the
// settings, and the database writer once there is one. The constructor ties settings and file list
// to the run and publishes it through gpCPubMain, so the run constructed last is the one that
// global names. The writer arrives later through SetDBPublish; until then the ids, the version
// number and the package date are 0. Most other answers pass straight through to a section of
// mSettings.
CPubMain::CPubMain(SPublish& job, eLanguage language, CMessageListenerXML* xmlListener,
                   CMessageListenerConsole* consoleListener)
    : mpJob(&job), meLanguage(language), mpXMLListener(xmlListener), mpConsoleListener(consoleListener) {
  rCGetMsgInst().SetMsgLang(language);
  SetPubDllLanguage(language);
  mSettings.SetRun(this);
  mpFileList->SetSettings(&mSettings);
  gpCPubMain = this;
}

// The writer is forgotten by the row code before it is deleted, and both happen while the data
// set, TOC and file list still exist, since the base destructor frees those afterwards.
CPubMain::~CPubMain() {
  pressel_pubdb_rows::ForgetRunWriter(mpDBPublish);
  delete mpDBPublish;
  // A run constructed later may have taken the global over, so it is cleared only while it still
  // names this run.
  if (gpCPubMain == this) gpCPubMain = nullptr;
}

// Takes ownership of the writer: it is deleted here on replacement or in the destructor. Null
// removes the current writer and leaves the run without one.
void CPubMain::SetDBPublish(CDBPublish* writer) {
  pressel_pubdb_rows::ForgetRunWriter(mpDBPublish);
  // Handing in the writer already held must not delete it; it is merely registered again below.
  if (writer != mpDBPublish) delete mpDBPublish;
  mpDBPublish = writer;
  // The rows of the fill write the ids of the run's writer.
  if (writer != nullptr) pressel_pubdb_rows::SetRunWriter(writer);
}

// Suspending a publication or a part takes the suspension date. Every other kind, resuming
// included, takes the new release date.
DWORD CPubMain::uGetPaketRelDate() {
  if (mpDBPublish == nullptr) return 0;
  return oIsCreaSUSPEND() || oIsCreaSUSPEND_Part() ? mpDBPublish->uGetSuspDate() : mpDBPublish->uGetNewRelDate();
}

// Only swaps the stored pointers. Unlike AddListener it registers nothing with the message
// instance, and the previous listeners are not deleted.
void CPubMain::SetMessageListener(CMessageListenerXML* xmlListener, CMessageListenerConsole* consoleListener) {
  mpXMLListener = xmlListener;
  mpConsoleListener = consoleListener;
}

void CPubMain::AddListener(CMessageListener* listener) { rCGetMsgInst().AddListener(listener); }

const std::wstring& CPubMain::rsGetDTDCatalog() const { return mSettings.rCGetIniMain().rsGetDTDCatalog(); }
const std::wstring& CPubMain::rsGetDTDCatalogSchema() const {
  return mSettings.rCGetIniMain().rsGetDTDCatalogSchema();
}
const std::wstring& CPubMain::rsGetPathInModule() {
  return mSettings.rsAddBasePath(mSettings.rCGetIniPath().rsGetInModul(), ePubPathIn);
}
const std::wstring& CPubMain::rsGetPathInGraphic() {
  return mSettings.rsAddBasePath(mSettings.rCGetIniPath().rsGetInGraphic(), ePubPathIn);
}
// The work folder has a fixed name below the output base; only the base depends on the settings.
const std::wstring& CPubMain::rsGetPathWork() { return mSettings.rsAddBasePath(L"__Work", ePubPathOut); }
std::wstring CPubMain::sGetPathRePub() const { return mSettings.rCGetIniPath().sGetRePub(this); }
const std::wstring& CPubMain::rsGetPathOut() const { return mSettings.rCGetIniOutput().rsGetOutPath(); }
const std::wstring& CPubMain::rsGetTStyle() const { return mSettings.rCGetIniMain().rsGetTStyle(); }
const std::wstring& CPubMain::rsGetCSSPath() const { return mSettings.rCGetIniMain().rsGetCSSPath(); }
DWORD CPubMain::uGetSymScale() const { return mSettings.rCGetIniImages().uGetSymScale(); }
DWORD CPubMain::uGetUsedCores() const { return mSettings.rCGetIniConfig().uGetUsedCores(); }
bool CPubMain::oOptimizeSVG() const { return mSettings.rCGetIniConfig().oOptimizeSVG(); }
bool CPubMain::oIsCreatePDF() const { return mSettings.rCGetIniConfig().oIsCreatePDF(); }
bool CPubMain::oIsCreatePackages() const { return mSettings.rCGetIniConfig().oIsCreatePackages(); }
bool CPubMain::oIsCreateElectric() const { return mSettings.rCGetIniConfig().oIsCreateElectric(); }
bool CPubMain::oIsRefPursuit() const { return mSettings.rCGetIniConfig().oIsRefPursuit(); }
bool CPubMain::oHasFeatFlagIcnKey() const { return mSettings.rCGetIniConfig().oHasFeatFlagIcnKey(); }
bool CPubMain::oIsMandantAUTO() const { return mSettings.rCGetIniTOC().oIsMandantAUTO(); }
bool CPubMain::oIsMandantPLV() const { return mSettings.rCGetIniTOC().oIsMandantPLV(); }
bool CPubMain::oIsMandantQOR() const { return mSettings.rCGetIniTOC().oIsMandantQOR(); }
bool CPubMain::oIsMandant(const std::wstring& name) const { return mSettings.rCGetIniTOC().oIsMandant(name); }
const std::wstring& CPubMain::rsGetMandator() const { return mSettings.rCGetIniTOC().rsGetMandator(); }
bool CPubMain::oIsTocStructTOCLIST() const { return mSettings.rCGetIniTOC().oIsTocStructTOCLIST(); }
std::wstring CPubMain::sGetSchemaSuffix() const { return mSettings.rCGetIniTOC().sGetSchemaSuffix(); }
const std::wstring& CPubMain::rsAddBasePath(const std::wstring& path, ePubPath kind) {
  return mSettings.rsAddBasePath(path, kind);
}
// Figures and symbols have separate lists of accepted extensions, so the same extension can be
// valid for one and refused for the other.
bool CPubMain::oHasGraphicExt(const std::wstring& extension, bool figure) const {
  const CIniImages& images = mSettings.rCGetIniImages();
  return figure ? images.oHasFigType(extension) : images.oHasSymType(extension);
}
// True only for a new, draft or APPLIC run that has a writer on a production server.
// Re-publications get false even when their writer is connected to one.
bool CPubMain::oIsServerEnvProd() const {
  const eCreation kind = eKind();
  if (mpDBPublish == nullptr || oIsRePub() || oIsUTest()) return false;
  if (kind != CREA_NEW && kind != CREA_DRAFT && kind != CREA_APPLIC) return false;
  return mpDBPublish->eGetServerEnv() == SERVERENV_PROD;
}

// The ids of the database writer: those of the rows it has stored or is
// about to store for this run.
DWORD CPubMain::uGetPubID() const { return mpDBPublish != nullptr ? mpDBPublish->uGetPubID() : 0; }
DWORD CPubMain::uGetPubVersID() const { return mpDBPublish != nullptr ? mpDBPublish->uGetPubVersionID() : 0; }
// A release or a draft stores a version that is its own release; every
// other kind changes the state of the current version and keeps its release
// (the current row's own id where it names none).
DWORD CPubMain::uGetPVRelID() const {
  // For example, a suspension whose current row has muPVRelID 38 answers 38; if that field is 0
  // and the row's muPubVersionID is 41, it answers 41. Without a current row the answer is 0.
  if (mpDBPublish == nullptr) return 0;
  if (oIsCreaNEW() || oIsCreaDRAFT()) return mpDBPublish->uGetPubVersionID();
  const SPubVersionRec* current = mpDBPublish->pCGetPrevVersion();
  if (current == nullptr) return 0;
  return current->muPVRelID != 0 ? current->muPVRelID : current->muPubVersionID;
}
// One above the highest version the writer knows: 4 gives 5. Because of the added one, 0 can stand
// for a missing writer.
DWORD CPubMain::uGetNewPubVersion() const { return mpDBPublish != nullptr ? mpDBPublish->uGetMaxVersion() + 1 : 0; }
const std::wstring& CPubMain::rsGetMIDescPDF() const {
  return mpDBPublish != nullptr ? mpDBPublish->rsGetMIDesc() : CPubMainBase::rsGetMIDescPDF();
}
DWORD CPubMain::uGetMaxSecClass() const { return mpDataSet != nullptr ? mpDataSet->uGetMaxSecClass() : 1; }
bool CPubMain::oIsDelInput() const { return mSettings.rCGetIniConfig().oIsDelInput(); }
// A re-publication is never saved, whatever the settings say.
bool CPubMain::oIsSavePub() const { return mSettings.rCGetIniConfig().oIsSavePub() && !oIsRePub(); }
bool CPubMain::oIsSavePubGUIPossible() const { return mSettings.oIsSavePubGUIPossible() && !oIsRePub(); }

// The kind's name, with "RePub-" in front for a re-publication. The overload below knows only the
// kind, so its text never carries that prefix.
std::wstring CPubMain::sGetCreaText() const {
  return (oIsRePub() ? L"RePub-" : L"") + sGetCreationName(eKind());
}

std::string CPubMain::sGetCreaText(eCreation kind) { return sToString(sGetCreationName(kind)); }
