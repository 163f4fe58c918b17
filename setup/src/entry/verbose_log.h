// The verbose log: one file of diagnostic lines, each flushed at once,
// created with mode 0600. Writers on any thread; no line holds a password.
#pragma once

#include <string>

// Creates or truncates the file; false when it cannot be opened.
bool oOpenVerboseLog(const std::string& path);
bool oIsVerboseLogOpen();
// Writes the text as it stands (the caller ends it with CR LF) and flushes.
void WriteVerboseLog(const std::string& text);
void CloseVerboseLog();
// The path of the open log; empty when none. Set by oOpenVerboseLog and
// cleared by CloseVerboseLog, which run before and after the threads of a run.
extern std::string gsVerboseLogPath;
// A step that a later part of the installer builds: writes "<name>: not
// built yet" to the verbose log and to standard error.
void LogNotBuiltYet(const char* name);
