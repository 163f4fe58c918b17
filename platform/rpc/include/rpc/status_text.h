// The system's short text of an RPC status, in English or German.
#pragma once

#include <string>

#include "rpc/rpc.h"

// The text of the status; a status without its own text gets a general one
// that names its number.
std::wstring sRpcStatusText(RPC_STATUS status, bool german);
