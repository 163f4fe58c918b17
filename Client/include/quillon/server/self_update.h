// The update of the client at start-up: the server decides whether this
// release may work with it; on the user's Yes the modules it names are
// fetched into the program folder and the updater program takes over.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "quillon/base/progress_window.h"
#include "rpcmain/client.h"

// The files whose versions the client reports, in this order; the only names
// an update may fetch.
extern const wchar_t* const kUpdateModules[22];
inline constexpr const wchar_t* kUpdaterProgram = L"Novellor64.exe";

// What the check needs of the running client.
struct SUpdateClient {
  std::wstring sProgramPath;              // absolute path of the program file
  std::wstring sVersion;                  // the program's version; empty: unreadable
  std::vector<std::wstring> vArguments;   // the command line, the program first
  // Opens the progress window of the downloads with its title.
  std::function<std::unique_ptr<IProgressWindow>(const std::wstring& title)> fnOpenProgress;
};

// True when the start-up may go on; false when the client must end (an
// update was started or refused, or the check failed).
bool oCheckForUpdate(const SUpdateClient& client);

// The pairs of file name and version the client reports: the loaded modules
// of the table by the Windows names they registered with, then the other
// table files in the program folder (an empty version when a file has none).
std::vector<std::wstring> vReportedModuleVersions(const std::wstring& programFolder);

// The argument the updater receives: the client's command line without "-p"
// and its value, each argument quoted where it holds a blank or tab, every
// quotation mark escaped with a backslash, then " -whatsNew".
std::wstring sUpdaterCommandLine(const std::vector<std::wstring>& arguments);
