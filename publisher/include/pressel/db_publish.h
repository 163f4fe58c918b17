// The publication database writer of a run, and the services of the fill
// around it: configuration properties, the server environment's name, the
// diagnostics added to a database error, and the queries of the deletion of
// publications. The writer's set-up and fill come with the database writer.
#pragma once

#include <string>
#include <vector>

#include "tabulo/db_core_aw.h"

// One publication of the database: its id (decimal text) and its
// installation path.
struct SPubDeleteEntry {
  std::wstring sPubID;
  std::wstring sInstPath;
};

class CDBPublish {
 public:
  CDBPublish() = default;
  CDBPublish(const CDBPublish&) = delete;
  CDBPublish& operator=(const CDBPublish&) = delete;

  // The main connection (not owned), the server environment code and the
  // run's ids, until the writer's set-up provides them.
  void SetDBMain(CDBCoreW* db) { mpDBMain = db; }
  void SetServerEnv(DWORD code) { muServerEnv = code; }
  void SetRunIDs(DWORD modelId, DWORD pubId, DWORD pubVersionId) {
    muModelID = modelId;
    muPubID = pubId;
    muPubVersionID = pubVersionId;
  }
  // The ids the rows write into ModelID, PubID and PubVersionID.
  DWORD uGetModelID() const { return muModelID; }
  DWORD uGetPubID() const { return muPubID; }
  DWORD uGetPubVersionID() const { return muPubVersionID; }

  // The value of the property in table AppConf or AppInfo of the main
  // connection; empty without a row. Database failures pass on.
  std::wstring sGetAppConf(const std::wstring& prop);
  std::wstring sGetAppInfo(const std::wstring& prop);
  // "Production", "Staging", "Test", "Development" for codes 1 to 4, else "???".
  std::wstring sGetServerEnvName() const;
  // A hint for the description of a database error: the registry value of
  // the Access lock limit, or (after dumping the tables a DB2 foreign-key
  // violation names) a pointer to the dump files; empty otherwise. Never
  // throws for a failed dump.
  std::wstring sGetDBErrorHint(const std::wstring& description);
  // Dumps the rows of the table that belong to the run's version into the
  // base input folder's "Log.Dump.<table>.txt". Only the publication
  // database's own tables are dumped; false for any other name or a failure.
  bool oDumpTable(const std::wstring& table);

  // Appends every publication but the reserved one, by installation path,
  // to the list, on a connection of its own. False (Error 39035) on failure.
  static bool oPreDeleteAll(std::vector<SPubDeleteEntry>& list, const std::wstring& accessPath,
                            const std::wstring& db2Conn, const std::wstring& sqlConn);
  // The number of file rows of the publication (id text, or else found by
  // its installation path), on a connection of its own; 0xFFFFFFFF when the
  // publication is not in the database, 1000 when the count fails.
  static DWORD uGetNFiles(const std::wstring& pubId, const std::wstring& instPath, const std::wstring& accessPath,
                          const std::wstring& db2Conn, const std::wstring& sqlConn);

 private:
  CDBCoreW* mpDBMain = nullptr;
  DWORD muServerEnv = 0;
  DWORD muModelID = 0;
  DWORD muPubID = 0;
  DWORD muPubVersionID = 0;
};

// The value column expression of a property query: the column for Access,
// a 2000-character cast for DB2 and SQL Server, empty for other kinds.
std::wstring sCastValColumn(eDBType type, const std::wstring& column);
// The property's value from the table (AppConf or AppInfo); the name is
// quoted as a literal of the connection.
std::wstring sGetPropValue(CDBCoreW& db, const std::wstring& prop, const std::wstring& table);
// True for a table of the publication database (the 58, MaxIDs and the
// viewer's tables it reads), ignoring case; the canonical name is set.
bool oIsPubDbTable(const std::wstring& name, std::wstring& canonical);
