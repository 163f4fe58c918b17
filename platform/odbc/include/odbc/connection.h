// A database connection over ODBC in the role of the data-access interface's
// connection object: open and close by connection string, statements with
// records-affected counts, transactions, time-outs and schema listings.
// Objects are shared through std::shared_ptr; one thread uses one at a time.
#pragma once

#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "odbc/enums.h"
#include "odbc/error.h"

namespace odbc {

class CRecordset;
namespace detail {
class CStmt;
}

class CConnection : public std::enable_shared_from_this<CConnection> {
 public:
  // Null when no connection handle can be allocated.
  static std::shared_ptr<CConnection> Create();
  ~CConnection();
  CConnection(const CConnection&) = delete;
  CConnection& operator=(const CConnection&) = delete;

  // Opens the connection (translated by sTranslateConnectionString); a user id
  // or password given here is added as UID/PWD. Raises CComError on failure,
  // with the connection string masked in the description.
  void Open(const std::wstring& connection, const std::wstring& user, const std::wstring& password,
            LONG options = 0);
  // Closes the connection and every statement on it; never raises.
  void Close() noexcept;
  LONG State() const { return mbOpen ? adStateOpen : adStateClosed; }
  eEngine eGetEngine() const { return meEngine; }

  // Runs a statement; affected receives the records-affected count (-1 when
  // the driver has none). Returns the result set, or null for
  // adExecuteNoRecords and statements without rows.
  std::shared_ptr<CRecordset> Execute(const std::wstring& sql, LONG* affected, LONG options);

  // Starts a transaction and returns its nesting level (1); nested
  // transactions raise XACT_E_XTIONEXISTS.
  LONG BeginTrans();
  void CommitTrans();  // XACT_E_NOTRANSACTION without a transaction
  void RollbackTrans();

  // In seconds; 0 means no limit. Defaults 30 and 15.
  LONG GetCommandTimeout() const { return miCommandTimeout; }
  void SetCommandTimeout(LONG seconds) { miCommandTimeout = seconds; }
  LONG GetConnectionTimeout() const { return miConnectionTimeout; }
  void SetConnectionTimeout(LONG seconds) { miConnectionTimeout = seconds; }

  // adSchemaTables (restrictions: catalogue, schema, table, type) or
  // adSchemaColumns (catalogue, schema, table, column); an absent restriction
  // matches everything. Column DATA_TYPE holds the codes of DataTypeEnum.
  std::shared_ptr<CRecordset> OpenSchema(SchemaEnum kind,
                                         const std::vector<std::optional<std::wstring>>* restrictions = nullptr);

  // For the layer's own statements.
  void* hGetDbc() const { return mhDbc; }
  const std::wstring& rsGetSecret() const { return msSecret; }
  std::wstring sAdapt(const std::wstring& sql) const;
  // Limits the statements of this connection to the time-out (seconds, 0
  // none). PostgreSQL gets it once per session value rather than per
  // statement, where the driver would add two statements to every run.
  void ApplyQueryTimeout(void* stmt, ULONG seconds);
  void Register(detail::CStmt* stmt);
  void Unregister(detail::CStmt* stmt);

 private:
  CConnection() = default;

  void* mhDbc = nullptr;
  bool mbOpen = false;
  bool mbInTrans = false;
  eEngine meEngine = eEngine::Unknown;
  LONG miCommandTimeout = 30;
  LONG miConnectionTimeout = 15;
  std::wstring msSecret;
  LONGLONG miSessionTimeout = -1;  // statement_timeout set on the session, -1 unknown
  std::mutex mStmtLock;
  std::set<detail::CStmt*> mStmts;
};

}  // namespace odbc
