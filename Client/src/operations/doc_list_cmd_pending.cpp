// The operations of the command table that are not built yet: each warns
// "<name>: not built yet" and does nothing. Whoever builds one moves it to
// its own file and deletes it here.
#include "quillon/operations/doc_list_cmd.h"

#include "quillon/shell/not_built.h"

void CDocumListCmd::MarkInToc() {
  WarnNotBuiltYet("CDocumListCmd::MarkInToc");
}

