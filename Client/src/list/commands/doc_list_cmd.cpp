// The steps the document-list commands share.
#include "quillon/list/commands/doc_list_cmd.h"

#include "quillon/base/frame_services.h"

bool CDocumListCmd::oIsDocuments() const { return mpList != nullptr && mpList->oIsDocuments(); }

// Without a list the answer is 2, the same as for graphics.
std::int32_t CDocumListCmd::iObjectKind() const { return oIsDocuments() ? 1 : 2; }

std::int32_t CDocumListCmd::iListKind() const { return mpList == nullptr ? -1 : mpList->iGetListKind(); }

bool CDocumListCmd::oViewFlag(eViewFlag flag) const {
  if (flag == kNoViewFlag) return false;
  // Flags set on the command itself take precedence over those of the frame, and missing frame
  // flags read as not set.
  if (mpViewFlags != nullptr) return mpViewFlags[uFlagIndex(flag)] != 0;
  const std::uint8_t* flags = rFrameServices().pGetViewCommandFlags();
  return flags != nullptr && flags[uFlagIndex(flag)] != 0;
}
