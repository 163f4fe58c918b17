// Persistence of figures, graphic files, tables and parts-data links, with
// element objects built from small element texts.
#include <gtest/gtest.h>

#include "input/graph.h"
#include "persist/persist_fixture.h"
#include "persist/toc_db_props.h"
#include "tags/tag_figure.h"
#include "tags/tag_parts.h"
#include "tags/tag_proc.h"
#include "tags/tag_refs.h"
#include "tags/tag_table.h"
#include "tags/tag_techrep.h"

namespace persist_items_test {
using persist_test::CPersistProbe;

// A graphic file with the state the conversion phase leaves.
class CPersistGraph : public CGraph {
 public:
  // Sets the inherited members directly. The path under /nowhere is never meant to exist: whether
  // the graphic counts as present comes from the flag, not from the disk.
  CPersistGraph(const std::wstring& file, const std::wstring& ext, bool exists, bool parsable,
                const std::wstring& svg, const std::wstring& png)
      : moParsable(parsable) {
    msFile = file;
    msFileComplete = L"/nowhere/" + file;
    msFileExt = ext;
    moExists = exists;
    msSVGFile = svg;
    msPNGFile = png;
  }
  bool oIsParsable() const override { return moParsable; }
  bool moParsable;
};

class PersistItems : public persist_test::PersistTest {
 protected:
  // Each parsed document is kept in mvDocs until the fixture goes, so the returned element stays
  // usable by the tag objects built on it.
  CXmlNode Node(const std::string& text) {
    mvDocs.push_back(CXmlDocument::create());
    EXPECT_TRUE(mvDocs.back().loadXMLUtf8(text)) << text;
    return mvDocs.back().documentElement();
  }
  std::vector<CXmlDocument> mvDocs;
};

// The cases cover the choice of file: an SVG if there is one, otherwise a PNG, otherwise the
// graphic itself, and no row at all for a graphic that does not exist. ICN-3 shows that a parsable
// graphic without an SVG still falls back to its PNG.
TEST_F(PersistItems, GraphicFileVariants) {
  auto module = pProbe41();
  struct SCase {
    const wchar_t* file;
    const wchar_t* ext;
    bool exists, parsable;
    const wchar_t *svg, *png;
    const wchar_t* where;  // expected PFTypeID|PFPath|PFExt|PFExtOrg, empty: no row
  } cases[] = {
      {L"ICN-1.cgm", L"cgm", true, true, L"ICN-1.svg", L"", L"10|Release/Images/SVG|svg|cgm"},
      {L"ICN-2.tif", L"tif", true, false, L"", L"ICN-2.png", L"10|Release/Images/PNG|png|tif"},
      {L"ICN-3.cgm", L"cgm", true, true, L"", L"ICN-3.png", L"10|Release/Images/PNG|png|cgm"},
      {L"ICN-4.png", L"png", true, false, L"", L"", L"8|Release/Images|png|"},
      {L"ICN-5.png", L"png", false, false, L"", L"", L""},
  };
  for (const SCase& c : cases) {
    CPersistGraph graphic(c.file, c.ext, c.exists, c.parsable, c.svg, c.png);
    // The 8 is the file type for a graphic stored as it is, as ICN-4 shows. Converted pictures are
    // written with type 10 whatever is passed, and they keep the source extension in PFExtOrg.
    CPersistProbe::PersistPubFile4Graphic(&mRun, &graphic, 8, rTabs(), mHashes);
    const DWORD id = graphic.uGetDBFileID();
    if (*c.where == 0) {
      // A missing graphic is given the existing row 1 instead of a new one, so later rows always
      // have a file id to point to.
      EXPECT_EQ(id, 1u) << sToString(c.file);
      continue;
    }
    EXPECT_GT(id, 4u);
    // The coalesce is needed because in SQL one NULL operand makes the whole concatenation NULL,
    // and ICN-4 has no original extension.
    EXPECT_EQ(sQuery(L"SELECT PFTypeID || '|' || PFPath || '|' || PFExt || '|' || coalesce(PFExtOrg, '') FROM "
                     L"PubFile WHERE ID_PubFile = " + std::to_wstring(id)),
              c.where);
    // Recorded once per run: a second call writes nothing.
    CPersistProbe::PersistPubFile4Graphic(&mRun, &graphic, 8, rTabs(), mHashes);
    EXPECT_EQ(graphic.uGetDBFileID(), id);
  }
  // Five cases less the missing one make four rows, which also proves that the repeated calls
  // added none.
  EXPECT_EQ(uQuery(L"SELECT count(*) FROM PubFile WHERE ID_PubFile > 4"), 4u);
  // There is nothing to compare here: the call only has to return when given no graphic.
  CPersistProbe::PersistPubFile4Graphic(&mRun, nullptr, 8, rTabs(), mHashes);
}

// The internal subset declares ICN-A but not ICN-X, so the second graphic refers to an entity the
// module does not know. It must still get its act, its graphic row and its place in the count of
// three.
TEST_F(PersistItems, ThreeGraphicFigureWithLegendAndMissingPictures) {
  auto module = pProbe41("<!ENTITY ICN-A SYSTEM \"ICN-A.png\" NDATA png>\n<!NOTATION png SYSTEM \"png\">");
  // The title is escaped twice. Parsing turns it into A &amp; B, which the Figure row and the link
  // target texts keep, while the Act, Cont and figure Link rows decode it once more to A & B.
  CXmlNode node = Node(
      "<figure id=\"fig-1\"><title>A &amp;amp; B</title>"
      "<graphic id=\"g1\" infoEntityIdent=\"ICN-A\"><hotspot id=\"h1\" applicationStructureName=\"5\" "
      "hotspotTitle=\"Bolt\"/><hotspot id=\"h2\" applicationStructureName=\"5\"/></graphic>"
      "<graphic id=\"g2\" infoEntityIdent=\"ICN-X\"><hotspot id=\"h3\" applicationStructureName=\"7\"/></graphic>"
      "<graphic id=\"g3\" infoEntityIdent=\"ICN-A\"/><legend><definitionListItem><listItemTerm>5</listItemTerm>"
      "<listItemDefinition><para>Bolt</para></listItemDefinition></definitionListItem></legend></figure>");
  CTagFigure figure(module.get(), node);
  // The number comes back as TxtNum 3 in the container row and as the figure number in the link
  // texts.
  figure.SetFigNum(3);
  std::vector<CXmlNode> graphics;
  // The figure is assembled by hand in document order. The name test passes over the title and the
  // legend, which are children of the figure too.
  for (CXmlNode child = node.firstChild(); child; child = child.nextSibling())
    if (child.sBaseName() == L"graphic") {
      CTagFigGraph* graphic = figure.pAddGraphic(module.get(), child);
      for (CXmlNode hs = child.firstChild(); hs; hs = hs.nextSibling()) graphic->pAddHotspot(module.get(), hs);
    }
  // The legend is the last child of the figure, so this is its one item; the first child of the
  // item is the term and the last is the definition.
  CXmlNode item = node.lastChild().firstChild();
  figure.AddLegendItem(module.get(), item.firstChild(), item.lastChild());
  const CTagLegTerm* term = figure.rvGetLegend().front()->mpCTerm.get();
  // The term belongs to the legend of the figure, and the hotspot only borrows the pointer. It
  // stays good as long as the figure and its legend item live.
  figure.rvGetFigGraphs()[0]->mvpCHotspots[0]->mpCLegTerm = term;
  figure.AddAps2Term(L"5", term);
  // The name 5 is mapped to the first graphic only, and the hotspot targets checked further down
  // hold just the act of that graphic.
  figure.AddHs2Map(L"5", figure.rvGetFigGraphs()[0].get());

  CTocDBProps toc;
  toc.muContGrpID = 1;
  CDBAct act;
  // The act gets its id by being written, so this comes before it is handed to PersistFigure.
  rTabs().mCAct.Persist(act);
  // The module must be persisted before its figure, because the file id passed in the next call
  // and the act looked up later both come from here.
  module->Persist(&mRun, rTabs(), toc, mHashes, 1, 1, 0);
  module->PersistFigure(&mRun, rTabs(), figure, toc, act, module->uGetDBFileID(), 0, mHashes);

  // The act of the first graphic leads the figure: all three graphic acts carry its id as their
  // figure group, and references to the figure point to it.
  const DWORD first = figure.rvGetFigGraphs()[0]->uGetDBTocActID(0);
  const std::wstring firstText = std::to_wstring(first);
  EXPECT_EQ(uQuery(L"SELECT count(*) FROM Act WHERE TitleSubType = 3 AND ActType = 2 AND FigGrpID = " + firstText),
            3u);
  // The title of each graphic act is the figure title plus a text key with position and total, so
  // the second one ends in DBT_PAGE_OF,2,3.
  for (int i = 1; i <= 3; ++i)
    EXPECT_EQ(uQuery(L"SELECT count(*) FROM Act WHERE TitleSub = 'A & B DBT_PAGE_OF," + std::to_wstring(i) +
                     L",3'"),
              1u);
  // The figure gets one container row, not one for each graphic.
  EXPECT_EQ(uQuery(L"SELECT count(*) FROM Cont WHERE ViewID = 3 AND TxtNum = '3' AND Txt = 'A & B'"), 1u);
  EXPECT_EQ(uQuery(L"SELECT count(*) FROM Figure WHERE FigTitle = 'A &amp; B' AND FigureIdent = 'fig-1' AND "
                   L"FirstActID = " + firstText),
            1u);
  // The run knows no picture file: file 1 and no hotspot rows.
  EXPECT_EQ(sQuery(L"SELECT group_concat(PubFileID || ':' || SheetNum || ':' || ICN) FROM (SELECT * FROM Graphic "
                   L"ORDER BY ID_Graphic)"),
            L"1:1:ICN-A,1:2:ICN-X,1:3:ICN-A");
  // Graphics without a picture file are still tied to their frame, through the placeholder file 1.
  EXPECT_EQ(uQuery(L"SELECT count(*) FROM Act2File WHERE FrameID = 6 AND PubFileID = 1"), 3u);
  EXPECT_EQ(uQuery(L"SELECT count(*) FROM Hotspot") + uQuery(L"SELECT count(*) FROM Hotspot2Title"), 0u);
  // Legend: frame 10 per graphic; one mark group for the name 5.
  EXPECT_EQ(uQuery(L"SELECT count(*) FROM Act2File WHERE FrameID = 10 AND FView = 'leg'"), 3u);
  // Frame 6 is marked by the hotspot name and frame 10 by the identifier of the legend term. Two
  // hotspots named 5 give one pair of marks, and the name 7, which has no legend term, gives none.
  EXPECT_EQ(sQuery(L"SELECT group_concat(FrameID || ':' || Mark) FROM (SELECT * FROM MarkGrp ORDER BY rowid)"),
            L"6:5,10:" + term->rsGetVXId());
  EXPECT_EQ(uQuery(L"SELECT count(*) FROM Link WHERE RefType = 2 AND RefTitle = 'A & B' AND ActID = " + firstText),
            1u);
  EXPECT_EQ(uQuery(L"SELECT count(*) FROM File2InLink WHERE RefIdent = '" + figure.rsGetVXId() + L"'"), 1u);
  // One pending entry comes from the act of the module and three from the graphics, 1 + 3 = 4.
  EXPECT_EQ(module->rvGetPendingAct2Servlets().size(), 4u);

  // Targets into the figure: the hotspot name on the graphics carrying it.
  CTagXREF xref(module.get(), eXREFHotspot, L"fig-1");
  // The constructor names the figure; the hotspot within it is given separately, by its
  // application structure name.
  xref.msTarget = L"5";
  CMod::TLinkTargets targets;
  CMod::TSelection selection;
  module->GetFigGraphTrgt(xref, figure, 0, targets, selection);
  // The link text joins the hotspot name, the figure number and the title in its still escaped
  // form. The selection marks the spot in the picture frame and its term in the legend frame.
  EXPECT_EQ(targets, (CMod::TLinkTargets{{first, L"5 DBT_ON DBT_FIG,3 DBT_BRAKES,A &amp; B"}}));
  EXPECT_EQ(selection, (CMod::TSelection{{6, L"5"}, {10, term->rsGetVXId()}}));
  // A cross reference to the figure leads to its first graphic's act, once per act and key.
  CTagXREF toFigure(module.get(), eXREFFigure, L"fig-1");
  // Taking the count first lets the check below show that two identical calls add exactly one
  // link.
  const DWORD links = uQuery(L"SELECT count(*) FROM Link");
  module->PersistXREFs(rTabs(), toFigure, 0);
  module->PersistXREFs(rTabs(), toFigure, 0);
  EXPECT_EQ(uQuery(L"SELECT count(*) FROM Link"), links + 1);
  // A reference to the figure as a whole selects nothing, hence selection group 0.
  EXPECT_EQ(uQuery(L"SELECT count(*) FROM Link WHERE RefType = 2 AND RefTitle = 'DBT_FIG,3 DBT_BRAKES,A &amp; B' "
                   L"AND SelGrpID = 0 AND ActID = " + firstText),
            1u);
  // A single target is stored as a direct link, so the group id stays 0.
  EXPECT_EQ(uQuery(L"SELECT count(*) FROM File2InLink WHERE RefIdent = 'fig-1' AND LinkGrpID = 0 AND LinkID > 0"),
            1u);
  // The link is remembered under file, act and reference text; a nonzero answer means this
  // reference has already been written for that act.
  EXPECT_NE(module->uHasDBLink(module->uGetDBFileID(), module->uGetDBActID(0), L"fig-1"), 0u);

  // A second act of the module: every graphic gets its second act.
  module->PersistFigure(&mRun, rTabs(), figure, toc, act, module->uGetDBFileID(), 0, mHashes);
  // The ids are appended for each act, so the last of the three graphics now holds two and index 0
  // still belongs to the first act.
  EXPECT_EQ(figure.rvGetFigGraphs()[2]->mvuDBTocActIDs.size(), 2u);
  EXPECT_EQ(uQuery(L"SELECT count(*) FROM PubFile WHERE PFTypeID = 3"), 0u);
}

TEST_F(PersistItems, FigureTitles) {
  auto module = pProbe41();
  CTagFigure figure(module.get(), Node("<figure><title>Engine</title><graphic/></figure>"));
  CTagFigGraph* graphic = figure.pAddGraphic(module.get(), Node("<graphic/>"));
  figure.SetFigNum(5);
  // The leading text shows that the function appends to the string it is given and does not
  // replace it.
  std::wstring title = L"x ";
  CMod::GetFigGraphTitle(figure, *graphic, title);
  EXPECT_EQ(title, L"x DBT_FIG,5 DBT_BRAKES,Engine");
  auto one = std::make_unique<CTagSheet>(module.get(), Node("<sheet sheetno=\"1\"/>"));
  auto two = std::make_unique<CTagSheet>(module.get(), Node("<sheet sheetno=\"2\"/>"));
  two->msSheetNo = L"2";
  // The raw pointer is taken before the sheet is handed over. Moving the unique_ptr transfers
  // ownership but leaves the sheet at its address, so the pointer stays valid while the figure
  // keeps it.
  graphic->SetSibSheet(two.get());
  figure.AddSheet(std::move(one));
  figure.AddSheet(std::move(two));
  // Must be emptied first, or the second title would be added behind the first.
  title.clear();
  CMod::GetFigGraphTitle(figure, *graphic, title);
  // With sheets in the figure, the number of the sheet belonging to the graphic goes in front:
  // DBT_PAGE,2 DBT_ON, followed by the same figure text as before.
  EXPECT_EQ(title, L"DBT_PAGE,2 DBT_ON DBT_FIG,5 DBT_BRAKES,Engine");
}

TEST_F(PersistItems, TablesForTheTocOnly) {
  auto module = pProbe41();
  CTocDBProps toc;
  toc.muContGrpID = 1;
  CDBAct act;
  // Set to an odd value so that it can be recognised when the table act takes it over.
  act.muTitleModID = 9;
  rTabs().mCAct.Persist(act);
  struct SCase {
    const char* xml;
    // A table is written only if tocentry is exactly the text 1 and the title is not empty. The
    // comparison is textual, so a leading blank or zero rules the table out, while a missing id
    // does not.
    bool written;
  } cases[] = {
      {"<table id=\"t1\" tocentry=\"1\"><title>Torque &amp;amp; values</title></table>", true},
      {"<table tocentry=\"1\"><title>No id</title></table>", true},
      {"<table id=\"t3\" tocentry=\" 1\"><title>Blank</title></table>", false},
      {"<table id=\"t4\" tocentry=\"01\"><title>Zero</title></table>", false},
      {"<table id=\"t5\"><title>None</title></table>", false},
      {"<table id=\"t6\" tocentry=\"1\"><title></title></table>", false},
  };
  DWORD number = 0;
  // Keeps the tables alive after the loop, where the identifier of the second one is still needed.
  std::vector<std::unique_ptr<CTagTable>> tables;
  for (const SCase& c : cases) {
    // Every table uses up a number, written or not. The two written ones come first in the list,
    // so their container rows read 1 and 2.
    tables.push_back(std::make_unique<CTagTable>(module.get(), Node(c.xml), ++number));
    module->PersistTable(rTabs(), *tables.back(), toc, act, 33);
  }
  EXPECT_EQ(uQuery(L"SELECT count(*) FROM Act WHERE TitleSubType = 2"), 2u);
  const std::wstring actId = std::to_wstring(act.uGetID());
  // The table act hangs below the act passed in: it takes over its module title and uses its id
  // for both the module and the figure group.
  EXPECT_EQ(uQuery(L"SELECT count(*) FROM Act WHERE TitleSub = 'Torque & values' AND ActType = 3 AND Cntxt = 3 AND "
                   L"TitleModID = 9 AND ModGrpID = " + actId + L" AND FigGrpID = " + actId),
            1u);
  EXPECT_EQ(uQuery(L"SELECT count(*) FROM Act2File WHERE FrameID = 4 AND PubFileID = 33 AND Sel = 't1'"), 1u);
  // A table without an id is selected by its generated identifier instead.
  EXPECT_EQ(uQuery(L"SELECT count(*) FROM Act2File WHERE Sel = '" + tables[1]->rsGetVXId() + L"'"), 1u);
  EXPECT_EQ(sQuery(L"SELECT group_concat(TxtNum) FROM (SELECT TxtNum FROM Cont WHERE ViewID = 2 ORDER BY rowid)"),
            L"1,2");

  // A cross reference to a table of the same act writes nothing and records no link.
  CTocDBProps none;
  module->Persist(&mRun, rTabs(), none, mHashes, 1, 1, 0);
  CTagXREF toTable(module.get(), eXREFTable, L"t1");
  const DWORD links = uQuery(L"SELECT count(*) FROM Link");
  module->PersistXREFs(rTabs(), toTable, 0);
  EXPECT_EQ(uQuery(L"SELECT count(*) FROM Link"), links);
  EXPECT_EQ(uQuery(L"SELECT count(*) FROM File2InLink"), 0u);
  // Zero means that no entry exists, so a skipped reference leaves no trace in the link map
  // either.
  EXPECT_EQ(module->uHasDBLink(module->uGetDBFileID(), module->uGetDBActID(0), L"t1"), 0u);
}

TEST_F(PersistItems, PartsDataLinksAndRequirements) {
  auto module = pProbe41();
  CTagLRU lru(module.get(), Node("<lru/>"));
  // The first two references get identical keys and may produce only one row. The third has just
  // an item number without a catalogue number and must produce none.
  CTagCSNRef same1(module.get(), Node("<csnref/>"), false), same2(module.get(), Node("<csnref/>"), false),
      noCsn(module.get(), Node("<csnref/>"), false);
  same1.msIPP = same2.msIPP = L"P";
  same1.msCSN = same2.msCSN = L"01-001";
  same1.msISN = same2.msISN = L"00A";
  noCsn.msISN = L"00B";
  lru.mvpCSNRefs = {&same1, &same2, &noCsn};
  CTagIdentno ident(module.get(), Node("<identno/>"), false, false), empty(module.get(), Node("<identno/>"), false, false);
  ident.msMfc = L"K0001";
  SIdentPart* part = ident.pAddPart(L"P-1");
  // Each pair is a serial number range from first to last. The two complete ranges become 10~20
  // and 30~30, and the one without a start is left out. P-2 has no ranges at all and still gets
  // one row, with an empty T03.
  part->mvSerials = {{L"10", L"20"}, {L"30", L"30"}, {L"", L"40"}};
  ident.pAddPart(L"P-2");
  lru.mvpTRRefs = {&ident, &empty};

  CMod::SIPCKeys keys;
  module->PersistIPCLink(rTabs(), 50, 7, lru, keys, 0);
  // The key set is handed in again, so every link of the second call is already known and nothing
  // is added.
  module->PersistIPCLink(rTabs(), 50, 7, lru, keys, 0);
  EXPECT_EQ(uQuery(L"SELECT count(*) FROM File2IPCLink WHERE RefType = 11 AND T01 = 'P' AND T02 = '01-001' AND "
                   L"T03 = '00A' AND DMSuSuSpaID IS NULL"),
            1u);
  EXPECT_EQ(sQuery(L"SELECT group_concat(coalesce(T02, '') || ':' || coalesce(T03, '')) FROM (SELECT * FROM "
                   L"File2IPCLink WHERE RefType = 13 AND T01 = 'K0001' ORDER BY rowid)"),
            L"P-1:10~20,P-1:30~30,P-2:");
  // One catalogue reference, two ranges of P-1 and one row for P-2 make four. The identity without
  // manufacturer and parts adds nothing.
  EXPECT_EQ(uQuery(L"SELECT count(*) FROM File2IPCLink"), 4u);

  // Spare and supply with the same reference: two rows, one per DMSuSuSpa row.
  CTagSpare spare(module.get(), Node("<spare><reqQuantity unitOfMeasure=\"EA\">2</reqQuantity></spare>"), 1);
  CTagSupply supply(module.get(), Node("<supply/>"), 2);
  spare.msQty = L"2";
  spare.miQty = 2;
  spare.msUnit = L"EA";
  // A quantity that is not a number keeps its text, and the count of -1 is stored as NULL instead
  // of a negative number.
  supply.msQty = L"some";
  supply.miQty = -1;
  // Both items point to the same reference object, so only the row of the item can tell their
  // links apart.
  spare.mvpCSNRefs = supply.mvpCSNRefs = {&same1};
  CTagLRU unit(module.get(), Node("<lru/>"));
  CMod::SIPCKeys perAct;
  module->PersistSuSuSpa(rTabs(), 50, 8, {&spare, &supply, &unit}, true, perAct);
  // In the order given, the spare is written as type 3, the supply as type 2 and the bare unit as
  // type 0 with no quantity or unit of measure.
  EXPECT_EQ(sQuery(L"SELECT group_concat(Type || ':' || coalesce(QtyInt, 'NULL') || ':' || coalesce(QtyStr, '') || "
                   L"':' || coalesce(UOM, '')) FROM (SELECT * FROM DMSuSuSpa ORDER BY ID_DMSuSuSpa)"),
            L"3:2:2:EA,2:NULL:some:,0:NULL::");
  EXPECT_EQ(uQuery(L"SELECT count(DISTINCT DMSuSuSpaID) FROM File2IPCLink WHERE ActID = 8 AND RefType = 11"), 2u);

  CXmlNode cursor = Node("<asrequir/>");
  CTagReqPers asRequired(module.get(), cursor);
  // This flag overrides the person: the row gets a NULL person although msMan is A.
  asRequired.moAsRequired = true;
  asRequired.msMan = L"A";
  asRequired.msEstTime = L"soon";
  asRequired.miMinutes = -1;
  CXmlNode cursor2 = Node("<asrequir/>");
  CTagReqPers person(module.get(), cursor2);
  person.msMan = L"B";
  person.msEstTime = L"1.5 h";
  // The minutes are set to match the text by hand, 1.5 h being 90 minutes; the row keeps both the
  // number and the text as written.
  person.miMinutes = 90;
  module->PersistReqPers(rTabs(), 50, {&asRequired, &person});
  EXPECT_EQ(sQuery(L"SELECT group_concat(coalesce(Person, 'NULL') || ':' || coalesce(EsttimeInt, 'NULL') || ':' || "
                   L"EsttimeStr) FROM (SELECT * FROM DMReqPers ORDER BY ID_DMReqPers)"),
            L"NULL:NULL:soon,B:90:1.5 h");
}

}  // namespace persist_items_test
