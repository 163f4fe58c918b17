// The slot moves that only the placement and the sub-installation logs make.
#pragma once

#include <cstdio>
#include <string>

// The open install log goes to the outer slot (a log parked there before is
// closed with its closing line); no log is open afterwards.
void ParkOuterInstLog();
// The file (a descriptor open for writing) becomes the open install log (an
// open one is closed first).
void SetOpenInstLog(int fd, const std::string& path);
// Closes the open install log without a closing line and empties its slot.
void DropOpenInstLog();
// Creates a log file anew at a file-system path (mode 0600, never through a
// link) with the declaration and "<InstLog>"; -1 when it cannot.
int iCreateLogFile(const std::string& path);
// Creates a file anew for writing, mode 0600, never through a link; -1 when
// it cannot.
int iCreateOwnerFile(const std::string& path);
