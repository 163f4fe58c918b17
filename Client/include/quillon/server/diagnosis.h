// The site's diagnosis of a call that failed before it ran: a machine on the
// remote-access tunnel cannot reach the servers of the secured zone, which
// the user is told in place of the general banner.
#pragma once

#include <string>
#include <vector>

#include "win/types.h"

// The site's two settings ("DiagDnsSearchList" and "DiagServerUnitDN" of
// "Settings"), handed over by the start-up. An empty unit turns the
// diagnosis off.
void SetDiagnosisSettings(const std::string& dnsSearchList, const std::string& serverUnitDn);

// True when it recognised the failure (status 1727 on the tunnel towards a
// secured server) and has shown its own note.
bool DiagnoseCallFailed(DWORD status, const std::string& host);
// The machine's DNS search list differs from the site's and the tunnel's
// process runs.
bool oIsRemoteTunnelActive();
// The directory lists the host's computer object inside the unit dn.
bool oIsServerInDirectoryUnit(const std::string& host, const std::string& dn);

// The computer name of a name lookup's output: the first "Name:" line's
// text, trimmed, without the ".<dnsDomain>" suffix; the host without one.
std::string sLookedUpName(const std::string& output, const std::string& host, const std::string& dnsDomain);

inline constexpr DWORD kWaitForever = 0xFFFFFFFF;
// Runs the program (searched on PATH) with the arguments, no shell between,
// at the lowest priority, its standard output into outputFile. Waits up to
// timeoutMs: false when it cannot start or runs longer (then it is killed).
// With kWaitForever it returns true at once; the child is still reaped.
bool oRunHidden(const std::string& program, const std::vector<std::string>& arguments, DWORD timeoutMs,
                const std::string& outputFile);
// Ends the process; true when it is gone.
bool oKillProcess(int processId);
