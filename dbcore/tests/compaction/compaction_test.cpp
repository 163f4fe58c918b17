#include <cstdio>

#include "german_locale.h"
#include "sqlite_fixture.h"
#include "tabulo/compaction.h"
#include "temp_folder.h"

namespace {

class Compaction : public SqliteDb {};

TEST_F(Compaction, FileWithDeletedRowsShrinksInPlace) {
  db.Execute(L"CREATE TABLE T (Id INT, S VARCHAR(200))");
  db.BeginTrans();
  for (int i = 0; i < 2000; ++i)
    db.Execute(L"INSERT INTO T VALUES (" + std::to_wstring(i) + L", '" + std::wstring(150, L'x') + L"')");
  db.Commit();
  db.Execute(L"DELETE FROM T WHERE Id >= 10");
  db.Disconnect();
  const std::string file = msDir + "/t.db";
  PutFile(msDir + "/t_.mdb", "someone else's");  // a taken temporary name stays untouched
  const auto before = std::filesystem::file_size(file);
  CompactDatabase(file);
  EXPECT_LT(std::filesystem::file_size(file), before / 4);
  EXPECT_EQ(GetFile(msDir + "/t_.mdb"), "someone else's");
  EXPECT_FALSE(std::filesystem::exists(msDir + "/t__.mdb"));
  CDBCoreW again;
  again.Connect(sDirect("t.db").c_str(), "", "");
  EXPECT_EQ(again.uGetSingleRslt(L"SELECT count(*) FROM T"), 10u);
  again.Disconnect();
}

TEST_F(Compaction, FailureKeepsTheOriginalAndLeavesNoCopy) {
  const std::string file = msDir + "/broken.db";
  PutFile(file, std::string(4096, 'z'));
  EXPECT_THROW(CompactDatabase(file), _com_error);
  EXPECT_EQ(GetFile(file), std::string(4096, 'z'));
  EXPECT_FALSE(std::filesystem::exists(msDir + "/broke_.mdb"));
  EXPECT_THROW(CompactDatabase(msDir + "/missing.db"), _com_error);
  EXPECT_FALSE(std::filesystem::exists(msDir + "/missing.db"));
}

std::string sFormatted(double value) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.1f", value);
  return buffer;
}

TEST(NumberFormat, GuardsNestAndRestore) {
  ASSERT_EQ(sFormatted(2.5), "2,5");  // the tests' German locale
  {
    CDBNumberFormat outer;
    EXPECT_EQ(sFormatted(2.5), "2.5");
    {
      CDBNumberFormat inner;
      EXPECT_EQ(sFormatted(2.5), "2.5");
    }
    EXPECT_EQ(sFormatted(2.5), "2.5");
    EXPECT_EQ(std::strtod("1.25", nullptr), 1.25);
  }
  EXPECT_EQ(sFormatted(2.5), "2,5");
}

}  // namespace
