// A database of its own on the test server for each test that asks.
#pragma once

#include <unistd.h>

#include <string>

#include "pg_environment.h"
#include "tabulo/db_core_aw.h"

// Creates a new database named from the prefix and connects db to it; false
// when no server runs here.
inline bool oConnectNewPgDatabase(CDBCoreW& db, const std::string& prefix) {
  if (!gpServer) return false;
  static int count = 0;
  const std::string database = prefix + std::to_string(::getpid()) + "_" + std::to_string(++count);
  CDBCoreW admin;
  admin.Connect(gpServer->sConnection().c_str(), CTestPgServer::kUser, CTestPgServer::kPassword);
  admin.Execute("CREATE DATABASE " + database);
  admin.Disconnect();
  db.Connect(gpServer->sConnection(database).c_str(), CTestPgServer::kUser, CTestPgServer::kPassword);
  return true;
}
