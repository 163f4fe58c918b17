// The steps the document-list commands share.
#include "quillon/operations/doc_list_cmd.h"

#include "quillon/list/doc_list_ctrl.h"

bool CDocumListCmd::oIsDocuments() const { return mpList != nullptr && mpList->oIsDocuments(); }

std::int32_t CDocumListCmd::iObjectKind() const { return oIsDocuments() ? 1 : 2; }

std::int32_t CDocumListCmd::iListKind() const { return mpList == nullptr ? -1 : mpList->eGetKind(); }
