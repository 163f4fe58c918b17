// The figure check: sheets, hotspots against the graphic files, the legend
// and the cross references between sheets; symbols and multimedia objects.
#include <gtest/gtest.h>

#include "checks/checks_builders.h"
#include "checks/checks_fixture.h"
#include "tags/tag_figure.h"
#include "tags/tag_refs.h"

namespace checks_figures_test {
using checks_test::CCheckListener;
using checks_test::CCheckMod;
using checks_test::SMsg;

// Each test builds its figures from markup, runs a check of the module on them and compares the
// whole message list, so the order of the messages and the absence of others are tested too. The
// fixture owns what a test makes. As members of the derived class, figures and references are
// destroyed before the modules and documents of the base class.
class ChecksFigures : public checks_test::ChecksTest {
 protected:
  // A figure of the markup: its sheets, graphics with their hotspots and its
  // legend, made as the module's builders make them; every graphic's ICN
  // becomes an entity of the module.
  CTagFigure& rFigure(CCheckMod& module, const std::wstring& markup) {
    // The list holds pointers, so its growth moves only those: a figure returned earlier stays
    // valid when a test asks for the next one.
    mvFigures.push_back(checks_build::pFigure(module, Load(markup), true));
    return *mvFigures.back();
  }
  // Both positions count from 0, whereas the labels in the messages count from 1. Neither is
  // checked, so the markup must hold that graphic and that hotspot.
  static CTagHotspot& rHotspot(CTagFigure& figure, std::size_t graphic, std::size_t hotspot) {
    return *figure.mvpCFigGraphs[graphic]->mvpCHotspots[hotspot];
  }
  static CTagLegTerm& rTerm(CTagFigure& figure, std::size_t item) { return *figure.mvpLegend[item]->mpCTerm; }

  std::vector<std::unique_ptr<CTagFigure>> mvFigures;
  // The terms take plain pointers to their references, so references made by hand need an owner
  // here that lasts as long as the test.
  std::vector<std::unique_ptr<CTagXREF>> mvXrefs;
};

// A figure without an id is labelled by its place in the list, here '<No. 3>' for the third, and a
// sheet list is renumbered from its own order and length.
TEST_F(ChecksFigures, LabelsTitlesAndSheets) {
  CCheckMod& module = rModule();
  CTagFigure& first = rFigure(module, L"<figure id='f1'><title>One</title></figure>");
  CTagFigure& second = rFigure(module, L"<figure id='f2'><title>Two</title></figure>");
  // Three sheets state a total of 2, so each total becomes 3. Their numbers 1, 3, 3 should run 1,
  // 2, 3: only the middle one changes, and the last 3 is right once the middle is 2.
  CTagFigure& third = rFigure(module,
                              L"<figure><sheet sheetno='1' total='2'/><sheet sheetno='3' total='2'/>"
                              L"<sheet sheetno='3' total='2'/></figure>");
  CCheckListener listener;
  module.CheckFigures({&first, &second, &third}, true);
  // The total of a sheet is reported before its number, so the middle sheet still appears as '3'
  // in both of its messages. The first two figures have titles and give no message.
  EXPECT_EQ(listener.vChecks(), (std::vector<SMsg> {
                                    {MSG_WARN, L"Figure '<No. 3>' has no title."},
                                    {MSG_CORRECTION, L"Figure '<No. 3>' SheetNo '1': wrong attribute 'TOTAL'."},
                                    {MSG_CORRECTION, L"Figure '<No. 3>' SheetNo '3': wrong attribute 'TOTAL'."},
                                    {MSG_CORRECTION, L"Figure '<No. 3>': sheet digits are not in ascending order ('3')."},
                                    {MSG_CORRECTION, L"Figure '<No. 3>' SheetNo '3': wrong attribute 'TOTAL'."},
                                }));
  const auto& sheets = third.rvGetFigSheets();
  EXPECT_EQ(sheets[1]->msSheetNo, L"2");
  EXPECT_EQ(sheets[2]->msSheetNo, L"3");
  // Each entry reads id, kind, name, value. Kind 2 sets an attribute of the element with that id,
  // and the entries follow the order of the messages.
  EXPECT_EQ(vCorrections(module), (std::vector<std::wstring> {
                                      sheets[0]->rsGetVXId() + L"|2|total|3",
                                      sheets[1]->rsGetVXId() + L"|2|total|3",
                                      sheets[1]->rsGetVXId() + L"|2|sheetno|2",
                                      sheets[2]->rsGetVXId() + L"|2|total|3",
                                  }));
}

TEST_F(ChecksFigures, HotspotsOfTheGraphicFile) {
  // Keys are APSIDs and values APSNAMEs. The test hands the content of the graphic file to the
  // check as this map.
  const std::map<std::wstring, std::wstring> file = {{L"1", L"A1"}, {L"2", L"B2"}, {L"3", L"C3"}};
  {
    CCheckMod& module = rModule();
    CTagFigure& figure = rFigure(module, L"<figure id='f'><graphic boardno='ICN-1'/></figure>");
    CTagFigGraph& graphic = *figure.mvpCFigGraphs[0];
    CCheckListener listener;
    module.CheckFigGraphHotspots(L"f", graphic, file);
    // With no hotspot at all in the markup, one message stands for the whole graphic instead of
    // one for each of the three added hotspots.
    EXPECT_EQ(listener.vChecks(),
              (std::vector<SMsg> {{MSG_CORRECTION,
                                   L"Figure 'f' graphic 'ICN-1': HOTSPOT elements to CGM hotspots are missing."}}));
    // This has to stop the test on a wrong size, because the third hotspot is read by index
    // further down.
    ASSERT_EQ(graphic.rvGetHotspots().size(), 3u);
    std::vector<std::wstring> expected;
    // The ids of the new hotspots are read back from the objects. Each hotspot gives three
    // corrections: one of kind 1 that carries the id of the graphic and, as its value, the id of
    // the new element, then two of kind 2 that set its attributes. The element has to come before
    // the attributes that refer to it.
    for (const auto& hotspot : graphic.rvGetHotspots()) {
      EXPECT_EQ(hotspot->pGetParentTagElement(), &graphic);
      const std::wstring v = hotspot->rsGetVXId();
      expected.insert(expected.end(), {graphic.rsGetVXId() + L"|1|hotspot|" + v, v + L"|2|apsid|" + hotspot->msApsID,
                                       v + L"|2|apsname|" + hotspot->msApsName});
    }
    EXPECT_EQ(graphic.rvGetHotspots()[2]->msApsName, L"C3") << "in APSID order";
    EXPECT_EQ(vCorrections(module), expected);
  }
  // The debug answer changes only how hotspots absent from the graphic file are reported: by APSID
  // and APSNAME in a debug run, as a mere count otherwise. The message on the hotspot to be added
  // is the same in both.
  for (const bool debug : {false, true}) {
    mRun.moDebugRun = debug;
    CCheckMod& module = rModule();
    // Against the file's 1, 2 and 3, the first two hotspots match, 9 is unknown to the file, the
    // one named 'N' has no APSID to compare, and 3 is absent from the markup.
    CTagFigure& figure = rFigure(module,
                                 L"<figure id='f'><graphic boardno='ICN-1'><hotspot apsid='1' apsname='A1'/>"
                                 L"<hotspot apsid='2' apsname='B2'/><hotspot apsid='9' apsname='Z9'/>"
                                 L"<hotspot apsname='N'/></graphic></figure>");
    CTagFigGraph& graphic = *figure.mvpCFigGraphs[0];
    CCheckListener listener;
    module.CheckFigGraphHotspots(L"f", graphic, file);
    const SMsg missing = debug ? SMsg {MSG_WARN, L"Figure 'f' graphic 'ICN-1': hotspot with APSID/APSNAME '9/Z9' is "
                                                 L"not in the graphic file."}
                               : SMsg {MSG_WARN, L"Figure 'f' graphic 'ICN-1': 1 hotspots missing in the graphic file."};
    EXPECT_EQ(listener.vChecks(),
              (std::vector<SMsg> {missing,
                                  {MSG_CORRECTION, L"Figure 'f' graphic 'ICN-1': hotspot with APSID/APSNAME '3/C3' is "
                                                   L"missing and will be added in the data module."}}));
    EXPECT_TRUE(graphic.rvGetHotspots()[2]->mbNotInGraphic);
    EXPECT_FALSE(graphic.rvGetHotspots()[3]->mbNotInGraphic) << "without APSID";
    // Four from the markup plus the added '3/C3'. The unknown '9/Z9' is flagged but stays in the
    // list.
    EXPECT_EQ(graphic.rvGetHotspots().size(), 5u);
  }
}

TEST_F(ChecksFigures, HotspotNamesAndTheLegend) {
  // Both environments have to give the same messages and the same links, so one expected list
  // serves the two passes.
  for (const bool korla : {false, true}) {
    mJob.eEnviron = korla ? PUBENV_KORLA : PUBENV_NONE;
    CCheckMod& module = rModule();
    CTagFigure& figure = rFigure(
        module,
        L"<figure id='f'><title>T</title><graphic boardno='ICN-1'><hotspot id='h1' apsid='1' apsname='Wheel'/>"
        L"<hotspot apsid='2' apsname='Wheel'/><hotspot apsid='7'/><hotspot/><hotspot apsid='3' apsname='Sp'/>"
        L"<hotspot apsid='4' apsname='Bell'/></graphic>"
        L"<legend><term>Wheel</term><def>Front wheel</def></legend>"
        L"<legend><term>Spoke <xref xrefid='x'/></term><def>D</def></legend></figure>");
    CCheckListener listener;
    module.CheckFigure(figure, 0, true);
    // The two hotspots named 'Wheel' show one callout at two places: no message of that.
    std::vector<SMsg> expected;
    // A hotspot without a name is labelled by its APSID, or by its place in the graphic if it has
    // none, hence 'ApsID=7' and '<No. 4>'. 'Sp' is only the beginning of the term 'Spoke', which
    // gives a warning, while 'Bell' matches nothing and is an error. The xref child in the markup
    // of 'Spoke' does not prevent the message on a missing XREF.
    expected.insert(expected.end(),
                    {{MSG_ERROR, L"Figure 'f' graphic 'ICN-1': hotspot 'ApsID=7' has no or an empty APSNAME."},
                     {MSG_ERROR, L"Figure 'f' graphic 'ICN-1': hotspot '<No. 4>' has no or an empty APSNAME."},
                     {MSG_WARN, L"Figure 'f' graphic 'ICN-1': hotspot with APSNAME 'Sp' has no unique legend entry."},
                     {MSG_ERROR, L"Figure 'f' graphic 'ICN-1': hotspot with APSNAME 'Bell' is missing in legend."},
                     {MSG_CORRECTION, L"Hotspot 'Wheel' appears on different pages of the figure. Corresponding XREFs "
                                      L"will be created."},
                     {MSG_ERROR, L"Figure 'f': no XREF in legend TERM 'Wheel'."},
                     {MSG_ERROR, L"Figure 'f': no XREF in legend TERM 'Spoke'."}});
    EXPECT_EQ(listener.vChecks(), expected) << korla;
    // The term is found by its text, so the link is made even though the same term has just been
    // reported for having no XREF.
    EXPECT_EQ(rHotspot(figure, 0, 0).mpCLegTerm, &rTerm(figure, 0));
    EXPECT_EQ(rHotspot(figure, 0, 1).mpCLegTerm, &rTerm(figure, 0)) << "both get the term";
    EXPECT_EQ(figure.pGetLegTermByApsName(L"Wheel"), &rTerm(figure, 0));
  }
}

// Hotspots of the same name on different graphics of a figure get references to each other. 'A1'
// is on three graphics, '1A' and '$_$1' on two each.
TEST_F(ChecksFigures, HotspotsOnSeveralSheetsAreLinked) {
  CCheckMod& module = rModule();
  CTagFigure& figure = rFigure(module,
                               L"<figure id='f'><title>T</title>"
                               L"<graphic boardno='ICN-1'><hotspot id='a' apsid='1' apsname='A1'/>"
                               L"<hotspot apsid='2' apsname='1A'/><hotspot apsid='3' apsname='$_$1'/></graphic>"
                               L"<graphic boardno='ICN-2'><hotspot apsid='1' apsname='A1'/>"
                               L"<hotspot apsid='2' apsname='1A'/><hotspot apsid='3' apsname='$_$1'/></graphic>"
                               L"<graphic boardno='ICN-3'><hotspot apsid='1' apsname='A1'/></graphic></figure>");
  CCheckListener listener;
  module.CheckFigure(figure, 0, true);
  // One message for each linked name, however many places it has, with '$_$1' before 'A1' although
  // 'A1' comes first in the markup. The figure has no legend, and no hotspot is reported as
  // missing in one.
  EXPECT_EQ(listener.vChecks(),
            (std::vector<SMsg> {
                {MSG_CORRECTION, L"Hotspot '$_$1' appears on different pages of the figure. Corresponding XREFs will be created."},
                {MSG_CORRECTION, L"Hotspot 'A1' appears on different pages of the figure. Corresponding XREFs will be created."},
            }));
  CTagHotspot& a1 = rHotspot(figure, 0, 0);
  CTagHotspot& a2 = rHotspot(figure, 1, 0);
  CTagHotspot& a3 = rHotspot(figure, 2, 0);
  EXPECT_EQ(a1.mvpPageXREFs.size(), 2u);
  EXPECT_EQ(a2.mvpPageXREFs.size(), 2u);
  EXPECT_EQ(a3.mvpPageXREFs.size(), 2u) << "three pairs, six references";
  EXPECT_TRUE(rHotspot(figure, 0, 1).mvpPageXREFs.empty()) << "1A does not begin with a letter";
  // The name is on two graphics, so each of its hotspots has a single partner. It is linked
  // although it does not begin with a letter either.
  EXPECT_EQ(rHotspot(figure, 1, 2).mvpPageXREFs.size(), 1u);
  // A hotspot without an id gets one made of the figure's id, its own internal id and its name. It
  // also has to be known to the module, or the new references to it could not be resolved.
  const std::wstring id2 = figure.rsGetVXId() + L"_" + a2.rsGetVXId() + L"_A1";
  EXPECT_EQ(a2.rsGetId(), id2);
  EXPECT_EQ(module.pGetTagElementById(id2), &a2);
  const CTagXREF& toSecond = *a1.mvpPageXREFs[0];
  EXPECT_EQ(toSecond.msRefId, id2);
  EXPECT_EQ(toSecond.meTargetType, eXREFHotspot);
  EXPECT_EQ(toSecond.msTarget, L"A1");
  // The reference belongs to the hotspot it leads away from, not to its target.
  EXPECT_EQ(toSecond.pGetParentTagElement(), &a1);
  // The first hotspot had an id in the markup and keeps it, so the way back uses 'a'.
  EXPECT_EQ(a2.mvpPageXREFs[0]->msRefId, L"a");
  EXPECT_EQ(module.uGetCorrectionSize(), 0u) << "the writers take them from the model";
}

TEST_F(ChecksFigures, LegendAnalysis) {
  CCheckMod& module = rModule();
  // This figure is not checked itself. It only provides 'hg', a target outside the figure under
  // test.
  CTagFigure& other = rFigure(module, L"<figure id='g'><title>G</title><graphic boardno='ICN-9'>"
                                      L"<hotspot id='hg' apsid='1' apsname='Far'/></graphic></figure>");
  CTagFigure& figure = rFigure(module,
                               L"<figure id='f'><title>T</title><graphic boardno='ICN-1'>"
                               L"<hotspot id='h1' apsid='1' apsname='Near'/></graphic>"
                               L"<legend><term>t1</term><def/></legend><legend><term>t2</term><def/></legend>"
                               L"<legend><term>t3</term><def/></legend><legend><term>t4</term><def/></legend>"
                               L"<legend><term>t5</term><def/></legend></figure>");
  // Makes a reference as if it were already resolved, with the target name set by hand, and leaves
  // its ownership with the fixture.
  const auto xref = [this, &module](eXREFType type, const std::wstring& id, const std::wstring& target) {
    mvXrefs.push_back(std::make_unique<CTagXREF>(&module, type, id));
    mvXrefs.back()->msTarget = target;
    return mvXrefs.back().get();
  };
  rHotspot(figure, 0, 0).SetXREFType(eXREFHotspot);
  rTerm(figure, 0).mvpCHotspotRefs = {xref(eXREFHotspot, L"h1", L"Near")};
  rTerm(figure, 1).mvpCHotspotRefs = {xref(eXREFHotspot, L"hg", L"Far")};
  rTerm(figure, 2).mvpCHotspotRefs = {xref(eXREFFigure, L"h1", L"")};
  // Two references in one term count as badly as none: the message expected for 't4' is the one
  // for a missing XREF.
  rTerm(figure, 3).mvpCHotspotRefs = {xref(eXREFHotspot, L"h1", L"Near"), xref(eXREFHotspot, L"h1", L"Near")};
  CTagXREF* broken = xref(eXREFHotspot, L"zz", L"");
  // A reference in this state gives no further message from the legend analysis, so 't5' does not
  // appear in the expected list.
  broken->miCheckState = 2;
  rTerm(figure, 4).mvpCHotspotRefs = {broken};
  (void)other;
  CCheckListener listener;
  module.CheckFigure(figure, 1, true);
  // 't1' is correct and silent. 't2' points into figure 'g', 't3' reaches the right hotspot with
  // the wrong type, and 't4' has two references.
  EXPECT_EQ(listener.vChecks(), (std::vector<SMsg> {
                                    {MSG_ERROR, L"Legend entry 'Far' of figure 'f' refers to figure 'g'."},
                                    {MSG_ERROR, L"XREF with XREFID 'h1' in legend has to be of type 'HOTSPOT'."},
                                    {MSG_ERROR, L"Figure 'f': no XREF in legend TERM 't4'."},
                                }));
  const std::set<CTagElement*> graphic = {figure.mvpCFigGraphs[0].get()};
  EXPECT_EQ(rTerm(figure, 0).msetpCFigGraphs, graphic);
  EXPECT_EQ(rTerm(figure, 2).msetpCFigGraphs, graphic) << "the hotspot target still gives its graphic";
  // A target in another figure adds no graphic to the term.
  EXPECT_TRUE(rTerm(figure, 1).msetpCFigGraphs.empty());
}

// In a module of issue 1.7 the terms are matched to the hotspots by APSNAME and need no
// references. 'A' matches and gets its graphic; 'Q' and the empty term give warnings only.
TEST_F(ChecksFigures, FirstGenerationLegendsByName) {
  CCheckMod& module = rModule(1.7);
  CTagFigure& figure = rFigure(module,
                               L"<figure id='f'><title>T</title><graphic boardno='ICN-1'>"
                               L"<hotspot apsid='1' apsname='A'/></graphic>"
                               L"<legend><term>A</term><def/></legend><legend><term>Q</term><def/></legend>"
                               L"<legend><term/><def/></legend></figure>");
  CCheckListener listener;
  module.CheckFigure(figure, 0, false);
  EXPECT_EQ(listener.vChecks(), (std::vector<SMsg> {
                                    {MSG_WARN, L"Figure 'f': legend contains invalid APSNAME 'Q'."},
                                    {MSG_WARN, L"Figure 'f': legend entry without TERM."},
                                }));
  EXPECT_EQ(rTerm(figure, 0).msetpCFigGraphs.size(), 1u);
  // The same legend in a later generation wants references.
  CCheckMod& later = rModule(2.3);
  CTagFigure& next = rFigure(later, L"<figure id='f'><title>T</title><graphic boardno='ICN-1'>"
                                    L"<hotspot apsid='1' apsname='A'/></graphic><legend><term/><def/></legend></figure>");
  CCheckListener again;
  later.CheckFigure(next, 0, true);
  // Here the empty term is an error, labelled '<empty>', and the unmatched hotspot 'A' is reported
  // before it.
  EXPECT_EQ(again.vChecks(),
            (std::vector<SMsg> {{MSG_ERROR, L"Figure 'f' graphic 'ICN-1': hotspot with APSNAME 'A' is missing in legend."},
                                {MSG_ERROR, L"Figure 'f': no XREF in legend TERM '<empty>'."}}));
}

// The graphics are still checked for repeated ICNs and for blanks in them, but a single warning
// replaces the analysis of the legend: term 'x' gets no message of its own for its missing XREF.
TEST_F(ChecksFigures, GraphicsWithoutHotspotsSkipTheLegend) {
  CCheckMod& module = rModule();
  CTagFigure& figure = rFigure(module,
                               L"<figure id='f'><title>T</title><graphic boardno='ICN-1'/><graphic boardno='ICN-1'/>"
                               L"<graphic boardno='ICN 2'/><legend><term>x</term><def/></legend></figure>");
  CCheckListener listener;
  module.CheckFigure(figure, 0, true);
  EXPECT_EQ(listener.vChecks(), (std::vector<SMsg> {
                                    {MSG_WARN, L"Figure 'f': graphic 'ICN-1' is not unique."},
                                    {MSG_ERROR, L"Attribute 'BOARDNO' 'ICN 2' contains blanks."},
                                    {MSG_WARN, L"Figure 'f': graphics have no hotspots, the terms of the legend could not be analysed."},
                                }));
}

// These elements are made directly and not through the figure builder, so only the ICN added by
// hand is an entity of the module.
TEST_F(ChecksFigures, SymbolsAndMultimediaNeedEntities) {
  CCheckMod& module = rModule();
  module.AddEntity(L"ICN-S", L"ICN-S.cgm", L"cgm");
  const CXmlNode root = Load(L"<x><symbol boardno='ICN-S'/><symbol boardno='ICN-T'/>"
                             L"<multimedia><multimediaobject boardno='ICN-M'/></multimedia></x>");
  CTagSymbol known(&module, root.selectSingleNode(L"symbol[1]"));
  CTagSymbol unknown(&module, root.selectSingleNode(L"symbol[2]"));
  CTagMedia media(&module, root.selectSingleNode(L"multimedia"));
  // The objects of a multimedia element are added one by one after its construction, and it is the
  // object's ICN that the message names.
  media.pAddObject(&module, root.selectSingleNode(L"multimedia/multimediaobject"));
  CCheckListener listener;
  module.CheckSymbols({&known, &unknown});
  module.CheckMultimedias({&media});
  EXPECT_EQ(listener.vChecks(), (std::vector<SMsg> {
                                    {MSG_ERROR, L"Symbol 'ICN-T': missing in the entities."},
                                    {MSG_ERROR, L"Multimedia 'ICN-M': missing in the entities."},
                                }));
}
}  // namespace checks_figures_test
