// The connection classes of the database library: the base of every database
// object (type, multi-insert length, N prefix, statement recording) and the
// base of the SQL connections (one data-access connection with its command
// and recordset objects, connecting, closing, transactions and time-outs).
#pragma once

#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "odbc/bound_statement.h"
#include "odbc/command.h"
#include "odbc/connection.h"
#include "odbc/enums.h"
#include "odbc/error.h"
#include "odbc/recordset.h"
#include "win/types.h"

// The library's own file name, "Tabulo64.dll".
extern const char* gpcDllNameDBCore;

using ConnectionPtr = std::shared_ptr<odbc::CConnection>;
using RecordsetPtr = std::shared_ptr<odbc::CRecordset>;
using CommandPtr = std::shared_ptr<odbc::CCommand>;
using FieldsPtr = std::shared_ptr<odbc::CFields>;
using odbc::DataTypeEnum;

// Kind of database: 1 Access file, 2 DB2, 3 SQL Server, 5 folder of text tables.
enum eDBType : std::int32_t {
  eDBTypeNone = 0,
  eDBTypeAccess = 1,
  eDBTypeDB2 = 2,
  eDBTypeSQLServer = 3,
  eDBTypeTextTables = 5,
};

// Text width of a connection class: 0 narrow, 1 wide.
enum eCharType : std::int32_t { eCharTypeNarrow = 0, eCharTypeWide = 1 };

struct SConnectionData {
  std::string sConnection;
  std::string sUserID;
  std::string sPassword;
};

class CDBCoreBaseBase {
 public:
  CDBCoreBaseBase() = default;
  // Copies multi-insert length and N prefix; the type becomes 0.
  CDBCoreBaseBase(const CDBCoreBaseBase& other);
  CDBCoreBaseBase& operator=(const CDBCoreBaseBase& other) = default;
  // Empties the recorded statement.
  virtual ~CDBCoreBaseBase();

  virtual eDBType eGetDBType() const { return meDBType; }
  virtual void SetDBType(eDBType type) { meDBType = type; }
  virtual void OpenTable(const std::wstring& table, const std::wstring& definition);
  virtual void OpenTable(const std::string& table, const std::string& definition);
  virtual int iExecute(const std::wstring& sql);  // -1
  virtual int iExecute(const std::string& sql);   // -1
  virtual void Execute(const std::wstring& table, const std::wstring& text);
  virtual void Execute(const std::string& table, const std::string& text);
  virtual void Execute(const std::wstring& sql);
  virtual void Execute(const std::string& sql);
  virtual DWORD uGetNextPrimKey(const std::string& table, const std::string& column, DWORD minimum);
  // A statement inserting one row of the columns into the table, prepared for
  // repeated runs with bound values, or null where rows go as SQL text: here,
  // and on connections that are not SQLite ones or while statements are
  // recorded.
  virtual std::unique_ptr<odbc::CBoundStatement> pCPrepareRow(const std::wstring& table,
                                                              const std::vector<std::wstring>& columns);
  // Runs a statement of pCPrepareRow as Execute runs a text.
  virtual void RunPreparedRow(odbc::CBoundStatement& statement);
  virtual void BeginTrans() {}
  virtual void Commit() {}
  virtual void Close() {}
  virtual void Disconnect() {}

  void SetMultiInsertLen(DWORD length) { muMultiInsertLen = length; }
  DWORD uGetMultiInsertLen() const { return muMultiInsertLen; }
  void SetNForVarchar() { moNForVarchar = true; }
  bool oUsesNForVarchar() const { return moNForVarchar; }

  // "N'" (with the N prefix) or "'", the text with "'" doubled, "'".
  std::string sQuot(const std::string& text) const;
  std::wstring sQuot(const std::wstring& text) const;
  // CAST(... AS VARCHAR (2000)) for DB2, NVARCHAR for SQL Server, else as is.
  std::string sClobAsVarchar(const std::string& expression) const;
  std::wstring sClobAsVarchar(const std::wstring& expression) const;

  // Statement recording, process-wide: the switch, once on, stays on.
  static void SetDBCoreExecuteDetail() { goDBCoreExecuteDetail = true; }
  static bool oGetDBCoreExecute() { return goDBCoreExecute; }
  // The recorded statement (passwords masked); read it while no other thread
  // runs a wide statement.
  static const std::wstring& rsGetDBCoreExecuteDetail() { return gsDBCoreExecuteDetail; }

  static std::atomic<bool> goDBCoreExecute;
  static std::atomic<bool> goDBCoreExecuteDetail;
  static std::wstring gsDBCoreExecuteDetail;

 protected:
  // Around a statement of iExecute: sets the flag and, for a wide statement
  // with the switch on, records it; the end clears both.
  static void BeginExecuteRecord(const std::wstring* wideSql);
  static void EndExecuteRecord(bool wide);

  eDBType meDBType = eDBTypeNone;
  DWORD muMultiInsertLen = 0;
  bool moNForVarchar = false;
};

class CDBCoreBase : public CDBCoreBaseBase {
 public:
  CDBCoreBase() = default;
  explicit CDBCoreBase(const SConnectionData& data) : mSConnectionData(data) {}
  // Copies the connection data only; the copy opens its own connection.
  CDBCoreBase(const CDBCoreBase& other);
  // Copies every field: both objects then share one connection.
  CDBCoreBase& operator=(const CDBCoreBase& other);
  ~CDBCoreBase() override;

  void BeginTrans() override;
  void Commit() override;
  void Disconnect() override;  // closes and releases; never throws

  // The next key for the table from the process-wide cache of this
  // connection string: the first request reads MAX(column), later ones count
  // on in memory. The two-argument form names the column "ID_" + table.
  DWORD uGetNextPrimKey(const std::string& table, const std::string& column, DWORD minimum) override;
  DWORD uGetNextPrimKey(const std::string& table, DWORD minimum);
  // The statement names its columns; it is compiled once and run per row
  // (the driver keeps it as a query's).
  std::unique_ptr<odbc::CBoundStatement> pCPrepareRow(const std::wstring& table,
                                                      const std::vector<std::wstring>& columns) override;
  void RunPreparedRow(odbc::CBoundStatement& statement) override;
  // Forget the counters of one connection string, or all of them.
  static void ResetPrimKey(const std::string& connection);
  static void ClearMap();
  // From now on connections without counters of their own use those of the
  // first connection string in the cache.
  static void SetSingleDB();

  virtual void CloseConnect();  // closes, keeps the objects; never throws
  virtual void ThrowException(DWORD id, const char* text) = 0;
  virtual void ThrowException(DWORD id, _com_error error) = 0;
  virtual void ThrowException(DWORD id) = 0;
  virtual eCharType eGetCharType() const = 0;

  void SetConnectionData(const SConnectionData& data) { mSConnectionData = data; }
  const SConnectionData& rSGetConnectionData() const { return mSConnectionData; }
  ConnectionPtr pCGetConnection() const { return mpCConnection; }
  bool oIsConnOpen() const;
  bool oInTrancaction() const { return miTransLevel != 0; }

  // Creates the connection, recordset and command objects (39003 on failure).
  void Init();
  // Keeps an open connection when connection string (ignoring case), user id
  // and password are unchanged; otherwise stores them and opens anew.
  void Connect(const char* connection, const char* user, const char* password);
  // Opens with the stored data unless the connection is open; failures
  // become 39004, 39132, 39138 or 39003.
  void Connect();
  void CleanUp();
  void Rollback();
  void CloseTrans();
  void SetCommandTimeout(DWORD seconds);
  void SetConnectionTimeout(DWORD seconds);
  DWORD uGetConnectionTimeout();

  // The blob in column of the row whose key column (empty: "ID_" + table)
  // equals id; null and 0 when there is no such row. The caller deletes[] it.
  void GetBlob(unsigned char** data, DWORD* length, DWORD id, const std::string& table, const std::string& column,
               const std::string& keyColumn);
  // Writes the blob; raises adErrNoCurrentRecord when there is no such row.
  void UpdateBlob(const unsigned char* data, DWORD length, DWORD id, const std::string& table,
                  const std::string& column, const std::string& keyColumn);

 protected:
  // The result set of a query run through the command object (39004 without
  // a connection object; a closed connection is opened first).
  RecordsetPtr pCExecWide(const std::wstring& query);
  int iExecuteWide(const std::wstring& sql, bool record);

  SConnectionData mSConnectionData;
  ConnectionPtr mpCConnection;
  RecordsetPtr mpCRecordset;
  CommandPtr mpCCommand;
  std::int32_t miTransLevel = 0;
  void* mpNextKeyTable = nullptr;  // this connection's table of the next-key cache

 private:
  [[noreturn]] void ThrowAlways(DWORD id);
  [[noreturn]] void ThrowAlways(DWORD id, const char* text);
  [[noreturn]] void ThrowAlways(DWORD id, const _com_error& error);
};
