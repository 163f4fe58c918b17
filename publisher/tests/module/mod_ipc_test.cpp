// The IPC module: keys and registration, the checks of its parts data, the
// numbering, the output annotations and the parts-list rows.
#include <gtest/gtest.h>

#include <cstdio>
#include <set>

#include "dataset/data_set.h"
#include "dataset/statistics.h"
#include "module/mod_types.h"
#include "output/output_fixture.h"
#include "pressel/settings.h"
#include "tags/tag_figure.h"
#include "tags/tag_parts.h"
#include "tags/tag_proc.h"
#include "tags/tag_refs.h"

namespace mod_ipc_test {

// The message ids of the IPC module's parse and checks.
const std::set<DWORD> kIpcIds = {36101, 36102, 36111, 36124, 36125, 36126, 36137, 36158, 36159, 36160, 36162,
                                 36225, 36359, 36360, 36361, 36555, 36710, 36711, 36712, 36757, 36758, 36829};

// Supplies the root of the parts data, so a test writes only its children. A figure passed in this
// way also lands inside the ipc element.
std::string sIpc23(const std::string& content) {
  return mod_test::sModule23({"ipd", "<ipc>" + content + "</ipc>", ""});
}
std::string sIpc41(const std::string& content) {
  return mod_test::sModule41({"ipd", "<illustratedPartsCatalog>" + content + "</illustratedPartsCatalog>", ""});
}

class ModIpcTest : public out_test::OutputTest {
 protected:
  // Registers the three mandators that the tests switch between, after emptying the list, and
  // starts with NONE so that a test without its own choice gets no mandator-specific checks.
  ModIpcTest() {
    CIniTOC& toc = mRun.pCGetPubSetsNotConst()->rGetIniTOC();
    toc.Clear();
    for (const wchar_t* name : {L"NONE", L"QOR", L"PLV_3.4.0"}) toc.AddToMandatorList(name);
    SetMandator(L"NONE");
  }
  void SetMandator(const std::wstring& name) { mRun.pCGetPubSetsNotConst()->rGetIniTOC().SetMandator(name, 0); }
  // The module stays owned by mvModules, so the returned pointer is valid until that vector is
  // cleared. Failures are only recorded here, as ASSERT needs a function without return value; the
  // tests therefore check the pointer for null themselves.
  CModIPC* pIpc(const std::string& file, const std::string& text, CPubMainBase* run = nullptr) {
    bool parsed = false;
    mvModules.push_back(pParsed(file, text, &parsed, run));
    EXPECT_TRUE(parsed) << file;
    auto* ipc = dynamic_cast<CModIPC*>(mvModules.back().get());
    EXPECT_NE(ipc, nullptr) << file;
    return ipc;
  }
  static std::vector<SMsgEvent> vIpcEvents(const CRecordingListener& listener) {
    std::vector<SMsgEvent> events;
    // Leaves out messages of other parts of the program, so that the tests can compare complete
    // lists. The order of sending is kept.
    for (const SMsgEvent& e : listener.mvEvents)
      if (kIpcIds.count(e.uId) != 0) events.push_back(e);
    return events;
  }
  static std::vector<DWORD> vIpcIds(const CRecordingListener& listener) {
    std::vector<DWORD> ids;
    for (const SMsgEvent& e : vIpcEvents(listener)) ids.push_back(e.uId);
    return ids;
  }
  // The texts of the IPC messages of the module's internal check.
  static std::vector<std::wstring> vCheckTexts(CModIPC& ipc) {
    // The listener exists only during the check, so messages sent while parsing do not appear in
    // the result.
    CRecordingListener listener;
    // The check returns true even when it reports findings, so its result says nothing about the
    // messages.
    EXPECT_TRUE(CMod::oCheckIntern(&ipc));
    std::vector<std::wstring> texts;
    for (const SMsgEvent& e : vIpcEvents(listener)) texts.push_back(e.sText);
    return texts;
  }
  std::string sRead(const std::string& path) const {
    std::ifstream in(path, std::ios::binary);
    std::stringstream all;
    all << in.rdbuf();
    return all.str();
  }
  // Lets the modules go before the base fixtures take down the run and the heads they were made
  // from.
  ~ModIpcTest() override { mvModules.clear(); }

  std::vector<std::unique_ptr<CMod>> mvModules;
};

TEST_F(ModIpcTest, ParseKeysRegistrationAndLinks) {
  // Created before the module, because the repeated ISN is reported while parsing and not by the
  // later check.
  CRecordingListener listener;
  CModIPC* ipc = pIpc("ipc1.xml", sIpc23("<ipp ippn=\"P1\"/>"
                                         "<csn csn=\"01A\" ind=\"1\" item=\"1\"><isn isn=\"00A\"><ctl refcsn=\"09\" "
                                         "refisn=\"00A\"/></isn><isn isn=\"00B\"><cbs><rtx><ippref refipp=\"P9\"/>"
                                         "<ippref/></rtx></cbs></isn></csn>"
                                         "<csn csn=\"01A\" ind=\"1\" item=\"2\"><isn isn=\"00B\"/>"
                                         "<isn isn=\"00C\"/></csn>"
                                         "<csn csn=\"02\" ind=\"1\" item=\"3\"/>"));
  ASSERT_NE(ipc, nullptr);
  const std::vector<SMsgEvent> events = vIpcEvents(listener);
  // ISN 00B stands under both CSNs numbered 01A, which gives a single message. The repeated CSN
  // number itself gives none here.
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].uId, 36162u);
  EXPECT_EQ(events[0].sText, L"CSN '01A' ISN '00B': is used multiple times in this module.");

  ASSERT_NE(ipc->pGetIPP(), nullptr);
  EXPECT_EQ(ipc->rsGetIPPN(), L"P1");
  const auto& csns = ipc->rvGetCSNs();
  // Both CSNs numbered 01A are kept as separate entries; parsing does not merge them.
  ASSERT_EQ(csns.size(), 3u);
  EXPECT_EQ(pressel_dataset::vModStatCounts(*ipc)[12], 3u) << "the statistics count the CSNs";
  // In the markup the CSNs are siblings that follow the project element, yet the parsed tree hangs
  // them below it.
  EXPECT_EQ(csns[1]->pGetParentTagElement(), ipc->pGetIPP());
  EXPECT_EQ(ipc->pFindCSNByCSNIPP(L"01A", L"P1"), csns[0]) << "the first CSN of a key";
  EXPECT_EQ(ipc->pFindCSNByCSNIPP(L"01A", L""), csns[0]) << "the publication's only IPP fills an empty one";
  EXPECT_EQ(ipc->pFindCSNByCSNIPP(L"01A", L"P2"), nullptr);
  // ISN 00C stands only under the second CSN 01A, so the search has to go through all CSNs of that
  // number and not stop at the first.
  EXPECT_TRUE(ipc->oHasCSNISN(L"01A", L"00C"));
  EXPECT_FALSE(ipc->oHasCSNISN(L"02", L"00A"));
  ASSERT_NE(csns[0]->mvpISNs[0]->mpCTLRef, nullptr);
  EXPECT_EQ(csns[0]->mvpISNs[0]->mpCTLRef->msIPP, L"P1") << "the container location names the module's project";
  // The two ippref elements share one cbs and form one link with two references; the one without
  // refipp is counted as well.
  ASSERT_EQ(ipc->rvGetIPCLink().size(), 1u);
  EXPECT_EQ(ipc->rvGetIPCLink()[0]->eGetXREFType(), eXREFOther);
  EXPECT_EQ(ipc->rvGetIPCLink()[0]->rvGetIPPRefs().size(), 2u);

  CPubDataSet& set = *mRun.pCGetDataSet();
  // A project nobody registered gives null, so the pointer is checked before it is used.
  ASSERT_NE(set.pvFindIPPN(L"P1"), nullptr);
  EXPECT_EQ(set.pvFindIPPN(L"P1")->count(ipc), 1u);
  std::wstring ipp = L"P1";
  EXPECT_EQ(set.pCFindCSNIPP(L"02", ipp), ipc);
  EXPECT_TRUE(set.oHasCSNCSNRef(L"00B", L"01A", L"P1")) << "a repeated item is registered too";

  // Without project element: the keys end with the low line, the module is
  // registered under the empty project number.
  CModIPC* bare = pIpc("ipc2.xml", sIpc41("<catalogSeqNumber figureNumber=\"01\" item=\"001\" indenture=\"1\">"
                                          "<itemSeqNumber itemSeqNumberValue=\"00A\"/></catalogSeqNumber>"));
  ASSERT_NE(bare, nullptr);
  EXPECT_EQ(bare->pGetIPP(), nullptr);
  ASSERT_EQ(bare->rvGetCSNs().size(), 1u);
  ASSERT_NE(set.pvFindIPPN(L""), nullptr);
  EXPECT_EQ(set.pvFindIPPN(L"")->count(bare), 1u);
  // The number is put together from fixed-width fields: nine blanks for the missing system and
  // assembly codes, "01", a blank variant, "001" and a blank variant, 16 characters in all.
  const std::wstring csn = bare->rvGetCSNs()[0]->msCSN;
  EXPECT_EQ(csn, L"         01 001 ") << "the full form, blank-filled";
  std::wstring none;
  EXPECT_EQ(set.pCFindCSNIPP(csn, none), bare);
  // The first module is still registered under P1, so the data set now knows P1 and the empty
  // project. An empty project is replaced by the known one only while there is just one.
  EXPECT_EQ(bare->pFindCSNByCSNIPP(csn, L""), bare->rvGetCSNs()[0]) << "two projects known: the empty one stays";
}

// Runs one module per row through the internal check and compares the ids of all IPC messages in
// their order. None of the contents has a figure, so every expected list begins with 36225.
TEST_F(ModIpcTest, CheckMatrix) {
  const std::string ipp = "<ipp ippn=\"P1\"/>";
  // An empty number leaves the csn attribute out instead of writing it empty. The default for the
  // remaining attributes is valid, so a row shows only the defect it is about.
  auto csn23 = [](const std::string& csn, const std::string& isns, const std::string& more = "ind=\"1\" item=\"1\"") {
    return "<csn " + (csn.empty() ? std::string() : "csn=\"" + csn + "\" ") + more + ">" + isns + "</csn>";
  };
  const std::string a = "<isn isn=\"00A\"/>";
  // A second CSN 01 that starts with ISN 00B shows the mandator's influence: PLV and NONE report
  // 36126 for its first ISN, while QOR treats it as a continuation and reports 36829 for each of
  // the two CSNs instead.
  struct SCase {
    const char* name;
    // Chosen anew for every row, before the module is parsed.
    const wchar_t* mandator;
    // Picks the maker: true wraps the content in the issue 4 elements, false in those of issue
    // 2.3.
    bool modern;
    std::string content;
    // Complete and ordered, so an additional message fails the row too. With indentures 1, 9, 0,
    // 10, A and none, the first two pass, the next three give 36758 and the missing one gives
    // 36757. With the codes K1234, k1234, K123 and K12345, only the first passes and the others
    // give 36555 each.
    std::vector<DWORD> ids;
  } cases[] = {
      {"PLV lengths 12, 13, 15, 16, 17", L"PLV_3.4.0", false,
       ipp + csn23("ABCDEFGHIJKL", a) + csn23("ABCDEFGHIJKLM", a) + csn23("ABCDEFGHIJKLMNO", a) +
           csn23("ABCDEFGHIJKLMNOP", a) + csn23("ABCDEFGHIJKLMNOPQ", a),
       {36225, 36710, 36711, 36712}},
      {"PLV, full CSN of 16 in issue 4", L"PLV_3.4.0", true,
       "<initialProvisioningProject initialProvisioningProjectNumber=\"P1\"/><catalogSeqNumber systemCode=\"D00\" "
       "subSystemCode=\"0\" subSubSystemCode=\"0\" assyCode=\"0000\" figureNumber=\"01\" item=\"001\" indenture=\"1\">"
       "<itemSeqNumber itemSeqNumberValue=\"00A\"/></catalogSeqNumber>",
       {36225}},
      {"PLV, a repeated CSN is no merge", L"PLV_3.4.0", false,
       ipp + csn23("ABCDEFGHIJKLM", a) + csn23("ABCDEFGHIJKLM", "<isn isn=\"00B\"/>"), {36225, 36126}},
      {"QOR, a repeated CSN: every one, first ISN of the first only", L"QOR", false,
       ipp + csn23("01", a) + csn23("01", "<isn isn=\"00B\"/>") + csn23("02", a), {36225, 36829, 36829}},
      {"QOR in issue 4", L"QOR", true,
       "<initialProvisioningProject initialProvisioningProjectNumber=\"P1\"/>"
       "<catalogSeqNumber figureNumber=\"01\" item=\"001\" indenture=\"1\"><itemSeqNumber itemSeqNumberValue=\"00A\"/>"
       "</catalogSeqNumber><catalogSeqNumber figureNumber=\"01\" item=\"001\" indenture=\"1\"><itemSeqNumber "
       "itemSeqNumberValue=\"00B\"/></catalogSeqNumber>",
       {36225, 36829, 36829}},
      {"no family, a repeated CSN", L"NONE", false, ipp + csn23("01", a) + csn23("01", "<isn isn=\"00B\"/>"),
       {36225, 36126}},
      {"indentures 1, 9, 0, 10, A, empty", L"NONE", false,
       ipp + csn23("01", a, "ind=\"1\" item=\"1\"") + csn23("02", a, "ind=\"9\" item=\"1\"") +
           csn23("03", a, "ind=\"0\" item=\"1\"") + csn23("04", a, "ind=\"10\" item=\"1\"") +
           csn23("05", a, "ind=\"A\" item=\"1\"") + csn23("06", a, "item=\"1\""),
       {36225, 36758, 36758, 36758, 36757}},
      {"first ISN 00a, then 00B before 00A, no items", L"NONE", false,
       ipp + csn23("01", "<isn isn=\"00a\"/>") + csn23("02", "<isn isn=\"00B\"/><isn isn=\"00A\"/>") + csn23("03", ""),
       {36225, 36126}},
      {"MFC", L"NONE", false,
       ipp + csn23("01", "<isn isn=\"00A\"><mfc>K1234</mfc></isn><isn isn=\"00B\"><mfc>k1234</mfc></isn>"
                         "<isn isn=\"00C\"><mfc>K123</mfc></isn><isn isn=\"00D\"><mfc>K12345</mfc></isn>"),
       {36225, 36555, 36555, 36555}},
      {"NSN flags", L"NONE", false,
       ipp + csn23("01", "<isn isn=\"00A\"><nsn/></isn><isn isn=\"00B\"><nsn nsc=\"1234\" nin3to9=\"1\"/></isn>"
                         "<isn isn=\"00C\"><nsn nsn=\"1234567890123\" nsc=\"1\" ncb=\"2\" nin3to9=\"3\"/></isn>"
                         "<isn isn=\"00D\"><nsn nsn=\"1234567890123\"/></isn>"),
       {36225, 36359, 36360, 36361}},
      {"missing ISNs and CSNs", L"NONE", false,
       ipp + csn23("01", "<isn/>") + csn23("02", "<isn isn=\"00A\"/><isn/>") + csn23("", a) + csn23("", a),
       {36225, 36126, 36124, 36159, 36158}},
      {"no project, no CSN", L"NONE", false, "", {36225, 36111, 36125}},
  };
  // Gives every row its own input file, check0.xml, check1.xml and so on.
  int n = 0;
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.name);
    SetMandator(c.mandator);
    const std::string file = "check" + std::to_string(n++) + ".xml";
    CModIPC* ipc = pIpc(file, c.modern ? sIpc41(c.content) : sIpc23(c.content));
    ASSERT_NE(ipc, nullptr);
    // Created after parsing, so the expected lists hold only what the check itself reports.
    CRecordingListener listener;
    EXPECT_TRUE(CMod::oCheckIntern(ipc));
    EXPECT_EQ(vIpcIds(listener), c.ids);
    // The rows reuse project P1 and the same CSN numbers. The modules and their registrations in
    // the data set both have to go, or a later row would meet the entries of an earlier one. The
    // pointer ipc is dangling from here on.
    mvModules.clear();
    mRun.pCGetDataSet()->CleanUpAll();
  }
  SetMandator(L"PLV_3.4.0");
  // The second CSN has no number and appears in the messages as '<empty>'. A single ISN without
  // its attribute is reported in words, two of them as a count, and the CSNs without number are
  // counted once at the very end.
  CModIPC* ipc = pIpc("texts.xml", sIpc23(csn23("ABC", "<isn/>", "ind=\"X\" item=\"1\"") + csn23("", "<isn/><isn/>")));
  ASSERT_NE(ipc, nullptr);
  EXPECT_EQ(vCheckTexts(*ipc), (std::vector<std::wstring> {
                       L"Data module does not contain a figure!", L"IPC module: IPP attribute IPPN is empty.",
                       L"CSN 'ABC' has not the defined length 13 (Mandator 'PLV_3.4.0').",
                       L"The CSN 'ABC' has an invalid indenture information 'X' (according to specification only "
                       L"1..9 is permitted).",
                       L"CSN 'ABC': first ISN is not '00A'.", L"CSN 'ABC': ISN attribute is missing.",
                       L"CSN '<empty>': first ISN is not '00A'.", L"CSN '<empty>': missing ISN attributes: 2.",
                       L"Missing CSN attributes: 1."}));
}

TEST_F(ModIpcTest, HotspotsItemsAndNotIllustrated) {
  CModIPC* ipc = pIpc("figure.xml",
                      sIpc23("<figure id=\"f1\"><title>T</title><graphic boardno=\"ICN-A\">"
                             "<hotspot id=\"h1\" apsid=\"a1\" apsname=\"1\"/><hotspot id=\"h2\" apsid=\"a2\" "
                             "apsname=\"9\"/></graphic><graphic boardno=\"ICN-B\"><hotspot id=\"h3\" apsid=\"a3\" "
                             "apsname=\"1\"/></graphic></figure><ipp ippn=\"P1\"/>"
                             "<csn csn=\"A\" ind=\"1\" item=\"001\"><isn isn=\"00A\"><cbs><nil>X</nil></cbs>"
                             "</isn></csn>"
                             "<csn csn=\"B\" ind=\"1\" item=\"2\"><isn isn=\"00A\"/></csn>"
                             "<csn csn=\"C\" ind=\"1\"><isn isn=\"00A\"/></csn>"
                             "<csn csn=\"D\" ind=\"1\" item=\"1\"><isn isn=\"00A\"><cbs><nil>Y</nil></cbs>"
                             "</isn></csn>"));
  ASSERT_NE(ipc, nullptr);
  // The callouts are 1, 9 and 1. Items 001 and 1 both compare as 1, so A and D are shown in the
  // figure and their NIL is needless; B with item 2 has no callout and lacks one. The repeated
  // item is reported at A only.
  EXPECT_EQ(vCheckTexts(*ipc), (std::vector<std::wstring> {
                       L"CSN 'A': Item '001' is used multiple times.",
                       L"CSN 'A' (item '001'): the NIL field is needless.",
                       L"CSN 'B' (item '2'): the NIL field is missing.", L"CSN 'C' has no item number.",
                       L"CSN 'D' (item '1'): the NIL field is needless."}))
      << "36160 once per name, then from the cache";
  // The links between hotspots and CSNs and the marks below are results of the check, so they can
  // be read only after it has run.
  const auto& csns = ipc->rvGetCSNs();
  const CTagFigure& figure = *ipc->rvGetFigures()[0];
  EXPECT_EQ(figure.rvGetFigGraphs()[0]->rvGetHotspots()[0]->mpCCSN, csns[0]) << "zeros trimmed, the first match";
  // No item has number 9, so this callout stays without a CSN.
  EXPECT_EQ(figure.rvGetFigGraphs()[0]->rvGetHotspots()[1]->mpCCSN, nullptr);
  // A callout in another graphic of the figure is linked to the same CSN.
  EXPECT_EQ(figure.rvGetFigGraphs()[1]->rvGetHotspots()[0]->mpCCSN, csns[0]);
  // The module gave "X" here; the check empties it because the item is illustrated.
  EXPECT_TRUE(csns[0]->mvpISNs[0]->msNotIllustrated.empty());
  EXPECT_EQ(csns[1]->mvpISNs[0]->msNotIllustrated, L"-");
  EXPECT_TRUE(csns[2]->mvpISNs[0]->msNotIllustrated.empty()) << "no item: NIL untouched";
  std::vector<std::wstring> corrections;
  for (const CMod::SCorrection& c : ipc->rvGetCorrections())
    if (c.msName == L"cbs/nil") corrections.push_back(c.msVXId + L"=" + c.msValue);
  // Each correction names the ISN by its id and carries the new value: empty removes a needless
  // NIL, "-" adds a missing one. CSN C has no item and therefore no entry.
  EXPECT_EQ(corrections, (std::vector<std::wstring> {csns[0]->mvpISNs[0]->rsGetVXId() + L"=",
                                                     csns[1]->mvpISNs[0]->rsGetVXId() + L"=-",
                                                     csns[3]->mvpISNs[0]->rsGetVXId() + L"="}));
}

// Callouts and item numbers compared with and without leading zeros, over
// every figure: an item stands in the figures of its figure number (all of
// them when it gives none); only an item no such figure shows is marked not
// illustrated.
TEST_F(ModIpcTest, NotIllustratedOnlyWhereNoFigureOfTheItemShowsItsCallout) {
  // An empty figure leaves out the figureNumber attribute, which makes the item belong to all
  // figures.
  const auto csn = [](const std::string& figure, const std::string& item) {
    return "<catalogSeqNumber indenture=\"1\"" + (figure.empty() ? "" : " figureNumber=\"" + figure + "\"") +
           " item=\"" + item + "\"><itemSeqNumber itemSeqNumberValue=\"00A\"><partRef partNumberValue=\"P\" "
           "manufacturerCodeValue=\"K0001\"/></itemSeqNumber></catalogSeqNumber>";
  };
  const auto hotspot = [](const std::string& id, const std::string& name) {
    return "<hotspot id=\"" + id + "\" applicationStructureIdent=\"a" + id + "\" applicationStructureName=\"" +
           name + "\"/>";
  };
  // Figure 1 shows callouts 2 and 5, figure 2 shows 7 and 11. Items 002 and 005 of figure 1 are
  // found, 007 of figure 1 is not, 007 of figure 2 is, 011 without a figure is found in figure 2,
  // and 009 is found nowhere.
  CModIPC* ipc = pIpc("callouts.xml",
                      sIpc41("<figure id=\"f1\"><title>T</title><graphic infoEntityIdent=\"ICN-A\">" +
                             hotspot("h1", "002") + hotspot("h2", "5") + "</graphic></figure><figure id=\"f2\">"
                             "<title>U</title><graphic infoEntityIdent=\"ICN-B\">" + hotspot("h3", "07") +
                             hotspot("h4", "11") + "</graphic></figure><initialProvisioningProject "
                             "initialProvisioningProjectNumber=\"P1\"/>" + csn("01", "002") + csn("01", "005") +
                             csn("01", "007") + csn("02", "007") + csn("", "011") + csn("01", "009")));
  ASSERT_NE(ipc, nullptr);
  EXPECT_EQ(vCheckTexts(*ipc),
            (std::vector<std::wstring> {L"CSN '         01 007 ' (item '007'): the NIL field is missing.",
                                        L"CSN '         01 009 ' (item '009'): the NIL field is missing."}));
  std::vector<std::wstring> marks;
  // One mark per CSN in document order, so the third and the sixth stand for the two items
  // reported above.
  for (const CTagCSN* each : ipc->rvGetCSNs()) marks.push_back(each->mvpISNs[0]->msNotIllustrated);
  EXPECT_EQ(marks, (std::vector<std::wstring> {L"", L"", L"-", L"", L"", L"-"}));
  const CTagFigure& first = *ipc->rvGetFigures()[0];
  const CTagFigure& second = *ipc->rvGetFigures()[1];
  EXPECT_EQ(first.rvGetFigGraphs()[0]->rvGetHotspots()[0]->mpCCSN, ipc->rvGetCSNs()[0]) << "\"002\" is item 002";
  // Two CSNs have item 007, and the one of figure 1 comes first. Taking the first match by item
  // alone would link this hotspot to the wrong one.
  EXPECT_EQ(second.rvGetFigGraphs()[0]->rvGetHotspots()[0]->mpCCSN, ipc->rvGetCSNs()[3])
      << "the item of figure 2, not the one of figure 1";
}

TEST_F(ModIpcTest, NumberingRunsOverTheModulesAndStartsAgainInANewRun) {
  CModIPC* first = pIpc("num1.xml", sIpc23("<ipp ippn=\"P1\"/><csn csn=\"01\"/><csn csn=\"02\"/>"));
  CModIPC* second = pIpc("num2.xml", sIpc23("<ipp ippn=\"P2\"/><csn csn=\"01\"/><csn csn=\"02\"/><csn csn=\"03\"/>"));
  ASSERT_TRUE(first != nullptr && second != nullptr);
  // Parsing assigns no numbers; until CreateNum has run, the result is empty.
  EXPECT_TRUE(first->rsGetCSNNum(0).empty());
  // Each call takes the next module number of the run and counts the CSNs from 1 behind it, so the
  // order of the calls decides: first becomes 1.x and second 2.x.
  first->CreateNum();
  second->CreateNum();
  EXPECT_EQ(first->rsGetCSNNum(0), L"1.1");
  EXPECT_EQ(first->rsGetCSNNum(1), L"1.2");
  EXPECT_EQ(second->rsGetCSNNum(0), L"2.1");
  EXPECT_EQ(second->rsGetCSNNum(2), L"2.3");
  // An index behind the last CSN gives an empty string, no failure.
  EXPECT_TRUE(second->rsGetCSNNum(3).empty());
  {
    // The same module made for another run (with this run's settings) is numbered from the start.
    CPubMain other(mJob, eLangEnglish, nullptr, nullptr);
    *other.pCGetPubSetsNotConst() = *mRun.pCGetPubSets();
    // The assignment above copies the settings of mRun, so they have to be pointed at the new run
    // afterwards.
    other.pCGetPubSetsNotConst()->SetRun(&other);
    CModIPC* again =
        pIpc("num3.xml", sIpc23("<ipp ippn=\"P2\"/><csn csn=\"01\"/><csn csn=\"02\"/><csn csn=\"03\"/>"), &other);
    ASSERT_TRUE(again != nullptr);
    EXPECT_EQ(again->pGetRun(), &other);
    again->CreateNum();
    // Starts at 1 although two modules of mRun already have numbers, so the counter belongs to the
    // run.
    EXPECT_EQ(again->rsGetCSNNum(0), L"1.1");
    EXPECT_EQ(again->rsGetCSNNum(2), L"1.3");
  }
  // Numbering the same module again does not keep its 2 but takes the next number. That this is 3
  // also shows that the other run left this counter alone.
  second->CreateNum();
  EXPECT_EQ(second->rsGetCSNNum(0), L"3.1") << "the module of this run goes on with its numbers";
}

TEST_F(ModIpcTest, PartsListRows) {
  CModIPC* ipc = pIpc("rows.xml", sIpc23("<ipp ippn=\"P1\"/><csn csn=\"01\" ind=\"1\" item=\"1\">"
                                         "<isn isn=\"00A\"><mfc>K1234</mfc><pnr>P-1</pnr>"
                                         "<nsn nsn=\"1234-56-789-0123\"/>"
                                         "<pas><dfp>Bolt \"M6\"</dfp></pas><rfd>F1</rfd><rfd>F2</rfd></isn>"
                                         "<isn isn=\"00B\"><pas><dfp>A</dfp></pas><pas><dfp>B</dfp></pas><pas><dfp>C"
                                         "</dfp></pas></isn></csn><csn csn=\"02\" ind=\"1\" item=\"2\"/>"));
  CModIPC* bare = pIpc("bare.xml", sIpc23("<csn csn=\"03\" ind=\"1\" item=\"3\"><isn isn=\"00A\"/></csn>"));
  ASSERT_TRUE(ipc != nullptr && bare != nullptr);
  const std::string path = mDir.sPath("PartsList.txt");
  // Opened in binary so that the line ends reach the comparison below unchanged.
  std::FILE* file = std::fopen(path.c_str(), "wb");
  ASSERT_NE(file, nullptr);
  EXPECT_TRUE(ipc->WriteCsvCSN(file, 3));
  EXPECT_TRUE(bare->WriteCsvCSN(file, 4));
  // Closing writes out what is still buffered; the file is read only after that.
  std::fclose(file);
  // One row per ISN, so CSN 02 without ISNs has none. The number passed in fills the fourth
  // column. Empty values stay without quotes, quotes inside a value are doubled, the hyphens of
  // the stock number are dropped, and a module without project starts its row with an empty
  // column.
  EXPECT_EQ(sRead(path),
            "\"P1\",\"01\",\"00A\",3,\"K1234\",\"P-1\",\"1234567890123\",\"Bolt \"\"M6\"\"\",\"F1, F2\"\r\n"
            "\"P1\",\"01\",\"00B\",3,,,,\"A,...\",\r\n"
            ",\"03\",\"00A\",4,,,,,\r\n");
  // On Linux every write to this device fails for lack of space. Where it cannot be opened, the
  // check is skipped.
  if (std::FILE* full = std::fopen("/dev/full", "wb")) {
    // Without buffering the error shows at the write itself; otherwise the short row would sit in
    // the buffer and fail only on closing, after the result was returned.
    std::setvbuf(full, nullptr, _IONBF, 0);
    EXPECT_FALSE(ipc->WriteCsvCSN(full, 1)) << "a failed write is reported";
    std::fclose(full);
  }
}

TEST_F(ModIpcTest, OutputMergesRepeatedCSNsOfOlderIssuesOnly) {
  SetKind(CREA_NEW);
  SetMandator(L"QOR");
  // CSN 01 stands twice with CSN 02 between, so a merge has to reach over a neighbour. The three
  // ippref elements name an unknown project, the module's own one and none at all.
  CModIPC* old = pIpc("out23.xml", sIpc23("<ipp ippn=\"P1\"/>"
                                          "<csn csn=\"01\" ind=\"1\" item=\"1\">"
                                          "<isn isn=\"00A\" refapplics=\" b  a b\"/></csn>"
                                          "<csn csn=\"02\" ind=\"1\" item=\"2\"><isn isn=\"00A\" refapplics=\"c\">"
                                          "<ctl refcsn=\"99\" refisn=\"00A\"/></isn></csn>"
                                          "<csn csn=\"01\" ind=\"1\" item=\"1\"><isn isn=\"00B\"><cbs><rtx>"
                                          "<ippref refipp=\"P9\"/><ippref refipp=\"P1\"/><ippref/></rtx></cbs></isn>"
                                          "<isn isn=\"00C\"/></csn>"));
  ASSERT_NE(old, nullptr);
  // The checks come before writing because the file carries their results: the corrected NIL
  // fields and the states of the references.
  EXPECT_TRUE(CMod::oCheckIntern(old));
  EXPECT_TRUE(CMod::oCheckExtern(old));
  EXPECT_TRUE(CMod::oWrite(old));
  CXmlDocument out = Output("out23.xml");
  ASSERT_TRUE(out);
  const CXmlNodeList csns = out.documentElement().selectNodes(L"//ipc/csn");
  // Three CSNs go in and two come out: the ISNs 00B and 00C of the repeated 01 follow 00A in the
  // first one, and 02 keeps its place after it.
  ASSERT_EQ(csns.length(), 2);
  std::vector<std::wstring> isns;
  for (const CXmlNode& isn : csns.item(0).selectNodes(L"isn")) isns.push_back(isn.sGetAttribute(L"isn"));
  EXPECT_EQ(isns, (std::vector<std::wstring> {L"00A", L"00B", L"00C"}));
  EXPECT_EQ(csns.item(1).sGetAttribute(L"csn"), L"02");
  // The list " b  a b" is split at the blanks, sorted and freed of duplicates.
  EXPECT_EQ(csns.item(0).selectSingleNode(L"isn").sGetAttribute(L"refapplics"), L"a b");
  EXPECT_EQ(csns.item(1).selectSingleNode(L"isn").sGetAttribute(L"refapplics"), L"c");
  // No module has registered CSN 99, so the container location is marked as not available.
  EXPECT_EQ(csns.item(1).selectSingleNode(L"isn/ctl").sGetAttribute(L"vxstate"), L"unavail");
  const CXmlNodeList refs = out.documentElement().selectNodes(L"//ippref");
  ASSERT_EQ(refs.length(), 3);
  EXPECT_EQ(refs.item(0).sGetAttribute(L"vxstate"), L"unavail") << "a project no module registered";
  EXPECT_EQ(refs.item(1).sGetAttribute(L"vxstate"), L"");
  // Without refipp there is nothing to look up, which is told apart from an unknown project.
  EXPECT_EQ(refs.item(2).sGetAttribute(L"vxstate"), L"defect");
  // Three ISNs in the merged CSN and one in 02 make four.
  EXPECT_EQ(out.documentElement().selectNodes(L"//isn/cbs/nil[. = '-']").length(), 4) << "no figure: NIL corrected";

  CModIPC* modern = pIpc("out41.xml",
                         sIpc41("<initialProvisioningProject initialProvisioningProjectNumber=\"P1\"/>"
                                "<catalogSeqNumber systemCode=\"D00\" subSystemCode=\"0\" subSubSystemCode=\"0\" "
                                "assyCode=\"0000\" figureNumber=\"01\" figureNumberVariant=\"A\" item=\"001\" "
                                "itemVariant=\"B\" indenture=\"1\"><itemSeqNumber itemSeqNumberValue=\"00A\" "
                                "applicRefIds=\"z y\"/></catalogSeqNumber><catalogSeqNumber systemCode=\"D00\" "
                                "subSystemCode=\"0\" subSubSystemCode=\"0\" assyCode=\"0000\" figureNumber=\"01\" "
                                "figureNumberVariant=\"A\" item=\"001\" itemVariant=\"B\" indenture=\"1\">"
                                "<itemSeqNumber itemSeqNumberValue=\"00B\"/></catalogSeqNumber>"));
  ASSERT_NE(modern, nullptr);
  // Written without the checks before, since the merge, the full number and the sorted list do not
  // depend on them. The mandator is still QOR, so the issue alone keeps the two CSNs apart.
  EXPECT_TRUE(CMod::oWrite(modern));
  out = Output("out41.xml");
  ASSERT_TRUE(out);
  const CXmlNodeList modernCsns = out.documentElement().selectNodes(L"//catalogSeqNumber");
  ASSERT_EQ(modernCsns.length(), 2) << "no merge in issue 4";
  // The fields are joined without separators: D00, 0, 0, 0000, 01, A, 001 and B give the 16
  // characters. Both CSNs carry the same number because they differ only in their ISN.
  for (const CXmlNode& csn : modernCsns) EXPECT_EQ(csn.sGetAttribute(L"vxcsn"), L"D0000000001A001B");
  EXPECT_EQ(modernCsns.item(0).selectSingleNode(L"itemSeqNumber").sGetAttribute(L"applicRefIds"), L"y z");
}

}  // namespace mod_ipc_test
