// The export and import of TOC files through the server.
#include "quillon/toc/toc_files.h"

#include <QFileDialog>

#include <filesystem>

#include "fenestra/dialogs.h"
#include "fenestra/messages.h"
#include "fundel/dates.h"
#include "fundel/files.h"
#include "fundel/machine.h"
#include "fundel/message_ids.h"
#include "fundel/paths.h"
#include "junctor/message_ids.h"
#include "quillon/base/message_ids.h"
#include "quillon/base/session_snapshot.h"
#include "quillon/server/check_in.h"
#include "quillon/server/export_calls.h"
#include "quillon/server/file_transfer.h"
#include "quillon/server/toc_calls.h"
#include "quillon/base/frame_services.h"
#include "quillon/base/globals.h"
#include "quillon/base/worker_reports.h"
#include "quillon/toc/dlg_toc_import.h"
#include "quillon/base/tool_texts.h"
#include "quillon/toc/toc_rules.h"
#include "rpcmain/codec.h"
#include "rpcmain/free.h"
#include "toc_text.h"

namespace quillon {

namespace {

constexpr std::int32_t kExportKind = 2;
constexpr std::size_t kMaxPath = 260;

// The export folders of a path; false (with the path's message) when they cannot be made.
bool oPrepareTarget(const std::wstring& path) {
  std::error_code ignored;
  namespace fs = std::filesystem;
  // An existing target gets owner read and write rights so that the export can overwrite it. The
  // error_code overloads do not throw, and a failure here does not stop the export.
  if (fs::exists(fs::path(path), ignored))
    fs::permissions(fs::path(path), fs::perms::owner_read | fs::perms::owner_write, fs::perm_options::add, ignored);
  // A path of exactly 260 characters still passes; 261 is refused before any folder is made.
  if (path.size() > kMaxPath) {
    oErrorMsg(fundel_msg::kPathTooLong, path);
    return false;
  }
  try {
    CreatePathForFile(path);
  } catch (...) {
    oErrorMsg(fundel_msg::kPathTooLong, path);
    return false;
  }
  return true;
}

// Cuts behind the last slash of either kind: "C:\docs\toc.xml" gives "toc.xml". A path without a
// slash comes back whole, and one that ends in a slash gives an empty name.
std::wstring sFileNameOf(const std::wstring& path) {
  const std::size_t slash = path.find_last_of(L"/\\");
  return slash == std::wstring::npos ? path : path.substr(slash + 1);
}

bool oProjectHasWorkflow() { return (rOpenProject().miOptions1 & kProjectHasWorkflow) != 0; }

// Answers the questions of export and import with Qt dialogs. Each choosing method returns false
// on cancel and leaves its output parameters as they were. Since callers see only ITocFileDialogs,
// another implementation can answer without any window.
class CQtTocFileDialogs : public ITocFileDialogs {
 public:
  bool oChooseExportPath(const std::wstring& proposedName, std::wstring& path) override {
    const QString chosen = QFileDialog::getSaveFileName(
        nullptr, qsUnits(sToolText(quillon_msg::kTOCExport)), qsUnits(gsExportFolder + L"/" + proposedName + L".xml"),
        qsNameFilter(sToolText(quillon_msg::kXMLFilesXmlXml)));
    if (chosen.isEmpty()) return false;
    path = sUnits(chosen);
    return true;
  }
  bool oChooseImportPath(std::wstring& path) override {
    const QString chosen = QFileDialog::getOpenFileName(nullptr, qsUnits(sToolText(junctor_msg::kTOCImport)), QString(),
                                                        qsNameFilter(sToolText(quillon_msg::kXMLFilesXmlXml)), nullptr,
                                                        QFileDialog::ReadOnly);
    if (chosen.isEmpty()) return false;
    path = sUnits(chosen);
    return true;
  }
  bool oChooseImportOptions(int& importKind, bool& show) override {
    CDlgTocImport dialog(nullptr);
    if (dialog.DoModal() != IDOK) return false;
    importKind = dialog.miImportKind;
    // Read only after the dialog has closed with OK; unlike the import kind, this choice comes
    // from a global and not from the dialog object.
    show = goShowImportedToc;
    return true;
  }
  bool oAskStartWorkflow() override { return iErrorAsk(quillon_msg::kWantStartWorkflowNewImported) == IDYES; }
};

}  // namespace

// The object is built on the first call and lives until the program ends; callers must not delete
// it.
ITocFileDialogs& rGetTocFileDialogs() {
  static CQtTocFileDialogs dialogs;
  return dialogs;
}

// The server gathers the files from its stored TOC, so open edits are saved first, and a failed
// save ends the export. Id 0 stands for the active TOC with its own name; if none is active
// either, no dialog opens.
bool oExportToc(CTocEditor& editor, ITocFileDialogs& dialogs, int tocId, const std::wstring& tocName) {
  if (!editor.oSaveModified(true)) return false;
  const int toc = tocId != 0 ? tocId : editor.iGetActiveToc();
  const std::wstring name = tocId != 0 ? tocName : editor.rsGetTocName();
  std::wstring path;
  if (toc == 0 || !dialogs.oChooseExportPath(sTocExportFileName(name), path)) return false;
  if (!oPrepareTarget(path)) return false;
  STocCollectRequest request{toc, 0, iDocLanguage(), rActiveLabel().miId, kExportKind, 0, nullptr, iGetDeltaUTC()};
  std::wstring serverPath;
  SStringList* transfers = nullptr;
  SStringList* reviews = nullptr;
  SFileRefList* documents = nullptr;
  SFileRefList* graphics = nullptr;
  SIdIntListList* ids = nullptr;
  const bool prepared = oRpcCollectTocFiles(rSession(), request, nullptr, nullptr, serverPath, transfers, reviews,
                                            documents, graphics, ids);
  // The export uses only the server path, but the lists belong to this function and are freed
  // before the result is looked at, whether or not the call succeeded.
  FreeRpcStringList(transfers);
  FreeRpcStringList(reviews);
  FreeRpcFileRefs(documents);
  FreeRpcFileRefs(graphics);
  RpcFreeValue(ids);
  return prepared && oRpcDownloadFile(path.c_str(), serverPath.c_str(), 0, false);
}

// Gathers the user's choices, then leaves the work to oImportOnServer. For a TOC file the chosen
// path replaces the given one and must pass the structure test; other source kinds keep the given
// path.
bool oImportToc(CTocEditor& editor, ITocFileDialogs& dialogs, int sourceKind, const std::wstring& given) {
  if (!editor.oSaveModified(true)) return false;
  std::wstring path = given;
  if (sourceKind == kSourceTocFile) {
    if (!dialogs.oChooseImportPath(path)) return false;
    if (!oIsTocStructFile(path)) {
      oErrorMsg(quillon_msg::kSelectedXmlFileNotVeltrona);
      return false;
    }
  }
  int importKind = kImportNewToc;
  bool show = true;
  if (!dialogs.oChooseImportOptions(importKind, show)) return false;
  // The workflow question comes last in the chain, so it appears only for a new TOC in a project
  // with workflow and for a user with that right.
  const bool workflow = importKind == kImportNewToc && oProjectHasWorkflow() && rUserRights().mbReviewWorkflowStatus &&
                        dialogs.oAskStartWorkflow();
  return oImportOnServer(editor, path, importKind, show, workflow, sourceKind, true);
}

// Import without dialogs: always a new TOC, shown afterwards, with the workflow started whenever
// the project has one.
bool oImportTocFile(CTocEditor& editor, const std::wstring& path, int sourceKind) {
  return oImportOnServer(editor, path, kImportNewToc, true, oProjectHasWorkflow(), sourceKind, false);
}

// Runs in three steps: begin gives a handle and a server path, the upload fills that path, and end
// does the import and returns the TOC id and language. The handle links the first and last step.
// Edits are saved here too, since oImportTocFile comes in without having done so.
bool oImportOnServer(CTocEditor& editor, const std::wstring& path, int importKind, bool show, bool startWorkflow,
                     int sourceKind, bool showProgress) {
  if (!editor.oSaveModified(true)) return false;
  SContextHandle handle{};
  std::wstring serverPath;
  if (!oRpcTocImportBegin(handle, rSession(), iDocLanguage(), importKind, sourceKind, sFileNameOf(path).c_str(),
                          serverPath))
    return false;
  if (!oRpcUploadFile(path.c_str(), serverPath.c_str())) return false;  // the server drops the handle
  // Opened only after the steps that can return early, so each open report is matched by the close
  // report below.
  if (showProgress) ReportToFrame(kReportOpenProgress, sToolText(quillon_msg::kTOCImport));
  int tocId = 0, language = 0;
  const bool imported = oRpcTocImportEnd(handle, sGetComputerNameW().c_str(), startWorkflow, tocId, language);
  if (imported) {
    // If TOC 9 is imported while 5 is active and show is set, 9 becomes active and loads without
    // the old expansion. Otherwise the active TOC is reloaded with its expansion kept.
    const bool other = show && tocId != editor.iGetActiveToc();
    if (other) editor.SetToc(tocId, false);
    // The language is switched before LoadToc, which asks the server for the tree in the current
    // document language.
    if (show && language != iDocLanguage()) rFrameServices().ChangeDocLanguage(language);
    editor.LoadToc(!other);
  }
  if (showProgress) ReportToFrame(kReportCloseProgress, nullptr);
  return imported;
}

}  // namespace quillon
