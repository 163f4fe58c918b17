// Reads a core's command time-out, which the database library keeps to itself.
#pragma once

#include "tabulo/db_core_aw.h"

struct SPresselCorePeek : CDBCoreW {
  static LONG iCommandTimeout(const CDBCoreBase& core) {
    const ConnectionPtr& connection = core.*(&SPresselCorePeek::mpCConnection);
    return connection ? connection->GetCommandTimeout() : -1;
  }
};
