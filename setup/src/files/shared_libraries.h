// The copy of shared libraries by version (CommonDLLs, SystemDLLs) and the
// replacement of a library that a running program holds. The system folder
// is "/usr/lib" below the system root. A held library is replaced by a
// temporary file beside it renamed over it, which the running program does
// not notice: no restart is needed.
#pragma once

#include <string>

// Copies the files of the pattern in the source folder that are missing in
// the target or (flag 2) older by version or time; flag 4 counts each as a
// shared library. With checkOnly nothing is copied and the result is false
// when a file that would be copied is held by a running program. 40064
// missing source, 40019 a held file while replacing is not allowed, 40021 a
// failed copy.
bool oCopyDLLs(const std::string& sourceFolder, const std::string& pattern, const std::string& flags,
               const std::string& targetFolder, bool checkOnly);
bool oCopySystemDLLs(const std::string& sourceFolder, const std::string& pattern, const std::string& flags,
                     bool checkOnly);
// Replaces the target by a copy of the source through a temporary file in
// the target folder; 40022 when none can be made, 40021 when the copy fails.
bool oReplaceAtReboot(const std::string& source, const std::string& target, const std::string& targetFolder);
// The system folder of the shared libraries.
std::string sGetSystemLibFolder();
