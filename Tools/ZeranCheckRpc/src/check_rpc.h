// The steps of the connection checker.
#pragma once

#include "rpc/rpc.h"

// Text attributes of the console: 9 bright blue, 15 bright white, 8 grey,
// 10 bright green, 12 bright red. Written as ANSI colours, only when the
// standard output is a terminal.
void SetTextColor(int attribute);

// The seconds that the whole check (connect, bind and ping) may take: the
// setting ZERAN_CHECK_RPC_TIMEOUT, 5 when unset or not a number from 1 to 3600.
int iGetTimeoutSeconds();

// Binds to host:port over TCP, sets no authentication, calls the server's
// ping and prints one line per step; returns 0 after a ping that returned,
// else ends the process through ExitWithRpcError.
int iCheckRpcConnection(const char* host, unsigned port);

// Prints the error block with the full status and its text beside it, and
// ends the process. The exit code is the status's low 8 bits, or 255 when
// those are 0, so that no failure reads as success.
[[noreturn]] void ExitWithRpcError(RPC_STATUS status);
