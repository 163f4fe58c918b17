#include "odbc/connection.h"

#include "handles.h"
#include "odbc/connstr.h"
#include "odbc/recordset.h"

#include <mutex>

namespace odbc {

using detail::Check;
using detail::oOk;
using detail::sToSql;

std::shared_ptr<CConnection> CConnection::Create() {
  SQLHENV env = detail::hEnv();
  if (env == SQL_NULL_HENV) return nullptr;
  SQLHDBC dbc = SQL_NULL_HDBC;
  if (!oOk(SQLAllocHandle(SQL_HANDLE_DBC, env, &dbc))) return nullptr;
  std::shared_ptr<CConnection> c(new CConnection());
  c->mhDbc = dbc;
  return c;
}

CConnection::~CConnection() {
  Close();
  SQLFreeHandle(SQL_HANDLE_DBC, mhDbc);
}

void CConnection::Open(const std::wstring& connection, const std::wstring& user, const std::wstring& password,
                       LONG /*options*/) {
  if (mbOpen) ThrowComError(E_FAIL, L"The connection is already open");
  std::wstring text = sTranslateConnectionString(connection);
  if (!text.empty() && text.back() != L';') text += L';';
  if (!user.empty()) text += L"UID=" + user + L";";
  if (!password.empty()) {
    std::wstring braced;
    for (wchar_t c : password) braced += c == L'}' ? std::wstring(L"}}") : std::wstring(1, c);
    text += L"PWD={" + braced + L"};";
  }
  msSecret = password;
  SQLSetConnectAttr(mhDbc, SQL_ATTR_LOGIN_TIMEOUT,
                    reinterpret_cast<SQLPOINTER>(static_cast<SQLULEN>(miConnectionTimeout)), 0);
  detail::SqlString in = sToSql(text);
  SQLWCHAR out[1024];
  SQLSMALLINT outLen = 0;
  // The PostgreSQL driver sets the process's locale while it connects, and
  // two threads doing so at once free each other's locale names: one such
  // connect at a time in the process (a data source name may lead to it too).
  static std::mutex connectingToPostgreSql;
  std::unique_lock<std::mutex> oneAtATime(connectingToPostgreSql, std::defer_lock);
  const eEngine engine = eEngineOfConnectionString(text);
  if (engine == eEngine::PostgreSQL || engine == eEngine::Unknown) oneAtATime.lock();
  SQLRETURN rc = SQLDriverConnectW(mhDbc, nullptr, in.data(), static_cast<SQLSMALLINT>(in.size()), out, 1024,
                                   &outLen, SQL_DRIVER_NOPROMPT);
  if (oneAtATime.owns_lock()) oneAtATime.unlock();
  if (!oOk(rc)) {
    CComError diag = detail::CDiagError(SQL_HANDLE_DBC, mhDbc, password);
    throw CComError(diag.Error() == DB_E_ABORTLIMITREACHED ? diag.Error() : E_FAIL,
                    diag.Description() + L" (connection: " + sMaskSecrets(sMaskConnectionString(text), password) + L")",
                    diag.SqlState(), diag.NativeError());
  }
  mbOpen = true;
  mbInTrans = false;
  miSessionTimeout = -1;
  SQLWCHAR name[128] = {};
  SQLSMALLINT len = 0;
  meEngine = eEngineOfConnectionString(text);
  if (oOk(SQLGetInfoW(mhDbc, SQL_DBMS_NAME, name, sizeof name, &len))) {
    std::wstring dbms = detail::sFromSql(name, static_cast<std::size_t>(len) / sizeof(SQLWCHAR));
    if (dbms.find(L"SQLite") != std::wstring::npos) meEngine = eEngine::SQLite;
    else if (dbms.find(L"PostgreSQL") != std::wstring::npos) meEngine = eEngine::PostgreSQL;
    else if (dbms.find(L"SQL Server") != std::wstring::npos) meEngine = eEngine::SQLServer;
    else if (dbms.find(L"DB2") != std::wstring::npos) meEngine = eEngine::DB2;
  }
}

void CConnection::Close() noexcept {
  {
    std::lock_guard<std::mutex> lock(mStmtLock);
    for (detail::CStmt* s : mStmts) s->Release();
  }
  if (mbOpen) {
    if (mbInTrans) SQLEndTran(SQL_HANDLE_DBC, mhDbc, SQL_ROLLBACK);
    SQLDisconnect(mhDbc);
  }
  mbOpen = false;
  mbInTrans = false;
}

void CConnection::ApplyQueryTimeout(void* stmt, ULONG seconds) {
  if (meEngine != eEngine::PostgreSQL) {
    if (seconds != 0)
      SQLSetStmtAttr(stmt, SQL_ATTR_QUERY_TIMEOUT, reinterpret_cast<SQLPOINTER>(static_cast<SQLULEN>(seconds)), 0);
    return;
  }
  if (miSessionTimeout == static_cast<LONGLONG>(seconds)) return;
  detail::SqlString set = sToSql(L"SET statement_timeout = " + std::to_wstring(seconds * 1000ULL));
  Check(SQLExecDirectW(stmt, set.data(), static_cast<SQLINTEGER>(set.size())), SQL_HANDLE_STMT, stmt, msSecret);
  SQLFreeStmt(stmt, SQL_CLOSE);
  miSessionTimeout = seconds;
}

std::wstring CConnection::sAdapt(const std::wstring& sql) const { return sAdaptSql(meEngine, sql); }

void CConnection::Register(detail::CStmt* stmt) {
  std::lock_guard<std::mutex> lock(mStmtLock);
  mStmts.insert(stmt);
}

void CConnection::Unregister(detail::CStmt* stmt) {
  std::lock_guard<std::mutex> lock(mStmtLock);
  mStmts.erase(stmt);
}

std::shared_ptr<CRecordset> CConnection::Execute(const std::wstring& sql, LONG* affected, LONG options) {
  auto stmt = std::make_unique<detail::CStmt>(shared_from_this(), static_cast<ULONG>(miCommandTimeout));
  detail::SqlString text = sToSql(sAdapt(sql));
  SQLRETURN rc = SQLExecDirectW(stmt->h, text.data(), static_cast<SQLINTEGER>(text.size()));
  stmt->Check(rc);
  if (affected) {
    SQLLEN rows = -1;
    if (rc == SQL_NO_DATA) rows = 0;
    else if (!oOk(SQLRowCount(stmt->h, &rows))) rows = -1;
    *affected = static_cast<LONG>(rows);
  }
  SQLSMALLINT cols = 0;
  if ((options & adExecuteNoRecords) || rc == SQL_NO_DATA || !oOk(SQLNumResultCols(stmt->h, &cols)) || cols == 0)
    return nullptr;
  auto rs = CRecordset::Create();
  rs->Attach(std::move(stmt));
  return rs;
}

LONG CConnection::BeginTrans() {
  if (!mbOpen) ThrowComError(adErrObjectClosed, L"The connection is closed");
  if (mbInTrans) ThrowComError(XACT_E_XTIONEXISTS, L"Only one transaction can be active on this session");
  Check(SQLSetConnectAttr(mhDbc, SQL_ATTR_AUTOCOMMIT, reinterpret_cast<SQLPOINTER>(SQL_AUTOCOMMIT_OFF), 0),
        SQL_HANDLE_DBC, mhDbc, msSecret);
  mbInTrans = true;
  return 1;
}

namespace {
void EndTrans(void* dbc, bool& inTrans, bool open, SQLSMALLINT how, const std::wstring& secret) {
  if (!open) ThrowComError(adErrObjectClosed, L"The connection is closed");
  if (!inTrans) ThrowComError(XACT_E_NOTRANSACTION, L"No transaction is active");
  Check(SQLEndTran(SQL_HANDLE_DBC, dbc, how), SQL_HANDLE_DBC, dbc, secret);
  inTrans = false;
  Check(SQLSetConnectAttr(dbc, SQL_ATTR_AUTOCOMMIT, reinterpret_cast<SQLPOINTER>(SQL_AUTOCOMMIT_ON), 0),
        SQL_HANDLE_DBC, dbc, secret);
}
}  // namespace

void CConnection::CommitTrans() { EndTrans(mhDbc, mbInTrans, mbOpen, SQL_COMMIT, msSecret); }
void CConnection::RollbackTrans() {
  miSessionTimeout = -1;  // a setting made in the transaction is undone
  EndTrans(mhDbc, mbInTrans, mbOpen, SQL_ROLLBACK, msSecret);
}

}  // namespace odbc
