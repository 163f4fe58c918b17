#include "quillon/server/project_flags.h"

#include "quillon/base/globals.h"
#include "quillon/base/session_snapshot.h"
#include "quillon/server/server_calls.h"

bool oRefreshProjectFlags() {
  int flags = 0;
  const bool ok = oRpcGetProjectFlags(rSession(), flags);
  gProject.miFlags = ok ? flags : 0;
  return ok;
}
