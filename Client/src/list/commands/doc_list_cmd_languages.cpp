// The label and language commands of the document lists: a label for the
// marked files and the analysis of their language versions.
#include "quillon/dialogs/dlg_file_lang.h"
#include "quillon/dialogs/dlg_labels.h"
#include "quillon/list/commands/doc_list_cmd.h"

namespace {

// The list's update bits after the analysis.
constexpr std::uint32_t kLanguageUpdateBits =
    list_update::kVersions | list_update::kDocFolderTree | list_update::kGraphicFolderTree;

}  // namespace

void CDocumListCmd::CreateLabel() {
  if (mpList == nullptr) return;
  std::vector<std::int32_t> ids;
  if (!mpList->oGetSelectedIDs(ids) || ids.empty()) return;
  quillon::CDlgLabelAdmin(nullptr).oCreateLabel(iObjectKind(), ids);
}

void CDocumListCmd::AnalyseLanguages() {
  if (mpList == nullptr) return;
  std::vector<CDocumAction> copies;
  if (!mpList->oGetSelectedActions(copies) || copies.empty()) return;
  quillon::CDlgFileLangSync(copies, nullptr).DoModal();
  mpList->SetUpdate(kLanguageUpdateBits);
}
