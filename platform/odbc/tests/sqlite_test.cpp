// The layer on database files of the file-database driver.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <tuple>

#include "odbc/command.h"
#include "odbc/connection.h"
#include "odbc/recordset.h"
#include "win/utf8.h"

using namespace odbc;

namespace {

// Each test works on a database of its own in a fresh directory, starting with two rows in table
// t. Opening is a separate step so that a test can close the connection and reopen the same file.
class SqliteFile : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string tmpl = (std::filesystem::temp_directory_path() / "odbcXXXXXX").string();
    // mkdtemp writes the final name over the X's in place, so the path is taken from tmpl only
    // afterwards.
    ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
    dir = tmpl;
    conn = CConnection::Create();
    ASSERT_TRUE(conn);
    Open();
    Exec(L"CREATE TABLE t (id INTEGER, name VARCHAR(50), b BLOB)");
    Exec(L"INSERT INTO t VALUES (1, 'one', NULL), (2, 'two', X'01')");
  }
  void TearDown() override {
    // The fixture lets go of its connection before the database file is deleted.
    conn.reset();
    std::filesystem::remove_all(dir);
  }
  void Open() { conn->Open(L"DRIVER=libsqlite3odbc.so;Database=" + sUtf8ToUtf16(dir + "/t.db"), L"", L""); }
  LONG Exec(const std::wstring& sql) {
    LONG n = 0;
    conn->Execute(sql, &n, adExecuteNoRecords);
    return n;
  }
  std::string dir;
  std::shared_ptr<CConnection> conn;
};

TEST_F(SqliteFile, KeysetRowIsUpdatedFromChunks) {
  auto rs = CRecordset::Create();
  rs->Open(L"SELECT b FROM t WHERE id = 1", conn, adOpenKeyset, adLockOptimistic, adCmdText);
  // One MiB is above the 256 KiB from which values are sent in pieces, so the update takes that
  // path. The varying bytes make a misplaced piece show up in the comparison.
  std::vector<BYTE> big(1 << 20);
  for (std::size_t i = 0; i < big.size(); ++i) big[i] = static_cast<BYTE>(i * 7);
  rs->Fields()->Item(0L).AppendChunk(CVariant::FromBytes({big.begin(), big.begin() + 1000}));
  // The second chunk has to extend the first; if it replaced it, the first 1000 bytes would be
  // lost.
  rs->Fields()->Item(0L).AppendChunk(CVariant::FromBytes({big.begin() + 1000, big.end()}));
  rs->Update();
  rs->Close();
  auto check = conn->Execute(L"SELECT b FROM t WHERE id = 1", nullptr, 0);
  EXPECT_EQ(check->Fields()->Item(0L).Value().bytes, big);
  // The column is called "b", so this lookup relies on the match that ignores case.
  CField& field = check->Fields()->Item(L"B");
  EXPECT_EQ(field.ActualSize(), 1 << 20);
  EXPECT_EQ(field.GetChunk(1000).bytes.size(), 1000u);

  auto many = CRecordset::Create();
  // Without a condition the keyset holds both rows. Its field accepts the new value, and it is
  // Update that refuses.
  many->Open(L"SELECT b FROM t", conn, adOpenKeyset, adLockOptimistic, adCmdText);
  many->Fields()->Item(0L).SetValue(CVariant::Null());
  EXPECT_THROW(many->Update(), CComError) << "an update needs one row";
  auto forward = conn->Execute(L"SELECT b FROM t", nullptr, 0);
  // A forward recordset is not updatable, so the field itself rejects the chunk before any Update.
  EXPECT_THROW(forward->Fields()->Item(0L).AppendChunk(CVariant::FromBytes({1})), CComError);
}

TEST_F(SqliteFile, ClosingTheConnectionClosesItsResults) {
  auto rs = conn->Execute(L"SELECT id FROM t", nullptr, 0);
  ASSERT_TRUE(rs);
  auto cmd = CCommand::Create();
  cmd->SetActiveConnection(conn);
  cmd->SetCommandText(L"INSERT INTO t (id) VALUES (?)");
  cmd->SetPrepared(true);
  cmd->Parameters().Append(cmd->CreateParameter(adInteger, adParamInput, 4, CVariant::FromI4(3)));
  LONG n = 0;
  cmd->Execute(&n, adExecuteNoRecords);
  EXPECT_EQ(n, 1);
  conn->Close();
  // Closing the connection takes the statement handle away from the recordset, which State reports
  // as closed although Close was never called on it.
  EXPECT_EQ(rs->State(), adStateClosed);
  try {
    rs->IsEOF();
    FAIL();
  } catch (const CComError& e) {
    EXPECT_EQ(e.Error(), adErrObjectClosed);
  }
  Open();
  // The same command object is used again after the reconnect, with a new value for its parameter.
  cmd->Parameters().Item(0).SetValue(CVariant::FromI4(4));
  cmd->Execute(&n, adExecuteNoRecords);  // prepared again on the new connection
  auto count = conn->Execute(L"SELECT count(*) FROM t", nullptr, 0);
  // Two rows from the fixture plus the ids 3 and 4 inserted by the command.
  EXPECT_EQ(iVariantToInt64(count->Fields()->Item(0L).Value()), 4);
}

TEST_F(SqliteFile, SchemaListingsUseInterfaceTypeCodes) {
  // The restrictions are catalogue, schema, table and column, in that order; only the table is
  // given.
  std::vector<std::optional<std::wstring>> only{std::nullopt, std::nullopt, L"t", std::nullopt};
  auto cols = conn->OpenSchema(adSchemaColumns, &only);
  // Name, type, CHARACTER_MAXIMUM_LENGTH and NUMERIC_PRECISION (-1 for NULL).
  std::vector<std::tuple<std::wstring, LONGLONG, LONGLONG, LONGLONG>> seen;
  // Real lengths and precisions are not negative, so -1 can stand for null without being mistaken
  // for one.
  auto orNull = [](const CVariant& v) { return v.oIsNull() ? -1 : iVariantToInt64(v); };
  while (!cols->IsEOF()) {
    auto f = cols->Fields();
    // The expected type codes are 3 for adInteger, 130 for adWChar and 128 for adBinary, not the
    // ODBC type numbers that the driver returns.
    seen.emplace_back(sVariantToString(f->Item(L"COLUMN_NAME").Value()), iVariantToInt64(f->Item(L"DATA_TYPE").Value()),
                      orNull(f->Item(L"CHARACTER_MAXIMUM_LENGTH").Value()),
                      orNull(f->Item(L"NUMERIC_PRECISION").Value()));
    cols->MoveNext();
  }
  // The driver reports 9 digits for INTEGER; a 4-byte integer has 10.
  EXPECT_EQ(seen, (std::vector<std::tuple<std::wstring, LONGLONG, LONGLONG, LONGLONG>>{
                      {L"id", 3, -1, 10}, {L"name", 130, 50, -1}, {L"b", 128, -1, -1}}));
  // An unknown kind is rejected before a statement is created.
  EXPECT_THROW(conn->OpenSchema(static_cast<SchemaEnum>(99)), CComError);
}

TEST_F(SqliteFile, ErrorsCarryTheDriversDiagnostic) {
  try {
    // Misspelt on purpose, so that the driver's own syntax message has to reach the exception.
    Exec(L"SELEKT 1");
    FAIL();
  } catch (const CComError& e) {
    EXPECT_FALSE(e.SqlState().empty());
    EXPECT_NE(e.Description().find(L"syntax error"), std::wstring::npos) << e.what();
  }
  // No transaction has been begun, so there is nothing to commit.
  EXPECT_THROW(conn->CommitTrans(), CComError);
  EXPECT_EQ(conn->BeginTrans(), 1);
  Exec(L"DELETE FROM t");
  conn->RollbackTrans();
  auto count = conn->Execute(L"SELECT count(*) FROM t", nullptr, 0);
  // The rollback brings back both rows of the fixture.
  EXPECT_EQ(iVariantToInt64(count->Fields()->Item(0L).Value()), 2);
}

}  // namespace
