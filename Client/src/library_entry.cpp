// Load and unload work of the client library: the client's texts are the
// main program's string table, the server's callbacks reach the
// client's functions, the shell answers the frame services until a main
// frame exists, and the higher families put in place what the lower ones
// reach only through a hook (the TOC pane's reloads, the stacking after a
// next issue, the export's folder dialog, the settings' cache clearing).
#include "message_table.h"
#include "quillon/dialogs/dlg_file_export.h"
#include "quillon/list/commands/doc_list_cmd.h"
#include "quillon/operations/doc_export.h"
#include "quillon/operations/thread_doc_list_action.h"
#include "quillon/operations/toc_reloads.h"
#include "quillon/server/callbacks.h"
#include "quillon/shell/frame_services.h"
#include "quillon/shell/toc_link.h"
#include "quillon/shell/view_commands.h"
#include "quillon/toc/toc_ctrl.h"
#include "quillon/tools/options_dir.h"
#include "win/module.h"

namespace {

void ClearOpenProjectCache() { ClearProjectCache(rGetViewOperations()); }

__attribute__((constructor)) void QuillonAttach() {
  SetMainStringTable(QuillonMessageTable());
  RegisterServerCallbacks();
  SetFramelessServices(&rFramelessServices());
  SetTocReloads({LoadActiveToc, quillon::ReloadShownToc});
  SetStackVersionsStart(StartStackVersions);
  SDocExport::gmpAskKind = oAskExportKind;
  SetClientCacheClearing(ClearOpenProjectCache);
}

__attribute__((destructor)) void QuillonDetach() { SetMainStringTable({}); }

}  // namespace
