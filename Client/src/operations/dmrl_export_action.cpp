// The DMRL export of the document list's marked data modules.
#include "quillon/operations/dmrl_export_action.h"

#include "quillon/base/globals.h"
#include "quillon/base/session_snapshot.h"
#include "quillon/model/dmrl_excel_writer.h"
#include "quillon/model/messages.h"
#include "quillon/server/review_calls.h"
#include "rpcmain/free.h"

namespace quillon {

bool oWriteDmrl(const std::vector<int>& fileIds, const FChooseSaveFile& chooseFile, bool showBook) {
  std::wstring path;
  if (!chooseFile || !chooseFile(guMsgSaveDmrlTitle, guMsgExcelFilter, path)) return false;
  SDmrlRowList* rows = nullptr;
  if (!oRpcGetDmrlRows(rSession(), fileIds, rows)) return false;
  bool saved = false;
  {
    CDMRLExcelWriter writer(rows);
    writer.SetShowBook(showBook);
    saved = writer.oSave(path);
  }
  FreeRpcDmrlRows(rows);
  return saved;
}

}  // namespace quillon
