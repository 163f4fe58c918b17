// Everything of the interface RpcMain: records, free routines, the procedure
// and callback tables with the client stubs, and the server skeleton.
#pragma once

#include "rpcmain/callbacks.h"
#include "rpcmain/client.h"
#include "rpcmain/free.h"
#include "rpcmain/procedures.h"
#include "rpcmain/server.h"
