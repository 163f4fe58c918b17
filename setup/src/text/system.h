// System helpers of the installer: names of this computer, folders of the
// running installer and the product key test. None of them reports a
// message.
#pragma once

#include <string>

// The host name (gethostname) cut to 15 characters; "unknown" on failure.
std::string sGetComputerName();
// The canonical name of this host (getaddrinfo); "unknown" on failure.
std::string sGetComputerNameDns();
std::string sGetCurrentDir();
// The folder of the running program, without a closing "/"; empty on failure.
std::string sGetModuleDir();
// True when HKEY_LOCAL_MACHINE holds "SOFTWARE\WOW6432Node\<company>\<product>"
// or the same with the previous product name; empty names are not tried.
bool oProductKeyExists(const std::string& company, const std::string& product, const std::string& previousProduct);
