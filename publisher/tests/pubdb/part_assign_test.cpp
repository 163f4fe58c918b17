#include "pubdb/part_assign.h"

#include <gtest/gtest.h>

#include "fundel/convert.h"
#include "dataset/data_set.h"
#include "pressel_test_helpers.h"
#include "temp_dir.h"
#include "xml/document.h"
#include "pubdb/assign_cases.h"
#include "helpers/pub_db_fixture.h"

namespace part_assign_test {
class PartAssignTest : public PubDbTest {};

TEST_F(PartAssignTest, ByModulePublicationModuleAndModel) { assign_cases::ExpectAssignmentByHeads(mDb); }

TEST_F(PartAssignTest, ByDmcAndFailures) {
  assign_cases::ExpectAssignmentByDmc(mDb);
  CPartAssignMap map;
  DWORD reasons = 7;
  mDb.Execute(std::wstring(L"DROP TABLE StatusInfo"));
  EXPECT_FALSE(map.AssignPartByDMC(mDb, L"DM-A", L"de", L"002", CREA_SUSPEND, &reasons));
  const assign_cases::CAssignHead dm(CFileHead::FT_DM, L"a.xml", L"DM-A", L"002", L"de");
  EXPECT_FALSE(map.AssignPartsOfHeads(mDb, CREA_SUSPEND_Part, {&dm}, nullptr));
}

// A supplement's module, publication and IO references: found with all
// their values, by code alone after 36777, or not at all (36778).
TEST_F(PartAssignTest, BySupplement) {
  CTempDir temp;
  const std::string refs =
      "<dsrefs><dsrefdm><dmc><avee><modelic>X</modelic><sdc>A</sdc><chapnum>00</chapnum><section>0</section>"
      "<subsect>0</subsect><subject>00</subject><discode>00</discode><discodev>A</discodev><incode>040</incode>"
      "<incodev>A</incodev><itemloc>D</itemloc></avee></dmc><issno issno=\"1\" inwork=\"0\"/>"
      "<language language=\"EN\" country=\"us\"/></dsrefdm><dsrefpm><pmc><modelic>X</modelic><pmissuer>C0419"
      "</pmissuer><pmnumber>00001</pmnumber><pmvolume>00</pmvolume></pmc><issno issno=\"003\"/></dsrefpm>"
      "<dsrefio><ioc><modelic>X</modelic><orig>IO</orig><seqnum>0012</seqnum></ioc></dsrefio></dsrefs>";
  const std::string path = temp.sWrite("ds.xml", "<?xml version=\"1.0\"?><ds><dsstatus>" + refs + "</dsstatus></ds>");
  struct CSupplHead : assign_cases::CAssignHead {
    explicit CSupplHead(const std::string& file) : CAssignHead(CFileHead::FT_DS, L"ds.xml", L"", L"", L"") {
      msFileComplete = sToWString(file);
    }
  } suppl(path);
  // The codes as the supplement reader forms them.
  CXmlDocument doc = CXmlDocument::create();
  ASSERT_TRUE(doc.load(sToWString(path)));
  const CXmlNode refsNode = doc.documentElement().firstChild().firstChild();
  std::vector<SRefCode> dm, pm, io;
  CSuppl::ParseRefCode(refsNode, &suppl, static_cast<CTag::eSuppl>(21), dm, true);
  CSuppl::ParseRefCode(refsNode, &suppl, static_cast<CTag::eSuppl>(24), pm, false);
  CSuppl::ParseRefCode(refsNode, &suppl, static_cast<CTag::eSuppl>(25), io, false);
  ASSERT_EQ(dm.size() + pm.size() + io.size(), 3u);
  mDb.Execute(L"INSERT INTO StatusInfo VALUES (20, 11, 110, '" + dm[0].sRefCode +
              L"', '', '', '001', '00', 'en', 'US', 0, 2, 4), (21, 22, 210, '" + pm[0].sRefCode +
              L"', '', '', '001', '00', 'de', 'DE', 0, 1, 1)");
  CRecordingListener listener;
  CPartAssignMap map;
  EXPECT_TRUE(map.AssignPartsOfHeads(mDb, CREA_SUPPL, {&suppl}, nullptr));
  using V = std::vector<std::pair<std::wstring, std::wstring>>;
  const std::wstring entry = std::to_wstring(CREA_SUPPL) + L"/2/ds.xml;";
  EXPECT_EQ(assign_cases::vEntries(map), (V {{L"TOC1_de", entry}, {L"TOC2_de", entry}}));
  std::vector<std::wstring> warned, failed;
  for (const SMsgEvent& e : listener.mvEvents) {
    if (e.uId == 36777) warned.push_back(e.sText);
    if (e.uId == 36778) failed.push_back(e.sText);
  }
  EXPECT_EQ(warned.size(), 2u) << "the publication and the IO reference";
  ASSERT_EQ(failed.size(), 1u);
  EXPECT_NE(failed[0].find(io[0].sRefCode), std::wstring::npos);
}

TEST(StatusQueries, LiteralAndBoundForms) {
  EXPECT_EQ(sBuildStatusWhere(L"C'1", L"P", L"", L"001", L"", L"de", L"", L"42", L"A1", L"", L"A3"),
            L" WHERE (StatusInfo.MCode = 'C''1' OR StatusInfo.MCode = 'A1' OR StatusInfo.MCode = 'A3') AND "
            L"StatusInfo.DMEProd = 'P' AND StatusInfo.IssNo = '001' AND StatusInfo.Lang = 'de' AND "
            L"StatusInfo.PubVersionID = 42");
  const SBoundQuery bound = BuildStatusWhere(L"C'1", L"", L"", L"", L"01", L"", L"DE", L"");
  EXPECT_EQ(bound.sSql, L" WHERE StatusInfo.MCode = ? AND StatusInfo.IssInwork = ? AND StatusInfo.Country = ?");
  EXPECT_EQ(bound.vsParams, (std::vector<std::wstring> {L"C'1", L"01", L"DE"}));
  EXPECT_THROW(sBuildStatusWhere(L"C", L"", L"", L"", L"", L"", L"", L"1 OR 1=1"), CVXExceptionW);
  const std::wstring where = L" WHERE StatusInfo.MCode = 'X'";
  EXPECT_EQ(sBuildStatusQuery(where, true, true),
            L"SELECT Pub.ID_Pub, StatusInfo.PubVersionID, Pub.PubInstPath FROM (StatusInfo INNER JOIN PubVersion ON "
            L"PubVersion.ID_PubVersion = StatusInfo.PubVersionID) INNER JOIN Pub ON Pub.ID_Pub = PubVersion.PubID"
            L" WHERE StatusInfo.MCode = 'X' AND PubVersion.LifeCycID <> 10 AND PubVersion.LifeCycID <> 1010 ORDER BY "
            L"Pub.ID_Pub");
  EXPECT_EQ(sBuildStatusQuery(where, false, false).find(L"SELECT ID_StatusInfo, StatusInfo.Suspended, "
                                                       L"UsrStatusInfo.ActID, StatusInfo.ActID, StatusInfo.SITypeID, "
                                                       L"StatusInfo.ModTypeID FROM ("),
            0u);
  EXPECT_NE(sBuildStatusQuery(where, false, true).find(L") LEFT JOIN UsrStatusInfo ON UsrStatusInfo.ActID = "
                                                       L"StatusInfo.ActID WHERE"),
            std::wstring::npos);
  const assign_cases::CAssignHead head(CFileHead::FT_DM, L"a.xml", L"DM-A", L"002", L"de");
  EXPECT_EQ(sBuildStatusQueryOfHead(head, L"", true, false),
            sBuildStatusQuery(L" WHERE StatusInfo.MCode = 'DM-A' AND StatusInfo.IssNo = '002' AND StatusInfo.IssInwork "
                              L"= '00' AND StatusInfo.Lang = 'de' AND StatusInfo.Country = 'DE'",
                              true, false));
  EXPECT_EQ(BuildStatusQueryOfHead(head, L"", true, false).vsParams,
            (std::vector<std::wstring> {L"DM-A", L"002", L"00", L"de", L"DE"}));
}
}  // namespace part_assign_test
