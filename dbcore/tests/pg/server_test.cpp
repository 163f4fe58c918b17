// The database library against a PostgreSQL server started for this program.
#include <gtest/gtest.h>

#include <thread>

#include "fundel/exception.h"
#include "pg_environment.h"
#include "tabulo/db_core_aw.h"
#include "tabulo/rec_set.h"
#include "win/utf8.h"

namespace {

// SetUp connects db afresh for each test; a test that needs a second session opens another
// CDBCoreW through Open. The tables live on the server and not in the fixture, so a name stays
// taken until the table is dropped.
class PgServer : public ::testing::Test {
 protected:
  void SetUp() override {
    // GTEST_SKIP returns from SetUp and keeps the test body from running. Without it Open would go
    // through a null gpServer.
    if (!gpServer) GTEST_SKIP() << gsSkip;
    Open(db);
  }
  // Static, so that the thread lambdas further down can call it without capturing the fixture.
  static void Open(CDBCoreW& core, const char* password = CTestPgServer::kPassword) {
    core.Connect(gpServer->sConnection().c_str(), CTestPgServer::kUser, password);
  }
  CDBCoreW db;
};

TEST_F(PgServer, FailedLoginIsAnalysedAndNeverShowsThePassword) {
  CDBCoreW other;
  try {
    Open(other, "wrong-secret");
    FAIL() << "connected with a wrong password";
  } catch (const CVXExceptionW& e) {
    EXPECT_EQ(e.uGetErrID(), 39003u);
    const std::wstring& text = e.rsGetParam1();
    EXPECT_NE(text.find(L"password authentication failed"), std::wstring::npos) << sUtf16ToUtf8(text);
    EXPECT_EQ(text.find(L"wrong-secret"), std::wstring::npos);
    EXPECT_NE(text.find(L"PWD=***"), std::wstring::npos) << sUtf16ToUtf8(text);
    EXPECT_EQ(e.sGetMsg(eLangEnglish).find(L"wrong-secret"), std::wstring::npos);
  }
  EXPECT_FALSE(other.oIsConnOpen());
  // The failed data stay stored; a later Connect() tries them again.
  EXPECT_EQ(other.rSGetConnectionData().sPassword, "wrong-secret");

  CDBCoreW nobody;
  // No server is expected on port 1 of the local machine, so this covers a connection that fails
  // before any login takes place.
  std::string closed = "DRIVER=psqlodbcw.so;SERVER=127.0.0.1;PORT=1;DATABASE=postgres;";
  EXPECT_THROW(nobody.Connect(closed.c_str(), "u", "p"), CVXExceptionW);
}

TEST_F(PgServer, OtherCredentialsOnTheSameStringGetTheirOwnConnection) {
  // pg_backend_pid() names the server process behind the session. An equal number after the second
  // Connect therefore shows that the old connection was kept, not that an equal one was opened.
  DWORD pid = db.uGetSingleRslt(L"SELECT pg_backend_pid()");
  std::string upper = gpServer->sConnection();
  // The whole string changes case, names and values alike, so the comparison of connection data
  // must ignore case for the session to be kept.
  for (auto& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  db.Connect(upper.c_str(), CTestPgServer::kUser, CTestPgServer::kPassword);
  EXPECT_EQ(db.uGetSingleRslt(L"SELECT pg_backend_pid()"), pid) << "same data keep the connection";
  // Here just the password differs. The open session must not be handed on to credentials that
  // were never checked, and after the failed login db is left closed instead of falling back to
  // the old session.
  EXPECT_THROW(db.Connect(gpServer->sConnection().c_str(), CTestPgServer::kUser, "not-the-password"), CVXExceptionW);
  EXPECT_FALSE(db.oIsConnOpen());
}

TEST_F(PgServer, CommandTimeOutEndsALongStatement) {
  db.SetCommandTimeout(1);
  try {
    db.iExecute(L"SELECT pg_sleep(5)");
    FAIL() << "no time-out";
  } catch (const _com_error& e) {
    EXPECT_EQ(e.Error(), odbc::DB_E_ABORTLIMITREACHED) << e.what();
  }
  EXPECT_TRUE(CDBCoreBaseBase::oGetDBCoreExecute()) << "a failed execution leaves the flag set";
  EXPECT_EQ(db.uGetSingleRslt(L"SELECT 7"), 7u) << "the connection stays usable";
  // A time-out first applied inside a transaction that is rolled back still holds afterwards.
  CDBCoreW other;
  Open(other);
  // PostgreSQL undoes a SET made inside a transaction when that transaction rolls back. If the
  // limit travels as a session setting and is merely remembered as sent, the sleep below would run
  // its full five seconds.
  other.BeginTrans();
  other.SetCommandTimeout(1);
  other.Execute(L"SELECT 1");
  other.Rollback();
  EXPECT_THROW(other.iExecute(L"SELECT pg_sleep(5)"), _com_error);
}

TEST_F(PgServer, TransactionsCommitAndRollBack) {
  db.Execute(L"CREATE TABLE tr (id INTEGER)");
  db.BeginTrans();
  EXPECT_TRUE(db.oInTrancaction());
  db.Execute(L"INSERT INTO tr VALUES (1)");
  db.Rollback();
  EXPECT_FALSE(db.oInTrancaction());
  EXPECT_EQ(db.uGetSingleRslt(L"SELECT count(*) FROM tr"), 0u);
  db.BeginTrans();
  // The refused call must leave the first transaction open, because the insert of 2 and the Commit
  // below still belong to it.
  EXPECT_THROW(db.BeginTrans(), _com_error) << "no nested transactions";
  db.Execute(L"INSERT INTO tr VALUES (2)");
  db.Commit();
  EXPECT_THROW(db.Commit(), _com_error);
  db.BeginTrans();
  db.Execute(L"INSERT INTO tr VALUES (3)");
  db.Disconnect();
  EXPECT_TRUE(db.oInTrancaction()) << "closing keeps the level";
  // Read through a second object, since db still reports a transaction. Row 1 was rolled back, row
  // 2 committed and row 3 lost with the closed connection, so the sum is 2; had the disconnect
  // committed, it would be 5.
  CDBCoreW check;
  Open(check);
  EXPECT_EQ(check.uGetSingleRslt(L"SELECT sum(id) FROM tr"), 2u);
  check.Execute(L"DROP TABLE tr");
}

TEST_F(PgServer, ThreadsWorkOnConnectionsOfTheirOwn) {
  db.Execute(L"CREATE TABLE th (t INTEGER, n INTEGER, s VARCHAR(40))");
  CDBCoreBaseBase::SetDBCoreExecuteDetail();
  std::vector<std::thread> threads;
  // Atomic because all six threads may count up at the same time; the main thread compares it
  // after the joins.
  std::atomic<int> failures{0};
  for (int t = 0; t < 6; ++t)
    threads.emplace_back([t, &failures] {
      try {
        CDBCoreW core;
        Open(core);
        CPrepStatement insert(core, L"INSERT INTO th VALUES (?, ?, ?)");
        // Parameters are described in the order of the question marks: t, n, s.
        insert.AddParam(odbc::adInteger, 4);
        insert.AddParam(odbc::adInteger, 4);
        insert.AddParam(odbc::adVarWChar, 40);
        for (int n = 0; n < 100; ++n) {
          VARIANT a = VARIANT::FromI4(t), b = VARIANT::FromI4(n), c = VARIANT::FromString(L"row " + std::to_wstring(n));
          insert.Execute(a, b, c);
          // Sets s to itself, so the data stay as they are. Its purpose here is to run a direct
          // statement between two executions of the prepared one on the same connection.
          core.Execute(L"UPDATE th SET s = s WHERE t = " + std::to_wstring(t) + L" AND n = " + std::to_wstring(n));
        }
      } catch (...) {
        // An exception that leaves a thread function ends the whole program, so it is counted here
        // and reported after the joins.
        ++failures;
      }
    });
  for (auto& th : threads) th.join();
  EXPECT_EQ(failures, 0);
  EXPECT_EQ(db.uGetSingleRslt(L"SELECT count(*) FROM th"), 600u);
  // n stays below 1000, so t * 1000 + n is different for each pair: thread 2, row 57 gives 2057.
  // Together with the plain count of 6 * 100 this shows that no row was lost or written twice.
  EXPECT_EQ(db.uGetSingleRslt(L"SELECT count(DISTINCT t * 1000 + n) FROM th"), 600u);
  EXPECT_EQ(db.iExecute(L"UPDATE th SET n = n + 1"), 600);
  EXPECT_TRUE(CDBCoreBaseBase::rsGetDBCoreExecuteDetail().empty());
  db.Execute(L"DROP TABLE th");
}

// The driver grows its buffers step by step; under the address sanitizer's
// allocator every step copies the whole buffer, so sanitized builds send less.
#ifdef ZERAN_SANITIZED
constexpr std::size_t kBlobBytes = 8u << 20;
#else
// 50 * 1,048,576 = 52,428,800 bytes, which fits a DWORD length.
constexpr std::size_t kBlobBytes = 50u << 20;
#endif

TEST_F(PgServer, FiftyMebibyteBlobRoundTrip) {
  db.Execute(L"CREATE TABLE Pub (ID_Pub INTEGER PRIMARY KEY, Data BYTEA)");
  // The row has to exist beforehand: UpdateBlob fills a column of an existing row and raises when
  // there is none, as the call for row 8 shows.
  db.Execute(L"INSERT INTO Pub VALUES (7, NULL)");
  std::vector<unsigned char> blob(kBlobBytes);
  // Neighbouring bytes differ without a short, plain period (with a 64-bit size_t they begin 0,
  // 187, 119), so a piece that is lost, doubled or swapped on the way shows in the comparison.
  for (std::size_t i = 0; i < blob.size(); ++i) blob[i] = static_cast<unsigned char>((i * 2654435761u) >> 13);
  db.UpdateBlob(blob.data(), static_cast<DWORD>(blob.size()), 7, "Pub", "Data", "");
  unsigned char* data = nullptr;
  DWORD length = 0;
  db.GetBlob(&data, &length, 7, "Pub", "Data", "");
  // ASSERT and not EXPECT, because std::equal below reads blob.size() bytes from data and would
  // run past a shorter array.
  ASSERT_EQ(length, blob.size());
  EXPECT_TRUE(std::equal(blob.begin(), blob.end(), data));
  // GetBlob hands over an array that the caller must free with delete[].
  delete[] data;
  EXPECT_THROW(db.UpdateBlob(blob.data(), 10, 8, "Pub", "Data", ""), _com_error) << "no row 8: not written";
  db.Execute(L"DROP TABLE Pub");
}

TEST_F(PgServer, PreparedStatementsCarryNullsAndCharactersBeyondTheBmp) {
  db.Execute(L"CREATE TABLE ps (id INTEGER, name VARCHAR(50), amount NUMERIC(30,2), flag BOOLEAN)");
  CPrepStatement insert(db, L"INSERT INTO ps VALUES (?, ?, ?, ?)");
  insert.AddParam(odbc::adInteger, 4);
  insert.AddParam(odbc::adVarWChar, 50);
  insert.AddParam(odbc::adNumeric, 30);
  insert.AddParam(odbc::adBoolean, 1);
  // The text is kept as UTF-16 units even where wchar_t could hold the character whole. It must
  // come back as the same five units, with the pair neither joined nor split.
  const std::wstring smile = {L'a', 0xD83D, 0xDE00, L'\x00E4', L'z'};  // U+1F600 as a surrogate pair
  odbc::DECIMAL big;
  // 22 digits are more than a double can hold, so the exact text read back below shows that the
  // value did not pass through one.
  ASSERT_TRUE(VARIANT::oParseDecimal("12345678901234567890.25", big));
  VARIANT id = VARIANT::FromI4(1), name = VARIANT::FromString(smile), amount = VARIANT::FromDecimal(big);
  insert.Execute(id, name, amount);
  VARIANT nul = VARIANT::Null(), two = VARIANT::FromI4(2);
  // Counted from 0, parameter 3 is flag, which no call sets. The two NULLs passed here do replace
  // the earlier name and amount, so the second row reads as empty text and 0.
  insert.Execute(two, nul, nul);  // parameter 3 keeps its value
  CRecSet rs(db, std::wstring(L"SELECT id, name, amount, flag FROM ps ORDER BY id"));
  ASSERT_FALSE(rs.oEOF());
  EXPECT_EQ(rs.sGetValueW(1), smile);
  EXPECT_EQ(rs.sGetValueW(2), L"12345678901234567890.25") << "decimals are not cut";
  EXPECT_THROW(rs.uGetValue(2), _com_error) << "too large for 32 bits";
  EXPECT_DOUBLE_EQ(rs.dGetValue(2), 12345678901234567890.25);
  EXPECT_EQ(rs.sGetValueW(3), L"") << "a parameter never set is NULL";
  rs.MoveNext();
  EXPECT_EQ(rs.uGetValue(0), 2u);
  EXPECT_EQ(rs.sGetValueW(1), L"");
  EXPECT_EQ(rs.uGetValue(1), 0u);
  EXPECT_EQ(rs.sGetValueW(2), L"");
}

TEST_F(PgServer, ValuesSchemaAndCounts) {
  db.Execute(L"CREATE TABLE Vals (ID INTEGER, Big BIGINT, Dec NUMERIC(10,2), Txt VARCHAR(20), Flag BOOLEAN, Raw BYTEA)");
  // PostgreSQL does not accept names in square brackets, so the library has to translate [Vals]
  // before it sends the statement.
  db.Execute(L"INSERT INTO [Vals] VALUES (-5, 3000000000, 12.75, N'O''Neil', true, NULL)");
  CRecSet rs(db, std::wstring(L"SELECT ID, Big, Dec, Txt, Flag, Raw FROM Vals"));
  EXPECT_EQ(rs.iGetValue(0), -5);
  EXPECT_EQ(rs.uGetType(0), static_cast<DWORD>(odbc::adInteger));
  EXPECT_EQ(rs.dGetValue(0), -5.0) << "integers convert, not reinterpreted";
  // 3,000,000,000 lies between the signed limit 2,147,483,647 and the unsigned limit
  // 4,294,967,295, so uGetValue returns it and iGetValue must raise.
  EXPECT_EQ(rs.uGetValue(1), 3000000000u);
  EXPECT_THROW(rs.iGetValue(1), _com_error);
  EXPECT_EQ(rs.uGetValue(2), 12u) << "the integer part of 12.75";
  EXPECT_DOUBLE_EQ(rs.dGetValue(2), 12.75);
  EXPECT_EQ(rs.sGetValueW(3), L"O'Neil");
  EXPECT_TRUE(rs.oGetValue(4));
  rs.Close();

  std::vector<std::wstring> tables;
  db.GetTableNames(tables);
  // PostgreSQL folds unquoted names to lower case, so the table created as Vals is listed as vals,
  // and its columns likewise.
  EXPECT_NE(std::find(tables.begin(), tables.end(), L"vals"), tables.end());
  std::map<std::wstring, std::wstring> cols;
  db.GetTableCols(cols, L"vals");
  EXPECT_EQ(cols[L"id"], L"INT");
  EXPECT_EQ(cols[L"txt"], L"VARCHAR");
  EXPECT_EQ(cols[L"flag"], L"BOOL");
  EXPECT_EQ(cols[L"raw"], L"CLOB");

  // 40000 is above 32767, so a row count squeezed into 16 signed bits would show. The ids 39991 to
  // 40000 then make up the ten results of the next check.
  EXPECT_EQ(db.iExecute(L"INSERT INTO Vals (ID) SELECT g FROM generate_series(1, 40000) g"), 40000);
  EXPECT_EQ(db.uGetResultCount(L"SELECT ID FROM Vals WHERE ID > 39990"), 10u);
  db.Execute(L"DROP TABLE Vals");
}

}  // namespace
