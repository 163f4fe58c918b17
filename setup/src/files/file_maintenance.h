// The maintenance of files and folders: tree removal with exceptions,
// folder moves, write protection, times, empty files, the clean-up of what
// updates moved aside, the wait for a file and the desktop's caches.
// Paths are the installer's paths, joined below the system root.
#pragma once

#include <cstdint>
#include <set>
#include <string>

// Removes a folder tree (moved aside while the update logs are open), or
// with an exception list "a.ini|b.txt" only the files not named there
// (names without regard to case; no folder goes then). 40063 for a folder
// that cannot be removed.
bool oRemoveFolder(const std::string& folder, const std::string* exceptions);
// Removes the files of the tree whose lower-case names are not in the set,
// and with an empty set the folders too; 40063 for a folder that stays.
bool oRemoveTree(const std::string& folder, const std::set<std::string>& keep);
// Moves a folder (`move`: to the path given, its parent made first;
// otherwise: renamed within its own parent); across file systems by copy
// and removal. 40062, 40121.
bool oMoveFolder(const std::string& from, const std::string& to, bool move);
// Clears (protect) or restores the write bits of every file matching the
// filter in the folder and all subfolders; 40064 for a missing folder.
bool oSetProtection(const std::string& filter, bool protect);
// Gives one file its owner's write bit back; always true.
bool oUnprotectFile(const std::string& path);
// Sets the file's times to now; false when it does not exist.
bool oTouchFile(const std::string& path);
// Creates an empty file or empties an existing one.
bool oNewFile(const std::string& path);
// Deletes every file and folder named "*.tmprs" in the tree; always true.
bool oCleanTempFiles(const std::string& folder);
// Waits in steps of 250 ms until the file has a time; false after the timeout.
bool oWaitForFile(const std::string& path, std::int64_t timeoutMs);
// Rebuilds the desktop's application and icon caches below the system root
// with the programs that are present; always true.
bool oRefreshIcons();
