/*
 * Checks a connection that is opened ahead of need and handed to the next Connect with the same
 * connection text, user and password. Each case creates the CConnectionAhead first, then connects
 * a core and asks oWasTaken whether the core got that connection or opened its own. The core must
 * end up usable either way, and a connection it took must outlive the object that offered it.
 */
#include "tabulo/connection_ahead.h"

#include <filesystem>
#include <optional>
#include <stdexcept>

#include "fundel/exception.h"
#include "sqlite_fixture.h"

namespace {

TEST_F(SqliteDb, ConnectionAheadTakenOnlyByTheSameData) {
  db.Execute(L"CREATE TABLE Pub (ID_Pub INTEGER)");
  db.Execute(L"INSERT INTO Pub VALUES (7)");
  const std::string access = sAccess("t.db");
  std::string upper = access;
  // Changes only the case of the first six characters: the text still connects, but it is no
  // longer the same text.
  upper.replace(0, 6, "DRIVER");
  struct {
    const char* name;
    std::string connection, user, password;
    bool taken;
  } cases[] = {{"same text, user and password", access, "Admin", "pw", true},
               {"other password", access, "Admin", "other", false},
               {"other user", access, "", "pw", false},
               {"text in another case", upper, "Admin", "pw", false},
               {"other file", sAccess("t.db").replace(access.find("t.db"), 4, "u.db"), "Admin", "pw", false}};
  // The "other file" case needs a real database to connect to, and Pub in it for the check below.
  std::filesystem::copy_file(msDir + "/t.db", msDir + "/u.db");
  for (const auto& c : cases) {
    CConnectionAhead ahead(access, "Admin", [] { return std::string("pw"); });
    CDBCoreA core;
    // Set on the core before Connect, so a connection opened ahead, without knowing these values,
    // must still receive them when taken.
    core.SetConnectionTimeout(4);
    core.SetCommandTimeout(9);
    core.Connect(c.connection.c_str(), c.user.c_str(), c.password.c_str());
    EXPECT_EQ(ahead.oWasTaken(), c.taken) << c.name;
    ASSERT_TRUE(core.oIsConnOpen()) << c.name;
    EXPECT_EQ(core.pCGetConnection()->GetConnectionTimeout(), 4) << c.name;
    EXPECT_EQ(core.pCGetConnection()->GetCommandTimeout(), 9) << c.name;
    EXPECT_TRUE(core.oTblExists("Pub")) << c.name;
    // A second core of the same data opens its own.
    CDBCoreA second;
    second.Connect(access.c_str(), "Admin", "pw");
    // An offer is good for one taker: the second core must not share the first one's connection.
    EXPECT_NE(second.pCGetConnection(), core.pCGetConnection()) << c.name;
  }
}

TEST_F(SqliteDb, ConnectionAheadOutlivedByItsTakerAndReplacedByANewerOne) {
  db.Execute(L"CREATE TABLE Pub (ID_Pub INTEGER)");
  const SConnectionData data{sAccess("t.db"), "", ""};
  const auto noPassword = [] { return std::string(); };
  CDBCoreA core;
  {
    // Held in an optional so that it can be destroyed early, while the newer one still exists.
    std::optional<CConnectionAhead> older(std::in_place, data.sConnection, "", noPassword);
    CConnectionAhead newer(data.sConnection, "", noPassword);
    core.Connect(data.sConnection.c_str(), "", "");
    EXPECT_FALSE(older->oWasTaken());
    EXPECT_TRUE(newer.oWasTaken());
    // The older one goes after its offer was replaced; this must not disturb the connection the
    // core took from the newer one.
    older.reset();
  }
  // Both owners are gone here, and the insert proves that the connection still works.
  EXPECT_TRUE(core.oIsConnOpen());
  EXPECT_EQ(core.iExecute("INSERT INTO Pub VALUES (1)"), 1);
  // Nothing is offered once its owner is gone.
  { CConnectionAhead dropped(data.sConnection, "", noPassword); }
  CDBCoreA later;
  later.Connect(data.sConnection.c_str(), "", "");
  EXPECT_TRUE(later.oTblExists("Pub"));
}

TEST_F(SqliteDb, ConnectionAheadThatFailedLeavesTheFailureToConnect) {
  const std::string missing = sAccess("missing.db");
  CConnectionAhead ahead(missing, "", [] { return std::string("hush-hush"); });
  CDBCoreA core;
  try {
    core.Connect(missing.c_str(), "", "hush-hush");
    FAIL();
  } catch (const CVXExceptionA& e) {
    EXPECT_EQ(e.uGetErrID(), 39003u);
    // The error's parameter may describe the connection, but must not show the password.
    EXPECT_EQ(e.rsGetParam1().find("hush-hush"), std::string::npos) << e.rsGetParam1();
  }
  EXPECT_FALSE(ahead.oWasTaken());
  // Neither the attempt ahead nor the Connect may create the missing file.
  EXPECT_FALSE(std::filesystem::exists(msDir + "/missing.db"));
  // A password that cannot be had: the Connect opens on its own.
  CConnectionAhead unread(sAccess("t.db"), "", []() -> std::string { throw std::runtime_error("no store"); });
  CDBCoreA other;
  other.Connect(sAccess("t.db").c_str(), "", "");
  EXPECT_FALSE(unread.oWasTaken());
  EXPECT_TRUE(other.oIsConnOpen());
  // The file made since: the next ahead of the same data is taken.
  std::filesystem::copy_file(msDir + "/t.db", msDir + "/missing.db");
  CConnectionAhead next(missing, "", [] { return std::string("hush-hush"); });
  // The same core connects again after its failed attempt, so that failure must leave nothing
  // behind that blocks it.
  core.Connect(missing.c_str(), "", "hush-hush");
  EXPECT_TRUE(next.oWasTaken());
  EXPECT_TRUE(core.oIsConnOpen());
}

}  // namespace
