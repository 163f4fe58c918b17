/*
 * Reads the rows of a query through a recordset and its field list, which Take always sets
 * together. A constructor or Exec runs the SQL, then callers loop over oEOF and MoveNext and read
 * columns by index through rField. The typed getters convert the field's current variant, and the
 * calls that need a recordset or fields throw E_POINTER when there is none.
 */
#include "tabulo/rec_set.h"

#include <cstring>

#include "fundel/convert.h"
#include <limits>

#include "tabulo/db_core_aw.h"

using odbc::CVariant;

CRecSet::CRecSet(CDBCoreA& db, const std::string& sql) { Take(db.pCExec(sql)); }
CRecSet::CRecSet(CDBCoreW& db, const std::wstring& sql) { Take(db.pCExec(sql)); }
CRecSet::CRecSet(RecordsetPtr recordset) { Take(std::move(recordset)); }

CRecSet::~CRecSet() {
  try {
    // A recordset that someone else still holds stays open; the last holder closes it.
    if (mpRecordset && mpRecordset.use_count() == 1 && mpRecordset->State() == odbc::adStateOpen) mpRecordset->Close();
  } catch (...) {
    // A destructor must not throw; the connection's close ends the recordset anyway.
  }
}

void CRecSet::Take(RecordsetPtr recordset) {
  mpRecordset = std::move(recordset);
  // A null recordset gives null fields, so rField and uGetNCols throw instead of dereferencing
  // null.
  mpFields = mpRecordset ? mpRecordset->Fields() : nullptr;
}

void CRecSet::Exec(CDBCoreA& db, const std::string& sql) {
  Close();
  Take(db.pCExec(sql));
}

void CRecSet::Exec(CDBCoreW& db, const std::wstring& sql) {
  Close();
  Take(db.pCExec(sql));
}

// Unlike the destructor, this closes the recordset even when others share it. Without a recordset
// it does nothing, so Exec can call it each time.
void CRecSet::Close() {
  if (!mpRecordset) return;
  if (mpRecordset->State() == odbc::adStateOpen) mpRecordset->Close();
  mpRecordset.reset();
}

odbc::VARIANT_BOOL CRecSet::oEOF() const {
  if (!mpRecordset) odbc::ThrowComError(E_POINTER, L"No result set");
  return mpRecordset->IsEOF();
}

void CRecSet::MoveNext() {
  if (!mpRecordset) odbc::ThrowComError(E_POINTER, L"No result set");
  mpRecordset->MoveNext();
}

DWORD CRecSet::uGetNCols() const {
  if (!mpFields) odbc::ThrowComError(E_POINTER, L"No result set");
  return static_cast<DWORD>(mpFields->Count());
}

odbc::CField& CRecSet::rField(LONG col) const {
  if (!mpFields) odbc::ThrowComError(E_POINTER, L"No result set");
  return mpFields->Item(col);
}

double CRecSet::dGetValue(LONG col) { return odbc::dVariantToDouble(rField(col).Value()); }

int CRecSet::iGetValue(LONG col) {
  LONGLONG v = odbc::iVariantToInt64(rField(col).Value());
  // The value is read as 64 bits so that 3000000000 throws here instead of turning negative in the
  // cast.
  if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max())
    odbc::ThrowComError(odbc::DISP_E_OVERFLOW, L"Overflow");
  return static_cast<int>(v);
}

DWORD CRecSet::uGetValue(LONG col) {
  LONGLONG v = odbc::iVariantToInt64(rField(col).Value());
  // Both signed and unsigned 32-bit values pass: -1 comes back as 4294967295, while 4294967296 and
  // -2147483649 throw.
  if (v < std::numeric_limits<std::int32_t>::min() || v > std::numeric_limits<DWORD>::max())
    odbc::ThrowComError(odbc::DISP_E_OVERFLOW, L"Overflow");
  return static_cast<DWORD>(v);
}

bool CRecSet::oGetValue(LONG col) {
  const CVariant& v = rField(col).Value();
  // NULL counts as false and is tested first, so it never reaches the conversion.
  return !v.oIsNull() && odbc::oVariantToBool(v);
}

std::wstring CRecSet::sGetValueW(LONG col) { return odbc::sVariantToString(rField(col).Value()); }
std::string CRecSet::sGetValueA(LONG col) { return sToString(sGetValueW(col)); }
std::wstring CRecSet::sGetNameW(LONG col) const { return rField(col).Name(); }
std::string CRecSet::sGetNameA(LONG col) const { return sToString(rField(col).Name()); }
DWORD CRecSet::uGetType(LONG col) const { return static_cast<DWORD>(rField(col).Type()); }

// The array comes from new[] and passes to the caller, who must release it with delete[].
void CRecSet::GetBlob(LONG col, unsigned char** data, DWORD* length) {
  odbc::CField& field = rField(col);
  *length = static_cast<DWORD>(field.ActualSize());
  *data = new unsigned char[*length];
  DWORD offset = 0;
  while (offset < *length) {
    CVariant chunk = field.GetChunk(1024);
    if (chunk.vt != (odbc::VT_ARRAY | odbc::VT_UI1) || chunk.bytes.empty()) break;
    // The copy is cut to the room left: with 1500 bytes, the second chunk at offset 1024 may write
    // at most 476.
    std::size_t n = std::min<std::size_t>(chunk.bytes.size(), *length - offset);
    std::memcpy(*data + offset, chunk.bytes.data(), n);
    offset += 1024;
  }
}

void CRecSet::SetBlob(LONG col, const unsigned char* data, DWORD length) {
  if (!mpRecordset) odbc::ThrowComError(E_POINTER, L"No result set");
  CVariant bytes = CVariant::FromBytes(std::vector<BYTE>(data, data + length));
  rField(col).AppendChunk(bytes);
  mpRecordset->Update();
}
