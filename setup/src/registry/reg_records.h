// The records that the registry primitives leave for the removal (install
// log) and for the rollback of an update (update rollback log), written
// through the install log's writer; false (reported) when one cannot be
// written: the change it protects is not made.
#pragma once

#include <string>

#include "registry/registry.h"

enum class eRegLog { Install, Rollback };

bool oIsRegLogOpen(eRegLog log);
// "<Cmd" + bit + ">RegKey ROOT \"key\"</Cmd>".
bool oWriteRegKeyRecord(const std::string& bitAttr, HKEY root, const std::string& key);
// "<Cmd" + bit + ">RegValue ROOT \"key\" \"name\"</Cmd>".
bool oWriteRegValueRecord(const std::string& bitAttr, HKEY root, const std::string& key, const std::string& name);
// "<Cmd>SharedDLL \"path\"</Cmd>".
bool oWriteSharedDllRecord(const std::string& path);
// The AddReg block that writes the old value back (rollback log).
bool oWriteOldRegValueRecord(const std::string& bitAttr, HKEY root, const std::string& key,
                              const std::string& nameText, const std::string& valueText);
// Parks the open install log (writers write nothing) and brings it back.
void SetRegInstLogSuspended(bool suspended);
