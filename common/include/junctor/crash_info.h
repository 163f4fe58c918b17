// Crashes on demand for developers, and the crash reports of a program.
//
// Crash reports are XML files in the crash-report folder, one per crash,
// named "<application>-<anything>.xml"; the program that crashed writes them.
#pragma once

#include <string>
#include <vector>

#include "win/types.h"

// Ends the process with SIGSEGV when the name is exactly
// "dev_crash_client.now" and the DWORD "DevAllowCrash" under the client key
// (HKEY_CURRENT_USER) is not 0. Debug builds only; release builds return.
void devCrashClientNow(const char* fileName);
void devCrashClientNow(const wchar_t* fileName);
// The same with "dev_crash_server.now" and the server key (HKEY_LOCAL_MACHINE).
void devCrashServerNow(const char* fileName);
void devCrashServerNow(const wchar_t* fileName);

// The folder of crash reports: $ZERAN_CRASH_DIR when set, else
// $XDG_STATE_HOME/zeran/crash-reports (~/.local/state/... by default).
std::string sGetCrashReportFolder();

// The reports of an application, newest first, at most `max` (0: no bound
// once a report was collected); empty reports are skipped. Problems reading
// the folder or a report are written to standard output as a diagnostic line.
std::vector<std::string> vsCollectAppCrashInfos(const std::string& applicationName, DWORD max);
std::vector<std::wstring> vsCollectAppCrashInfos(const std::wstring& applicationName, DWORD max);
