// The element objects of figures, hotspots, legends and multimedia.
#include <gtest/gtest.h>

#include "tags/tag_figure.h"
#include "tags/tag_fixture.h"

namespace tag_figure_test {

using tag_test::TagTest;

// Builds a figure step by step as a caller would: the object itself, then its sheets, its graphics
// and the hotspots of each graphic. The order matters, since each construction takes the next
// number of the module.
TEST_F(TagTest, FigureSheetsGraphicsAndHotspots) {
  CMod& module = rModule();
  const CXmlNode figure = Load(
      L"<figure id='f1'><title>Brake  unit</title>"
      L"<sheet sheetno=' 1 ' total='3 '/><sheet sheetno='2'/><sheet sheetno='3'/>"
      L"<graphic boardno='ICN-A'><hotspot apsid='H1' apsname=' Lever ' title='T 1' type='callout' "
      L"descript='d'><hotspot apsid='H2' apsname='Pin'/></hotspot></graphic>"
      L"<graphic boardno='ICN-B'/></figure>");
  CTagFigure object(&module, figure);
  object.SetFigNum(12);
  for (const CXmlNode& sheet : figure.selectNodes(L"sheet")) object.AddSheet(std::make_unique<CTagSheet>(&module, sheet));
  for (const CXmlNode& graphic : figure.selectNodes(L"graphic")) {
    CTagFigGraph* added = object.pAddGraphic(&module, graphic);
    // The path finds hotspots at any depth below this graphic, so the nested H2 is added to the
    // same flat list, after the hotspot that encloses it.
    for (const CXmlNode& hotspot : graphic.selectNodes(L".//hotspot")) added->pAddHotspot(&module, hotspot);
  }
  // The link number is the one set by hand above, not something read from the XML, while the link
  // title comes from the title element.
  EXPECT_EQ(object.sGetLinkNum(), L"12");
  EXPECT_EQ(object.rsGetTitle(), L"Brake unit");
  EXPECT_EQ(object.sGetLinkTitle(), L"Brake unit");
  // The blanks are collapsed in the XML form of the title as well, with the element itself kept.
  EXPECT_EQ(object.rsGetXMLTitle(), L"<title>Brake unit</title>");
  EXPECT_TRUE(object.oIsPolyGraph());
  EXPECT_EQ(object.uCntGraphics(), 2u);
  // Positions count from 0 and are independent of the sheetno text: position 2 holds sheet 3. A
  // position past the end gives null instead of an error.
  EXPECT_EQ(object.pGetSheetBySeq(2)->msSheetNo, L"3");
  EXPECT_EQ(object.pGetSheetBySeq(0)->msTotal, L"3");
  EXPECT_EQ(object.pGetSheetBySeq(3), nullptr);
  EXPECT_EQ(object.pGetGraphicBySeq(1)->rsGetICN(), L"ICN-B");
  EXPECT_EQ(object.pGetGraphicBySeq(2), nullptr);
  // There are three sheets but only two graphics, so the last sheet has no graphic to point to and
  // users must check for null.
  EXPECT_EQ(object.pGetSheetBySeq(2)->mpCFigGraph, nullptr);
  EXPECT_EQ(object.pGetSheetBySeq(1)->pGetParentTagElement(), &object);

  const CTagFigGraph& first = *object.pGetGraphicBySeq(0);
  EXPECT_EQ(first.eGetType(), eTagFigGraph);
  ASSERT_EQ(first.rvGetHotspots().size(), 2u);
  CTagHotspot& outer = *first.rvGetHotspots()[0];
  const CTagHotspot& inner = *first.pGetHotspotBySeq(1);
  EXPECT_EQ(outer.msApsID, L"H1");
  EXPECT_EQ(outer.sGetLinkNum(), L"Lever");
  EXPECT_EQ(outer.sGetLinkTitle(), L"T 1");
  EXPECT_EQ(outer.msType, L"callout");
  EXPECT_EQ(inner.pGetParentTagElement(), &first) << "a nested hotspot belongs to the graphic";
  EXPECT_EQ(first.pGetHotspotBySeq(2), nullptr);
  // The identifier is compared in full and with its case, so neither h2 nor the mere beginning H
  // is found.
  EXPECT_TRUE(first.oHasHotspotWithApsID(L"H2"));
  EXPECT_FALSE(first.oHasHotspotWithApsID(L"h2"));
  EXPECT_FALSE(first.oHasHotspotWithApsID(L"H"));
  // Every object is numbered in construction order.
  EXPECT_EQ(object.rsGetVXId(), L"VX$1");
  // The figure took 1, the sheets 2 to 4, the first graphic 5 and its hotspots 6 and 7. The second
  // graphic came later, so it does not shift these numbers.
  EXPECT_EQ(inner.rsGetVXId(), L"VX$7");

  // A hotspot can also be made from plain texts without a node. It then has the element name
  // hotspot all the same, and its identifier is trimmed like one that was read.
  CTagHotspot added(&module, L" H9 ", L"Nut");
  EXPECT_EQ(added.rsGetName(), L"hotspot");
  EXPECT_EQ(added.msApsID, L"H9");
  EXPECT_FALSE(added.mbNotInGraphic);
}

// Covers the other schema generation, where the graphic's identifier is in infoEntityIdent instead
// of boardno, and a figure without title or sheets. All title forms are then empty and none of the
// calls fails.
TEST_F(TagTest, FigureOfIssueFourAndWithoutTitle) {
  CMod& module = rModule(4.1);
  const CXmlNode figure = Load(L"<figure><graphic infoEntityIdent='ICN-4'/></figure>");
  CTagFigure object(&module, figure);
  object.pAddGraphic(&module, figure.firstChild());
  EXPECT_FALSE(object.oIsPolyGraph());
  EXPECT_TRUE(object.rvGetFigSheets().empty());
  EXPECT_TRUE(object.rsGetTitle().empty());
  EXPECT_TRUE(object.rsGetXMLTitle().empty());
  EXPECT_TRUE(object.sGetLinkTitle().empty());
  EXPECT_EQ(object.pGetGraphicBySeq(0)->rsGetICN(), L"ICN-4");
}

// Covers the maps of a figure, from hotspot names to graphics and from names to legend terms, with
// their behaviour on repeated and unknown names.
TEST_F(TagTest, FigureMapsAndLegend) {
  CMod& module = rModule();
  const CXmlNode figure = Load(
      L"<figure><graphic boardno='A'/><graphic boardno='B'/>"
      L"<legend><deflist><term>Lever</term><def>Moves <emphasis>the</emphasis> pin</def></deflist></legend></figure>");
  CTagFigure object(&module, figure);
  CTagFigGraph* a = object.pAddGraphic(&module, figure.selectSingleNode(L"graphic[1]"));
  CTagFigGraph* b = object.pAddGraphic(&module, figure.selectSingleNode(L"graphic[2]"));
  object.AddLegendItem(&module, figure.selectSingleNode(L"legend/deflist/term"),
                       figure.selectSingleNode(L"legend/deflist/def"));
  object.AddHs2Map(L"x", a);
  // Adding the same pair again has no effect, so callers need not check for it themselves.
  object.AddHs2Map(L"x", a);
  EXPECT_EQ(object.pvGetFigGraphsByApsName(L"x")->size(), 1u);
  object.AddHs2Map(L"x", b);
  object.AddHs2Map(L"y", b);
  EXPECT_EQ(object.pvGetFigGraphsByApsName(L"x")->size(), 2u);
  // There are three links in the map, x to a, x to b and y to b, but only two names.
  EXPECT_EQ(object.uCntHotspots(), 2u) << "names, not graphics";
  EXPECT_TRUE(object.oHasHSWithApsName(L"y"));
  // An unknown name gives a null pointer and not an empty list, so the result must be tested
  // before it is used.
  EXPECT_EQ(object.pvGetFigGraphsByApsName(L"z"), nullptr);

  ASSERT_TRUE(object.oHasLegend());
  const CTagFigure::SLegendItem& item = *object.rvGetLegend()[0];
  // Term and definition point at each other without owning; the legend item owns both, so these
  // pointers are good only as long as the item exists.
  EXPECT_EQ(item.mpCTerm->mpCLegDef, item.mpCDef.get());
  EXPECT_EQ(item.mpCDef->mpCLegTerm, item.mpCTerm.get());
  EXPECT_EQ(item.mpCTerm->pGetParentTagElement(), &object);
  // Markup inside the definition is dropped, but its text stays in place.
  EXPECT_EQ(item.mpCDef->mpCText->rsGetText(), L"Moves the pin");
  EXPECT_FALSE(item.mpCTerm->oHasRefs());
  object.AddAps2Term(L"m", item.mpCTerm.get());
  // Two names may lead to one term. The way back gives a single name, here c although m was added
  // first, so it cannot be used to list all names.
  object.AddAps2Term(L"c", item.mpCTerm.get());
  EXPECT_EQ(object.rsGetApsNameByLegTerm(item.mpCTerm.get()), L"c");
  EXPECT_EQ(object.pGetLegTermByApsName(L"m"), item.mpCTerm.get());
  EXPECT_EQ(object.pGetLegTermByApsName(L"q"), nullptr);
  // A null term is accepted and gives an empty name.
  EXPECT_TRUE(object.rsGetApsNameByLegTerm(nullptr).empty());
}

// Multimedia objects belong to their media element and are added one by one. The symbol is built
// on its own, so it does not appear among them although it stands in the same element.
TEST_F(TagTest, MultimediaObjectsAndSymbols) {
  CMod& module = rModule(4.1);
  const CXmlNode media = Load(
      L"<multimedia><title>Clip</title><multimediaObject infoEntityIdent='ICN-M1'/>"
      L"<multimediaObject infoEntityIdent='ICN-M2'/><symbol infoEntityIdent='ICN-S'/></multimedia>");
  CTagMedia object(&module, media);
  object.SetMedNum(3);
  for (const CXmlNode& item : media.selectNodes(L"multimediaObject")) object.pAddObject(&module, item);
  CTagSymbol symbol(&module, media.selectSingleNode(L"symbol"));
  EXPECT_EQ(object.eGetType(), eTagMedia);
  EXPECT_EQ(object.uGetMedNum(), 3u);
  EXPECT_EQ(object.rsGetTitle(), L"Clip");
  ASSERT_EQ(object.rvGetObjects().size(), 2u);
  EXPECT_EQ(object.rvGetObjects()[1]->rsGetICN(), L"ICN-M2");
  EXPECT_EQ(object.rvGetObjects()[0]->eGetXREFType(), eXREFMultimediaObject);
  EXPECT_EQ(object.rvGetObjects()[0]->pGetParentTagElement(), &object);
  EXPECT_EQ(symbol.eGetType(), eTagSymbol);
  EXPECT_EQ(symbol.rsGetICN(), L"ICN-S");
  // Setting the media number does not produce a link number, in contrast to the figure, which
  // returns the number it was given.
  EXPECT_TRUE(object.sGetLinkNum().empty());
}

}  // namespace tag_figure_test
