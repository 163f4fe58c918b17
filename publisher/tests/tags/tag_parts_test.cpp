// Parts data (provisioning projects, CSNs, items), stock numbers and the
// checks of parts-data references.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "library/message_ids.h"
#include "tags/tag_parts.h"
#include "tags/tag_parts_fixture.h"
#include "tags/tag_refs.h"
#include "tags/tag_techrep.h"

namespace tag_parts_test {

// Builds element objects from small XML strings and checks the fields, link titles and flags their
// constructors leave, for issues 2.3 to 4.2. The later tests first register items in the data set
// of the run, then let a reference, an identity or a stock number look itself up there. A
// CRecordingListener that is alive during a check collects the messages sent, so a fresh one is
// made for each case. The mandator belongs to the run's settings and is read while an object is
// built or checked, so SetMandator has to come before that.
TEST_F(TagPartsTest, TagPartsStockNumbers) {
  using F = CTagNSN;
  // The rule of thirteen digits applies to the joined number, not to its parts: '1234' with
  // '7890123' gives eleven digits and NSNINVALID, while '1234567' with '890123' makes thirteen and
  // carries just NSNPARTSMISSING, though ncb is absent. Blanks and hyphens vanish from a full
  // number, but a hyphen inside a part stays, so '1234-', '56' and '789012' join to thirteen
  // characters and are still invalid. Where a full number and parts are both given, the full one
  // wins and NSNMULTI is set.
  const struct {
    double issue;
    const wchar_t* xml;
    const wchar_t* number;
    DWORD flags;
  } cases[] = {
      {2.3, L"<nsn nsn='1234-56-789-0123'/>", L"1234567890123", 0},
      {2.3, L"<nsn nsn='1234- 56 -789 0123'/>", L"1234567890123", 0},
      {2.3, L"<nsn nsn='1234567890123' nsc='1' ncb='2' nin3to9='3'/>", L"1234567890123", F::NSNMULTI},
      {2.3, L"<nsn nsn='12' nsc='1' ncb='2' nin3to9='3'/>", L"12", F::NSNMULTI | F::NSNINVALID},
      {4.1, L"<natoStockNumber natoSupplyClass=' 1234 ' natoCodificationBureau='56' natoItemIdentNumberCore='7890123'/>",
       L"1234567890123", F::NSNPARTS},
      {2.3, L"<nsn nsc='1234' nin3to9='7890123'/>", L"12347890123", F::NSNPARTSMISSING | F::NSNINVALID},
      {2.3, L"<nsn nsc='1234567' nin3to9='890123'/>", L"1234567890123", F::NSNPARTSMISSING},
      {2.3, L"<nsn/>", L"", F::NSNNONE | F::NSNINVALID},
      {2.3, L"<nsn nsn='123456789012'/>", L"123456789012", F::NSNINVALID},
      {2.3, L"<nsn nsn='12345678901234'/>", L"12345678901234", F::NSNINVALID},
      {2.3, L"<nsn nsn='123456789012A'/>", L"123456789012A", F::NSNINVALID},
      {2.3, L"<nsn nsc='1234-' ncb='56' nin3to9='789012'/>", L"1234-56789012", F::NSNPARTS | F::NSNINVALID},
  };
  for (const auto& c : cases) {
    CMod& module = rModule(c.issue);
    CTagNSN nsn(&module, Load(c.xml), true);
    EXPECT_EQ(nsn.rsGetNSN(), c.number) << c.xml;
    // The flags are compared as a whole, so an extra flag fails the case just as a missing one
    // does.
    EXPECT_EQ(nsn.uGetErrFlags(), c.flags) << c.xml;
    EXPECT_EQ(nsn.oErrFlagIsNSNINVALID(), (c.flags & F::NSNINVALID) != 0);
    EXPECT_EQ(nsn.eGetType(), eTagNSN);
  }
  // With false as third argument the object gets no VX id, and its copy has none either. The 20 is
  // NSNNONE together with NSNINVALID, the pair expected for the empty nsn in the table.
  CTagNSN original(&rModule(2.3), Load(L"<nsn/>"), false);
  CTagNSN copy = original;
  EXPECT_EQ(copy.uGetErrFlags(), 20u);
  EXPECT_TRUE(copy.rsGetVXId().empty());
}

TEST_F(TagPartsTest, TagPartsCatalogueOfBothGenerations) {
  // The CSN text depends on the mandator: QOR strips the leading blanks and also stores the result
  // in the vxcsn attribute, while NONE keeps the text as parsed and adds no such attribute.
  for (const bool qor : {false, true}) {
    SetMandator(qor ? L"QOR" : L"NONE");
    CModIPC& module = rIpcModule(2.3);
    // Each round loads its own tree, since the QOR round marks its csn element and the NONE round
    // expects no mark. The blanks in the values matter: ippn, item and isn come out trimmed, ind
    // and refapplics as written.
    const CXmlNode root = Load(
        L"<ipc><ipp ippn=' P  1 ' ips='Sub'/>"
        L"<csn csn='01' ind=' 1 ' item=' A  '><isn isn=' 00A ' refapplics=' a1 a2'><nsn nsn='1234567890123'/>"
        L"<mfc>K1234</mfc><pnr> P-1 </pnr><pas><dfp>First</dfp></pas><pas><dfp>  </dfp></pas><pas><dfp>Third</dfp>"
        L"</pas><rfd>  </rfd><rfd>F1</rfd><cbs><smf><mfm>M</mfm></smf><nil> N </nil></cbs>"
        L"<ctl refcsn=''/></isn><isn isn='00B'/></csn><csn csn='02'/></ipc>");
    CTagIPP ipp(&module, root.selectSingleNode(L"ipp"));
    CTagCSN csn(&module, root.selectSingleNode(L"csn[1]"));
    CTagCSN empty(&module, root.selectSingleNode(L"csn[2]"));
    EXPECT_EQ(ipp.eGetType(), eTagIPP);
    EXPECT_EQ(ipp.msIPPN, L"P 1");
    EXPECT_EQ(ipp.msIPPNSubject, L"Sub");
    EXPECT_EQ(csn.eGetType(), eTagCSN);
    EXPECT_EQ(csn.msIndenture, L" 1 ");
    EXPECT_EQ(csn.msItem, L"A");
    // Stops the test on a wrong count, because the lines below index into the vector.
    ASSERT_EQ(csn.mvpISNs.size(), 2u);
    const CTagISN& item = *csn.mvpISNs[0];
    EXPECT_EQ(item.eGetType(), eTagISN);
    EXPECT_EQ(item.msISN, L"00A");
    EXPECT_EQ(item.msApplicRefIds, L" a1 a2");
    EXPECT_EQ(item.msMFC, L"K1234");
    EXPECT_EQ(item.msPNR, L"P-1");
    // The second dfp holds just blanks and is dropped without leaving a gap, so Third moves up to
    // index 1. The blank rfd is dropped the same way.
    EXPECT_EQ(item.mvsDescr, (std::vector<std::wstring>{L"First", L"Third"}));
    EXPECT_EQ(item.mvsFunctItemNos, (std::vector<std::wstring>{L"F1"}));
    EXPECT_EQ(item.mvsSelOrManufacture, (std::vector<std::wstring>{L"M"}));
    EXPECT_EQ(item.msNotIllustrated, L"N");
    EXPECT_EQ(item.mpCTLRef, nullptr) << "an empty container reference makes none";
    ASSERT_NE(item.pGetNSN(), nullptr);
    EXPECT_FALSE(item.pGetNSN()->rsGetVXId().empty());
    EXPECT_EQ(csn.mvpISNs[1]->pGetNSN(), nullptr);
    // Several descriptions shorten to the first one followed by ',...', while a single one is
    // given plain, as with D further down. The CSN's link title is the text of its first item.
    EXPECT_EQ(item.sGetDescrText(), L"First,...");
    EXPECT_EQ(csn.sGetLinkTitle(), L"First,...");
    EXPECT_TRUE(empty.mvpISNs.empty());
    EXPECT_TRUE(empty.sGetLinkTitle().empty());
    EXPECT_EQ(item.rsGetCSN(), csn.msCSN);
    EXPECT_TRUE(item.rsGetApplicDisplayText().empty()) << "no provisioning project as parent yet";
    // The parent can be set after the items exist and still reaches them: their applicability text
    // is empty before this call and 'P 1' after it.
    csn.SetParent(&ipp);
    EXPECT_EQ(item.rsGetApplicDisplayText(), L"P 1");
    EXPECT_EQ(csn.mvpISNs[1]->rsGetApplicDisplayText(), L"P 1") << "also without stock number";
    const std::wstring parsed = CTag::sParseCSN(root.selectSingleNode(L"csn[1]"), true, module.pGetFileHead());
    const std::wstring mark = root.selectSingleNode(L"csn[1]").sGetAttribute(L"vxcsn");
    if (qor) {
      std::wstring trimmed = parsed;
      // Just leading blanks and tabs are cut from the expected text. Both the object and the mark
      // in the tree have to hold this same string.
      trimmed.erase(0, trimmed.find_first_not_of(L" \t"));
      EXPECT_EQ(csn.msCSN, trimmed);
      EXPECT_EQ(mark, trimmed);
    } else {
      EXPECT_EQ(csn.msCSN, parsed);
      EXPECT_TRUE(mark.empty());
    }
  }
  CModIPC& modern = rIpcModule(4.1);
  const CXmlNode item4 = Load(
      L"<itemSeqNumber itemSeqNumberValue='00A' applicRefIds='a'><partRef manufacturerCodeValue='K1'"
      L" partNumberValue=' P 2 '/><partIdentSegment><descrForPart>D</descrForPart></partIdentSegment>"
      L"<functionalItemRef functionalItemNumber=' E1 '/><natoStockNumber fullNatoStockNumber='1'/></itemSeqNumber>");
  // This item is built directly and not by a CTagCSN, so it has no CSN to ask. Its stock number
  // '1' is far from thirteen digits, yet the item still gets a CTagNSN object.
  CTagISN isn(&modern, item4);
  EXPECT_EQ(isn.msMFC, L"K1");
  EXPECT_EQ(isn.msPNR, L"P 2");
  EXPECT_EQ(isn.sGetDescrText(), L"D");
  EXPECT_EQ(isn.mvsFunctItemNos, (std::vector<std::wstring>{L"E1"}));
  ASSERT_NE(isn.pGetNSN(), nullptr);
  EXPECT_TRUE(isn.rsGetCSN().empty()) << "no parent";
  EXPECT_TRUE(isn.rsGetApplicDisplayText().empty());
}

// Where each issue writes an item's description: the link title of its CSN
// is the first of them.
TEST_F(TagPartsTest, TagPartsDescriptionWhereEachIssueWritesIt) {
  struct SCase {
    double issue;
    const wchar_t* item;
    std::vector<std::wstring> descriptions;
  };
  // From issue 4 on, a description is taken from partSegment/itemIdentData or from
  // partIdentSegment, with blanks collapsed: ' Hub  nut ' becomes 'Hub nut'. A partKeyword beside
  // it is ignored, and a descrForPart of blanks counts as none.
  const std::vector<SCase> cases = {
      {2.3, L"<isn isn='00A'><pnr>P</pnr><pas><dfp>Wheel</dfp></pas></isn>", {L"Wheel"}},
      {4.0,
       L"<itemSeqNumber><partRef partNumberValue='P'/><partSegment><itemIdentData><descrForPart> Hub  nut </descrForPart>"
       L"</itemIdentData></partSegment></itemSeqNumber>",
       {L"Hub nut"}},
      {4.1,
       L"<itemSeqNumber><partRef partNumberValue='P'/><partSegment><itemIdentData><descrForPart>Lamp</descrForPart>"
       L"<partKeyword>Light</partKeyword></itemIdentData><techData><unitOfIssue>EA</unitOfIssue></techData>"
       L"</partSegment></itemSeqNumber>",
       {L"Lamp"}},
      {4.2,
       L"<itemSeqNumber><partRef partNumberValue='P'/><partSegment><itemIdentData><descrForPart>Fork</descrForPart>"
       L"</itemIdentData></partSegment></itemSeqNumber>",
       {L"Fork"}},
      {4.1, L"<itemSeqNumber><partIdentSegment><descrForPart>Seal</descrForPart></partIdentSegment></itemSeqNumber>",
       {L"Seal"}},
      // Only a part reference: the description is the parts repository's.
      {4.1, L"<itemSeqNumber><partRef manufacturerCodeValue='K1' partNumberValue='P'/></itemSeqNumber>", {}},
      // A description elsewhere in the item is not the part's.
      {4.1,
       L"<itemSeqNumber><partLocationSegment><descrForLocation>Left</descrForLocation></partLocationSegment>"
       L"<partSegment><itemIdentData><descrForPart> </descrForPart></itemIdentData></partSegment></itemSeqNumber>",
       {}},
  };
  for (const SCase& c : cases) {
    CModIPC& module = rIpcModule(c.issue);
    // The wrapper has to fit the issue: csn below 4, catalogSeqNumber from 4 on.
    const CXmlNode csn = Load(std::wstring(c.issue < 4 ? L"<csn csn='01' item='001'>" : L"<catalogSeqNumber item='001'>") +
                              c.item + (c.issue < 4 ? L"</csn>" : L"</catalogSeqNumber>"));
    CTagCSN tag(&module, csn);
    ASSERT_EQ(tag.mvpISNs.size(), 1u) << c.item;
    EXPECT_EQ(tag.mvpISNs[0]->mvsDescr, c.descriptions) << c.issue << " " << c.item;
    // No case yields more than one description, so the title is the bare text without ',...'.
    EXPECT_EQ(tag.sGetLinkTitle(), c.descriptions.empty() ? std::wstring() : c.descriptions[0]) << c.item;
  }
}

TEST_F(TagPartsTest, TagPartsReferencedCsnLengthAndExistence) {
  CModIPC& ipc = rIpcModule(2.3);
  // The existence cases below depend on this entry under project P1. The length cases do not, as
  // they pass false for the existence check.
  rDataSet().AddCSNIPP(L"0123456789012", L"P1", &ipc);
  // Taken together, the PLV rows accept 13 and 16 characters: 0 and 12 give 36713, 14 and 15 give
  // 36714, and 17 gives 36715. NONE and QOR let 12 and 17 pass.
  const struct {
    const wchar_t* mandator;
    std::size_t length;
    DWORD id;  // 0 none
  } lengths[] = {{L"PLV_3.3.1", 12, 36713}, {L"PLV_3.3.1", 13, 0},     {L"PLV_3.4.0", 14, 36714},
                 {L"PLV_3.3.1", 15, 36714}, {L"PLV_3.3.1", 16, 0},     {L"PLV_3.3.1", 17, 36715},
                 {L"PLV_3.3.1", 0, 36713},  {L"NONE", 12, 0},          {L"QOR", 17, 0}};
  CMod& module = rModule(2.3);
  CTagCSNRef ref(&module, Load(L"<csnref refcsn='0'/>"), false);
  for (const auto& c : lengths) {
    SetMandator(c.mandator);
    // The check reads msCSN when it is called, so one object can serve all the lengths.
    ref.msCSN = std::wstring(c.length, L'1');
    CRecordingListener listener;
    // The result is false even when a wrong length is reported, so a caller learns of it from the
    // message alone.
    EXPECT_FALSE(ref.oCheckRefCSN(&mRun, L"Ctx", MSG_ERROR, false));
    ASSERT_EQ(listener.mvEvents.size(), c.id != 0 ? 1u : 0u) << c.mandator << c.length;
    if (c.id == 0) continue;
    EXPECT_EQ(listener.mvEvents[0].uId, c.id);
    EXPECT_EQ(listener.mvEvents[0].eType, MSG_ERROR);
    if (c.length > 0) {
      EXPECT_NE(listener.mvEvents[0].sText.find(L"Ctx: CSNRef with REFCSN '" + ref.msCSN + L"'"), std::wstring::npos)
        << listener.mvEvents[0].sText;
    }
    EXPECT_NE(listener.mvEvents[0].sText.find(c.mandator), std::wstring::npos);
  }
  // NONE reports no wrong length, so the one-character '9' below meets just the existence check.
  SetMandator(L"NONE");
  // An empty msIPP leaves the project open: '0123456789012' is found with P1 and with no project,
  // but missed with P2. With check false the unknown '9' passes in silence.
  const struct {
    const wchar_t* csn;
    const wchar_t* ipp;
    bool check;
    bool reported;
  } exists[] = {{L"0123456789012", L"P1", true, false}, {L"0123456789012", L"", true, false},
                {L"0123456789012", L"P2", true, true},  {L"9", L"", true, true},
                {L"9", L"", false, false}};
  for (const auto& c : exists) {
    ref.msCSN = c.csn;
    ref.msIPP = c.ipp;
    CRecordingListener listener;
    ref.oCheckRefCSN(&mRun, L"Ctx", MSG_ERROR, c.check);
    // The warning keeps its own severity although MSG_ERROR is passed to the check.
    EXPECT_EQ(uCount(listener, MSG_WARN, pressel_msg::kReferencedCSNNotPartInput), c.reported ? 1u : 0u) << c.csn << c.ipp;
    EXPECT_EQ(ref.msIPP, c.ipp) << "the lookup works on a copy";
  }
}

// An element object reads the run of its module, not the run made last.
TEST_F(TagPartsTest, TagPartsReadTheRunOfTheirModule) {
  // The two runs must disagree for this test to tell them apart. If the run made last were used,
  // the first case would keep the blank in ' 01' and get no vxcsn.
  SetMandator(L"QOR");
  tag_parts_test::SOtherRun later(mJob, L"NONE");
  const struct {
    CPubMainBase* run;
    bool qor;
  } cases[] = {{&mRun, true}, {&later.mRun, false}};
  for (const auto& c : cases) {
    // The run is given to the module alone. The reference receives no run of its own and reaches
    // the mandator through its module.
    CMod& module = rModule(2.3, c.run);
    const CXmlNode node = Load(L"<csnref refcsn=' 01'/>");
    CTagCSNRef ref(&module, node, false);
    EXPECT_EQ(ref.msCSN, c.qor ? L"01" : L" 01") << c.qor;
    EXPECT_EQ(node.sGetAttribute(L"vxcsn").empty(), !c.qor) << c.qor;
  }
}

TEST_F(TagPartsTest, TagPartsManufacturerCodesAndPartNumbers) {
  // Registered parts data: one item K1234/P1 through the data set's item keys.
  CModIPC& ipc = rIpcModule(2.3);
  CTagISN registered(&ipc, Load(L"<isn isn='00A'><mfc>K1234</mfc><pnr>P1</pnr></isn>"));
  // The lookup key is the pair of code and part number, so P2 under the same K1234 stays unknown,
  // which the last case of the table relies on.
  rDataSet().AddCSNIdentNo(&registered);
  ASSERT_TRUE(rDataSet().oHasCSNIdentNo(L"K1234", L"P1"));
  // 'k1234' and codes of four or six characters give 36555. Which half of the pair may be empty
  // depends on the major argument: with 4 a missing code is reported and a missing part number
  // accepted, with 1 it is the other way round. If both are empty, lenient suppresses 36466, and
  // an empty code without any part reports nothing. An unregistered pair gives 36464 and state 1
  // but still returns false.
  const struct {
    const wchar_t* mfc;
    std::vector<std::wstring> pnrs;
    bool lenient;
    unsigned long major;
    std::vector<DWORD> ids;  // in order
    bool result;
    int state;  // with both state flags set
  } cases[] = {
      {L"K1234", {L"P1"}, false, 2, {}, false, 0},
      {L"k1234", {}, false, 2, {36555}, true, 0},
      {L"K123", {}, false, 2, {36555}, true, 0},
      {L"K12345", {}, false, 2, {36555}, true, 0},
      {L"", {}, false, 2, {}, false, 0},
      {L"", {L""}, true, 1, {}, false, 0},
      {L"", {L""}, false, 1, {36466}, true, 2},
      {L"", {L"P9"}, false, 4, {36465}, true, 0},
      {L"", {L"P9"}, false, 1, {}, false, 0},
      {L"K1234", {L""}, false, 4, {}, false, 0},
      {L"K1234", {L""}, false, 1, {36465}, true, 0},
      {L"K1234", {L"P2"}, false, 2, {36464}, false, 1},
  };
  CMod& module = rModule(2.3);
  for (const auto& c : cases) {
    // The element is empty and the values are set afterwards, so the check works on the fields and
    // not on the markup.
    CTagIdentno ident(&module, Load(L"<mfc/>"), true, false);
    ident.msMfc = c.mfc;
    for (const std::wstring& pnr : c.pnrs) ident.pAddPart(pnr);
    CRecordingListener listener;
    EXPECT_EQ(ident.oCheckMfcPnr(&mRun, L"Ctx", true, true, c.lenient, c.major, MSG_ERROR), c.result) << c.mfc << c.major;
    std::vector<DWORD> ids;
    for (const SMsgEvent& e : listener.mvEvents) {
      ids.push_back(e.uId);
      // The severity passed in governs 36555 alone. A warning can still make the result true, as
      // 36465 does.
      EXPECT_EQ(e.eType, e.uId == 36555 ? MSG_ERROR : MSG_WARN) << e.uId;
    }
    EXPECT_EQ(ids, c.ids) << c.mfc << c.major;
    EXPECT_EQ(ident.meLinkState, c.state) << c.mfc << c.major;
  }
  // Both state flags are off here, so an empty pair, which led to state 2 in the table, still
  // returns true but leaves the state at 0.
  CTagIdentno quiet(&module, Load(L"<mfc/>"), true, false);
  quiet.pAddPart(L"");
  CRecordingListener listener;
  EXPECT_TRUE(quiet.oCheckMfcPnr(&mRun, L"Ctx", false, false, false, 2, MSG_WARN));
  EXPECT_EQ(quiet.meLinkState, 0) << "no state change unless asked";
  EXPECT_TRUE(oHasText(listener, L"Ctx: Empty MFC/PNR cannot be checked."));
}

TEST_F(TagPartsTest, TagPartsStockNumberReports) {
  CModIPC& ipc = rIpcModule(2.3);
  CTagISN registered(&ipc, Load(L"<isn isn='00A'><nsn nsn='1234567890123'/></isn>"));
  // Makes 1234567890123 known to the data set. The parts '1234567' and '890123' join to that
  // number and raise no 36463, while '9234567890123' does.
  rDataSet().AddCSNNSN(&registered);
  // The result is true exactly where a message of type MSG_ERROR is sent. The severity passed in
  // reaches 36460, 36461 and 36524, while 36462 and 36463 stay warnings. An nsn without a number
  // gives 36460 alone, although NSNINVALID is set for it too.
  const struct {
    const wchar_t* xml;
    std::vector<std::pair<DWORD, eMessageType>> messages;
    bool result;
  } cases[] = {
      {L"<nsn/>", {{36460, MSG_ERROR}}, true},
      {L"<nsn nsc='12' ncb='34'/>", {{36461, MSG_ERROR}, {36524, MSG_ERROR}}, true},
      {L"<nsn nsc='1234567' ncb='890123'/>", {{36461, MSG_ERROR}}, true},
      {L"<nsn nsn='1234567890123' nsc='1' ncb='2' nin3to9='3'/>", {{36462, MSG_WARN}}, false},
      {L"<nsn nsn='1234567890123'/>", {}, false},
      {L"<nsn nsn='9234567890123'/>", {{36463, MSG_WARN}}, false},
      {L"<nsn nsn='12A'/>", {{36463, MSG_WARN}, {36524, MSG_ERROR}}, true},
  };
  CMod& module = rModule(2.3);
  for (const auto& c : cases) {
    CTagNSN nsn(&module, Load(c.xml), false);
    CRecordingListener listener;
    EXPECT_EQ(nsn.oReportErrFlags(&mRun, L"Ctx", MSG_ERROR), c.result) << c.xml;
    std::vector<std::pair<DWORD, eMessageType>> messages;
    // Kept in order of arrival, so the sequence counts as well: for '12A' 36463 comes before
    // 36524.
    for (const SMsgEvent& e : listener.mvEvents) messages.emplace_back(e.uId, e.eType);
    EXPECT_EQ(messages, c.messages) << c.xml;
  }
  CTagNSN invalid(&module, Load(L"<nsn nsn='12A'/>"), false);
  CRecordingListener listener;
  invalid.oReportErrFlags(&mRun, L"Ctx", MSG_WARN);
  EXPECT_TRUE(oHasText(listener, L"Ctx: NSN syntax is invalid: '12A'."));
  EXPECT_TRUE(oHasText(listener, L"Ctx: NSN is missing in part data: '12A'."));
}

}  // namespace tag_parts_test
