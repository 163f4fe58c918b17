// Hand-made rows of a publication database, and a fixture with them on SQLite.
#pragma once

#include <gtest/gtest.h>

#include "pressel_test_helpers.h"
#include "tabulo/db_core_aw.h"
#include "temp_dir.h"

// Pub, PubVersion, StatusInfo, UsrStatusInfo and Model rows on the
// connected database: publication 1 (version 11 latest, 12 draft) and 2
// (versions 21 old, 22 latest); act 100 is the main TOC of publication 1 and
// a part of 2, act 200 the main TOC of publication 2.
inline void CreatePubDbRows(CDBCoreW& db) {
  for (const wchar_t* sql : {
         L"CREATE TABLE Pub (ID_Pub INTEGER PRIMARY KEY, PubInstPath VARCHAR(100))",
         L"CREATE TABLE PubVersion (ID_PubVersion INTEGER PRIMARY KEY, PubID INTEGER, LifeCycID INTEGER, "
         L"PVMainActID INTEGER, ModelID INTEGER, Latest INTEGER)",
         L"CREATE TABLE StatusInfo (ID_StatusInfo INTEGER PRIMARY KEY, PubVersionID INTEGER, ActID INTEGER, "
         L"MCode VARCHAR(80), DMEProd VARCHAR(10), DMECode VARCHAR(10), IssNo VARCHAR(3), IssInwork VARCHAR(2), "
         L"Lang VARCHAR(3), Country VARCHAR(3), Suspended INTEGER, SITypeID INTEGER, ModTypeID INTEGER)",
         L"CREATE TABLE UsrStatusInfo (ID_Usr INTEGER PRIMARY KEY, ActID INTEGER)",
         L"CREATE TABLE Model (ID_Model INTEGER PRIMARY KEY, Modelic VARCHAR(20))",
         L"INSERT INTO Pub VALUES (1, 'TOC1_de'), (2, 'TOC2_de'), (3, 'DRAFT_de')",
         L"INSERT INTO Model VALUES (7, 'BIKE'), (8, 'CAR')",
         L"INSERT INTO PubVersion VALUES (11, 1, 1, 100, 7, 1), (21, 2, 1, 200, 7, 0), (22, 2, 1, 200, 7, 1), "
         L"(31, 3, 10, 300, 8, 1), (32, 3, 1010, 300, 8, 0)",
         L"INSERT INTO StatusInfo VALUES "
         L"(1, 11, 100, 'PMC-TOC1', '', '', '001', '00', 'de', 'DE', 0, 1, 1), "
         L"(2, 22, 100, 'PMC-TOC1', '', '', '001', '00', 'de', 'DE', 0, 1, 1), "
         L"(3, 11, 101, 'DM-A', '', '', '002', '00', 'de', 'DE', 0, 2, 4), "
         L"(4, 11, 102, 'DM-B', '', '', '001', '00', 'de', 'DE', 0, 2, 4), "
         L"(5, 31, 301, 'DM-D', '', '', '001', '00', 'de', 'DE', 0, 2, 4), "
         L"(6, 32, 302, 'DM-D', '', '', '001', '00', 'de', 'DE', 0, 2, 4), "
         L"(7, 11, 103, 'DM-Q''X', '', '', '001', '00', 'de', 'DE', 0, 2, 4), "
         L"(8, 22, 200, 'PMC-TOC2', '', '', '001', '00', 'de', 'DE', 0, 1, 1)",
     })
    db.Execute(std::wstring(sql));
}

// The rows on SQLite.
class PubDbTest : public ::testing::Test {
 protected:
  void SetUp() override {
    mDb.Connect(("DRIVER=libsqlite3odbc.so;Database=" + mDir.sPath("pub.db") + ";").c_str(), "", "");
    CreatePubDbRows(mDb);
  }
  void TearDown() override { mDb.Disconnect(); }

  CHubReset mReset;
  CTempDir mDir;
  CDBCoreW mDb;
};

