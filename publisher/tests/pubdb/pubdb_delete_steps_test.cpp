// The statements that remove replaced versions.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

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
}  // namespace pubdb_delete_steps_test
