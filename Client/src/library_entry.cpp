// Load and unload work of the client library: the client's texts are the
// main program's string table, the server's callbacks reach the
// client's functions, and the shell answers the frame services until a main
// frame exists.
#include "message_table.h"
#include "quillon/server/callbacks.h"
#include "quillon/shell/frame_services.h"
#include "win/module.h"

namespace {

__attribute__((constructor)) void QuillonAttach() {
  SetMainStringTable(QuillonMessageTable());
  RegisterServerCallbacks();
  SetFramelessServices(&rFramelessServices());
}

__attribute__((destructor)) void QuillonDetach() { SetMainStringTable({}); }

}  // namespace
