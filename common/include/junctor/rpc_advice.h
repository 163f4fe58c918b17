// Advice for the user after a failed call to the server.
#pragma once

#include <string>

#include "win/types.h"

// Appends the advice block for RPC status 5, 1722, 1727 or 1783 (German when
// the process language is German, else English); other statuses leave the
// message unchanged. The narrow form appends Windows-1252 text.
void RpcProblemAddSolution(DWORD status, std::string& message);
void RpcProblemAddSolution(DWORD status, std::wstring& message);
