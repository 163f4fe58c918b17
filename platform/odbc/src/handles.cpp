/*
 * Wraps ODBC handles and turns their return codes into exceptions. A CStmt allocates its statement
 * on an open connection, registers there and unregisters when destroyed; once Release has run, its
 * Check reports a closed connection. Failures go from Check to CDiagError, which joins the
 * driver's records, masks the secret and picks the HRESULT from the first SQLSTATE.
 */
#include "handles.h"

#include "odbc/connection.h"
#include "odbc/connstr.h"

namespace odbc::detail {

SQLHENV hEnv() {
  // Runs once, on first use; a failed allocation is kept as null and not tried again. The version
  // has to be set before a connection is allocated.
  static SQLHENV env = [] {
    SQLHENV h = SQL_NULL_HENV;
    if (!oOk(SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &h))) return SQLHENV(SQL_NULL_HENV);
    SQLSetEnvAttr(h, SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0);
    return h;
  }();
  return env;
}

SqlString sToSql(const std::wstring& text) {
  SqlString out(text.size(), 0);
  // A cast for each unit with no recoding, so the text must already hold UTF-16 units.
  for (std::size_t i = 0; i < text.size(); ++i) out[i] = static_cast<SQLWCHAR>(text[i]);
  return out;
}

std::wstring sFromSql(const SQLWCHAR* text, std::size_t length) {
  std::wstring out(length, L'\0');
  for (std::size_t i = 0; i < length; ++i) out[i] = static_cast<wchar_t>(text[i]);
  return out;
}

namespace {

HRESULT hrOfState(const std::string& state) {
  if (state == "HYT00" || state == "HYT01" || state == "57014") return DB_E_ABORTLIMITREACHED;
  // Whole SQLSTATE classes are matched by their first two characters: 42P01 lands here, 23505 in
  // the line for 23.
  if (state.rfind("42", 0) == 0 || state == "37000" || state == "S0002" || state == "S0022")
    return DB_E_ERRORSINCOMMAND;
  if (state.rfind("23", 0) == 0) return DB_E_INTEGRITYVIOLATION;
  return E_FAIL;
}

}  // namespace

CComError CDiagError(SQLSMALLINT type, SQLHANDLE handle, const std::wstring& secret) {
  std::wstring text;
  std::string firstState;
  SQLINTEGER firstNative = 0;
  for (SQLSMALLINT rec = 1; rec <= 20; ++rec) {
    SQLWCHAR state[6] = {};
    SQLWCHAR message[2048];
    SQLINTEGER native = 0;
    SQLSMALLINT length = 0;
    SQLRETURN rc = SQLGetDiagRecW(type, handle, rec, state, &native, message, 2048, &length);
    if (!oOk(rc)) break;
    std::string st;
    for (int i = 0; i < 5 && state[i]; ++i) st.push_back(static_cast<char>(state[i]));
    if (firstState.empty()) {
      firstState = st;
      firstNative = native;
    }
    if (!text.empty()) text += L"; ";
    text += L"[" + std::wstring(st.begin(), st.end()) + L"] ";
    // The driver reports the full message length even when it cut the text to fit: 3000 becomes
    // 2047, the buffer less its terminator.
    text += sFromSql(message, std::min<std::size_t>(static_cast<std::size_t>(std::max<SQLSMALLINT>(length, 0)), 2047));
  }
  if (text.empty()) text = L"unknown database error";
  return CComError(hrOfState(firstState), sMaskSecrets(text, secret), firstState, firstNative);
}

void Check(SQLRETURN rc, SQLSMALLINT type, SQLHANDLE handle, const std::wstring& secret) {
  if (oOk(rc) || rc == SQL_NO_DATA) return;
  if (rc == SQL_INVALID_HANDLE) ThrowComError(E_POINTER, L"invalid database handle");
  throw CDiagError(type, handle, secret);
}

CStmt::CStmt(const std::shared_ptr<CConnection>& connection, ULONG queryTimeout) : mpConnection(connection) {
  if (!mpConnection || mpConnection->State() != adStateOpen) ThrowComError(adErrObjectClosed, L"The connection is closed");
  SQLHDBC dbc = mpConnection->hGetDbc();
  detail::Check(SQLAllocHandle(SQL_HANDLE_STMT, dbc, &h), SQL_HANDLE_DBC, dbc);
  mpConnection->Register(this);
  try {
    mpConnection->ApplyQueryTimeout(h, queryTimeout);
  } catch (...) {
    // The destructor does not run for an object whose constructor throws, so both steps are undone
    // here.
    mpConnection->Unregister(this);
    Release();
    throw;
  }
}

CStmt::~CStmt() {
  mpConnection->Unregister(this);
  Release();
}

void CStmt::Check(SQLRETURN rc) const {
  if (h == SQL_NULL_HSTMT) ThrowComError(adErrObjectClosed, L"The connection was closed");
  detail::Check(rc, SQL_HANDLE_STMT, h, mpConnection->rsGetSecret());
}

void CStmt::Release() {
  if (h != SQL_NULL_HSTMT) {
    SQLFreeHandle(SQL_HANDLE_STMT, h);
    h = SQL_NULL_HSTMT;
  }
}

}  // namespace odbc::detail
