// The machine, the user, memory and processors. Asked anew on every call;
// a failure gives the fixed fallback of each function, never an error.
#pragma once

#include <string>

#include "win/types.h"

// The host name's first label, at most 15 characters; "Unknown" on failure.
std::string sGetComputerNameA();
std::wstring sGetComputerNameW();
// The DNS domain of the computer; empty when it has none.
std::string sGetComputerDnsDomainA();
std::wstring sGetComputerDnsDomainW();
// The Windows domain joined; always empty here (no such membership).
std::string sGetComputerWinDomainA();
std::wstring sGetComputerWinDomainW();
// The user name of the effective user; "Unknown" on failure.
std::string sGetUserNameA();
std::wstring sGetUserNameW();
// "Memory-Usage: <working set KiB>/<peak KiB>"; empty when unreadable.
std::string sGetMemUsageInfo();
// Working set in bytes, low 32 bits; 0 when unreadable.
DWORD uGetMemUsage();
// Logical processors this process may use: those online, limited by its
// affinity mask (taskset, cpusets) and a cgroup CPU quota; at least 1.
DWORD uGetNumberOfProcessors();
