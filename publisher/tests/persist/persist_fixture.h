// A module run over a fresh SQLite publication database with its table
// set, for the persistence tests.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "module/mod_fixture.h"
#include "persist/persist_steps.h"
#include "pressel/mod_types.h"
#include "pressel/pubdb_schema.h"
#include "pressel/pubdb_tables.h"
#include "pubdb/pubdb_cases.h"
#include "tabulo/db_core_aw.h"

namespace persist_test {

// A descriptive module with the protected persistence open.
class CPersistProbe : public CModDesc {
 public:
  explicit CPersistProbe(const CFileHead* head) { mpCFileHead = head; }
  using CMod::PersistIPCLink;
  using CMod::PersistPubFile4Graphic;
  using CMod::PersistReqPers;
  using CMod::PersistSuSuSpa;
};

class PersistTest : public mod_test::ModTest {
 protected:
  PersistTest() {
    mDb.Connect(("DRIVER=libsqlite3odbc.so;Database=" + mDir.sPath("pub.db") + ";").c_str(), "", "");
    CreatePubDbSchema(mDb);
    mpFill = std::make_unique<pressel_pubdb_cases::SPubDbFill>(mDb);
  }
  ~PersistTest() override {
    mpFill.reset();
    mDb.Disconnect();
  }
  CDBTabs& rTabs() { return *mpFill->mpTabs; }
  // Flushes the buffered rows, then one number of the query.
  DWORD uQuery(const std::wstring& sql) {
    rTabs().PersistFinish();
    rTabs().PersistStart();
    return mDb.uGetSingleRslt(sql);
  }
  std::wstring sQuery(const std::wstring& sql) {
    rTabs().PersistFinish();
    rTabs().PersistStart();
    return mDb.sGetSingleRslt(sql);
  }
  std::unique_ptr<CMod> pModule23(const std::string& schema, const std::string& infoname = "Info 23",
                                  const std::string& subset = "") {
    mod_test::SModuleText text{schema, "<para>x</para>", subset};
    std::string module = mod_test::sModule23(text);
    if (infoname != "Info 23") module.replace(module.find("<infoname>Info 23</infoname>"), 28, infoname);
    auto parsed = pParsed(schema + ".xml", module);
    EXPECT_TRUE(parsed != nullptr);
    return parsed;
  }

  // A parsed issue-4.1 descriptive module with the internal subset.
  std::unique_ptr<CPersistProbe> pProbe41(const std::string& subset = "") {
    mod_test::SModuleText text{"descript", "<description><para>x</para></description>", subset};
    auto module = std::make_unique<CPersistProbe>(&rHead("probe.xml", mod_test::sModule41(text)));
    EXPECT_TRUE(CMod::oParse(module.get()));
    return module;
  }

  CDBCoreW mDb;
  std::unique_ptr<pressel_pubdb_cases::SPubDbFill> mpFill;
  TFileHashPair mHashes;
};

}  // namespace persist_test
