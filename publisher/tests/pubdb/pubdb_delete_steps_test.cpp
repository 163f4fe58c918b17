// The statements that remove replaced versions.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

#include "odbc/error.h"
#include "pressel_test_helpers.h"
#include "pubdb/pubdb_delete_steps.h"
#include "tabulo/db_core_aw.h"
#include "temp_dir.h"

namespace pubdb_delete_steps_test {
using pressel_pubdb_delete::vDeleteStatements;

TEST(PubDbDeleteSteps, OrderLabelsAndConditions) {
  const auto all = vDeleteStatements(L"PubVersionID IN (7, 9)", false);
  ASSERT_EQ(all.size(), 56u);
  const auto republication = vDeleteStatements(L"PubID = 3", true);
  ASSERT_EQ(republication.size(), 55u);
  for (const auto& [label, statement] : republication) EXPECT_NE(label, " 29  ") << "user states stay";
  EXPECT_EQ(all.front().first, "  1a ");
  EXPECT_EQ(all.back(), (std::pair<std::string, std::wstring> {" 71  ", L"DELETE FROM MediaObj WHERE PubVersionID IN (7, 9)"}));
  std::set<std::string> labels;
  for (const auto& [label, statement] : all) {
    EXPECT_EQ(label.size(), 5u) << label;
    EXPECT_TRUE(labels.insert(label).second) << label;
  }
  const std::pair<std::string, std::wstring> cases[] = {
      {" 14  ", L"DELETE FROM Hotspot2Title WHERE EXISTS (SELECT ID_PubFile FROM PubFile WHERE ID_PubFIle = GraphFileID "
                L"AND PubFile.PubVersionID IN (7, 9))"},
      {" 20  ", L"DELETE FROM PubFile WHERE PubVersionID IN (7, 9) AND ID_PubFile > 4"},
      {" 25  ", L"DELETE FROM Cont WHERE PubVersionID IN (7, 9) AND ID_Cont > 2"},
      {" 26  ", L"DELETE FROM InxContGrp WHERE NOT EXISTS (SELECT ContGrpID FROM Cont WHERE ID_InxContGrp = ContGrpID)"},
      {" 30  ", L"DELETE FROM Act WHERE PubVersionID IN (7, 9) AND ID_Act > 2"},
      {" 66  ", L"DELETE FROM ElecAppRng2Conf WHERE EXISTS (SELECT ID_ElecAppConf FROM ElecAppConf WHERE ID_ElecAppConf "
                L"= ConfigID AND PubVersionID IN (7, 9)) OR EXISTS (SELECT ID_ElecAppRng FROM ElecAppRng INNER JOIN "
                L"ElecAppBase ON ElecAppRng.AppBaseID = ElecAppBase.ID_ElecAppBase WHERE ID_ElecAppRng = RangeID AND "
                L"PubVersionID IN (7, 9))"},
      {" 33  ", L"DELETE FROM TitleMod WHERE NOT EXISTS (SELECT DISTINCT TitleModID FROM Act WHERE ID_TitleMod = TitleModID) "
                L"AND ID_TitleMod > 1"},
  };
  for (const auto& expected : cases) {
    bool found = false;
    for (const auto& step : all) found = found || step == expected;
    EXPECT_TRUE(found) << expected.first;
  }
  std::size_t electric = 0;
  for (std::size_t i = 0; i < all.size(); ++i)
    if (all[i].second.find(L"FROM Elec") != std::wstring::npos && all[i].second.rfind(L"DELETE FROM Elec", 0) == 0) ++electric;
  EXPECT_EQ(electric, 14u);
}

TEST(PubDbDeleteSteps, ActsOfThePreviousVersion) {
  CTempDir dir;
  CDBCoreW db;
  db.Connect(("DRIVER=libsqlite3odbc.so;Database=" + dir.sPath("pub.db") + ";").c_str(), "", "");
  db.Execute(L"CREATE TABLE StatusInfo (ID_StatusInfo INTEGER PRIMARY KEY, PubVersionID INTEGER, MCode TEXT, "
             L"ActID INTEGER, Suspended INTEGER)");
  db.Execute(L"CREATE TABLE Graphic (ID_Graphic INTEGER PRIMARY KEY, PubVersionID INTEGER, ICN TEXT, ActID INTEGER)");
  db.Execute(L"INSERT INTO StatusInfo VALUES (1, 7, 'DMC-B', 30, 0), (2, 7, 'DMC-A', 21, 1), (3, 7, 'DMC-A', 12, 0), "
             L"(4, 8, 'DMC-C', 40, 1), (5, 7, 'ICN-1', 5, 1)");
  db.Execute(L"INSERT INTO Graphic VALUES (1, 7, 'ICN-1', 9), (2, 7, 'ICN-2', 3), (3, 8, 'ICN-3', 4)");
  std::map<std::wstring, pressel_pubdb_delete::SActIDs> acts;
  pressel_pubdb_delete::CollectActIDs(db, L"7", acts);
  ASSERT_EQ(acts.size(), 4u);
  EXPECT_EQ(acts[L"DMC-A"].mvuOld, (std::vector<DWORD> {12, 21})) << "one entry, ids ascending";
  EXPECT_EQ(acts[L"DMC-A"].muKind, 1u);
  EXPECT_EQ(acts[L"ICN-1"].mvuOld, (std::vector<DWORD> {5, 9})) << "an existing key keeps its kind";
  EXPECT_EQ(acts[L"ICN-1"].muKind, 1u);
  EXPECT_EQ(acts[L"ICN-2"].muKind, 0u);
  EXPECT_TRUE(acts[L"ICN-2"].mvuNew.empty());
  std::vector<std::wstring> suspended;
  pressel_pubdb_delete::CollectSuspendedActs(db, L"7", suspended);
  std::sort(suspended.begin(), suspended.end());
  EXPECT_EQ(suspended, (std::vector<std::wstring> {L"21", L"5"}));
}

// A statement-script connection: records what it is given.
class CDeleteScriptRecorder : public CDBCoreBaseBase {
 public:
  CDeleteScriptRecorder() { SetDBType(eDBTypeTextTables); }
  void Execute(const std::wstring& sql) override { mvStatements.push_back(sql); }
  int iExecute(const std::wstring&) override {
    ADD_FAILURE() << "a script is not executed";
    return -1;
  }
  std::vector<std::wstring> mvStatements;
};

TEST(PubDbDeleteSteps, CascadeStepsOnDatabasesAndScripts) {
  CHubReset reset;
  rCGetMsgInst().SetDebug(true);
  CTempDir dir;
  CDBCoreW db;
  db.Connect(("DRIVER=libsqlite3odbc.so;Database=" + dir.sPath("pub.db") + ";").c_str(), "", "");
  db.Execute(L"CREATE TABLE Act (ID_Act INTEGER PRIMARY KEY, PubID INTEGER)");
  db.Execute(L"INSERT INTO Act VALUES (1, 3), (2, 3), (3, 3), (4, 4)");
  CRecordingListener listener;
  const std::wstring step = L"DELETE FROM Act WHERE PubID = 3 AND ID_Act > 2";
  pressel_pubdb_delete::DeleteCascade(" 30  ", true, pressel_pubdb_delete::sConnectionKindText(3), db, step);
  EXPECT_EQ(db.uGetSingleRslt(L"SELECT COUNT(*) FROM Act"), 3u) << "the fixed rows stay";
  pressel_pubdb_delete::DeleteCascade(" 31  ", false, L"SQL", db, L"DELETE FROM Act WHERE ID_Act = 4");
  ASSERT_EQ(listener.mvEvents.size(), 1u) << "no progress message without the flag";
  EXPECT_EQ(listener.mvEvents[0].sText, L"Remove data from database table... ( 30  /71) (SQL)");

  EXPECT_THROW(pressel_pubdb_delete::DeleteCascade(" 20  ", false, L"SQL", db, L"DELETE FROM Missing"), odbc::CComError);
  ASSERT_EQ(listener.mvEvents.size(), 2u);
  EXPECT_EQ(listener.mvEvents[1].eType, MSG_MAJOR);
  EXPECT_NE(listener.mvEvents[1].sText.find(L"[CDBPublish::DeleteCascade] SQL Query failed (took 0 seconds, affected "
                                            L"rows: -1): \"DELETE FROM Missing\""),
            std::wstring::npos)
      << std::string(listener.mvEvents[1].sText.begin(), listener.mvEvents[1].sText.end());

  CDeleteScriptRecorder script;
  for (const auto& [label, statement] : vDeleteStatements(L"PubID = 3", true))
    pressel_pubdb_delete::DeleteCascade(label, false, pressel_pubdb_delete::sConnectionKindText(5), script, statement);
  EXPECT_EQ(script.mvStatements.size(), 55u);
  EXPECT_EQ(pressel_pubdb_delete::sConnectionKindText(5), L"ISAM");
  EXPECT_EQ(pressel_pubdb_delete::sConnectionKindText(9), L"???");
}
}  // namespace pubdb_delete_steps_test
