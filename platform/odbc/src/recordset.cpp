/*
 * Presents an ODBC result as a set of fields that follow a current row. It has two modes: a
 * forward recordset keeps its statement open and each move fetches the next row into the fields,
 * while a keyset holds its rows in memory and copies the one at the row index into them. Open
 * describes the result, fetches the first row and, for a keyset, drains the statement into memory;
 * AttachRows takes rows built elsewhere. Edits wait in the fields until Update sends them as one
 * UPDATE statement and then stores them in the held row.
 */
#include "odbc/recordset.h"

#include <regex>

#include "columns.h"
#include "handles.h"
#include "odbc/connection.h"
#include "params.h"

namespace odbc {

using detail::SColumn;

// Bytes for binary data, characters for strings, and otherwise the length of the text form: the
// integer 42 has size 2. Null gives 0.
LONG CField::ActualSize() const {
  if (mValue.vt == (VT_ARRAY | VT_UI1)) return static_cast<LONG>(mValue.bytes.size());
  if (mValue.vt == VT_BSTR) return static_cast<LONG>(mValue.bstrVal.size());
  return mValue.oIsNull() ? 0 : static_cast<LONG>(sVariantToString(mValue).size());
}

// Reads on from where the previous call stopped; loading a row sets the offset back to 0. With
// 2500 bytes and a count of 1000 the calls return 1000, 1000 and 500 bytes, then an empty array. A
// negative count reads nothing.
CVariant CField::GetChunk(LONG count) {
  if (mValue.vt != (VT_ARRAY | VT_UI1)) {
    if (mValue.oIsNull()) return CVariant::Null();
    ThrowComError(DISP_E_TYPEMISMATCH, L"The field holds no bytes");
  }
  // Update can put a shorter value under an offset that has already advanced. The clamp keeps the
  // unsigned subtraction below from wrapping.
  std::size_t from = std::min(muChunkOffset, mValue.bytes.size());
  std::size_t n = std::min<std::size_t>(count < 0 ? 0 : static_cast<std::size_t>(count), mValue.bytes.size() - from);
  muChunkOffset = from + n;
  return CVariant::FromBytes(std::vector<BYTE>(mValue.bytes.begin() + static_cast<std::ptrdiff_t>(from),
                                               mValue.bytes.begin() + static_cast<std::ptrdiff_t>(from + n)));
}

void CField::AppendChunk(const CVariant& chunk) {
  if (!mbUpdatable) ThrowComError(adErrFeatureNotAvailable, L"The recordset cannot be updated");
  if (chunk.vt != (VT_ARRAY | VT_UI1)) ThrowComError(DISP_E_TYPEMISMATCH, L"A chunk must be a byte array");
  // The first chunk replaces the stored value instead of extending it. Later chunks extend the
  // pending bytes, and a pending value that is not a byte array is dropped.
  if (!mbChanged || mNew.vt != (VT_ARRAY | VT_UI1)) mNew = CVariant::FromBytes({});
  mNew.bytes.insert(mNew.bytes.end(), chunk.bytes.begin(), chunk.bytes.end());
  mbChanged = true;
}

// The new value stays apart from the current one, which keeps reading as stored until Update
// succeeds.
void CField::SetValue(const CVariant& value) {
  if (!mbUpdatable) ThrowComError(adErrFeatureNotAvailable, L"The recordset cannot be updated");
  mNew = value;
  mbChanged = true;
}

CField& CFields::Item(LONG index) {
  if (index < 0 || index >= Count()) ThrowComError(adErrItemNotFound, L"Item cannot be found in the collection");
  return mFields[static_cast<std::size_t>(index)];
}

// An exact match wins over one that differs in case, so columns named "a" and "A" can both be
// reached. Failing that, the first match without regard to case is taken.
CField& CFields::Item(const std::wstring& name) {
  for (auto& f : mFields)
    if (f.Name() == name) return f;
  for (auto& f : mFields) {
    const std::wstring& n = f.Name();
    if (n.size() == name.size() &&
        std::equal(n.begin(), n.end(), name.begin(), [](wchar_t a, wchar_t b) { return std::towlower(a) == std::towlower(b); }))
      return f;
  }
  ThrowComError(adErrItemNotFound, L"Item cannot be found in the collection");
}

std::shared_ptr<CRecordset> CRecordset::Create() { return std::shared_ptr<CRecordset>(new CRecordset()); }

CRecordset::CRecordset() : mpFields(std::make_shared<CFields>()) {}
CRecordset::~CRecordset() = default;

LONG CRecordset::State() const {
  if (!mbOpen) return adStateClosed;
  // A keyset has no statement, so it stays open when its connection closes.
  if (mpStmt && mpStmt->h == SQL_NULL_HSTMT) return adStateClosed;  // its connection closed
  return adStateOpen;
}

void CRecordset::CheckOpen() const {
  if (State() != adStateOpen) ThrowComError(adErrObjectClosed, L"Operation is not allowed when the object is closed");
}

void CRecordset::Close() {
  CheckOpen();
  mpStmt.reset();
  mRows.clear();
  mbOpen = false;
  mbEOF = true;
  // Update takes a missing connection to mean "not updatable", so the pointer must not outlive the
  // rows it was set for.
  mpConnection.reset();
}

VARIANT_BOOL CRecordset::IsEOF() const {
  CheckOpen();
  return mbEOF ? VARIANT_TRUE : VARIANT_FALSE;
}

// Sizes the columns and fields together, since oFetch indexes both with one counter. The CFields
// object is kept but its elements are replaced, so references to single fields taken earlier must
// not be used.
void CRecordset::Describe() {
  SQLSMALLINT count = 0;
  mpStmt->Check(SQLNumResultCols(mpStmt->h, &count));
  mColumns.assign(static_cast<std::size_t>(count), SColumn());
  mpFields->mFields.assign(static_cast<std::size_t>(count), CField());
  for (SQLSMALLINT i = 0; i < count; ++i) {
    SQLWCHAR name[256] = {};
    SQLSMALLINT nameLen = 0, type = 0, digits = 0, nullable = 0;
    SQLULEN size = 0;
    mpStmt->Check(SQLDescribeColW(mpStmt->h, static_cast<SQLUSMALLINT>(i + 1), name, 256, &nameLen, &type, &size,
                                  &digits, &nullable));
    SColumn& c = mColumns[static_cast<std::size_t>(i)];
    // A driver reports the full length of a name even when it had to cut it, so the length is
    // limited to the 255 characters that fit before the terminator.
    c.name = detail::sFromSql(name, static_cast<std::size_t>(std::min<SQLSMALLINT>(nameLen, 255)));
    c.sqlType = type;
    c.kind = detail::eKindOf(type);
    CField& f = mpFields->mFields[static_cast<std::size_t>(i)];
    f.msName = c.name;
    f.meType = detail::eFieldType(type);
  }
}

// At the end of the data the fields are left as they were, still holding the last row; in a keyset
// ShowRow empties them instead.
bool CRecordset::oFetch() {
  SQLRETURN rc = SQLFetch(mpStmt->h);
  if (rc == SQL_NO_DATA) return false;
  mpStmt->Check(rc);
  auto& fields = mpFields->mFields;
  for (std::size_t i = 0; i < fields.size(); ++i) {
    fields[i].muChunkOffset = 0;
    detail::ReadColumn(*mpStmt, static_cast<SQLUSMALLINT>(i + 1), mColumns[i], fields[i].mValue);
  }
  return true;
}

// Copies the held row, so mRows stays whole. Edits not yet saved by Update are discarded here, and
// past the last row the fields become empty.
void CRecordset::ShowRow() {
  mbEOF = muRow >= mRows.size();
  auto& fields = mpFields->mFields;
  for (std::size_t i = 0; i < fields.size(); ++i) {
    fields[i].muChunkOffset = 0;
    fields[i].mbChanged = false;
    fields[i].mValue = mbEOF ? CVariant() : mRows[muRow][i];
  }
}

// Takes over a statement that has already been executed. Describe has to run before the first
// fetch, which fills the fields it creates.
void CRecordset::Attach(std::unique_ptr<detail::CStmt> stmt) {
  mpStmt = std::move(stmt);
  mbOpen = true;
  mbKeyset = false;
  Describe();
  mbEOF = !oFetch();
}

// The types and each row need at least as many entries as there are names; they are indexed
// without a check.
void CRecordset::AttachRows(std::vector<std::wstring> names, std::vector<DataTypeEnum> types,
                            std::vector<std::vector<CVariant>> rows) {
  mpStmt.reset();
  mpFields->mFields.assign(names.size(), CField());
  for (std::size_t i = 0; i < names.size(); ++i) {
    mpFields->mFields[i].msName = std::move(names[i]);
    mpFields->mFields[i].meType = types[i];
  }
  mRows = std::move(rows);
  muRow = 0;
  mbOpen = true;
  mbKeyset = true;
  ShowRow();
}

void CRecordset::Open(const std::wstring& source, const std::shared_ptr<CConnection>& connection,
                      CursorTypeEnum cursor, LockTypeEnum lock, LONG /*options*/) {
  if (mbOpen) ThrowComError(E_FAIL, L"Operation is not allowed when the object is open");
  if (!connection) ThrowComError(E_POINTER, L"No active connection");
  auto stmt = std::make_unique<detail::CStmt>(connection, static_cast<ULONG>(connection->GetCommandTimeout()));
  detail::SqlString text = detail::sToSql(connection->sAdapt(source));
  stmt->Check(SQLExecDirectW(stmt->h, text.data(), static_cast<SQLINTEGER>(text.size())));
  Attach(std::move(stmt));
  if (cursor != adOpenKeyset) return;
  // A keyset holds its rows; the statement is done with.
  std::vector<std::vector<CVariant>> rows;
  // Attach has already fetched the first row, so each pass stores the current row before fetching
  // the next. The values can be moved out because the next fetch fills them again.
  while (!mbEOF) {
    std::vector<CVariant> row;
    row.reserve(mpFields->mFields.size());
    for (auto& f : mpFields->mFields) row.push_back(std::move(f.mValue));
    rows.push_back(std::move(row));
    mbEOF = !oFetch();
  }
  // Names and types are copied out first because AttachRows rebuilds the fields they come from.
  std::vector<std::wstring> names;
  std::vector<DataTypeEnum> types;
  for (auto& f : mpFields->mFields) {
    names.push_back(f.msName);
    types.push_back(f.meType);
  }
  AttachRows(std::move(names), std::move(types), std::move(rows));
  if (lock == adLockReadOnly) return;
  // Accepts a SELECT from a single table: "SELECT b FROM t WHERE id = 1" yields the table "t" and
  // the condition "id = 1". A join, a table list or an alias does not match, and the recordset
  // then simply stays read-only.
  static const std::wregex kUpdatable(LR"(^\s*SELECT\s+[\s\S]+?\s+FROM\s+([^\s,;()]+)(?:\s+WHERE\s+([\s\S]+?))?\s*;?\s*$)",
                                      std::regex::icase | std::regex::ECMAScript);
  std::wsmatch m;
  if (!std::regex_match(source, m, kUpdatable)) return;
  mpConnection = connection;
  msTable = m[1].str();
  msWhere = m[2].str();
  for (auto& f : mpFields->mFields) f.mbUpdatable = true;
}

void CRecordset::MoveNext() {
  CheckOpen();
  if (mbEOF) ThrowComError(adErrNoCurrentRecord, L"Either BOF or EOF is True, or the current record has been deleted");
  if (mbKeyset) {
    ++muRow;
    ShowRow();
  } else {
    mbEOF = !oFetch();
  }
}

void CRecordset::Update() {
  CheckOpen();
  if (mbEOF) ThrowComError(adErrNoCurrentRecord, L"Either BOF or EOF is True, or the current record has been deleted");
  if (!mpConnection) ThrowComError(adErrFeatureNotAvailable, L"The recordset cannot be updated");
  // The UPDATE repeats the condition of the SELECT rather than using a key, so it stands for the
  // current row only if that condition selected a single one.
  if (mRows.size() != 1)
    ThrowComError(DB_E_NOTSUPPORTED, L"Only a recordset of one row can be updated");
  std::wstring sql = L"UPDATE " + msTable + L" SET ";
  std::vector<detail::SParam> params;
  for (auto& f : mpFields->mFields) {
    if (!f.mbChanged) continue;
    if (!params.empty()) sql += L", ";
    sql += f.msName + L" = ?";
    // The parameter points into the field, so the fields must not be touched until the statement
    // has run. With only b changed the text becomes "UPDATE t SET b = ? WHERE id = 1".
    params.push_back({f.meType, 0, &f.mNew});
  }
  if (params.empty()) return;
  if (!msWhere.empty()) sql += L" WHERE " + msWhere;
  detail::CStmt stmt(mpConnection, static_cast<ULONG>(mpConnection->GetCommandTimeout()));
  detail::SqlString text = detail::sToSql(mpConnection->sAdapt(sql));
  SQLRETURN rc = detail::ExecuteBound(stmt, params, &text);
  SQLLEN rows = 0;
  // Matching no row is an error. The pending values are still marked as changed at this point, so
  // Update can be called again.
  if (rc == SQL_NO_DATA || !detail::oOk(SQLRowCount(stmt.h, &rows)) || rows == 0)
    ThrowComError(DB_E_CANTLOCATEROW, L"Row cannot be located for updating");
  for (std::size_t i = 0; i < mpFields->mFields.size(); ++i) {
    CField& f = mpFields->mFields[i];
    if (!f.mbChanged) continue;
    f.mValue = std::move(f.mNew);
    // Copied from mValue because mNew has just been moved from. Without this the held row would
    // show the old value when it is next displayed.
    mRows[muRow][i] = f.mValue;
    f.mbChanged = false;
  }
}

}  // namespace odbc
