// The content parsers of a module: references, figures with graphics,
// hotspots and legends, multimedia, symbols, tables and the applicability
// of issue 1/2 modules, on hand-made modules of issues 2.3 and 4.1.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>

#include "dataset/data_set.h"
#include "library/message_ids.h"
#include "mod_fixture.h"
#include "tags/tag_figure.h"
#include "tags/tag_refs.h"
#include "tags/tag_table.h"
#include "tags/tag_techrep.h"

namespace mod_test {

// Parses small modules through the fixture and checks three results: the objects built, the
// messages recorded and the working copy written. The entity declarations here are handed to the
// module builders, and the fixture puts matching files on disk for all but b.png. The run and its
// data set belong to the fixture, so modules parsed within one test share them, while the next
// test starts afresh. A listener has to exist before the parse whose messages it records.
const char kEntities[] =
    "<!NOTATION png SYSTEM \"png\">\n<!NOTATION mp4 SYSTEM \"mp4\">\n"
    "<!ENTITY ICN-A SYSTEM \"a.png\" NDATA png>\n<!ENTITY ICN-B SYSTEM \"b.png\" NDATA png>\n"
    "<!ENTITY ICN-S SYSTEM \"s.png\" NDATA png>\n<!ENTITY ICN-M SYSTEM \"m.mp4\" NDATA mp4>";

class ModContentTest : public ModTest {
 protected:
  // The folder must exist before the files are written, since a stream that cannot open fails
  // silently. Any content will do for the files, as the tests ask whether they are found. b.png is
  // declared but not created, which gives the figure test its missing file.
  ModContentTest() {
    std::filesystem::create_directories(mDir.sPath("in/Images"));
    mRun.pCGetPubSetsNotConst()->rGetIniPath().SetInGraphic(sToWString(mDir.sPath("in/Images")));
    for (const char* name : {"a.png", "s.png", "m.mp4"}) std::ofstream(mDir.sPath(std::string("in/Images/") + name)) << "x";
  }
  // Filled by each parse of a test, so counts taken from it cover all modules parsed so far.
  CPubDataSet& rSet() { return *mRun.pCGetDataSet(); }
  // An entity that is not declared and one that is never used both give 0.
  static DWORD uUsage(const CMod& module, const wchar_t* icn) {
    // Held by value, so the iterator below stays valid whatever the getter returns.
    const auto entities = module.rvsGetEntities();
    auto it = entities.find(icn);
    return it == entities.end() ? 0 : it->second->uGetUsage();
  }
  // Keeps the order of arrival and ignores the severity, which oHas checks where it matters.
  static std::vector<std::wstring> vTexts(const CRecordingListener& listener, DWORD id) {
    std::vector<std::wstring> texts;
    for (const SMsgEvent& e : listener.mvEvents)
      if (e.uId == id) texts.push_back(e.sText);
    return texts;
  }
  // The working copy without engine identifiers.
  std::string sCopyWithoutVXIds(const std::string& file) const {
    // The leading blank goes with the attribute, so <para vxid="7" refapplic="a1"> becomes <para
    // refapplic="a1"> and can be compared as plain text.
    return std::regex_replace(sWorkCopy(file), std::regex(" vxid=\"[^\"]*\""), "");
  }
};

// Issue 2.3 and issue 4.1 name their elements differently but fill the same lists: xref and
// internalRef, refdm and dmRef, csnref and catalogSeqNumberRef.
TEST_F(ModContentTest, ReferencesAreBuiltOncePerElementAndListedByKind) {
  CRecordingListener listener;
  bool result = false;
  std::unique_ptr<CMod> m23 = pParsed(
      "refs23.xml",
      sModule23({"descript",
                 "<refs><refdm/><refdm/></refs><descript><para0><title>T</title>"
                 "<figure id=\"f1\"><graphic boardno=\"ICN-A\"><hotspot id=\"h1\" apsid=\"x\" apsname=\"X\">"
                 "<xref xrefid=\"f1\" xidtype=\"figure\"/></hotspot></graphic></figure>"
                 "<para><xref xrefid=\"h1\" xidtype=\"hotspot\"/><refdm/><reqdm/><csnref refcsn=\"01\"/>"
                 "<tool toolnbr=\"T1\"/><zone zonenbr=\"Z1\"/><unknown/></para></para0></descript>",
                 kEntities}),
      &result);
  ASSERT_TRUE(m23);
  EXPECT_TRUE(result);
  // One stands in the hotspot, one in the paragraph. A second object for the hotspot's reference
  // would make it three.
  ASSERT_EQ(m23->rvGetXREFs().size(), 2u);
  // The hotspot's reference got its object with the hotspot, once.
  const CTagElement* hotspot = m23->rvGetFigures()[0]->rvGetFigGraphs()[0]->rvGetHotspots()[0].get();
  EXPECT_EQ(m23->rvGetXREFs()[0]->pGetParentTagElement(), hotspot);
  EXPECT_EQ(m23->rvGetXREFs()[0]->msRefId, L"f1");
  // The module has four such references; the two inside <refs> are kept apart in the list checked
  // next.
  EXPECT_EQ(m23->rvGetRexDMs().size(), 2u) << "refdm and reqdm of the content";
  EXPECT_EQ(m23->rvGetContRefDMs().size(), 2u);
  ASSERT_NE(m23->pGetRefs(), nullptr);
  // The parent is the object of the <refs> element, so these references can be told from those in
  // the text.
  EXPECT_EQ(m23->rvGetContRefDMs()[0]->pGetParentTagElement(), m23->pGetRefs());
  EXPECT_EQ(m23->rvGetCSNRefs().size(), 1u);
  ASSERT_EQ(m23->rvGetTRRefs().size(), 2u);
  EXPECT_EQ(m23->rvGetTRRefs()[0]->eGetType(), eTagTool);
  EXPECT_EQ(m23->rvGetTRRefs()[1]->eGetType(), eTagZone);
  EXPECT_TRUE(m23->rvGetRefWaCas().empty());
  // The <unknown/> element in the paragraph is passed over without failing the parse.
  EXPECT_FALSE(listener.oHas(MSG_ERROR, pressel_msg::kDataModuleTypeNotSupported));

  std::unique_ptr<CMod> m41 = pParsed(
      "refs41.xml",
      sModule41({"descript",
                 "<warningsAndCautionsRef><cautionRef id=\"c1\" cautionIdentNumber=\"C-1\"/>"
                 "<warningRef id=\"w1\" warningIdentNumber=\"W-1\"/><cautionRef id=\"c2\" cautionIdentNumber=\"C-2\"/>"
                 "</warningsAndCautionsRef><description><para><internalRef internalRefId=\"p\"/>"
                 "<dmRef/><catalogSeqNumberRef/></para></description>", ""}),
      &result);
  ASSERT_TRUE(m41);
  EXPECT_TRUE(result);
  EXPECT_EQ(m41->rvGetXREFs().size(), 1u);
  EXPECT_EQ(m41->rvGetRexDMs().size(), 1u);
  EXPECT_EQ(m41->rvGetCSNRefs().size(), 1u);
  // This module has no <refs> element, so there is no object, and callers must expect null.
  EXPECT_EQ(m41->pGetRefs(), nullptr);
  EXPECT_TRUE(m41->rvGetContRefDMs().empty());
  // Warnings before cautions, whatever the document's order.
  std::vector<std::wstring> waca;
  // W-1 moves ahead of C-1, while the two cautions keep their order among themselves.
  for (const CTagRefWaCa* ref : m41->rvGetRefWaCas()) waca.push_back(ref->msIdentNo);
  EXPECT_EQ(waca, (std::vector<std::wstring> {L"W-1", L"C-1", L"C-2"}));
}

// Exactly 10000 references are still built; 10001 drop the whole set, not just the surplus. In
// over.xml the 10001 refdm are skipped but the 2 reqdm are built, so the limit applies to each
// element name by itself. The wrngdata module builds all 10001 without a warning.
TEST_F(ModContentTest, ModuleReferencesAboveTheLimitAreSkippedPerSet) {
  auto refs = [](int n, const char* name) {
    std::string text;
    for (int i = 0; i < n; ++i) text += std::string("<") + name + "/>";
    return text;
  };
  struct SCase {
    const char* file;
    const char* schema;
    const char* type;
    int refdm, reqdm;
    std::size_t built;
    bool warned;
  } cases[] = {
      {"limit.xml", "descript", "descript", 10000, 0, 10000, false},
      {"over.xml", "descript", "descript", 10001, 2, 2, true},
      {"wiring.xml", "wrngdata", "wrngdata", 10001, 0, 10001, false},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.file);
    CRecordingListener listener;
    std::unique_ptr<CMod> module =
        pParsed(c.file, sModule23({c.schema, std::string("<") + c.type + ">" + refs(c.refdm, "refdm") +
                                                 refs(c.reqdm, "reqdm") + "</" + c.type + ">", ""}));
    ASSERT_TRUE(module);
    EXPECT_EQ(module->rvGetRexDMs().size(), c.built);
    const std::vector<std::wstring> warnings = vTexts(listener, pressel_msg::kDataModuleContainsMoreThan);
    // Fatal, because warnings[0] is read below.
    ASSERT_EQ(warnings.size(), c.warned ? 1u : 0u);
    if (c.warned) {
      // The number in brackets counts the skipped set alone: 10001, not 10003 with the two reqdm.
      EXPECT_EQ(warnings[0],
                L"The data module contains more than 10000 data module references (10001), their processing is skipped.");
    }
  }
}

TEST_F(ModContentTest, FiguresPairSheetsNumberInOrderAndRegisterTheirFiles) {
  CRecordingListener listener;
  bool result = false;
  std::unique_ptr<CMod> module = pParsed(
      "fig23.xml",
      sModule23({"descript",
                 "<descript><para0><title>T</title>"
                 "<figure id=\"f1\"><title>F1</title><sheet/><graphic boardno=\"ICN-A\"/><sheet/>"
                 "<graphic boardno=\"ICN-B\"/><legend><deflist><term>T1</term><def>D1</def><term>T2</term>"
                 "<def>D2</def></deflist></legend></figure>"
                 "<seqlist><item><para><figure id=\"f2\"><graphic boardno=\"ICN-A\"/></figure></para></item></seqlist>"
                 "<figure id=\"f3\"><sheet/><sheet/><graphic boardno=\"ICN-A\"/><graphic boardno=\"ICN-A\"/>"
                 "<legend><deflist><term>T</term><term>U</term><def>D</def></deflist></legend></figure>"
                 "<symbol boardno=\"ICN-S\"/><multimedia><multimediaobject boardno=\"ICN-M\"/></multimedia>"
                 "</para0></descript>",
                 kEntities}),
      &result);
  ASSERT_TRUE(module);
  EXPECT_TRUE(result) << "unpaired elements are Major, not Critical";
  const auto& figures = module->rvGetFigures();
  ASSERT_EQ(figures.size(), 3u);
  // f2 lies inside a list item between f1 and f3 and still gets number 2: numbers follow the
  // document's order, not the nesting.
  for (DWORD i = 0; i < 3; ++i) {
    EXPECT_EQ(figures[i]->uGetFigNum(), i + 1);
    EXPECT_EQ(figures[i]->eGetXREFType(), eXREFFigure);
  }
  const CTagFigure& first = *figures[0];
  EXPECT_TRUE(first.oIsPolyGraph());
  ASSERT_EQ(first.rvGetFigGraphs().size(), 2u);
  // Graphic and sheet point to each other, and both directions must agree. In this issue the sheet
  // is the target for references, so the graphic has type eXREFOther.
  for (DWORD i = 0; i < 2; ++i) {
    const CTagFigGraph& graphic = *first.rvGetFigGraphs()[i];
    EXPECT_EQ(graphic.pGetSibSheet(), first.rvGetFigSheets()[i].get());
    EXPECT_EQ(first.rvGetFigSheets()[i]->mpCFigGraph, &graphic);
    EXPECT_EQ(first.rvGetFigSheets()[i]->eGetXREFType(), eXREFSheet);
    EXPECT_EQ(graphic.eGetXREFType(), eXREFOther);
  }
  // The second entry is read to show that terms and definitions are paired in order, T2 with D2.
  ASSERT_EQ(first.rvGetLegend().size(), 2u);
  EXPECT_EQ(first.rvGetLegend()[1]->mpCTerm->mpCText->rsGetText(), L"T2");
  EXPECT_EQ(first.rvGetLegend()[1]->mpCDef->mpCText->rsGetText(), L"D2");
  // Sheet, sheet, graphic, graphic and a surplus term: both reported, the
  // pairs formed by position, one legend item.
  EXPECT_EQ(vTexts(listener, pressel_msg::kFigurePairingElementsSheetGraphic), std::vector<std::wstring> {L"Figure 'f3': pairing of elements SHEET and GRAPHIC is wrong."});
  EXPECT_EQ(vTexts(listener, pressel_msg::kFigurePairingElementsTERMDEF), std::vector<std::wstring> {L"Figure 'f3': pairing of elements TERM and DEF is wrong."});
  // The texts above say nothing about severity, so it is checked here.
  EXPECT_TRUE(listener.oHas(MSG_MAJOR, pressel_msg::kFigurePairingElementsSheetGraphic));
  EXPECT_TRUE(listener.oHas(MSG_MAJOR, pressel_msg::kFigurePairingElementsTERMDEF));
  // With both sheets ahead of both graphics, the second graphic still finds the second sheet.
  EXPECT_EQ(figures[2]->rvGetFigGraphs()[1]->pGetSibSheet(), figures[2]->rvGetFigSheets()[1].get());
  EXPECT_EQ(figures[2]->rvGetLegend().size(), 1u);
  // Usage: 2 per figure graphic, 1 per symbol, 8 per multimedia object.
  EXPECT_EQ(uUsage(*module, L"ICN-A"), 8u);
  // Counted although the file is missing: usage belongs to the module's entity, not to the file.
  EXPECT_EQ(uUsage(*module, L"ICN-B"), 2u);
  EXPECT_EQ(uUsage(*module, L"ICN-S"), 1u);
  EXPECT_EQ(uUsage(*module, L"ICN-M"), 8u);
  ASSERT_EQ(module->rvGetSymbols().size(), 1u);
  ASSERT_EQ(module->rvGetMultimedias().size(), 1u);
  EXPECT_EQ(module->rvGetMultimedias()[0]->uGetMedNum(), 1u);
  EXPECT_EQ(module->rvGetMultimedias()[0]->eGetXREFType(), eXREFMultimedia);
  EXPECT_EQ(module->rvGetMultimedias()[0]->rvGetObjects()[0]->eGetXREFType(), eXREFMultimediaObject);
  // The data set keeps one graphic per file; the missing b.png is reported.
  EXPECT_EQ(rSet().rvGetGraphs().size(), 2u);
  EXPECT_NE(rSet().pCFindGraphic(L"a.png"), nullptr);
  EXPECT_NE(rSet().pCFindGraphic(L"s.png"), nullptr);
  EXPECT_NE(rSet().pCFindMedia(L"m.mp4"), nullptr);
  EXPECT_EQ(rSet().rsFindICNFile(L"ICN-A"), L"a.png");
  EXPECT_TRUE(listener.oHas(MSG_MAJOR, pressel_msg::kGraphicFileMissingUsed));
  // A second module naming the symbol's file adds no graphic.
  std::unique_ptr<CMod> again =
      pParsed("sym41.xml", sModule41({"descript",
                                      "<description><para><symbol infoEntityIdent=\"ICN-S\"/>"
                                      "<barCodeSymbol infoEntityIdent=\"ICN-S\"/></para></description>",
                                      kEntities}));
  ASSERT_TRUE(again);
  EXPECT_EQ(again->rvGetSymbols().size(), 2u);
  // Usage is counted per module: symbol and barCodeSymbol give 2 here, and the 1 of the first
  // module is not added.
  EXPECT_EQ(uUsage(*again, L"ICN-S"), 2u);
  // Both modules went into the same data set, and s.png was already there.
  EXPECT_EQ(rSet().rvGetGraphs().size(), 2u);
}

// Issue 4.1 has no sheet elements, so the graphic itself takes the type eXREFSheet and its sheet
// pointer stays null.
TEST_F(ModContentTest, IssueFourGraphicsAndNestedHotspots) {
  std::unique_ptr<CMod> module = pParsed(
      "fig41.xml",
      sModule41({"descript",
                 "<description><figure id=\"g1\"><title>G</title><graphic infoEntityIdent=\"ICN-A\">"
                 "<hotspot applicationStructureIdent=\"o\" applicationStructureName=\"Outer\">"
                 "<hotspot applicationStructureIdent=\"i1\" applicationStructureName=\"In1\"/>"
                 "<hotspot applicationStructureIdent=\"i2\" applicationStructureName=\"In2\"/></hotspot>"
                 "</graphic></figure></description>",
                 kEntities}));
  ASSERT_TRUE(module);
  ASSERT_EQ(module->rvGetFigures().size(), 1u);
  const CTagFigGraph& graphic = *module->rvGetFigures()[0]->rvGetFigGraphs()[0];
  EXPECT_EQ(graphic.eGetXREFType(), eXREFSheet);
  EXPECT_EQ(graphic.pGetSibSheet(), nullptr);
  std::vector<std::wstring> names;
  // Nested hotspots end up in one flat list of the graphic, the outer one before its inner ones.
  for (const auto& hotspot : graphic.rvGetHotspots()) {
    names.push_back(hotspot->msApsName);
    EXPECT_EQ(hotspot->eGetXREFType(), eXREFHotspot);
  }
  EXPECT_EQ(names, (std::vector<std::wstring> {L"Outer", L"In1", L"In2"}));
}

TEST_F(ModContentTest, TablesNameTheirColumnsAndSpans) {
  CRecordingListener listener;
  std::unique_ptr<CMod> module = pParsed(
      "tab23.xml",
      sModule23({"descript",
                 "<descript><para0><title>T</title>"
                 "<table id=\"t1\"><title>T1</title><tgroup cols=\"4\"><colspec colname=\"c1\"/>"
                 "<colspec colname=\"c2\"/><colspec colname=\"c1\"/><colspec colname=\"c3\"/>"
                 "<spanspec spanname=\"s1\" namest=\"c1\" nameend=\"c2\"/><spanspec spanname=\"s1\" namest=\"c1\" "
                 "nameend=\"c2\"/><spanspec spanname=\"s2\" namest=\"c2\" nameend=\"c3\"/>"
                 "<tbody><row><entry>x</entry></row></tbody></tgroup>"
                 "<graphic boardno=\"ICN-A\"/><graphic boardno=\"ICN-A\"/></table>"
                 "<table><tgroup cols=\"2\"><colspec/><colspec/><colspec colname=\"d\"/><colspec colname=\"d\"/>"
                 "<tbody><row><entry>y</entry></row></tbody></tgroup></table></para0></descript>",
                 kEntities}));
  ASSERT_TRUE(module);
  const auto& tables = module->rvGetTables();
  ASSERT_EQ(tables.size(), 2u);
  EXPECT_EQ(tables[0]->eGetXREFType(), eXREFTable);
  EXPECT_EQ(tables[1]->muNum, 2u);
  const CTagTGroup& group = *tables[0]->mvpTGroups[0];
  // The repeated c1 keeps its own object, although it gets no number of its own in the map below.
  EXPECT_EQ(group.mvpColSpecs.size(), 4u);
  // Column numbers count distinct names: the second c1 is passed over, so c3 gets 2, although it
  // is the fourth colspec.
  EXPECT_EQ(group.mmColNums, (std::map<std::wstring, DWORD> {{L"c1", 0}, {L"c2", 1}, {L"c3", 2}}));
  // Span numbers count positions instead: the repeated s1 uses up 1, so s2 gets 2. The two maps
  // must not be numbered by the same rule.
  EXPECT_EQ(group.mmSpanNums, (std::map<std::wstring, DWORD> {{L"s1", 0}, {L"s2", 2}}));
  EXPECT_EQ(group.mvpColSpecs[2]->pGetParentTagElement(), &group);
  // Columns without a name share the entry of the empty name, which takes number 0, so d gets 1.
  EXPECT_EQ(tables[1]->mvpTGroups[0]->mmColNums, (std::map<std::wstring, DWORD> {{L"", 0}, {L"d", 1}}));
  // The repeated empty name of the second table is not reported, only d is. A table without an id
  // is named by its number.
  EXPECT_EQ(vTexts(listener, pressel_msg::kTableColnameUsedMultipleTimes36218),
            (std::vector<std::wstring> {L"Table 't1': colname used multiple times: 'c1'.",
                                        L"Table '<No. 2>': colname used multiple times: 'd'."}));
  EXPECT_EQ(vTexts(listener, pressel_msg::kTableSpannameAssignedMultipleTimes),
            std::vector<std::wstring> {L"Table 't1': SPANNAME assigned multiple times: 's1'."});
  EXPECT_EQ(tables[0]->mvpGraphics.size(), 2u);
  // Two table graphics at 4 each, unlike the 2 of a figure graphic.
  EXPECT_EQ(uUsage(*module, L"ICN-A"), 8u);
  std::size_t lines = 0;
  for (const std::string& line : vLogLines()) lines += line.find("Table with graphic: 't1'.") != std::string::npos;
  // One line for the table, although it holds two graphics.
  EXPECT_EQ(lines, 1u);
}

const char kStatusApplic[] = "<applic><model model=\"M\"/></applic>";

// The module with the status section's applicability and the content.
std::string sApplicModule(const std::string& status, const std::string& content) {
  // The para0 takes the id "0001", the first that numbering would give, so the tests can see that
  // generated ids avoid those in use.
  std::string text = sModule23({"descript", "<descript><para0 id=\"0001\"><title>T</title>" + content +
                                                "</para0></descript>", ""});
  // An empty status leaves the module as it was.
  text.insert(text.find("</status>"), status);
  return text;
}

// In group.xml the entry B gets 0002, then come D with 0003, C with 0004 and E with 0005.
// Paragraph two has the same model as a1 apart from the blanks in its tag, so it refers to a1 and
// its own id zz disappears. Paragraph four already has a refapplic, which wins: E joins the group,
// but nothing refers to it.
TEST_F(ModContentTest, ContentApplicabilityMovesIntoTheInlineGroup) {
  struct SCase {
    const char* file;
    std::string status, content;
    // Searched for one by one, so the rest of the copy may change freely.
    std::vector<std::string> expected;  // parts of the working copy
    // Expected counts of two messages: an inlineapplics entry without an id, and an element with
    // both a refapplic attribute and an applic tag.
    std::size_t noIds, both;            // 36123, 36736
  } cases[] = {
      {"group.xml",
       std::string(kStatusApplic) +
           "<inlineapplics><applic id=\"a1\"><model model=\"A\"/></applic><applic><model model=\"B\"/></applic>"
           "</inlineapplics>",
       "<para><applic><model model=\"C\"/></applic>one</para>"
       "<para><applic id=\"zz\"><model   model=\"A\"/></applic>two</para>"
       "<para><applics><applic><model model=\"D\"/></applic><applic><model model=\"A\"/></applic></applics>three</para>"
       "<para refapplic=\"a1\"><applic><model model=\"E\"/></applic>four</para>",
       {// Generated ids pass over the content's "0001"; the entries without
        // id are numbered first, then the wrapped ones, then the single ones.
        "<inlineapplics><applic id=\"a1\"><model model=\"A\"/></applic><applic id=\"0002\"><model model=\"B\"/>"
        "</applic><applic id=\"0003\"><model model=\"D\"/></applic><applic id=\"0004\"><model model=\"C\"/></applic>"
        "<applic id=\"0005\"><model model=\"E\"/></applic></inlineapplics>",
        "<para refapplic=\"0004\">one</para>", "<para refapplic=\"a1\">two</para>",
        "<para refapplics=\"0003 a1\">three</para>", "<para refapplic=\"a1\">four</para>"},
       1, 1},
      {"statusonly.xml", kStatusApplic, "<para><applic><model model=\"C\"/></applic>one</para>",
       {"<applic><model model=\"M\"/></applic><inlineapplics><applic id=\"0002\"><model model=\"C\"/></applic>"
        "</inlineapplics>",
        "<para refapplic=\"0002\">one</para>"},
       0, 0},
      // Neither group nor status applicability: nothing moves, nothing is lost.
      {"neither.xml", "",
       "<para><applics><applic><model model=\"D\"/></applic></applics>x</para>"
       "<para><applic><model model=\"C\"/></applic>y</para>",
       {"<para><applics><applic><model model=\"D\"/></applic></applics>x</para>",
        "<para><applic><model model=\"C\"/></applic>y</para>"},
       0, 0},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.file);
    CRecordingListener listener;
    bool result = false;
    std::unique_ptr<CMod> module = pParsed(c.file, sApplicModule(c.status, c.content), &result);
    ASSERT_TRUE(module);
    // Neither message makes the parse fail.
    EXPECT_TRUE(result);
    const std::string copy = sCopyWithoutVXIds(c.file);
    for (const std::string& part : c.expected) EXPECT_NE(copy.find(part), std::string::npos) << part << "\n" << copy;
    // Only entries that stood in the group count: B is reported, while the applics moved in from
    // the content get their ids silently.
    EXPECT_EQ(vTexts(listener, pressel_msg::kInlineapplicsTagWithoutID).size(), c.noIds);
    const std::vector<std::wstring> both = vTexts(listener, pressel_msg::kBothRefapplicAttributeApplicTag);
    ASSERT_EQ(both.size(), c.both);
    // The message ends with the generated id of the ignored applic, E.
    if (c.both != 0) {
      EXPECT_EQ(both[0], L"Both 'REFAPPLIC' attribute 'a1' and 'APPLIC' tag are given, 'APPLIC' will be ignored ('0005').");
    }
  }
}

// Ids are checked even though the module has no inlineapplics group at all.
TEST_F(ModContentTest, ApplicabilityReferencesAreNormalisedAndChecked) {
  CRecordingListener listener;
  std::unique_ptr<CMod> module =
      pParsed("refapplic.xml", sApplicModule("", "<para id=\"p1\">x</para><para refapplic=\"nope\">y</para>"
                                                 "<para refapplic=\"p1\">z</para><para refapplics=\"x  y x\">w</para>"));
  ASSERT_TRUE(module);
  // The double blank triggers the message, which shows the value in capitals as it was before.
  EXPECT_EQ(vTexts(listener, pressel_msg::kRefapplicContainsWhitespacesNormalised), std::vector<std::wstring> {L"REFAPPLIC 'X  Y X' contains whitespaces and will be normalised."});
  // The list "x  y x" is split into its ids, and x, named twice, is reported once.
  EXPECT_EQ(vTexts(listener, pressel_msg::kRefapplicNotFoundGivenInlineapplics),
            (std::vector<std::wstring> {L"'PARA' with REFAPPLIC 'nope' was not found in the given INLINEAPPLICS.",
                                        L"'PARA' with REFAPPLIC 'x' was not found in the given INLINEAPPLICS.",
                                        L"'PARA' with REFAPPLIC 'y' was not found in the given INLINEAPPLICS."}));
  // The id p1 exists but belongs to a paragraph, so this message replaces the one for ids not
  // found.
  EXPECT_EQ(vTexts(listener, pressel_msg::kRefapplicRefersInsteadInlineapplics),
            std::vector<std::wstring> {L"'PARA' with REFAPPLIC 'p1' refers to 'PARA', instead of INLINEAPPLICS."});
  // The copy has single blanks now, but the repeated x stays, and the letters keep their case.
  EXPECT_NE(sCopyWithoutVXIds("refapplic.xml").find("<para refapplics=\"x y x\">w</para>"), std::string::npos);
}

}  // namespace mod_test
