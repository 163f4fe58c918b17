// What the checks say of issue-4 modules where issue 4 differs from the
// older issues: ICNs of a maker's code, reference types a reference leaves
// out, hotspots named by the reference's target id alone.
#include <gtest/gtest.h>

#include <algorithm>

#include "checks/checks_parsed.h"
#include "library/message_ids.h"
#include "tags/tag_figure.h"
#include "tags/tag_refs.h"

namespace checks_issue4_test {
using checks_test::CCheckListener;
using checks_test::CCheckMod;
using checks_test::ChecksTest;

bool oHas(const std::vector<DWORD>& ids, DWORD id) { return std::find(ids.begin(), ids.end(), id) != ids.end(); }

TEST_F(ChecksTest, IcnLayoutsOfEachIssue) {
  struct SCase {
    double issue;
    const wchar_t* icn;
    bool tenParts;  // 36545: not of ten parts
    bool syntax;    // 36546: ten parts, one of a wrong length
  } cases[] = {
      {4.1, L"ICN-07GB6-BIKECI0001-001-01", false, false},  // CAGE code, unique identifier, issue, security
      {4.2, L"ICN-1671Y-A4000-001-01", false, false},
      {4.0, L"icn-c0419-0123456789-002-02", false, false},
      {4.1, L"ICN-07GB6-BIKECI0001-001", true, false},       // no security classification
      {4.1, L"ICN-07GB6-BIKE_I0001-001-01", true, false},    // a character no code has
      {4.1, L"ICN-07GB6-BIKECI00012-001-01", true, false},   // identifier of eleven
      {4.1, L"ICN-07GB-BIKECI0001-001-01", true, false},     // CAGE code of four
      {2.3, L"ICN-07GB6-BIKECI0001-001-01", true, false},    // issue 2 has only the ten-part layout
      {4.1, L"ICN-AB-C-123456-A-12345-00001-A-01-1", false, false},
      {4.1, L"ICN-AB-C-123456-A-12345-0001-A-01-1", false, true},
      {4.1, L"ICN-S1000DBIKE-AAA-DA00000-A-06RT9-00094-A-001-01", false, false},  // issue and security of issue 4
      {4.0, L"ICN-AB-C-123456-A-12345-00001-A-002-02", false, false},
      {4.1, L"ICN-AB-C-123456-A-12345-00001-A-01-01", false, true},    // the two layouts are not mixed
      {4.1, L"ICN-AB-C-123456-A-12345-00001-A-001-1", false, true},
      {2.3, L"ICN-S1000DBIKE-AAA-DA00000-A-06RT9-00094-A-001-01", false, true},  // older issues: two and one
  };
  for (const SCase& c : cases) {
    CCheckMod& module = rModule(c.issue);
    module.AddEntity(c.icn, std::wstring(c.icn) + L".cgm", L"cgm");
    CCheckListener listener;
    module.CheckEntities();
    const std::vector<DWORD> ids = listener.vIds();
    EXPECT_EQ(oHas(ids, pressel_msg::kICNDoesNotConsistTen), c.tenParts) << c.issue << " " << c.icn;
    EXPECT_EQ(oHas(ids, pressel_msg::kICNInvalidSyntaxAllowedPattern), c.syntax) << c.issue << " " << c.icn;
  }
}

class ChecksIssue4 : public checks_test::ChecksParsedTest {};

// An issue-4 module (code S1000DBIKE-AAA-D00-00-00, originator 06RT9,
// security 01) against ICNs of both ten-part layouts: only a part that
// really differs is reported, in the ICN's own writing.
TEST_F(ChecksIssue4, IcnPartsAgainstTheModuleInBothLayouts) {
  struct SCase {
    const char* icn;
    std::vector<std::wstring> differs;  // "label: ICN part <> module value"
  } cases[] = {
      {"ICN-S1000DBIKE-AAA-D000000-A-06RT9-00001-A-001-01", {}},
      {"ICN-S1000DBIKE-AAA-D000000-0-06RT9-00002-A-04-1", {}},
      {"ICN-S1000DBIKE-AAA-DA10000-A-06RT9-00003-A-001-02",
       {L"SNS: DA10000 <> D000000", L"Security classification: 02 <> 01"}},
      {"ICN-BRAKE-AAA-D000000-0-06RT9-00004-A-04-2", {L"Modelic: BRAKE <> S1000DBIKE", L"Security classification: 2 <> 1"}},
      {"ICN-S1000DBIKE-AAA-D0000-0-06RT9-00005-A-04-1", {}},  // an SNS of five is no ICN: layout warning only
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.icn);
    const std::string icn = c.icn;
    mod_test::SModuleText text{"descript", "<description><para><symbol infoEntityIdent=\"" + icn + "\"/></para></description>", ""};
    text.sSubset = "<!NOTATION cgm SYSTEM \"cgm\">\n<!ENTITY " + icn + " SYSTEM \"" + icn + ".CGM\" NDATA cgm>";
    std::string module = mod_test::sModule41(text);
    module.replace(module.find("ORIG41"), 6, "06RT9");
    CCheckMod& parsed = rParsed("icn" + std::to_string(&c - cases) + ".xml", module);
    CCheckListener listener;
    parsed.CheckEntities();
    std::vector<std::wstring> got;
    for (const checks_test::SMsg& m : listener.vChecks()) {
      const std::size_t label = m.sText.find(L"has a different '");
      if (label == std::wstring::npos) continue;
      const std::size_t open = m.sText.find(L"('", label);
      const std::size_t middle = m.sText.find(L"' <> '", open);
      const std::size_t close = m.sText.find(L"')", middle);
      got.push_back(m.sText.substr(label + 17, m.sText.find(L'\'', label + 17) - label - 17) + L": " +
                    m.sText.substr(open + 2, middle - open - 2) + L" <> " + m.sText.substr(middle + 6, close - middle - 6));
    }
    EXPECT_EQ(got, c.differs);
    EXPECT_EQ(oHas(listener.vIds(), pressel_msg::kICNInvalidSyntaxAllowedPattern), icn.find("D0000-") != std::string::npos);
  }
}

TEST_F(ChecksIssue4, ReferenceTypesLeftOutAndHotspotsByTheirId) {
  for (const std::string version : {"4-0", "4-1"}) {  // the schemas the fixture holds
    SCOPED_TRACE(version);
    CCheckMod& module = rParsed("x" + version + ".xml", mod_test::sModule41({"descript", "<description/>", ""}, version));
    const CXmlNode root = Load(
        L"<x><figure id='fig'><graphic infoEntityIdent='ICN-1'><hotspot id='hs' applicationStructureIdent='1' "
        L"applicationStructureName='A1'/></graphic></figure><legend><definitionListItem><listItemTerm/>"
        L"</definitionListItem></legend>"
        L"<internalRef internalRefId='hs'/><internalRef internalRefId='fig'/>"
        L"<internalRef internalRefId='hs' internalRefTargetType='irtt01'/><internalRef internalRefId='hs'/></x>");
    checks_test::SXrefScene scene(module, root, L"internalRef", L"legend/definitionListItem/listItemTerm");
    std::vector<CTagXREF*>& xrefs = scene.xrefs;
    CCheckListener listener;
    module.CorrectXREFTypes(xrefs);
    module.CheckXREFs(xrefs);
    // Only the type the data states wrongly is a correction of the data.
    EXPECT_EQ(listener.vChecks(),
              (std::vector<checks_test::SMsg> {
                  {MSG_CORRECTION, L"XREF with XREFID 'hs': wrong type 'irtt01' will be corrected to type 'irtt11' "
                                   L"(target tag 'hotspot')."}}));
    for (const CTagXREF* xref : {xrefs[0], xrefs[2], xrefs[3]}) EXPECT_EQ(xref->meTargetType, eXREFHotspot);
    EXPECT_EQ(xrefs[1]->meTargetType, eXREFFigure) << "the types left out are added all the same";
    EXPECT_EQ(xrefs[3]->msTarget, L"A1") << "a hotspot reference gets its name for the output";
  }
}

}  // namespace checks_issue4_test
