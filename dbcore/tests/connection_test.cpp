#include <stdlib.h>

#include <filesystem>

#include "connect_analysis.h"
#include "message_ids.h"
#include "fundel/convert.h"
#include "fundel/exception.h"
#include "fundel/messages.h"
#include "fundel/registry.h"
#include "sqlite_fixture.h"
#include "win/module.h"
#include "win/utf8.h"

namespace {

TEST(DBCoreText, LiteralsAndLongTextCasts) {
  CDBCoreW w;
  CDBCoreA a;
  EXPECT_EQ(w.sQuot(std::wstring(L"O'Neil")), L"'O''Neil'");
  EXPECT_EQ(a.sQuot(std::string("")), "''");
  w.SetNForVarchar();
  a.SetNForVarchar();
  EXPECT_EQ(w.sQuot(std::wstring(L"O'Neil")), L"N'O''Neil'");
  EXPECT_EQ(a.sQuot(std::string("")), "N''");
  struct {
    eDBType type;
    const char* expected;
  } cases[] = {{eDBTypeNone, "Remark"},
               {eDBTypeAccess, "Remark"},
               {eDBTypeDB2, "CAST(Remark AS VARCHAR (2000))"},
               {eDBTypeSQLServer, "CAST(Remark AS NVARCHAR (2000))"},
               {eDBTypeTextTables, "Remark"}};
  for (const auto& c : cases) {
    a.SetDBType(c.type);
    w.SetDBType(c.type);
    EXPECT_EQ(a.sClobAsVarchar(std::string("Remark")), c.expected) << c.type;
    EXPECT_EQ(w.sClobAsVarchar(std::wstring(L"Remark")), sToWString(c.expected)) << c.type;
  }
}

TEST(DBCoreText, LocalInstanceProbe) {
  struct {
    const char* connection;
    bool local;
    const char* instance;
  } cases[] = {{"Provider=sqloledb;Server=.\\SQLEXPRESS;", true, "SQLEXPRESS"},
               {"Provider=sqloledb;Server=localhost/SQLEXPRESS;x=y", true, "SQLEXPRESS"},
               {"Provider=sqloledb;Server=dbhost\\INST;", false, ""},
               {"Provider=sqloledb;Server=MYPC", true, "MYPC"},
               {"Server=.\\SQLEXPRESS;", false, ""}};
  for (const auto& c : cases) {
    std::string instance;
    EXPECT_EQ(oLocalInstance(c.connection, instance), c.local) << c.connection;
    if (c.local) {
      EXPECT_EQ(instance, c.instance) << c.connection;
    }
  }
  EXPECT_TRUE(oIsSqlServerConnection("provider=SQLOLEDB;Data Source=x"));
}

TEST(DBCoreText, LoginModeOfTheLocalInstanceFromTheRegistry) {
  char folder[] = "/tmp/zeran-tabulo-XXXXXX";
  ASSERT_NE(mkdtemp(folder), nullptr);
  setenv("ZERAN_REGISTRY_DIR", folder, 1);
  const std::string connection = "Provider=sqloledb;Server=.\\SQLEXPRESS;";
  EXPECT_EQ(eProbeLoginMode(connection), eLoginMode::None);  // no instance registered

  const char* names = "SOFTWARE\\Microsoft\\Microsoft SQL Server\\Instance Names\\SQL";
  const char* server = "SOFTWARE\\Microsoft\\Microsoft SQL Server\\MSSQL15.SQLEXPRESS\\MSSQLServer";
  ASSERT_TRUE(oCreateRegKey(HKEY_LOCAL_MACHINE, names));
  ASSERT_TRUE(oSetRegValue(HKEY_LOCAL_MACHINE, names, "SQLEXPRESS", std::string("MSSQL15.SQLEXPRESS")));
  EXPECT_EQ(eProbeLoginMode(connection), eLoginMode::None);  // no login mode stored
  ASSERT_TRUE(oCreateRegKey(HKEY_LOCAL_MACHINE, server));
  for (auto [value, mode] : {std::pair{1u, eLoginMode::WindowsOnly}, std::pair{2u, eLoginMode::Mixed},
                             std::pair{0u, eLoginMode::None}}) {
    ASSERT_TRUE(oSetRegValue(HKEY_LOCAL_MACHINE, server, "LoginMode", DWORD{value}));
    EXPECT_EQ(eProbeLoginMode(connection), mode) << value;
  }
  EXPECT_EQ(eProbeLoginMode("Provider=sqloledb;Server=dbhost\\SQLEXPRESS;"), eLoginMode::None);
  unsetenv("ZERAN_REGISTRY_DIR");
  std::filesystem::remove_all(folder);
}

TEST(DBCoreText, ModuleAndMessages) {
  EXPECT_STREQ(gpcDllNameDBCore, "Tabulo64.dll");
  HINSTANCE module = GetModuleHandleA("Tabulo64.dll");
  ASSERT_NE(module, nullptr);
  EXPECT_EQ(GetModuleHandleA("libTabulo.so"), module);
  EXPECT_EQ(sGetErrorTextW(module, eLangGerman, tabulo_msg::kDatabaseErrorConnectionCouldNot),
            L"Datenbank-Fehler: Die Verbindung konnte nicht erstellt werden.");
  EXPECT_EQ(sGetErrorTextW(module, eLangEnglish, tabulo_msg::kErrorUsingCOMInterface, L"x"), L"Error using COM interface: x");
}

TEST(DBCoreLifecycle, NeverConnectedObjectsCloseQuietly) {
  CDBCoreW w;
  EXPECT_NO_THROW(w.Disconnect());
  EXPECT_NO_THROW(w.CloseConnect());
  EXPECT_FALSE(w.oIsConnOpen());
  EXPECT_NO_THROW(w.CloseTrans());
  try {
    w.iExecute(L"SELECT 1");
    FAIL();
  } catch (const CVXExceptionW& e) {
    EXPECT_EQ(e.uGetErrID(), 39004u);
  }
  EXPECT_THROW(w.Commit(), _com_error);
}

TEST_F(SqliteDb, ConnectKeepsTheConnectionOnlyForTheSameData) {
  db.Execute(L"CREATE TEMP TABLE session_mark (x INTEGER)");
  std::string upper = sDirect("t.db");
  for (auto& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  upper.replace(upper.find("DATABASE=") + 9, msDir.size() + 5, msDir + "/t.db");  // keep the path's case
  auto before = db.pCGetConnection();
  db.Connect(upper.c_str(), "", "");
  EXPECT_EQ(db.pCGetConnection(), before);
  EXPECT_TRUE(db.oTblExists(L"session_mark")) << "same connection";
  db.Connect(sDirect("t.db").c_str(), "someone", "");
  EXPECT_FALSE(db.oTblExists(L"session_mark")) << "other credentials reopen";
  db.Connect(sDirect("other.db").c_str(), "someone", "");
  EXPECT_TRUE(std::filesystem::exists(msDir + "/other.db"));
}

TEST_F(SqliteDb, CopiesOpenTheirOwnConnectionAssignmentsShare) {
  db.SetDBType(eDBTypeAccess);
  db.SetMultiInsertLen(4000);
  CDBCoreW copy(db);
  EXPECT_EQ(copy.eGetDBType(), eDBTypeNone);
  EXPECT_EQ(copy.uGetMultiInsertLen(), 4000u);
  EXPECT_FALSE(copy.oIsConnOpen());
  EXPECT_EQ(copy.rSGetConnectionData().sConnection, db.rSGetConnectionData().sConnection);
  CDBCoreW assigned;
  assigned = db;
  EXPECT_EQ(assigned.eGetDBType(), eDBTypeAccess);
  EXPECT_TRUE(assigned.oIsConnOpen());
  EXPECT_EQ(assigned.pCGetConnection(), db.pCGetConnection());
}

TEST_F(SqliteDb, CloseConnectKeepsTheObjectsAndStatementsReopen) {
  db.Execute(L"CREATE TABLE t (x INTEGER)");
  auto connection = db.pCGetConnection();
  db.CloseConnect();
  EXPECT_FALSE(db.oIsConnOpen());
  EXPECT_EQ(db.pCGetConnection(), connection);
  EXPECT_EQ(db.iExecute(L"INSERT INTO t VALUES (1)"), 1);
  EXPECT_TRUE(db.oIsConnOpen());
}

TEST_F(SqliteDb, WarningsOnLocalServerPatterns) {
  struct {
    const char* extra;
    const char* first;  // start of the warning, or "" for none
  } cases[] = {{"server=.;Server=localhost;", "WARNING: Your Connection String has the Pattern 'Server=.'\n"},
               {"Server=LocalHost;", "WARNING: Your Connection String has the Pattern 'Server=localhost;' (using"},
               {"Server=dbhost;", ""}};
  for (const auto& c : cases) {
    CDBCoreW other;
    testing::internal::CaptureStdout();
    other.Connect((sDirect("t.db") + c.extra).c_str(), "", "");
    std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(out.rfind(c.first, 0), 0u) << c.extra << ": " << out;
    EXPECT_EQ(std::count(out.begin(), out.end(), '\n'), *c.first ? 3 : 0) << c.extra;
  }
}

TEST_F(SqliteDb, AccessStringOpensTheFileDatabase) {
  db.Execute(L"CREATE TABLE Pub (ID_Pub INTEGER)");
  db.Disconnect();
  CDBCoreA access;
  access.Connect(sAccess("t.db").c_str(), "Admin", "");
  EXPECT_TRUE(access.oTblExists("Pub"));
  // A missing file is an error, and the password stays hidden.
  CDBCoreA missing;
  try {
    missing.Connect((sAccess("missing.mdb") + "Pwd=hush-hush;").c_str(), "Admin", "hush-hush");
    FAIL();
  } catch (const CVXExceptionA& e) {
    EXPECT_EQ(e.uGetErrID(), 39003u);
    EXPECT_EQ(e.rsGetParam1().find("hush-hush"), std::string::npos) << e.rsGetParam1();
    EXPECT_NE(e.rsGetParam1().find("***"), std::string::npos) << e.rsGetParam1();
  }
  EXPECT_FALSE(std::filesystem::exists(msDir + "/missing.mdb"));
}

TEST_F(SqliteDb, StatementRecordingKeepsTheFailedStatementMasked) {
  CDBCoreBaseBase::SetDBCoreExecuteDetail();
  db.Execute(L"CREATE TABLE rec (x INTEGER)");
  EXPECT_TRUE(CDBCoreBaseBase::rsGetDBCoreExecuteDetail().empty());
  EXPECT_FALSE(CDBCoreBaseBase::oGetDBCoreExecute());
  EXPECT_THROW(db.Execute(L"ALTER LOGIN x WITH PASSWORD = 'Geheim1'"), _com_error);
  EXPECT_TRUE(CDBCoreBaseBase::oGetDBCoreExecute());
  EXPECT_EQ(CDBCoreBaseBase::rsGetDBCoreExecuteDetail(), L"ALTER LOGIN x WITH PASSWORD = ***");
  EXPECT_THROW(db.Execute(std::string("INSERT INTO nowhere VALUES (1)")), _com_error);
  EXPECT_EQ(CDBCoreBaseBase::rsGetDBCoreExecuteDetail(), L"ALTER LOGIN x WITH PASSWORD = ***")
      << "narrow statements are not recorded";
  db.Execute(L"INSERT INTO rec VALUES (1)");
  EXPECT_TRUE(CDBCoreBaseBase::rsGetDBCoreExecuteDetail().empty());
}

}  // namespace
