/*
 * Checks how parts are assigned from the publication database, and the SQL text that the status
 * queries are built from. The assignment tests run on the SQLite rows of PubDbTest and leave most
 * expectations to assign_cases. The query tests need no database: they compare the literal form,
 * with values written into the SQL, and the bound form, with placeholders and a parameter list.
 */
#include "pressel/part_assign.h"

#include <gtest/gtest.h>

#include "fundel/convert.h"
#include "pressel_test_helpers.h"
#include "helpers/assign_cases.h"
#include "helpers/pub_db_fixture.h"

namespace part_assign_test {
class PartAssignTest : public PubDbTest {};

TEST_F(PartAssignTest, ByModulePublicationModuleAndModel) { assign_cases::ExpectAssignmentByHeads(mDb); }

TEST_F(PartAssignTest, ByDmcAndFailures) {
  assign_cases::ExpectAssignmentByDmc(mDb);
  CPartAssignMap map;
  DWORD reasons = 7;
  // Each test has its own database, so dropping the table harms no other test. It has to follow
  // the checks above, and from here on both assignment calls must report failure by returning
  // false.
  mDb.Execute(std::wstring(L"DROP TABLE StatusInfo"));
  EXPECT_FALSE(map.AssignPartByDMC(mDb, L"DM-A", L"de", L"002", CREA_SUSPEND, &reasons));
  const assign_cases::CAssignHead dm(CFileHead::FT_DM, L"a.xml", L"DM-A", L"002", L"de");
  EXPECT_FALSE(map.AssignPartsOfHeads(mDb, CREA_SUSPEND_Part, {&dm}, nullptr));
}

// Empty arguments add no condition. The extra codes A1 and A3 join the first code in one OR group,
// in brackets so that the following AND applies to the whole group, and the empty one between them
// is skipped. In the literal form a quote is doubled: C'1 becomes 'C''1'.
TEST(StatusQueries, LiteralAndBoundForms) {
  EXPECT_EQ(sBuildStatusWhere(L"C'1", L"P", L"", L"001", L"", L"de", L"", L"42", L"A1", L"", L"A3"),
            L" WHERE (StatusInfo.MCode = 'C''1' OR StatusInfo.MCode = 'A1' OR StatusInfo.MCode = 'A3') AND "
            L"StatusInfo.DMEProd = 'P' AND StatusInfo.IssNo = '001' AND StatusInfo.Lang = 'de' AND "
            L"StatusInfo.PubVersionID = 42");
  // Bound values keep their quotes as they are, and their order must follow the question marks.
  const SBoundQuery bound = BuildStatusWhere(L"C'1", L"", L"", L"", L"01", L"", L"DE", L"");
  EXPECT_EQ(bound.sSql, L" WHERE StatusInfo.MCode = ? AND StatusInfo.IssInwork = ? AND StatusInfo.Country = ?");
  EXPECT_EQ(bound.vsParams, (std::vector<std::wstring> {L"C'1", L"01", L"DE"}));
  // The version number is written without quotes, so text that is not a number must throw.
  EXPECT_THROW(sBuildStatusWhere(L"C", L"", L"", L"", L"", L"", L"", L"1 OR 1=1"), CVXExceptionW);
  const std::wstring where = L" WHERE StatusInfo.MCode = 'X'";
  // This form lists publications and adds its life cycle conditions behind the given WHERE text.
  EXPECT_EQ(sBuildStatusQuery(where, true, true),
            L"SELECT Pub.ID_Pub, StatusInfo.PubVersionID, Pub.PubInstPath FROM (StatusInfo INNER JOIN PubVersion ON "
            L"PubVersion.ID_PubVersion = StatusInfo.PubVersionID) INNER JOIN Pub ON Pub.ID_Pub = PubVersion.PubID"
            L" WHERE StatusInfo.MCode = 'X' AND PubVersion.LifeCycID <> 10 AND PubVersion.LifeCycID <> 1010 ORDER BY "
            L"Pub.ID_Pub");
  // A position of 0 means that the query starts with this column list.
  EXPECT_EQ(sBuildStatusQuery(where, false, false).find(L"SELECT ID_StatusInfo, StatusInfo.Suspended, "
                                                       L"UsrStatusInfo.ActID, StatusInfo.ActID, StatusInfo.SITypeID, "
                                                       L"StatusInfo.ModTypeID FROM ("),
            0u);
  // The LEFT JOIN keeps status rows that have no matching UsrStatusInfo row.
  EXPECT_NE(sBuildStatusQuery(where, false, true).find(L") LEFT JOIN UsrStatusInfo ON UsrStatusInfo.ActID = "
                                                       L"StatusInfo.ActID WHERE"),
            std::wstring::npos);
  const assign_cases::CAssignHead head(CFileHead::FT_DM, L"a.xml", L"DM-A", L"002", L"de");
  // The head is created without an inwork number or country, yet the conditions contain 00 and DE.
  EXPECT_EQ(sBuildStatusQueryOfHead(head, L"", true, false),
            sBuildStatusQuery(L" WHERE StatusInfo.MCode = 'DM-A' AND StatusInfo.IssNo = '002' AND StatusInfo.IssInwork "
                              L"= '00' AND StatusInfo.Lang = 'de' AND StatusInfo.Country = 'DE'",
                              true, false));
  EXPECT_EQ(BuildStatusQueryOfHead(head, L"", true, false).vsParams,
            (std::vector<std::wstring> {L"DM-A", L"002", L"00", L"de", L"DE"}));
}
}  // namespace part_assign_test
