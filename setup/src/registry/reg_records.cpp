// The registry records over the install log's writer.
#include "registry/reg_records.h"

#include "log/inst_log.h"
#include "registry/installer_registry.h"

// Puts the registry's records into the install log's writer, with the root handle turned into its
// name where a record has one. When the writer refuses a record, the result is that of
// oReportJournalFault. The registry writers ask first whether the log is open, then write the
// record before the change, so that a failure stops it.
bool oIsRegLogOpen(eRegLog log) { return oIsLogOpen(log == eRegLog::Install ? eLogSlot::Install : eLogSlot::Rollback); }

// The log's switch means active, hence the inversion.
void SetRegInstLogSuspended(bool suspended) { pSetInstLogActive(!suspended); }

bool oWriteRegKeyRecord(const std::string& bitAttr, HKEY root, const std::string& key) {
  return LogRegKey(bitAttr, pcGetRegRootName(root), key) || oReportJournalFault();
}

bool oWriteRegValueRecord(const std::string& bitAttr, HKEY root, const std::string& key, const std::string& name) {
  return LogRegValue(bitAttr, pcGetRegRootName(root), key, name) || oReportJournalFault();
}

bool oWriteSharedDllRecord(const std::string& path) { return LogSharedDll(path) || oReportJournalFault(); }

bool oWriteOldRegValueRecord(const std::string& bitAttr, HKEY root, const std::string& key,
                              const std::string& nameText, const std::string& valueText) {
  return LogOldRegValue(bitAttr, pcGetRegRootName(root), key, nameText, valueText) || oReportJournalFault();
}
