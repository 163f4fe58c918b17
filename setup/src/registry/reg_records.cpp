// The registry records, written as the install log reads them back.
#include "registry/reg_records.h"

#include "setup/registry.h"
#include "setup/vars.h"

namespace {
bool& rSuspended() {
  static bool suspended = false;
  return suspended;
}

RegRecordSink& rSink() {
  static RegRecordSink sink;
  return sink;
}

std::string sQuoted(const std::string& text) { return "\"" + setup::sReplaceCharForXMLTag(text) + "\""; }

void Write(eRegLog log, const std::string& record) {
  if (oIsRegLogOpen(log)) rSink()(log, record);
}
}  // namespace

void SetRegRecordSink(RegRecordSink sink) { rSink() = std::move(sink); }

void SetRegInstLogSuspended(bool suspended) { rSuspended() = suspended; }

bool oIsRegLogOpen(eRegLog log) { return rSink() && !(log == eRegLog::Install && rSuspended()); }

void WriteRegKeyRecord(const std::string& bitAttr, HKEY root, const std::string& key) {
  Write(eRegLog::Install, "<Cmd" + bitAttr + ">RegKey " + pcGetRegRootName(root) + " " + sQuoted(key) + "</Cmd>");
}

void WriteRegValueRecord(const std::string& bitAttr, HKEY root, const std::string& key, const std::string& name) {
  Write(eRegLog::Install, "<Cmd" + bitAttr + ">RegValue " + pcGetRegRootName(root) + " " + sQuoted(key) + " " +
                              sQuoted(name) + "</Cmd>");
}

void WriteSharedDllRecord(const std::string& path) { Write(eRegLog::Install, "<Cmd>SharedDLL " + sQuoted(path) + "</Cmd>"); }

void WriteUnRegisterDllRecord(const std::string& bitAttr, const std::string& path) {
  Write(eRegLog::Install, "<Cmd" + bitAttr + ">UnRegisterDLL " + sQuoted(path) + "</Cmd>");
}

void WriteOldRegValueRecord(const std::string& bitAttr, HKEY root, const std::string& key,
                            const std::string& nameText, const std::string& valueText) {
  using setup::sReplaceCharForXMLTag;
  Write(eRegLog::Rollback, "<Cmd" + bitAttr + ">AddReg\n[" + pcGetRegRootName(root) + "\\" +
                               sReplaceCharForXMLTag(key) + "]\n" + sReplaceCharForXMLTag(nameText) + "=" +
                               sReplaceCharForXMLTag(valueText) + "\n</Cmd>");
}
