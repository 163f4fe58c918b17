/*
 * Tests how database settings become connected cores. pCCreateDBCore turns a file path or server
 * settings into cores and puts them, with their listeners, into the caller's vectors; a failure
 * gives null and MSG_MAJOR lines, which the recorder of PresselDb collects. Other tests take
 * single parts: a connection opened ahead, the splitting of a setting, the search for server and
 * instance, the hint after a failed connection and the correction of text. Where a working Access
 * core is needed, sMakeFile supplies an SQLite file for it.
 */
#include "database/database.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "database/db_fixture.h"
#include "database/db_peek.h"
#include "database/db_setting.h"
#include "library/message_ids.h"
#include "fundel/cipher.h"
#include "fundel/message_ids.h"
#include "fundel/registry.h"
#include "pressel/run.h"
#include "settings/secrets.h"

namespace {
using DbSetup = PresselDb;

// The form is connection|user|password, here with nothing after the last bar.
const wchar_t kDbSetupDb2[] = L"Provider=IBMDADB2;Data Source=PUBDB;Hostname=db2host;Port=50000|u|";

TEST_F(DbSetup, AllSettingsEmptyGiveNoCoreAndNoMessage) {
  std::vector<CDBCoreW*> cores;
  std::vector<CDBOrmListenerDBW*> listeners;
  // Empty settings are no failure: null comes back without a message. The second call shows that
  // the vectors may be null too.
  EXPECT_EQ(pCCreateDBCore(L"", L"", L"", 500, &cores, &listeners), nullptr);
  EXPECT_EQ(pCCreateDBCore(L"", L"", L"", 0, nullptr, nullptr), nullptr);
  EXPECT_TRUE(cores.empty());
  EXPECT_TRUE(listeners.empty());
  EXPECT_TRUE(mpRecorder->mvEvents.empty());
}

TEST_F(DbSetup, AccessFileGivesAConnectedCoreWithItsOptions) {
  const std::wstring file = sToWString(sMakeFile("pub.db"));
  std::vector<CDBCoreW*> cores;
  std::vector<CDBOrmListenerDBW*> listeners;
  CDBCoreW* core = pCCreateDBCore(file, L"", L"", 4711, &cores, &listeners);
  ASSERT_NE(core, nullptr);
  ASSERT_EQ(cores.size(), 1u);
  EXPECT_EQ(cores[0], core);
  EXPECT_EQ(listeners.size(), 1u);
  EXPECT_NE(dynamic_cast<CDBAccessW*>(core), nullptr);
  EXPECT_EQ(core->eGetDBType(), eDBTypeAccess);
  EXPECT_FALSE(core->oUsesNForVarchar());
  // An Access core takes neither its insert length nor its time-out from the 4711 passed above.
  EXPECT_EQ(core->uGetMultiInsertLen(), 0u) << "one INSERT per row";
  EXPECT_EQ(SPresselCorePeek::iCommandTimeout(*core), 30) << "the library's default";
  EXPECT_TRUE(core->oIsConnOpen());
  EXPECT_EQ(core->uGetSingleRslt(L"SELECT COUNT(*) FROM Probe"), 0u);
  // The caller gives only the path; the driver string around it is made by pCCreateDBCore.
  EXPECT_EQ(core->rSGetConnectionData().sConnection,
            "Driver={Microsoft Access Driver (*.mdb, *.accdb)}; DBQ=" + sToString(file));
  EXPECT_EQ(core->rSGetConnectionData().sPassword, "wqtk") << "the setting's default";
  EXPECT_TRUE(mpRecorder->mvEvents.empty());
  // The vectors hold plain pointers, so the test has to free the listeners and the core itself.
  for (CDBOrmListenerDBW* l : listeners) delete l;
  core->Disconnect();
  delete core;

  // The password is a setting.
  ASSERT_TRUE(oCreateRegKey(HKEY_LOCAL_MACHINE, pressel::kSecretsKey));
  ASSERT_TRUE(oSetRegValue(HKEY_LOCAL_MACHINE, pressel::kSecretsKey, L"AccessDbPassword", std::wstring(L"other")));
  // Without vectors the returned pointer is the only handle on the core, so a unique_ptr takes it
  // over. The password set just above already applies to this call.
  std::unique_ptr<CDBCoreW> owned(pCCreateDBCore(file, L"", L"", 0, nullptr, nullptr));
  ASSERT_NE(owned, nullptr);
  EXPECT_EQ(owned->rSGetConnectionData().sPassword, "other");
  owned->Disconnect();
}

TEST_F(DbSetup, MissingOrUnwritableFileGivesOneMajorLineAndNull) {
  // Linux refuses to open a running executable for writing whatever the rights of the user, so
  // this case works for root as well.
  const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();  // busy: not writeable
  struct SCase {
    std::wstring path;
    std::wstring text;
  } cases[] = {
      {sToWString(msDir + "/missing.db"), L"pInitDBMain: File '" + sToWString(msDir) + L"/missing.db' was not found."},
      {sToWString(self), L"pInitDBMain: File '" + sToWString(self) + L"' cannot be changed."},
  };
  for (const SCase& c : cases) {
    // Emptied for each case, so that the single message counted below belongs to this path.
    mpRecorder->mvEvents.clear();
    std::vector<CDBCoreW*> cores;
    std::vector<CDBOrmListenerDBW*> listeners;
    EXPECT_EQ(pCCreateDBCore(c.path, L"", L"", 0, &cores, &listeners), nullptr) << sToString(c.path);
    EXPECT_TRUE(cores.empty());
    EXPECT_TRUE(listeners.empty());
    ASSERT_EQ(mpRecorder->mvEvents.size(), 1u) << sToString(c.path);
    EXPECT_EQ(mpRecorder->mvEvents[0].eType, MSG_MAJOR);
    // Searching backwards from position 0 can match only at the start, so more text may follow the
    // expected part.
    EXPECT_EQ(mpRecorder->mvEvents[0].sText.rfind(c.text, 0), 0u) << sToString(mpRecorder->mvEvents[0].sText);
  }
}

TEST_F(DbSetup, AccessFileOpenedAheadIsTheConnectionOfTheCore) {
  const std::wstring file = sToWString(sMakeFile("pub.db"));
  const std::wstring missing = sToWString(msDir + "/missing.db");
  // The connection is taken over only if both paths are the same text. '/./pub.db' leads to the
  // same file but is written differently, so the core opens a connection of its own. With a
  // missing file there is nothing to take.
  struct {
    const wchar_t* password;  // the setting, or null for its default
    std::wstring aheadFile, coreFile;
    bool taken;
  } cases[] = {{nullptr, file, file, true},
               {L"other", file, file, true},
               {nullptr, file, sToWString(msDir + "/./pub.db"), false},
               {nullptr, missing, missing, false}};
  for (const auto& c : cases) {
    const std::string name = sToString(c.coreFile) + (c.password ? " with a password set" : "");
    if (c.password != nullptr) {
      ASSERT_TRUE(oCreateRegKey(HKEY_LOCAL_MACHINE, pressel::kSecretsKey));
      ASSERT_TRUE(oSetRegValue(HKEY_LOCAL_MACHINE, pressel::kSecretsKey, L"AccessDbPassword", std::wstring(c.password)));
    }
    mpRecorder->mvEvents.clear();
    std::unique_ptr<CConnectionAhead> ahead =
        pOpenAccessFileAhead(c.aheadFile, [] { return pressel::sGetAccessDbPassword(); });
    // Declared after ahead, so the core is destroyed first when the pass ends.
    std::unique_ptr<CDBCoreW> core(pCCreateDBCore(c.coreFile, L"", L"", 0, nullptr, nullptr));
    EXPECT_EQ(ahead->oWasTaken(), c.taken) << name;
    // The failed opening ahead must not add a second message to the one for the failed core. There
    // is no core to query, so the pass ends here.
    if (c.coreFile == missing) {
      EXPECT_EQ(core, nullptr);
      EXPECT_EQ(uCount(MSG_MAJOR, pressel_msg::kFunctionFailure), 1u) << "the failure reported once, as without the ahead";
      continue;
    }
    ASSERT_NE(core, nullptr) << name;
    EXPECT_TRUE(mpRecorder->mvEvents.empty()) << name;
    EXPECT_EQ(core->uGetSingleRslt(L"SELECT COUNT(*) FROM Probe"), 0u) << name;
    core->Disconnect();
  }
}

TEST_F(DbSetup, FailedDb2CoreKeepsEarlierCoresOnlyInTheCallersVectors) {
  const std::wstring file = sToWString(sMakeFile("pub.db"));
  std::vector<CDBCoreW*> cores;
  std::vector<CDBOrmListenerDBW*> listeners;
  testing::internal::CaptureStdout();
  // The Access core succeeds and the Db2 core then fails. The result is null, but the first core
  // and its listener stay in the vectors, so a caller has to free them even after a failure.
  EXPECT_EQ(pCCreateDBCore(file, kDbSetupDb2, L"", 10, &cores, &listeners), nullptr);
  // Without vectors the Access core is freed as soon as the next one is made.
  EXPECT_EQ(pCCreateDBCore(file, kDbSetupDb2, L"", 10, nullptr, nullptr), nullptr);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "") << "outside developer mode nothing on the console";
  ASSERT_EQ(cores.size(), 1u);
  EXPECT_EQ(cores[0]->eGetDBType(), eDBTypeAccess);
  EXPECT_EQ(listeners.size(), 1u);
  // One line for each of the two calls, with or without vectors.
  EXPECT_EQ(uCount(MSG_MAJOR, pressel_msg::kFunctionFailure), 2u);
  for (const std::wstring& text : vTexts(MSG_MAJOR)) EXPECT_EQ(text.rfind(L"pInitDBMain: ", 0), 0u);
  delete listeners[0];
  cores[0]->Disconnect();
  delete cores[0];

  goRegDeveloper = true;
  testing::internal::CaptureStdout();
  EXPECT_EQ(pCCreateDBCore(L"", kDbSetupDb2, L"", 0, nullptr, nullptr), nullptr);
  const std::string console = testing::internal::GetCapturedStdout();
  // The switch is global, so it goes back to false before the console text is checked and later
  // tests run without it.
  goRegDeveloper = false;
  EXPECT_NE(console.find("\n-------------------------------------\n     D E V E L O P E R   H I N T     \n"),
            std::string::npos)
      << console;
  EXPECT_NE(console.find("   to let Db2 configure its driver   \n-------------------------------------\n"),
            std::string::npos);
}

TEST_F(DbSetup, SqlServerInstanceHintOnlyForARemoteServer) {
  const std::wstring failure = L"[DBNETLIB][ConnectionOpen (Connect()).]SQL Server does not exist";
  // The hint needs the type SQL Server, the connect error in the text, a server that is not the
  // local one and an instance in an item closed by ';'. The later cases each break one of these:
  // LocalHost in mixed case, no instance, '|' as the end of the item, a lower-case shortened
  // error, and the type Db2.
  struct SCase {
    const wchar_t* setting;
    eDBType type;
    const wchar_t* text;
    const wchar_t* hint;  // null: no 36445
  } cases[] = {
      {L"Provider=sqloledb;Server=dbhost\\PUB;Database=d;|u|", eDBTypeSQLServer, failure.c_str(),
       L"The Connection String for remote database '...;Server=dbhost\\PUB' should not contain an instance name. "
       L"Try to configure '...;Server=dbhost' instead."},
      {L"Provider=sqloledb;Server=LocalHost\\PUB;Database=d;|u|", eDBTypeSQLServer, failure.c_str(), nullptr},
      {L"Provider=sqloledb;Server=dbhost;Database=d;|u|", eDBTypeSQLServer, failure.c_str(), nullptr},
      {L"Provider=sqloledb;Database=d;Server=dbhost\\PUB|u|", eDBTypeSQLServer, failure.c_str(), nullptr},
      {L"Provider=sqloledb;Server=dbhost\\PUB;Database=d;|u|", eDBTypeSQLServer, L"[dbnetlib][connectionopen", nullptr},
      {L"Provider=sqloledb;Server=dbhost\\PUB;Database=d;|u|", eDBTypeDB2, failure.c_str(), nullptr},
  };
  for (const SCase& c : cases) {
    mpRecorder->mvEvents.clear();
    pressel::ReportFailedCore(c.text, c.type, c.setting);
    const std::vector<std::wstring> majors = vTexts(MSG_MAJOR);
    // Two lines with a hint, one without. The stop also guards the index 1 used below.
    ASSERT_EQ(majors.size(), c.hint ? 2u : 1u) << sToString(c.setting);
    EXPECT_EQ(majors[0], std::wstring(L"pInitDBMain: ") + c.text);
    if (c.hint) {
      EXPECT_EQ(uCount(MSG_MAJOR, pressel_msg::kConnectionStringRemoteDatabaseServer), 1u);
      EXPECT_EQ(majors[1], c.hint);
    }
  }
}

// The item must start after a ';' and end with one, so it is not found at the very beginning or in
// front of a '|'. Its name may be in any case. The first backslash divides: 'a\b\c' gives the
// server 'a' and the instance 'b\c'.
TEST_F(DbSetup, ServerAndInstanceOfTheServerItem) {
  struct SCase {
    const wchar_t* setting;
    const wchar_t* server;
    const wchar_t* instance;
  } cases[] = {
      {L"Provider=sqloledb;Server=Host\\Inst;Database=d", L"Host", L"Inst"},
      {L"Provider=sqloledb;SERVER=Host;Database=d", L"Host", L""},
      {L"Provider=sqloledb;sErVeR=a\\b\\c;", L"a", L"b\\c"},
      {L"Provider=sqloledb;Server=Host\\Inst|user|pw", L"", L""},
      {L"Server=Host\\Inst;Database=d", L"", L""},
      {L"Provider=sqloledb;Server=", L"", L""},
      {L"Provider=sqloledb;Server=;", L"", L""},
  };
  for (const SCase& c : cases) {
    // The preset values show that both outputs are emptied when no server is found.
    std::wstring server = L"old", instance = L"old";
    GetSqlServerAndInstance(c.setting, server, instance);
    EXPECT_EQ(server, c.server) << sToString(c.setting);
    EXPECT_EQ(instance, c.instance) << sToString(c.setting);
  }
}

TEST_F(DbSetup, ServerSettingFields) {
  // The plain password contains a '|'. The setting carries it encoded, so the fields can be split
  // at the bars first and the password decoded afterwards.
  const std::string encoded = sEncodeText("s3cret|x");
  // User and password count only if there are two bars: 'DSN=a;|user' loses its user. A fourth
  // field is ignored, and without a bar the whole text is the connection.
  struct SCase {
    std::string setting;
    SConnectionData data;
  } cases[] = {
      {"DSN=a;|user|" + encoded, {"DSN=a;", "user", "s3cret|x"}},
      {"DSN=a;|user|" + encoded + "|more", {"DSN=a;", "user", "s3cret|x"}},
      {"DSN=a;UID=u;PWD=p;", {"DSN=a;UID=u;PWD=p;", "", ""}},
      {"DSN=a;|user", {"DSN=a;", "", ""}},
      {"DSN=a;||", {"DSN=a;", "", ""}},
      {"", {"", "", ""}},
  };
  for (const SCase& c : cases) {
    const SConnectionData data = pressel::SplitServerSetting(c.setting);
    EXPECT_EQ(data.sConnection, c.data.sConnection) << c.setting;
    EXPECT_EQ(data.sUserID, c.data.sUserID) << c.setting;
    EXPECT_EQ(data.sPassword, c.data.sPassword) << c.setting;
  }
}

TEST_F(DbSetup, EngineTestAndTextCorrection) {
  CheckAccessEngines();  // the two engine files never exist here
  EXPECT_TRUE(mpRecorder->mvEvents.empty());
  // Tabs, line ends and no-break spaces count as white space. A run of them becomes one space and
  // both ends are trimmed, so a text of white space alone ends up empty.
  struct SCase {
    std::wstring in, out;
  } cases[] = {
      {L"  a\tb\r\n c\u00A0\u00A0d  ", L"a b c d"},
      {L"plain", L"plain"},
      {L" \t ", L""},
  };
  // Taken by value, because CorrectTextForDB changes its argument in place.
  for (SCase c : cases) {
    CorrectTextForDB(c.in);
    EXPECT_EQ(c.in, c.out);
  }
}
}  // namespace
