// The publication databases of a run: one connection class per database
// product and the factory that turns the Database settings into connected
// cores, with the hints for known set-up problems.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "tabulo/connection_ahead.h"
#include "tabulo/db_core_aw.h"
#include "tabulo/orm_listeners.h"

// An Access publication database (the file database; type 1, one INSERT per row).
class CDBAccessW : public CDBCoreW {
 public:
  ~CDBAccessW() override;
};

// An SQL Server publication database (type 3, N prefix on text literals).
class CDBSQLW : public CDBCoreW {
 public:
  ~CDBSQLW() override;
};

// A Db2 publication database (type 2).
class CDBDB2W : public CDBCoreW {
 public:
  ~CDBDB2W() override;
};

// Creates and connects one core for every filled setting, in the order
// Access file, SQL Server, Db2, and returns the last one (null when all three
// are empty). The SQL Server and Db2 settings are "connection|user|encoded
// password"; with fewer than three fields the first is the connection string
// and user and password are empty. With a core vector every core is appended
// to it and the caller frees them all (the returned one once); without one,
// earlier cores are disconnected and freed at once and the caller owns the
// returned core. With a listener vector each core also gets a listener that
// writes into it, appended there (owned by the caller).
// A failed set-up (missing or read-only Access file, failed connection)
// writes one major line "pInitDBMain: " + the text, with hints where they
// apply, and returns null; other exceptions pass on after the substep "y".
CDBCoreW* pCCreateDBCore(const std::wstring& accessPath, const std::wstring& db2Setting,
                         const std::wstring& sqlSetting, DWORD multiInsertLen, std::vector<CDBCoreW*>* cores,
                         std::vector<CDBOrmListenerDBW*>* listeners);

// Warns (major message) when two Access engines are installed side by side.
void CheckAccessEngines();

// Connects the core to the Access file with the password; throws the
// connection's exceptions.
void ConnectAccessFile(CDBCoreW& core, const std::wstring& path, const std::wstring& password);

// The connection ConnectAccessFile makes for the file with the Access
// password (pressel::sGetAccessDbPassword, which password reads on the
// open's thread), opened ahead on a thread of its own until the object is
// freed.
std::unique_ptr<CConnectionAhead> pOpenAccessFileAhead(const std::wstring& path,
                                                       std::function<std::string()> password);

// Server and instance of the ";server=" item of a connection string (the
// value up to the next ";", split at its first backslash); both empty when
// there is no such item or no ";" ends it.
void GetSqlServerAndInstance(const std::wstring& setting, std::wstring& server, std::wstring& instance);

// White space to single blanks, trimmed, in place.
void CorrectTextForDB(std::wstring& text);
