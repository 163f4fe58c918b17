// What the open-document worker needs of the system: starting a program
// with an argument vector (never a shell), whether it still runs, whether
// another process holds a file, and which process runs a program.
#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

// Starts args[0] with the arguments in a session of its own, with the
// client's environment and folder and its standard streams on /dev/null;
// false when it cannot be started.
bool oSpawnProgram(const std::vector<std::wstring>& args, pid_t& pid);
// False once the process has ended (it is reaped then) or is no child of ours.
bool oIsProgramRunning(pid_t pid);
// Another process holds a lock on the file (fcntl or flock) or has it open
// for writing.
bool oIsFileHeldByOther(const std::wstring& path);
// The name of a running process whose executable is the program (case
// ignored); false when none.
bool oFindProcessOfProgram(const std::wstring& program, std::wstring& name);
