// The data source over a narrow connection and its row sets.
#include "tabulo/data_delivery.h"


// Runs one statement with its values bound as parameters, so quotes inside a value need no
// doubling. The values are appended in vector order, and that order ties each to its place in the
// statement.
void CDataDeliveryDB::ExecuteBoundW(const std::wstring& sql, const std::vector<std::wstring>& values) {
  CommandPtr command = odbc::CCommand::Create();
  command->SetActiveConnection(mrDB.pCGetConnection());
  command->SetCommandText(sql);
  command->SetPrepared(true);
  for (const auto& value : values) {
    // The declared size is the text's length but at least 1: a three-character value gets 3, an
    // empty one gets 1 and never 0.
    auto parameter = command->CreateParameter(odbc::adVarWChar, odbc::adParamInput,
                                              static_cast<ULONG>(value.size() > 0 ? value.size() : 1));
    parameter->SetValue(odbc::CVariant::FromString(value));
    command->Parameters().Append(parameter);
  }
  command->Execute(nullptr, static_cast<LONG>(odbc::adCmdText) | odbc::adExecuteNoRecords);
}

// The reading methods below go through here, so reading before a Select throws E_POINTER instead
// of dereferencing null.
CRecSet& CDataDelivRecSetDB::rRecSet() const {
  if (!mpRecSet) odbc::ThrowComError(E_POINTER, L"No result set");
  return *mpRecSet;
}

void CDataDelivRecSetDB::Select(const std::string& sql) {
  // The old rows go first: if the new query throws, no earlier result is left that could be taken
  // for the new one.
  mpRecSet.reset();
  if (!mpDB) odbc::ThrowComError(E_POINTER, L"No connection");
  mpRecSet = std::make_unique<CRecSet>(*mpDB, sql);
}

bool CDataDelivRecSetDB::oEOF() const { return rRecSet().oEOF() != 0; }
void CDataDelivRecSetDB::MoveNext() { rRecSet().MoveNext(); }
double CDataDelivRecSetDB::dGetValue(DWORD col) { return rRecSet().dGetValue(static_cast<LONG>(col)); }
DWORD CDataDelivRecSetDB::uGetValue(DWORD col) { return rRecSet().uGetValue(static_cast<LONG>(col)); }
std::string CDataDelivRecSetDB::sGetValueA(DWORD col) { return rRecSet().sGetValueA(static_cast<LONG>(col)); }

void CDataDeliveryDB::FillIDArray(const std::string& sql, std::vector<S_ID_StringA>& out, bool withID) {
  mrDB.FillIDArray(sql, out, withID);
}
DWORD CDataDeliveryDB::uGetNextPrimKey(const std::string& table, const std::string& column, DWORD minimum) {
  return mrDB.uGetNextPrimKey(table, column, minimum);
}
DWORD CDataDeliveryDB::uGetNextPrimKey(const std::string& table, DWORD minimum) {
  // The base's version derives the column from the table name, so table Orders is asked for
  // ID_Orders.
  return mrDB.CDBCoreBase::uGetNextPrimKey(table, minimum);
}
void CDataDeliveryDB::BeginTrans() { mrDB.BeginTrans(); }
void CDataDeliveryDB::Commit() { mrDB.Commit(); }
void CDataDeliveryDB::Rollback() { mrDB.CDBCoreBase::Rollback(); }
// The caller owns the new row set. It has no connection yet; Select on this source supplies it.
CDataDelivRecSetBase* CDataDeliveryDB::pCCreateRS(DWORD) const { return new CDataDelivRecSetDB(); }

void CDataDeliveryDB::Select(const std::string& sql, CDataDelivRecSetBase* rows) {
  // The cast yields null both for a null pointer and for a row set of another class, so one test
  // refuses both.
  auto* set = dynamic_cast<CDataDelivRecSetDB*>(rows);
  if (!set) odbc::ThrowComError(E_POINTER, L"No row set of this source");
  // The connection must be set before the query runs, because the row set's own Select throws
  // without one.
  set->SetDB(&mrDB);
  set->Select(sql);
}

std::string CDataDeliveryDB::sGetSingleRslt(const std::string& sql) { return mrDB.sGetSingleRslt(sql); }
DWORD CDataDeliveryDB::uGetSingleRslt(const std::string& sql) { return mrDB.uGetSingleRslt(sql); }
int CDataDeliveryDB::iExecute(const std::string& sql) { return mrDB.iExecute(sql); }
