// The statements that remove replaced versions.
#include <gtest/gtest.h>

#include <set>

#include "pubdb/pubdb_delete_steps.h"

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
}  // namespace pubdb_delete_steps_test
