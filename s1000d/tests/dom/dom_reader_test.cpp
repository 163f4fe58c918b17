/*
 * Reads sample modules through the DOM front and checks the records that the writers later depend
 * on: module data, targets, cross-references, figures, parts and entities. Most tests let
 * SFrontRead do the whole pass and then look into its result. The applicability and failure tests
 * drive CQuirevoReadBase directly, because they need two passes over one front or the exception
 * itself. Parse hands back the chapter and the catalogue flag through its reference arguments.
 */
#include <gtest/gtest.h>

#include "applic/applic.h"
#include "fundel/exception.h"
#include "test_support.h"
#include "xml/error.h"

namespace {

TEST(DomReader, DescriptiveModule) {
  // Two lists of code parts to leave out, one for each selection string. The first drops every A,
  // the second drops AE.
  SIniParsS1000D settings{{"A"}, {"AE"}};
  SFrontRead read(4, "descript", 4, nullptr, settings);
  const SModuleInfo& info = read.result.info;
  EXPECT_TRUE(read.isDModule);
  EXPECT_FALSE(read.ipcFlag);
  EXPECT_EQ(info.meModType, eModDesc);
  EXPECT_EQ(info.msDmc, "AE-A-00-00-00-00A-040A-A");
  // The dashed code splits into AE, A, 00, 0, 0, 00, 00, A, 040, A and A, which makes eleven
  // parts.
  EXPECT_EQ(info.mvsDmcParts.size(), 11u);
  EXPECT_EQ(info.msTechName, "Main\ngear");
  EXPECT_EQ(info.msIssueNo, "003");
  EXPECT_EQ(info.msSecurityClass, "02");
  EXPECT_EQ(info.msOrig, "K0378");
  EXPECT_EQ(info.msRfu, "First issue");
  EXPECT_EQ(info.muQaFlags, 1u | 32u);
  // Every DMC read, the references' included, without the parts equal to an entry.
  EXPECT_EQ(info.msDmcPartsSel1.rfind("AE00000000040", 0), 0u) << info.msDmcPartsSel1;
  // Here only AE is left out, so the A parts remain: A 00 0 0 00 00 A 040 A A.
  EXPECT_EQ(info.msDmcPartsSel2.rfind("A00000000A040AA", 0), 0u) << info.msDmcPartsSel2;
  EXPECT_EQ(read.chapter, 6u);

  // Expected targets by ID. Numbers of nested paragraphs grow by one level at a time, as in 5.1
  // and 5.1.1, while par-1, the hotspot and the equipment have a title or nothing but no number.
  struct {
    const char* id;
    DWORD kind;
    const char* number;
    const char* title;
  } cases[] = {
      {"par-2", eXRefPara, "6", "Second"},    {"sp-11", eXRefPara, "5.1", "Legs"},
      {"sp-111", eXRefPara, "5.1.1", "Struts"}, {"sp-128", eXRefPara, "5.2", "Deep"},
      {"par-1", eXRefPara, "", "Again"},      {"fig-2", eXRefFigure, "2", "Second"},
      {"tab-2", eXRefTable, "2", "Fold table"}, {"hot-1", eXRefHotspot, "", "Axle"},
      {"equ-1", eXRefOther, "", ""},
  };
  for (const auto& c : cases) {
    const SXREFTarget& target = read.result.rTarget(c.id);
    EXPECT_EQ(target.muKind, c.kind) << c.id;
    EXPECT_EQ(target.msNumber, c.number) << c.id;
    EXPECT_EQ(target.msTitle, c.title) << c.id;
  }
  EXPECT_EQ(read.result.rTarget("hot-1").msHotspotName, "Wheel & axle");
  EXPECT_EQ(info.mvsIds.front(), "par-1");  // as written

  // The size is asserted, not just expected, because the lines below index into the vector and
  // would read past its end if records were missing.
  ASSERT_EQ(read.result.xrefs.size(), 7u);
  EXPECT_EQ(read.result.xrefs[0].msText, "figure 1");  // trimmed
  EXPECT_TRUE(read.result.xrefs[4].moInLegend);
  EXPECT_FALSE(read.result.xrefs[6].moInLegend);  // inside change
  ASSERT_EQ(read.result.refdms.size(), 2u);
  // A missing target is kept as an empty string so that the entries hold their positions; the
  // board numbers below show the same.
  EXPECT_EQ(read.result.refdms[0].mvsTargets, (std::vector<std::string>{"", "fig-1"}));
  EXPECT_EQ(read.result.refdms[1].mvsTargets, (std::vector<std::string>{"step-2"}));
  EXPECT_EQ(info.mvsBoardNos, (std::vector<std::string>{"ICN-S1", ""}));

  // The module's notation declarations give way to the fixed list, svg is added.
  EXPECT_EQ(read.result.entityNames, (std::vector<std::string>{"ICN-1", "ICN-2", "prod"}));
  EXPECT_EQ(read.result.entities[0].msSystemId, "ICN-1.cgm");
  EXPECT_EQ(read.result.entities[0].msNotation, "cgm");
  EXPECT_EQ(read.result.entities[1].msNotation, "svg");
}

TEST(DomReader, FiguresAndFoldouts) {
  SFrontRead read(4, "descript");
  const auto& figures = read.result.info.mvFigures;
  ASSERT_EQ(figures.size(), 4u);
  // The sheet and legend lists run in parallel. Index 1 of the totals is empty because that sheet
  // has none, and the term "plain" has an empty entry in the list of cross-references.
  const SFigure& fig = figures[0];
  EXPECT_EQ(fig.msTitle, "Gear\noverview");
  EXPECT_EQ(fig.mvsSheetNos, (std::vector<std::string>{"1", "2"}));
  EXPECT_EQ(fig.mvsSheetTotals, (std::vector<std::string>{"2", ""}));
  EXPECT_EQ(fig.mvsLegendTerms, (std::vector<std::string>{"Hot one", "plain"}));
  EXPECT_EQ(fig.mvsTermXrefs, (std::vector<std::string>{"hot-1", ""}));
  EXPECT_EQ(fig.mvsDefs, (std::vector<std::string>{"Axle text end", "changed"}));
  EXPECT_EQ(fig.mvsDefXrefs, (std::vector<std::string>{"par-1", "sp-11"}));
  ASSERT_EQ(fig.mvSheets.size(), 2u);
  ASSERT_EQ(fig.mvSheets[0].mvHotspots.size(), 1u);
  ASSERT_EQ(fig.mvSheets[0].mvHotspots[0].mvXrefs.size(), 1u);
  EXPECT_EQ(fig.mvSheets[0].mvHotspots[0].mvXrefs[0].muKind, eXRefStep);
  EXPECT_EQ(fig.mvSheets[0].mvHotspots[0].mvXrefs[0].msText, "");
  // Foldouts are numbered from 0: the first foldout's figure has 0.
  EXPECT_EQ(figures[2].muFoldout, 0u);
  EXPECT_EQ(figures[3].muFoldout, 1u);
  ASSERT_EQ(read.result.info.mvFoldouts.size(), 2u);
  EXPECT_TRUE(read.result.info.mvFoldouts[0].moFigureAndTable);
  EXPECT_FALSE(read.result.info.mvFoldouts[1].moFigureAndTable);
  EXPECT_EQ(read.result.info.mvFoldouts[1].msTableId, "");
}

TEST(DomReader, PartsData) {
  SFrontRead read(4, "descript");
  const SSplySeqiSpre* spare = read.result.pSupply("spa-1");
  // Must be an assertion: pSupply reports an unknown ID as null, and the next line dereferences
  // the pointer.
  ASSERT_NE(spare, nullptr);
  EXPECT_EQ(spare->muKind, 6u);  // the later sru
  EXPECT_EQ(spare->msName, "Unit");
  const SSplySeqiSpre* equip = read.result.pSupply("equ-1");
  ASSERT_NE(equip, nullptr);
  EXPECT_EQ(equip->msPnr + "|" + equip->msMfc, "PN-J|M2");
  EXPECT_EQ(read.result.csnRefKeys, (std::vector<std::string>{"ref-1"}));
  // Items without an ID cannot be looked up, so they are counted instead of stored under a key.
  EXPECT_EQ(read.result.info.muItemsWithoutId, 2u);
  EXPECT_EQ(read.result.info.muCsnRefsWithoutId, 1u);

  // In each definition the first number becomes the key of the field in the result. The last
  // string names the source: with an @ it is an attribute, such as @item, without it a child
  // element, such as qna. So @item lands in field 1 and @csn in field 4.
  IpcFieldDefMap defs;
  defs["CSN"]["A"] = {4, 3, "", "", "@csn"};
  defs["CSN"]["B"] = {1, 0, "", "", "@item"};
  defs["ISN"]["A"] = {2, 3, "", "", "@isn"};
  defs["ISN"]["B"] = {3, 0, "", "", "qna"};
  defs["ISN"]["C"] = {5, 0, "", "", ""};
  SFrontRead ipc(4, "ipc", 4, &defs);
  const SModuleInfo& info = ipc.result.info;
  // The flag stays false because field definitions were passed; the same module read without them
  // sets it.
  EXPECT_FALSE(ipc.ipcFlag);
  EXPECT_EQ(info.msIppn + info.msFid + info.msIps + info.msLge, "IPP-1F1S1L1");
  ASSERT_EQ(info.mvCsnRows.size(), 2u);
  EXPECT_EQ(info.mvCsnRows[0].mmFields, (CsnFieldMap{{1, "1"}, {4, "0010         "}}));
  // Field 5 has an empty source and still appears, with an empty value. The blanks after the isn
  // value belong to the result, as they do for the csn value above and in the ID list below.
  EXPECT_EQ(info.mvCsnRows[0].mvIsnFields[0], (CsnFieldMap{{2, "A  "}, {3, "4"}, {5, ""}}));
  EXPECT_EQ(info.mvsIds, (std::vector<std::string>{"0010         ", "0020         ", "csn-1"}));
  EXPECT_EQ(ipc.chapter, 4u);

  IpcFieldDefMap noIsn;
  noIsn["CSN"]["A"] = {1, 0, "", "", "@item"};
  SFrontRead rows(4, "ipc", 4, &noIsn);
  // The reader adds the missing ISN entry to the map it is given, so the caller's definitions are
  // changed by the pass.
  EXPECT_EQ(noIsn.count("ISN"), 1u);
  // Without isn fields each isn still leaves an empty map, which keeps the count of two for the
  // row.
  EXPECT_EQ(rows.result.info.mvCsnRows[0].mvIsnFields, (std::vector<CsnFieldMap>(2)));
}

// Goes through the roots and forms that leave parts of the result empty. A catalogue without
// definitions raises the flag and yields no code or targets, and a pm is valid and has its
// entities but counts as neither a data module nor a catalogue.
TEST(DomReader, IpcWithoutDefinitionsAndOtherRoots) {
  SFrontRead ipc(4, "ipc");
  EXPECT_TRUE(ipc.ipcFlag);
  EXPECT_EQ(ipc.result.info.meModType, eModIpc);
  EXPECT_EQ(ipc.result.info.msDmc, "");
  EXPECT_TRUE(ipc.result.targetIds.empty());

  SFrontRead pm(4, "pm");
  EXPECT_FALSE(pm.ipcFlag);
  EXPECT_FALSE(pm.isDModule);
  EXPECT_TRUE(pm.result.info.moValid);
  EXPECT_EQ(pm.result.entityNames.size(), 3u);

  // Without a document type there are no entity declarations to read, yet targets are still
  // collected and numbered.
  SFrontRead plain(4, "nodoctype");
  EXPECT_TRUE(plain.result.entityNames.empty());
  EXPECT_TRUE(plain.result.entities.empty());
  EXPECT_EQ(plain.result.rTarget("p1").msNumber, "5");

  SFrontRead afi(4, "afi", 4, nullptr, SIniParsS1000D{{"A"}, {}});
  EXPECT_EQ(afi.result.info.msFaultDesc, "Pressure low");
  // The string is compared as a whole here: AE 29 0 0 00 00 410, again without the A parts.
  EXPECT_EQ(afi.result.info.msDmcPartsSel1, "AE29000000410");
}

TEST(DomReader, UpperNotationsAndApplicability) {
  CQuirevoReadBase front(4, 0);
  SetUpFront(front, 4);
  CApplicData applic;
  // The applicability store has to be attached before Parse, which fills it during the pass.
  front.InitApplic(&applic, 7);
  DWORD chapter = 0;
  bool flag = false;
  front.Parse(sModule("descript", 4).c_str(), chapter, flag, true, nullptr);
  SReadResult read;
  read.From(front);
  EXPECT_EQ(read.entityNames.size(), 3u);
  EXPECT_TRUE(applic.rvGetApplics().empty());

  // The second pass uses the same front and store. The first one added nothing, so the three
  // entries below all come from this module.
  front.Parse(sModule("applic", 4).c_str(), chapter, flag, false, nullptr);
  const auto& stored = applic.rvGetApplics();
  ASSERT_EQ(stored.size(), 3u);
  EXPECT_FALSE(stored[0].bUsed);
  EXPECT_TRUE(stored[1].bUsed);  // named by a refapplic
  // A statement without an ID of its own gets a generated one, counted from 1. The writers refer
  // to it by exactly this text.
  EXPECT_EQ(stored[2].sId, "VX-Quirevo-Applic-1");
}

TEST(DomReader, Failures) {
  // Each row names a module, an optional display name and the expected error. The first two rows
  // differ only in the display name: when one is given the message carries it, otherwise it
  // carries the path.
  struct {
    const char* file;
    const char* display;
    DWORD id;
    const char* param;  // null: the module path
  } cases[] = {
      {"noschema", "shown.xml", 39092, "shown.xml"},
      {"noschema", nullptr, 39092, nullptr},
      {"missingschema", nullptr, 39014, "nothere.xsd"},
      {"invalid", nullptr, 39031, nullptr},
      {"external", nullptr, 39031, nullptr},  // external entities are not read
  };
  for (const auto& c : cases) {
    // A new front for each case, so that a failed parse cannot influence the next one.
    CQuirevoReadBase front(4, 0);
    DWORD chapter = 0;
    bool flag = false;
    const std::string path = sModule(c.file, 4);
    try {
      front.Parse(path.c_str(), chapter, flag, false, c.display);
      ADD_FAILURE() << c.file << ": no exception";
    } catch (const CVXExceptionA& e) {
      EXPECT_EQ(e.uGetErrID(), c.id) << c.file;
      // For 39031 no fixed text is expected, just that some text is there. The other errors must
      // name the file concerned, searched for as part of the parameter since the full path may
      // surround it.
      if (c.id != 39031) {
        EXPECT_NE(e.rsGetParam1().find(c.param ? c.param : path.c_str()), std::string::npos) << e.rsGetParam1();
      } else {
        EXPECT_FALSE(e.rsGetParam1().empty());
      }
    }
  }
  // Stands apart from the table because this failure arrives as a CXmlError, which the handler
  // above is not written for.
  CQuirevoReadBase front(4, 0);
  DWORD chapter = 0;
  bool flag = true;
  EXPECT_THROW(front.Parse(sModule("nocontent", 4).c_str(), chapter, flag, false, nullptr), CXmlError);
}

}  // namespace
