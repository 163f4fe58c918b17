// The process's one binding to its server: made and checked at start-up,
// used by every thread, its string freed at exit; and the banner that turns
// a failed RPC status into what the user sees.
#pragma once

#include "rpcmain/client.h"

// The composed string binding; owned from oRpcConnect until RpcDisconnect.
extern RPC_CSTR gpcStringBinding;

// Binds ghBinding to host:port and pings the server. False (after the
// banner) when a binding step fails or the ping raises.
bool oRpcConnect(const char* host, const char* port);
// Frees the string binding; the binding itself lives to the end of the process.
void RpcDisconnect();

// Shows the server-error banner (message 50139) for the status; always false.
// A status that shows the connection lost (1722, 1726, 1727, 1820) also
// drops the log-on context handle and is shown only once until the server
// answers again.
bool ReportRpcStatus(RPC_STATUS status);
// True from a lost connection until the server answers again.
bool oServerConnectionLost();
// The server answered (a call, the heartbeat, a log-on) or a new binding is made.
void ClearServerConnectionLost();
// Called on the thread of the call each time oServerConnectionLost changes
// (lost before its banner shows, back at the first answer); null for none.
using PFN_ConnectionChanged = void (*)();
void SetConnectionObserver(PFN_ConnectionChanged observer);
// A blank and the cross mark before the second line break, at the end of
// the banner's title line; a text with fewer line breaks stays as it is.
void MarkTitleLine(std::wstring& text);
// The banner's text in the session language, as ReportRpcStatus shows it.
std::wstring sRpcStatusBanner(RPC_STATUS status);
