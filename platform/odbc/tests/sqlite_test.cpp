#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "odbc/command.h"
#include "odbc/connection.h"
#include "odbc/connstr.h"
#include "odbc/recordset.h"
#include "win/utf8.h"

using namespace odbc;

namespace {

class SqliteFile : public ::testing::Test {
 protected:
  void SetUp() override {
    char tmpl[] = "/tmp/odbcXXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    dir = tmpl;
    conn = CConnection::Create();
    ASSERT_TRUE(conn);
    conn->Open(L"DRIVER=libsqlite3odbc.so;Database=" + sUtf8ToUtf16(dir + "/t.db"), L"", L"");
  }
  void TearDown() override {
    conn.reset();
    std::filesystem::remove_all(dir);
  }
  LONG Exec(const std::wstring& sql) {
    LONG n = 0;
    conn->Execute(sql, &n, adExecuteNoRecords);
    return n;
  }
  std::string dir;
  std::shared_ptr<CConnection> conn;
};

TEST_F(SqliteFile, ProbeTypes) {
  Exec(L"CREATE TABLE t (id INTEGER, name VARCHAR(50), d DECIMAL(20,2), f DOUBLE, b BLOB)");
  EXPECT_EQ(Exec(L"INSERT INTO t VALUES (1, N'a''b', 12.75, 0.5, NULL), (2, 'x', 12345678901.25, 1, X'0102')"), 2);
  auto rs = conn->Execute(L"SELECT id, name, d, f, b, count(*) OVER () FROM t ORDER BY id", nullptr, 0);
  ASSERT_TRUE(rs);
  auto f = rs->Fields();
  for (LONG i = 0; i < f->Count(); ++i)
    std::printf("%ls type %d vt %d val %ls\n", f->Item(i).Name().c_str(), f->Item(i).Type(), f->Item(i).Value().vt,
                sVariantToString(f->Item(i).Value()).c_str());
  rs->MoveNext();
  for (LONG i = 0; i < f->Count(); ++i)
    std::printf("%ls type %d vt %d val %ls\n", f->Item(i).Name().c_str(), f->Item(i).Type(), f->Item(i).Value().vt,
                sVariantToString(f->Item(i).Value()).c_str());
  auto c = conn->Execute(L"SELECT count(*) FROM t", nullptr, 0);
  std::printf("count type %d vt %d\n", c->Fields()->Item(0L).Type(), c->Fields()->Item(0L).Value().vt);
  auto cols = conn->OpenSchema(adSchemaColumns);
  while (!cols->IsEOF()) {
    std::printf("%ls.%ls %ls\n", sVariantToString(cols->Fields()->Item(L"TABLE_NAME").Value()).c_str(),
                sVariantToString(cols->Fields()->Item(L"COLUMN_NAME").Value()).c_str(),
                sVariantToString(cols->Fields()->Item(L"DATA_TYPE").Value()).c_str());
    cols->MoveNext();
  }
}

}  // namespace
