// The slot moves that only the placement and the sub-installation logs make.
#pragma once

#include <cstdio>
#include <string>

// The open install log goes to the outer slot (a log parked there before is
// closed with its closing line); no log is open afterwards.
void ParkOuterInstLog();
// The file becomes the open install log (an open one is closed first).
void SetOpenInstLog(std::FILE* file, const std::string& path);
// Closes the open install log without a closing line and empties its slot.
void DropOpenInstLog();
// Creates a log file anew at a file-system path (mode 0600, never through a
// link) with the declaration and "<InstLog>"; null when it cannot.
std::FILE* pCreateLogFile(const std::string& path);
// Creates a file anew for writing, mode 0600, never through a link.
std::FILE* pCreateOwnerFile(const std::string& path);
