// The records that the registry primitives leave for the removal (install
// log) and for the rollback of an update (update rollback log). One seam over
// the install log's writer: the primitives call only these.
#pragma once

#include <functional>
#include <string>

#include "registry/registry.h"

enum class eRegLog { Install, Rollback };

bool oIsRegLogOpen(eRegLog log);
// "<Cmd" + bit + ">RegKey ROOT \"key\"</Cmd>".
void WriteRegKeyRecord(const std::string& bitAttr, HKEY root, const std::string& key);
// "<Cmd" + bit + ">RegValue ROOT \"key\" \"name\"</Cmd>".
void WriteRegValueRecord(const std::string& bitAttr, HKEY root, const std::string& key, const std::string& name);
// "<Cmd>SharedDLL \"path\"</Cmd>".
void WriteSharedDllRecord(const std::string& path);
// The AddReg block that writes the old value back (rollback log).
void WriteOldRegValueRecord(const std::string& bitAttr, HKEY root, const std::string& key,
                            const std::string& nameText, const std::string& valueText);
// "<Cmd" + bit + ">UnRegisterDLL \"path\"</Cmd>".
void WriteUnRegisterDllRecord(const std::string& bitAttr, const std::string& path);

// Where the records go until the install log's writer takes them: one whole
// record (without its line end) at a time; none set: both logs count as closed.
using RegRecordSink = std::function<void(eRegLog log, const std::string& record)>;
void SetRegRecordSink(RegRecordSink sink);
// While suspended the install log counts as closed (the rollback log stays).
void SetRegInstLogSuspended(bool suspended);
