// ODBC handles and diagnostics shared by the layer's sources.
#pragma once

#include "odbc_sql.h"

#include <memory>
#include <string>

#include "odbc/error.h"

namespace odbc {
class CConnection;

namespace detail {

using SqlString = std::basic_string<SQLWCHAR>;

// The process's ODBC environment (ODBC 3), created on first use.
SQLHENV hEnv();

SqlString sToSql(const std::wstring& text);
std::wstring sFromSql(const SQLWCHAR* text, std::size_t length);

// The diagnostic records of the handle as one error; the secret is masked.
CComError CDiagError(SQLSMALLINT type, SQLHANDLE handle, const std::wstring& secret = {});
// Raises the handle's diagnostics unless rc is a success.
void Check(SQLRETURN rc, SQLSMALLINT type, SQLHANDLE handle, const std::wstring& secret = {});

inline bool oOk(SQLRETURN rc) { return rc == SQL_SUCCESS || rc == SQL_SUCCESS_WITH_INFO; }

// A statement handle of a connection. The connection frees every live
// statement before it disconnects; afterwards h is null.
class CStmt {
 public:
  CStmt(const std::shared_ptr<CConnection>& connection, ULONG queryTimeout);
  ~CStmt();
  CStmt(const CStmt&) = delete;
  CStmt& operator=(const CStmt&) = delete;

  SQLHSTMT h = SQL_NULL_HSTMT;
  const std::shared_ptr<CConnection>& rConnection() const { return mpConnection; }
  // Raises the statement's diagnostics unless rc is a success.
  void Check(SQLRETURN rc) const;
  // Frees the handle (called by the connection when it closes).
  void Release();

 private:
  std::shared_ptr<CConnection> mpConnection;
};

}  // namespace detail
}  // namespace odbc
