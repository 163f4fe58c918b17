// A database file of the file-database driver in a temporary folder.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "tabulo/db_core_aw.h"

class SqliteDb : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string tmpl = (std::filesystem::temp_directory_path() / "tabuloXXXXXX").string();
    ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
    msDir = tmpl;
    db.Connect(sDirect("t.db").c_str(), "", "");
  }
  void TearDown() override {
    db.Disconnect();
    std::error_code ec;
    std::filesystem::remove_all(msDir, ec);
  }
  // The driver named directly: the file is created when missing.
  std::string sDirect(const std::string& file) const {
    return "DRIVER=libsqlite3odbc.so;Database=" + msDir + "/" + file + ";";
  }
  // The Access driver string: the file must exist.
  std::string sAccess(const std::string& file) const {
    return "Driver={Microsoft Access Driver (*.mdb)};DBQ=" + msDir + "/" + file + ";";
  }
  std::string msDir;
  CDBCoreW db;
};
