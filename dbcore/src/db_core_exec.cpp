// Statements and queries of a connection, shared by the narrow and the wide class.
#include "tabulo/db_core.h"

int CDBCoreBase::iExecuteWide(const std::wstring& sql, bool record) {
  if (!mpCConnection) ThrowAlways(39004);
  if (mpCConnection->State() == odbc::adStateClosed) Connect();
  BeginExecuteRecord(record ? &sql : nullptr);
  LONG affected = 0;
  mpCConnection->Execute(sql, &affected, odbc::adExecuteNoRecords);
  EndExecuteRecord(record);
  return static_cast<int>(affected);
}

RecordsetPtr CDBCoreBase::pCExecWide(const std::wstring& query) {
  if (!mpCConnection) ThrowAlways(39004);
  if (mpCConnection->State() == odbc::adStateClosed) Connect();
  if (mpCRecordset && mpCRecordset->State() == odbc::adStateOpen) mpCRecordset->Close();
  if (!mpCCommand) odbc::ThrowComError(E_POINTER, L"No command object");
  mpCCommand->SetActiveConnection(mpCConnection);
  mpCCommand->SetCommandType(odbc::adCmdText);
  mpCCommand->SetCommandText(query);
  RecordsetPtr result = mpCCommand->Execute(nullptr, odbc::adCmdText);
  mpCRecordset.reset();
  return result;
}
