// The copy commands beyond the one-file copy: a file only where one exists
// already, a folder tree by pattern, the members of a zip archive, and the
// estimates of the bytes these add on their target's file system.
#pragma once

#include <cstdint>
#include <string>

// Copies over the target file only when it exists (no log, no update test).
bool oCopyFileNameOpt(const std::string& source, const std::string& targetFile);
// Copies the files of "folder" or "folder/pattern" and of all its subfolders
// into the target tree (each logged); empty subfolders are made too. A
// missing source: 40064 with mustExist, else true. Progress and cancel by
// the run's step.
bool oCopyPath(const std::string& targetFolder, const std::string& sourceFilter, bool progress, bool update,
               bool mustExist);
// Extracts every entry below the target folder, each file logged unless it
// replaced one under update; an entry is skipped under update only when the
// target has the entry's time and content. 40024 for a missing archive,
// 40043 for one that does not open, 40136 for an entry that cannot be
// extracted (a name that climbs out of the folder, a wrong size or CRC).
bool oCopyUnzip(const std::string& targetFolder, const std::string& zip, bool progress, bool update);
