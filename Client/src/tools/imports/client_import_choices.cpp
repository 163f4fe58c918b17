// The widget side of the imports: the open-file dialog, the folder chooser,
// the confirmation box and the data-import dialogs; the import worker, the
// note pane and the lists are named steps until they are built.
#include <QFileDialog>

#include "fenestra/buttons.h"
#include "fenestra/help.h"
#include "fenestra/messages.h"
#include "fenestra/shell_dialogs.h"
#include "quillon/base/message_ids.h"
#include "quillon/base/session_snapshot.h"
#include "quillon/dialogs/dlg_data_import.h"
#include "quillon/list/doc_list_ctrl.h"
#include "quillon/list/folder_ctrl.h"
#include "quillon/list/frame_lists.h"
#include "quillon/list/list_panes.h"
#include "quillon/list/splitter_list_ctrl.h"
#include "quillon/base/globals.h"
#include "quillon/operations/bulk_import.h"
#include "quillon/toc/toc_ctrl.h"
#include "quillon/toc/toc_files.h"
#include "quillon/tools/data_import.h"
#include "quillon/base/tool_texts.h"
#include "tools/imports/import_messages.h"

namespace {

// Gives an empty path when there is no such list.
std::wstring sMainListFolder(bool documents) {
  CDocumListCtrl* list = rGetListPanes().pMainList(documents);
  return list ? list->sGetFolderPath() : std::wstring();
}

constexpr unsigned long kHelpImportFolder = 59;

// Answers the questions of the import commands with modal dialogs. A choosing or reading method
// that returns false was cancelled and has left its output parameter untouched; the commands then
// end without a message. The class has no fields, so one instance serves all callers.
class CClientImportChoices final : public IImportChoices {
 public:
  bool oChooseFile(DWORD titleId, DWORD filterId, std::wstring& path) override {
    QFileDialog dialog(nullptr, qsToolText(titleId), QString(), qsNameFilter(sToolText(filterId)));
    dialog.setFileMode(QFileDialog::ExistingFile);
    // The check for an empty selection protects the front() below, which needs at least one
    // element.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return false;
    path = dialog.selectedFiles().front().toStdWString();
    return true;
  }
  bool oChooseFolder(DWORD titleId, const std::wstring& startFolder, DWORD iconId, std::wstring& folder) override {
    // The language is read from the session at each call, so the chooser follows the current
    // setting.
    CDlgFolder chooser(sToolText(titleId), static_cast<eLanguage>(rSession().miLanguage), startFolder,
                       hGetIconRes(iconId), true, pcGetHelpFilename(), false);
    chooser.SetHelpTopic(kHelpImportFolder);
    if (chooser.DoModal() != IDOK) return false;
    folder = chooser.sGetPathName();
    return true;
  }
  // Only OK lets the import go on; any other way of closing the box counts as a refusal.
  bool oConfirm(const std::wstring& param) override { return iErrorInfoOKCancel(quillon_msg::kFollowingFilesImported, param) == IDOK; }
  // With fromFile set, ddn is the path of the note itself; otherwise it is what sConvertDdn
  // returned. The lists are fetched from the dialog only after OK.
  bool oReadDdn(bool fromFile, const std::wstring& ddn, const std::wstring& folder, SDdnLists& lists) override {
    quillon::CDlgFileDDNImport dialog(fromFile, ddn, folder);
    if (dialog.DoModal() != IDOK) return false;
    dialog.GetLists(lists.mvDocuments, lists.mvGraphics, lists.mvModules);
    return true;
  }
  // Hands back the codes the dialog holds after OK. They are not file names yet: ImportByCodes
  // looks up the matching files in a folder.
  bool oReadInfoObject(const std::wstring& path, std::vector<std::wstring>& codes) override {
    quillon::CDlgFileIOImport dialog(path);
    if (dialog.DoModal() != IDOK) return false;
    dialog.GetFiles(codes);
    return true;
  }
  bool oReadPubModule(const std::wstring& path, std::vector<std::wstring>& codes) override {
    quillon::CDlgFilePMImport dialog(path, false);
    if (dialog.DoModal() != IDOK) return false;
    dialog.GetFiles(codes);
    return true;
  }
  // For documents, secondFolder is the folder of the graphics when a dispatch note is imported,
  // and empty when the files were found by codes.
  void ImportFileList(bool documents, const std::wstring& folder, const std::vector<std::wstring>& names,
                      const std::wstring& secondFolder) override {
    StartImportFileList(documents, folder, names, true, secondFolder);
  }
  // Without a TOC control the call does nothing and reports nothing, so an import of files goes on
  // even when no TOC is there to receive its entries.
  void ImportTocFile(const std::wstring& path, int kind) override {
    if (quillon::gpTocCtrl != nullptr) quillon::oImportTocFile(quillon::gpTocCtrl->rEditor(), path, kind);
  }
  // Unlike ImportTocFile, this also passes the TOC file dialogs, as it serves the command that
  // imports a TOC by itself.
  void ImportToc(int kind, const std::wstring& path) override {
    if (quillon::gpTocCtrl != nullptr)
      quillon::oImportToc(quillon::gpTocCtrl->rEditor(), quillon::rGetTocFileDialogs(), kind, path);
  }
  // This folder and the next one are shown in the confirmation of the dispatch note import; they
  // do not decide where that import reads its files.
  std::wstring sDocumentListFolder() override { return sMainListFolder(true); }
  std::wstring sGraphicListFolder() override { return sMainListFolder(false); }
  void ClearNotes() override { rGetListPanes().ClearNote(); }
  void RefillLists() override { RefillMainLists(); }
};

}  // namespace

// The object is created at the first call and lasts until the program ends, so callers may keep
// the reference.
IImportChoices& rGetClientImportChoices() {
  static CClientImportChoices choices;
  return choices;
}
