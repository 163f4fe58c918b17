// Mark Document Attachment: the open TOC's entry of the first marked row's
// document becomes the selected entry of the TOC pane.
#include <QTreeWidgetItem>

#include "quillon/operations/doc_list_cmd.h"
#include "quillon/toc/toc_ctrl.h"
#include "quillon/toc/toc_documents.h"

void CDocumListCmd::MarkInToc() {
  std::vector<CDocumAction> rows;
  if (mpList == nullptr || quillon::gpTocCtrl == nullptr || !mpList->oGetSelectedActions(rows) || rows.empty()) return;
  quillon::CTocCtrl& toc = *quillon::gpTocCtrl;
  quillon::CTocEditor& editor = toc.rEditor();
  quillon::STocNode* entry = quillon::hFindDocEntry(editor.pGetRoot(), rows.front().miDocListID);
  if (entry == nullptr) return;
  editor.Select(entry);
  toc.TreeChanged();
  if (QTreeWidgetItem* item = toc.currentItem()) toc.scrollToItem(item);
}
