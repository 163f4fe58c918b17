// The width-independent core of the shell functions (UTF-8 texts).
#pragma once

#include <string>
#include <vector>

#include "win/types.h"
#include "xdg_apps.h"

// A failure with a Fundel message id and its parameter.
struct SShellError {
  DWORD uId;
  std::string sParam;
};

// The executable file of the name along PATH; empty when there is none.
std::string sProgramOnPath(const std::string& name);
// The absolute path of a program given by name or path (sFindProgramFile).
std::string sProgramFile(const std::string& program);
// The program file of a desktop Exec command; throws SShellError 39023,
// 39024 or 39025.
std::string sProgramOfCommand(const std::string& command);
// The default entry and program for an extension (with its dot).
void FindDefaultApp(const std::string& extension, SDesktopEntry& entry, std::string& program);
// The Exec arguments with the field codes filled in by `target`.
std::vector<std::string> vLaunchArguments(const SDesktopEntry& entry, const std::string& target);
// The text before the first "?".
std::string sCutQuery(const std::string& url);
