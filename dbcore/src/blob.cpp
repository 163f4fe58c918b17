// Blob cells of a table, addressed by table, column and key.
#include "fundel/convert.h"
#include "tabulo/db_core.h"
#include "tabulo/rec_set.h"

namespace {
// The query both methods share. With an empty key column, table Doc, column Body and id 7 give
// SELECT Body FROM Doc WHERE ID_Doc = 7.
std::wstring sBlobQuery(DWORD id, const std::string& table, const std::string& column, const std::string& keyColumn) {
  std::string key = keyColumn.empty() ? "ID_" + table : keyColumn;
  return sToWString("SELECT " + column + " FROM " + table + " WHERE " + key + " = " + std::to_string(id));
}
}  // namespace

// A missing row is no error here: the outputs stay null and 0. Otherwise the caller owns the new[]
// buffer and frees it with delete[].
void CDBCoreBase::GetBlob(unsigned char** data, DWORD* length, DWORD id, const std::string& table,
                          const std::string& column, const std::string& keyColumn) {
  *data = nullptr;
  *length = 0;
  CRecSet rs(pCExecWide(sBlobQuery(id, table, column, keyColumn)));
  if (!rs.oEOF()) rs.GetBlob(0, data, length);
}

void CDBCoreBase::UpdateBlob(const unsigned char* data, DWORD length, DWORD id, const std::string& table,
                             const std::string& column, const std::string& keyColumn) {
  if (!mpCConnection) odbc::ThrowComError(E_POINTER, L"No connection");
  if (mpCConnection->State() == odbc::adStateClosed) Connect();
  if (mpCRecordset && mpCRecordset->State() == odbc::adStateOpen) mpCRecordset->Close();
  if (!mpCRecordset) mpCRecordset = odbc::CRecordset::Create();
  // SetBlob saves through the row itself, so the cursor must be updatable; the query constructors
  // of CRecSet open a read-only one.
  mpCRecordset->Open(sBlobQuery(id, table, column, keyColumn), mpCConnection, odbc::adOpenKeyset,
                     odbc::adLockOptimistic, odbc::adCmdText);
  // The recordset passes to rs and the member is left empty, so the next update creates its own.
  CRecSet rs(std::move(mpCRecordset));
  mpCRecordset.reset();
  // Only an existing row is updated, none is inserted.
  if (rs.oEOF()) odbc::ThrowComError(odbc::adErrNoCurrentRecord, L"No row with this key: the blob was not written");
  rs.SetBlob(0, data, length);
}
