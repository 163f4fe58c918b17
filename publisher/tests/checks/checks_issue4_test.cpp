// What the checks say of issue-4 modules where issue 4 differs from the
// older issues: ICNs of a maker's code, reference types a reference leaves
// out, hotspots named by the reference's target id alone.
#include <gtest/gtest.h>

#include <algorithm>

#include "checks/checks_parsed.h"
#include "pressel/message_ids.h"
#include "pressel/tag_figure.h"
#include "pressel/tag_refs.h"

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
