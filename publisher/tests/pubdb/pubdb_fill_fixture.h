// A run over a SQLite publication database and recording connections of
// the other kinds, for the tests of the database fill.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fundel/convert.h"
#include "odbc/error.h"
#include "pressel_test_helpers.h"
#include "pubdb/db_publish.h"
#include "pubdb/pubdb_schema.h"
#include "pubdb/pubdb_scripts.h"
#include "publication/publication_fixture.h"

namespace pubdb_fill_fixture {
// A run over the SQLite file "pub.db" (schema created) as its file database.
class CPubDbFillRun : public CPublicationRun {
 public:
  explicit CPubDbFillRun(eCreation kind, DWORD flags = 0xFFFFFFFFu, ePubEnviron environ = PUBENV_ZERAN)
      : CPublicationRun(kind, environ, flags) {
    msDLLVersion = L"1.0.7.1";
    msFile = mTemp / "pub.db";
    mDb.Connect(("DRIVER=libsqlite3odbc.so;Database=" + msFile + ";").c_str(), "", "");
    CreatePubDbSchema(mDb);
    mDb.Execute(L"INSERT INTO AppInfo (Prop, Val) VALUES ('AppServerName', 'srv')");
    pCGetPubSetsNotConst()->rGetIniOutput().SetWebServer(L"srv");
    pCGetPubSetsNotConst()->rGetIniDatabase().SetMDBTmpl(sToWString(msFile));
  }
  ~CPubDbFillRun() override {
    SetDBPublish(nullptr);
    mDb.Disconnect();
  }
  bool oIsCreatePackages() const override { return moPackages; }
  bool oIsDebug() const override { return moDebugRun; }
  bool oIsRefPursuit() const override { return moRefPursuit; }
  const std::wstring& rsGetPathWork() override { return msWork; }
  // Publication 5 at "P1_de" with the version rows given as (ID_PubVersion,
  // Version, LifeCycID, Latest, PVRelID, PVMainActID).
  void Versions(const std::wstring& rows) {
    mDb.Execute(L"INSERT INTO Pub (ID_Pub, PubInstPath) VALUES (5, 'P1_de')");
    mDb.Execute(L"INSERT INTO PubVersion (ID_PubVersion, Version, LifeCycID, Latest, PVRelID, PVMainActID, PubID) "
                L"SELECT column1, column2, column3, column4, column5, column6, 5 FROM (VALUES " +
                rows + L")");
  }
  // The writer after its set-up; the run owns it.
  CDBPublish& rWriter(bool rePub = false) {
    auto* writer = new CDBPublish(this);
    SetDBPublish(writer);
    std::wstring modelic;
    writer->Init(rePub, oIsCreaSUSPEND(), false, modelic);
    return *writer;
  }
  void SetProjName(const std::wstring& name) { msProjName = name; }
  std::wstring sCell(const std::wstring& sql) {
    std::vector<std::wstring> values;
    mDb.FillStringVector(sql, values, 1);
    return values.empty() ? L"<none>" : values[0];
  }

  bool moPackages = false, moDebugRun = false, moRefPursuit = true;
  std::wstring msWork = mTemp.Wide("work");
  std::string msFile;
  CDBCoreW mDb;
};

// A connection of a given kind that records its statements and
// transactions; statements containing mFail fail with a COM error.
class CRecordingCore : public CDBStatements {
 public:
  explicit CRecordingCore(eDBType type, std::wstring fail = {}) : msFail(std::move(fail)) { SetDBType(type); }
  void Execute(const std::wstring& sql) override {
    if (!msFail.empty() && sql.find(msFail) != std::wstring::npos) odbc::ThrowComError(E_FAIL, L"refused");
    CDBStatements::Execute(sql);
  }
  void BeginTrans() override {
    if (moFailBegin) throw odbc::CComError(E_FAIL);
    ++muBegins;
  }
  std::wstring msFail;
  bool moFailBegin = false;
  DWORD muBegins = 0;
};

}  // namespace pubdb_fill_fixture
