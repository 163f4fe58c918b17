// Load and unload work of the client library: the client's texts are the
// main program's string table.
#include "message_table.h"
#include "win/module.h"

namespace {

__attribute__((constructor)) void QuillonAttach() { SetMainStringTable(QuillonMessageTable()); }

__attribute__((destructor)) void QuillonDetach() { SetMainStringTable({}); }

}  // namespace
