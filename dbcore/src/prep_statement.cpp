/*
 * Runs one SQL text on a database's connection as a prepared command. AddParam appends the
 * parameters in the order in which Set later addresses them, counted from 0; the Execute overloads
 * set the leading ones and then call Run. AddParam, Set and Run throw E_POINTER when there is no
 * command.
 */
#include "fundel/convert.h"
#include "tabulo/rec_set.h"

// The narrow text is widened first, so both constructors set up the command in one place.
CPrepStatement::CPrepStatement(CDBCoreBase& db, const std::string& sql) : CPrepStatement(db, sToWString(sql)) {}

CPrepStatement::CPrepStatement(CDBCoreBase& db, const std::wstring& sql) : mpCommand(odbc::CCommand::Create()) {
  mpCommand->SetActiveConnection(db.pCGetConnection());
  mpCommand->SetCommandText(sql);
  mpCommand->SetPrepared(true);
}

void CPrepStatement::AddParam(DataTypeEnum type, DWORD size) {
  if (!mpCommand) odbc::ThrowComError(E_POINTER, L"No command");
  mpCommand->Parameters().Append(mpCommand->CreateParameter(type, odbc::adParamInput, size));
}

void CPrepStatement::Set(LONG index, const VARIANT& value) {
  if (!mpCommand) odbc::ThrowComError(E_POINTER, L"No command");
  mpCommand->Parameters().Item(index).SetValue(value);
}

void CPrepStatement::Run() {
  if (!mpCommand) odbc::ThrowComError(E_POINTER, L"No command");
  // A result set of the statement is not wanted.
  mpCommand->Execute(nullptr, static_cast<LONG>(odbc::adCmdText) | odbc::adExecuteNoRecords);
}

void CPrepStatement::Execute() { Run(); }

void CPrepStatement::Execute(VARIANT& p0) {
  Set(0, p0);
  Run();
}

// Needs two earlier AddParam calls, since Set looks up items 0 and 1.
void CPrepStatement::Execute(VARIANT& p0, VARIANT& p1) {
  Set(0, p0);
  Set(1, p1);
  Run();
}

void CPrepStatement::Execute(VARIANT& p0, VARIANT& p1, VARIANT& p2) {
  Set(0, p0);
  Set(1, p1);
  Set(2, p2);
  Run();
}
