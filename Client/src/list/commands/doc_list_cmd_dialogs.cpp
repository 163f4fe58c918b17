// The document-list commands that open the document dialogs: attachments,
// in-process reviews and the TOC reference list.
#include "fenestra/dialogs.h"
#include "quillon/dialogs/dlg_attach.h"
#include "quillon/dialogs/dlg_file_in_toc.h"
#include "quillon/dialogs/dlg_iprf.h"
#include "quillon/list/commands/doc_list_cmd.h"

namespace {

constexpr std::uint32_t kDocumentsChanged = list_update::kDocumentRefs | list_update::kDocFolderTree;
constexpr std::uint32_t kGraphicsChanged = list_update::kGraphicRefs | list_update::kGraphicFolderTree;
constexpr std::uint32_t kAttachmentsChanged = list_update::kVersions;

}  // namespace

void CDocumListCmd::Attachments() {
  CDocum* record = nullptr;
  if (mpList == nullptr || !mpList->oGetFirstSelected(record) || record == nullptr) return;
  const bool versions = iListKind() == eDocListVersions;
  quillon::CDlgFileAttach dialog(record->miFileID, iObjectKind(), record->moIsCurrent, record->msFileName,
                                 versions ? record->miVersion : -1, iListKind() == eDocListDeactivated);
  dialog.DoModal();
  if (!dialog.oChanged()) return;
  mpList->AddUpdate((oIsDocuments() ? kDocumentsChanged : kGraphicsChanged) | kAttachmentsChanged);
  mpList->ProcessUpdates();
}

void CDocumListCmd::InProcessReviews() {
  std::vector<CDocum*> marked;
  if (mpList == nullptr || iListKind() != eDocListDocuments || !mpList->oGetSelected(marked) || marked.empty()) return;
  std::vector<int> ids;
  for (const CDocum* record : marked) ids.push_back(record->miFileID);
  if (ids.size() == 1) {
    quillon::CDlgFileIPRFVers history(&ids, marked.front()->msFileName, marked.front()->miLanguage);
    history.DoModal();
    return;
  }
  quillon::CDlgFileIPRF latest(&ids);
  latest.DoModal();
}

void CDocumListCmd::TocReferenceList() {
  CDocum* record = nullptr;
  if (mpList == nullptr || !mpList->oGetFirstSelected(record) || record == nullptr) return;
  quillon::CDlgFileInToc dialog(record->miFileID, record->miOriginalID);
  if (!dialog.oEndedAtOpening()) dialog.DoModal();
}
