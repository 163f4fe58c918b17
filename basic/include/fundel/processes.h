// Running processes: lists and counts by caption, life tests and loaded
// modules, read from the process file system. None of these throws.
#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "win/types.h"

// Process id to (caption, executable path). The caption is the executable's
// file name; the path is empty when it cannot be read (kernel threads,
// processes of other users).
using CProcessMap = std::map<DWORD, std::pair<std::wstring, std::wstring>>;

// Adds or replaces an entry for every running process; other entries stay.
void GetProcessList(CProcessMap& processes);

// The number of running processes whose caption matches, without case, the
// pattern as a WQL LIKE pattern ("%" any text, "_" one character, "[a-c]",
// "[^x]"); 0 when there is none.
DWORD uExistProcess(const char* caption);
DWORD uExistProcess(const std::string& caption);
// The same count over the processes of the calling user (effective user id)
// only.
DWORD uExistOwnProcess(const char* caption);

// True while the process runs (it exists and has not ended).
bool oExistProcess(DWORD processId);

// Appends two entries per module the process has loaded, in load order: the
// module's file name and its file version text (empty without one). A process
// whose modules cannot be read leaves the list unchanged.
void GetModuleListVersions(DWORD processId, std::vector<std::string>& modules);

// LIKE matching as uExistProcess uses it.
bool oLikeMatch(const std::wstring& pattern, const std::wstring& text);

// Starts the program with the arguments (argv[1] on; argv[0] is the
// program path) in the folder (the current one when empty), standard
// streams on /dev/null and no other descriptor inherited, and waits
// without limit for its end. True with the exit code (128 + signal for a
// process ended by a signal); false with errno set when it cannot start.
bool oRunProcessAndWait(const std::wstring& program, const std::vector<std::wstring>& arguments,
                        const std::wstring& folder, DWORD& exitCode);
// Starts the program with the arguments (argv[1] on) and the caller's
// environment, never through a shell, in a session of its own, its standard
// streams on /dev/null, and returns without waiting; nothing is left to
// reap. False when it cannot be executed.
bool oStartProcessDetached(const std::wstring& program, const std::vector<std::wstring>& arguments);
