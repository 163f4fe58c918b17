// Statements and queries of a connection, shared by the narrow and the wide class.
#include "message_ids.h"
#include "tabulo/db_core.h"
#include "tabulo/rec_set.h"

int CDBCoreBase::iExecuteWide(const std::wstring& sql, bool record) {
  if (!mpCConnection) ThrowAlways(tabulo_msg::kDatabaseErrorConnectionCouldNot);
  if (mpCConnection->State() == odbc::adStateClosed) Connect();
  BeginExecuteRecord(record ? &sql : nullptr);
  LONG affected = 0;
  mpCConnection->Execute(sql, &affected, odbc::adExecuteNoRecords);
  EndExecuteRecord(record);
  return static_cast<int>(affected);
}

std::unique_ptr<odbc::CBoundStatement> CDBCoreBase::pCPrepareRow(const std::wstring& table,
                                                                  const std::vector<std::wstring>& columns) {
  if (!mpCConnection || mpCConnection->State() == odbc::adStateClosed ||
      mpCConnection->eGetEngine() != odbc::eEngine::SQLite || goDBCoreExecuteDetail)
    return nullptr;
  // SQLite's ODBC driver keeps the compiled program only of a statement it
  // takes for a query (one that begins with SELECT or WITH); any other it
  // compiles again on every execution. The unused common table expression
  // makes the insert such a statement, so a row costs its binding and its
  // step alone.
  std::wstring sql = L"WITH kept_row(k) AS (SELECT 1) INSERT INTO " + table;
  for (std::size_t i = 0; i < columns.size(); ++i) sql += (i ? L"," : L" (") + columns[i];
  sql += L") VALUES (";
  for (std::size_t i = 0; i < columns.size(); ++i) sql += i ? L",?" : L"?";
  sql += L")";
  return std::make_unique<odbc::CBoundStatement>(mpCConnection, sql, columns.size());
}

void CDBCoreBase::RunPreparedRow(odbc::CBoundStatement& statement) {
  BeginExecuteRecord(nullptr);
  statement.Execute();
  EndExecuteRecord(false);
}

RecordsetPtr CDBCoreBase::pCExecWide(const std::wstring& query) {
  if (!mpCConnection) ThrowAlways(tabulo_msg::kDatabaseErrorConnectionCouldNot);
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
