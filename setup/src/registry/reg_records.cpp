// The registry records over the install log's writer.
#include "registry/reg_records.h"

#include "setup/inst_log.h"
#include "setup/registry.h"

bool oIsRegLogOpen(eRegLog log) { return oIsLogOpen(log == eRegLog::Install ? eLogSlot::Install : eLogSlot::Rollback); }

void SetRegInstLogSuspended(bool suspended) { pSetInstLogActive(!suspended); }

void WriteRegKeyRecord(const std::string& bitAttr, HKEY root, const std::string& key) {
  LogRegKey(bitAttr, pcGetRegRootName(root), key);
}

void WriteRegValueRecord(const std::string& bitAttr, HKEY root, const std::string& key, const std::string& name) {
  LogRegValue(bitAttr, pcGetRegRootName(root), key, name);
}

void WriteSharedDllRecord(const std::string& path) { LogSharedDll(path); }

void WriteOldRegValueRecord(const std::string& bitAttr, HKEY root, const std::string& key,
                            const std::string& nameText, const std::string& valueText) {
  LogOldRegValue(bitAttr, pcGetRegRootName(root), key, nameText, valueText);
}
