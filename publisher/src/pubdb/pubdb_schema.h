// The SQL schema of the publication database, built from the table set's
// declaration: one CREATE TABLE per table (id column as key), an index per
// flag-1 column, the id counters MaxIDs, the tables of the viewer
// application that the publisher reads, and the reserved rows.
#pragma once

#include <string>
#include <vector>

#include "tabulo/db_core_aw.h"

// The engines that have a schema, with the file name of each one's script.
struct SPubDbSchemaScript {
  odbc::eEngine eEngine;
  const char* pcFile;
};
inline constexpr SPubDbSchemaScript gaPubDbSchemaScripts[] = {{odbc::eEngine::SQLite, "sqlite.sql"},
                                                              {odbc::eEngine::PostgreSQL, "postgresql.sql"},
                                                              {odbc::eEngine::SQLServer, "sqlserver.sql"}};

// "a.b", the first two parts of the library's version (AppInfo DBVersion).
std::wstring sGetPubDbVersion();
// The statements of the schema for the engine (SQLite, PostgreSQL or SQL
// Server; empty for others), in execution order.
std::vector<std::wstring> vGetPubDbSchemaStatements(odbc::eEngine engine);
// The same as one text: comment lines and each statement ending in ";".
std::wstring sGetPubDbSchemaSql(odbc::eEngine engine);
// Creates the schema with its rows on the connected database, in one
// transaction. Throws CVXExceptionW 39035 when the database already holds a
// table Pub or its engine has no schema; database failures pass on after a
// rollback.
void CreatePubDbSchema(CDBCoreW& db);
