// The operations of the commands that have no other home, and the steps that
// the later parts of the installer build (each writes "<name>: not built
// yet" to the verbose log and fails or gives nothing).
#pragma once

#include <cstdint>
#include <string>

bool oMinSetupVersion(const std::string& required);
bool oSubInstStart(const std::string& folder);
bool oSubInstStop();

// An operation that a later part builds: logs its name and fails.
bool oOperationNotBuilt(const std::string& name);
// The size functions of the file operations and the shared-library copy.
std::int64_t iNeededForFile(const std::string& source, const std::string& target, bool net);
std::int64_t iNeededForPath(const std::string& source, const std::string& target, bool net);
std::int64_t iNeededForZip(const std::string& archive, const std::string& target, bool net);
std::int64_t iNeededForDLLs(const std::string& a, const std::string& b, const std::string& c,
                            const std::string& target);
std::int64_t iNeededForSystemDLLs(const std::string& a, const std::string& b, const std::string& c);
// The files-in-use test of a file, and the check mode of the shared-library copy.
bool oIsInUse(const std::string& file);
bool oCheckSharedDlls(int id, const std::string& a, const std::string& b, const std::string& c, const std::string& d);
