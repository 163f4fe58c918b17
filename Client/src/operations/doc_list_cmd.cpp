// The steps the document-list commands share.
#include "quillon/operations/doc_list_cmd.h"

#include "quillon/shell/zeran_view.h"

bool CDocumListCmd::oIsDocuments() const { return mpList != nullptr && mpList->oIsDocuments(); }

std::int32_t CDocumListCmd::iObjectKind() const { return oIsDocuments() ? 1 : 2; }

std::int32_t CDocumListCmd::iListKind() const { return mpList == nullptr ? -1 : mpList->iGetListKind(); }

bool CDocumListCmd::oViewFlag(int position) const {
  if (position < 0 || position >= CZeranView::kFlagCount) return false;
  if (mpViewFlags != nullptr) return mpViewFlags[position] != 0;
  return gpMainView != nullptr && gpMainView->rGetCommandFlags()[static_cast<std::size_t>(position)] != 0;
}
