// Load and unload work of the client library: the client's texts are the
// main program's string table, and the server's callbacks reach the
// client's functions.
#include "message_table.h"
#include "quillon/server/callbacks.h"
#include "win/module.h"

namespace {

__attribute__((constructor)) void QuillonAttach() {
  SetMainStringTable(QuillonMessageTable());
  RegisterServerCallbacks();
}

__attribute__((destructor)) void QuillonDetach() { SetMainStringTable({}); }

}  // namespace
