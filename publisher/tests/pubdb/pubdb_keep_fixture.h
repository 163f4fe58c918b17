// A run over a SQLite publication database with the schema and publication
// 5 ("P1_de"), and its writer after the set-up.
#pragma once

#include <string>

#include "fundel/convert.h"
#include "pubdb/db_publish.h"
#include "pubdb/pubdb_schema.h"
#include "publication/publication_fixture.h"
#include "tabulo/db_core_aw.h"

namespace pubdb_keep_fixture {
// Gives a run its own SQLite file with the schema and publication 5, plus a writer on that file.
// Tests seed and read it through mDb, while the writer works over its own core; version rows are
// inserted before rInit.
class CPubDbKeepRun : public CPublicationRun {
 public:
  CPubDbKeepRun(eCreation kind, ePubEnviron environ = PUBENV_ZERAN) : CPublicationRun(kind, environ, 0xFFFFFFFFu) {
    msDLLVersion = L"1.0.7.1";
    msFile = mTemp / "pub.db";
    mDb.Connect(("DRIVER=libsqlite3odbc.so;Database=" + msFile + ";").c_str(), "", "");
    CreatePubDbSchema(mDb);
    mDb.Execute(L"INSERT INTO AppInfo (Prop, Val) VALUES ('AppServerName', 'srv')");
    pCGetPubSetsNotConst()->rGetIniOutput().SetWebServer(L"SRV");
    // The same file is set as the writer's database, so both connections see the same rows.
    pCGetPubSetsNotConst()->rGetIniDatabase().SetMDBTmpl(sToWString(msFile));
    mDb.Execute(L"INSERT INTO Pub (ID_Pub, PubInstPath) VALUES (5, 'P1_de')");
  }
  ~CPubDbKeepRun() override { mDb.Disconnect(); }
  bool oIsCreatePackages() const override { return mbPackages; }
  const std::wstring& rsGetPathWork() override { return msWork; }
  DWORD uCount(const std::wstring& query) { return mDb.uGetSingleRslt(L"SELECT count(*) FROM " + query); }
  // The writer after its set-up, its database connected.
  CDBPublish& rInit(bool rePub) {
    auto* writer = new CDBPublish(this);
    // The run must know the writer before Init is called on it.
    SetDBPublish(writer);
    std::wstring modelic;
    writer->Init(rePub, false, false, modelic);
    // Connected here so that tests can call single steps directly; one that needs a closed
    // connection has to disconnect first.
    writer->pCGetCore()->Connect();
    return *writer;
  }
  bool mbPackages = false;
  std::wstring msWork = mTemp.Wide("work");
  std::string msFile;
  CDBCoreW mDb;
};

}  // namespace pubdb_keep_fixture
