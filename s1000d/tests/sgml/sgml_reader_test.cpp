/*
 * Runs fixture modules through CQuirevoReadBase and compares what GetModuleInfo hands out with
 * literal values, under parser type 1 and again under type 2. Most tests build an SFrontRead,
 * which sets up a new front, parses one fixture and copies the results out, so they share no
 * parser state. Tests about repeated calls drive a front directly, because there the state left by
 * the earlier call is the point. Expectations that differ between the modes branch on GetParam()
 * == 1. Numbers, IDs and texts come from the fixtures, so a changed fixture needs matching changes
 * here.
 */
#include <gtest/gtest.h>

#include "fundel/exception.h"
#include "fundel/language.h"
#include "fundel/strings.h"
#include "sgml/sgml_reader.h"
#include "test_support.h"

namespace {

// Types 1 (SGML) and 2 (XML through the SGML parser).
class SgmlReader : public ::testing::TestWithParam<DWORD> {};

TEST_P(SgmlReader, DescriptiveModuleIdentificationAndStatus) {
  // The first list yields "AEA" below, the parts "AE" and "A" joined without a separator. The
  // second list holds "AE", which is the value of a part and not an element name, so its selection
  // stays empty.
  SIniParsS1000D settings{{"modelic", "SDC"}, {"AE"}};
  SFrontRead read(GetParam(), "descript", 4, nullptr, settings);
  const SModuleInfo& info = read.result.info;
  EXPECT_TRUE(info.moValid);
  EXPECT_TRUE(read.isDModule);
  EXPECT_FALSE(read.ipcFlag);
  EXPECT_EQ(info.meModType, eModDesc);
  EXPECT_EQ(info.muDmcForm, 1u);
  EXPECT_EQ(info.msDmc, "AE-A-00-00-00-00A-040A-A");
  // The parts are finer than the groups between the dashes: the fourth group "00" is two parts "0"
  // and "0", "00A" is "00" and "A", and "040A" is "040" and "A". That makes eleven parts from
  // eight groups.
  EXPECT_EQ(info.mvsDmcParts,
            (std::vector<std::string>{"AE", "A", "00", "0", "0", "00", "00", "A", "040", "A", "A"}));
  EXPECT_EQ(info.msDmcPartsSel1, "AEA");  // part elements named in list 1
  EXPECT_EQ(info.msDmcPartsSel2, "");
  EXPECT_EQ(info.msInfoName, "Description");
  EXPECT_EQ(info.msIssueNo, "003");
  // Joining the three strings checks them in one comparison and also pins the leading zero of the
  // month: "2004" + "03" + "15".
  EXPECT_EQ(info.msIssueYear + info.msIssueMonth + info.msIssueDay, "20040315");
  EXPECT_EQ(info.msSecurityClass, "02");
  EXPECT_EQ(info.msOrig, "K0378");
  EXPECT_EQ(info.msRfu, "First issue");
  // Two separate bits are set, so the whole value is 33; a further bit would fail the test as
  // well.
  EXPECT_EQ(info.muQaFlags, 1u | 32u);
  // The empty second string has to stay in the list; dropping it would change the size and fail
  // the comparison.
  EXPECT_EQ(info.mvsBoardNos, (std::vector<std::string>{"ICN-S1", ""}));
  // The parser reports the declarations in its own order in XML mode.
  ASSERT_EQ(read.result.entityNames.size(), 2u);
  // entities[i] belongs to entityNames[i], so the expected system ID and notation are chosen by
  // name and not by position.
  for (std::size_t i = 0; i < 2; ++i) {
    const std::string& name = read.result.entityNames[i];
    EXPECT_EQ(read.result.entities[i].msSystemId, name == "ICN-1" ? "ICN-1.cgm" : "ICN-2.svg") << name;
    EXPECT_EQ(sToUpper(read.result.entities[i].msNotation), name == "ICN-1" ? "CGM" : "SVG") << name;
  }
  if (GetParam() == 1) {
    EXPECT_EQ(info.msTechName, "Main gear");  // carriage returns become blanks
    EXPECT_EQ(info.mvsIds.front(), "PAR-1");  // IDs upper-cased
  }
  // The count is checked in both modes, while the spelling of the first ID is checked for type 1
  // alone.
  EXPECT_EQ(info.mvsIds.size(), 20u);
}

TEST_P(SgmlReader, NumberingTargetsAndReferences) {
  // The start chapter is the last number already used: with 4 the first numbered paragraph becomes
  // 5, giving "5.1" and "5.2" below it, and par-2 becomes 6. Parse writes the last number back, so
  // chapter ends at 6.
  SFrontRead read(GetParam(), "descript", 4);
  EXPECT_EQ(read.chapter, 6u);
  struct {
    const char* id;
    DWORD kind;
    const char* number;
    const char* title;
  } cases[] = {
      {"par-2", eXRefPara, "6", "Second"},   {"sp-11", eXRefPara, "5.1", "Legs"},
      {"sp-111", eXRefPara, "5.1.1", "Struts"}, {"sp-12", eXRefPara, "5.2", "Wheels"},
      {"sp-128", eXRefPara, "5.2", "Deep"},  // SUBPARA8 leaves the levels
      {"par-1", eXRefPara, "", "Again"},     // the later element with the ID wins
      {"fig-1", eXRefFigure, "1", nullptr},  {"fig-4", eXRefFigure, "4", "Only figure"},
      {"tab-1", eXRefTable, "1", "Loads"},   {"tab-2", eXRefTable, "2", "Fold table"},
      {"hot-1", eXRefHotspot, "", "Axle"},   {"gra-1", eXRefSheet, "", ""},
      {"equ-1", eXRefOther, "", "Jack"},     {"spa-1", eXRefOther, "", "Unit"},
  };
  for (const auto& c : cases) {
    const SXREFTarget& target = read.result.rTarget(c.id);
    EXPECT_EQ(target.muKind, c.kind) << c.id;
    EXPECT_EQ(target.msNumber, c.number) << c.id;
    // A null title means the case makes no claim about it, as for fig-1, whereas "" demands an
    // empty title, as for gra-1.
    if (c.title) {
      EXPECT_EQ(target.msTitle, c.title) << c.id;
    }
  }
  // The hotspot name is kept apart from the title of the same target, which is "Axle" in the table
  // above.
  EXPECT_EQ(read.result.rTarget("hot-1").msHotspotName, "Wheel & axle");

  ASSERT_EQ(read.result.refdms.size(), 2u);
  EXPECT_EQ(read.result.refdms[0].msDmc, "AE-A-32-10-00-00A-040A-A");
  // A reference without a target still contributes an empty string, so positions in mvsTargets are
  // not shifted.
  EXPECT_EQ(read.result.refdms[0].mvsTargets, (std::vector<std::string>{"", "fig-1"}));
  EXPECT_EQ(read.result.refdms[1].mvsTargets, (std::vector<std::string>{"step-2"}));

  // The expected references are compared by position. fig-1 appears twice because repeated
  // references are not merged. The kind belongs to the reference and not to its target: sp-11 is
  // eXRefNone here although the target table above lists it as eXRefPara.
  struct {
    const char* id;
    DWORD kind;
    bool inLegend;
  } xrefs[] = {{"fig-1", eXRefFigure, false}, {"tab-2", eXRefTable, false}, {"step-1", eXRefStep, false},
               {"fig-1", eXRefFigure, false}, {"hot-1", eXRefHotspot, true}, {"par-1", eXRefPara, false},
               {"sp-11", eXRefNone, false}};
  ASSERT_EQ(read.result.xrefs.size(), std::size(xrefs));
  for (std::size_t i = 0; i < std::size(xrefs); ++i) {
    EXPECT_EQ(read.result.xrefs[i].msXrefId, xrefs[i].id) << i;
    EXPECT_EQ(read.result.xrefs[i].muKind, xrefs[i].kind) << i;
    EXPECT_EQ(read.result.xrefs[i].moInLegend, xrefs[i].inLegend) << i;
  }
  // The reference text keeps its leading and trailing blank.
  EXPECT_EQ(read.result.xrefs[0].msText, " figure 1 ");
  EXPECT_EQ(read.result.xrefs[1].msTarget, "Tab & 2");
}

TEST_P(SgmlReader, FiguresLegendsAndFoldouts) {
  SFrontRead read(GetParam(), "descript");
  const auto& figures = read.result.info.mvFigures;
  ASSERT_EQ(figures.size(), 4u);
  const SFigure& fig = figures[0];
  EXPECT_EQ(fig.msId, "fig-1");
  EXPECT_EQ(fig.muNumber, 1u);
  EXPECT_EQ(fig.mvsSheetNos, (std::vector<std::string>{"1", "2"}));
  // Numbers and totals run in parallel, so a sheet without a total leaves an empty string instead
  // of shortening the list.
  EXPECT_EQ(fig.mvsSheetTotals, (std::vector<std::string>{"2", ""}));
  // The XREF in the term keeps the term's mode; a hotspot reference names the term.
  EXPECT_EQ(fig.mvsLegendTerms, (std::vector<std::string>{"Hot one wheel", "plain"}));
  // mvsTermXrefs is parallel to mvsLegendTerms, and mvsDefXrefs to mvsDefs; "" marks a term or
  // definition without a reference.
  EXPECT_EQ(fig.mvsTermXrefs, (std::vector<std::string>{"hot-1", ""}));
  EXPECT_EQ(fig.mvsDefs, (std::vector<std::string>{"Axle text end", "changed"}));
  EXPECT_EQ(fig.mvsDefXrefs, (std::vector<std::string>{"par-1", ""}));
  ASSERT_EQ(fig.mvSheets.size(), 2u);
  EXPECT_EQ(fig.mvSheets[0].msBoardNo, "ICN-1");
  ASSERT_EQ(fig.mvSheets[0].mvHotspots.size(), 1u);
  const SHotspot& hotspot = fig.mvSheets[0].mvHotspots[0];
  EXPECT_EQ(hotspot.msApsId, "A1");
  EXPECT_EQ(hotspot.msApsName, "Wheel & axle");
  ASSERT_EQ(hotspot.mvXrefs.size(), 1u);  // the FIGURE reference is not kept
  EXPECT_EQ(hotspot.mvXrefs[0].msXrefId, "step-1");
  if (GetParam() == 1) {
    EXPECT_EQ(fig.msTitle, "Gear overview");
  }
  // In XML mode the title's literal text is not compared; what must hold in both modes is that the
  // target and the figure carry the same title.
  EXPECT_EQ(read.result.rTarget("fig-1").msTitle, fig.msTitle);

  // muFoldout counts from 1 while mvFoldouts is indexed from 0: the third figure has 1 and the
  // fourth has 2, for entries 0 and 1.
  EXPECT_EQ(figures[2].muFoldout, 1u);
  EXPECT_EQ(figures[3].muFoldout, 2u);
  ASSERT_EQ(read.result.info.mvFoldouts.size(), 2u);
  EXPECT_TRUE(read.result.info.mvFoldouts[0].moFigureAndTable);
  EXPECT_EQ(read.result.info.mvFoldouts[0].msFigureId, "fig-3");
  EXPECT_EQ(read.result.info.mvFoldouts[0].msTableId, "tab-2");
  EXPECT_FALSE(read.result.info.mvFoldouts[1].moFigureAndTable);
}

TEST_P(SgmlReader, SuppliesAndCsnReferences) {
  SFrontRead read(GetParam(), "descript");
  const SSplySeqiSpre* equip = read.result.pSupply("equ-1");
  ASSERT_NE(equip, nullptr);
  // The joined string checks three fields at once, and the bars keep text from slipping unnoticed
  // from one field into its neighbour.
  EXPECT_EQ(equip->msName + "|" + equip->msPnr + "|" + equip->msMfc, "Jack|PN-J|M2");
  EXPECT_EQ(equip->muKind, 4u);
  const SSplySeqiSpre* spare = read.result.pSupply("spa-1");  // the SRU with the same ID replaced the spare
  ASSERT_NE(spare, nullptr);
  EXPECT_EQ(spare->muKind, 5u);
  EXPECT_EQ(spare->msName, "Unit");
  // This has to be an ASSERT, since csnRefs[0] is read next and would be out of range if no key
  // had been found.
  ASSERT_EQ(read.result.csnRefKeys, (std::vector<std::string>{"ref-1"}));
  // The value is filled with blanks to 13 characters and the ISN to 3, so "2" becomes "2  ". Code
  // that compares these fields has to use the padded form.
  EXPECT_EQ(read.result.csnRefs[0].msRefCsn, "0003         ");
  EXPECT_EQ(read.result.csnRefs[0].msRefIsn, "2  ");
  EXPECT_EQ(read.result.info.muItemsWithoutId, 2u);
  EXPECT_EQ(read.result.info.muCsnRefsWithoutId, 1u);
}

TEST_P(SgmlReader, OtherModuleKinds) {
  SFrontRead afi(GetParam(), "afi");
  EXPECT_EQ(afi.result.info.meModType, eModAfi);
  EXPECT_EQ(afi.result.info.msFaultDesc, "Pressure low");
  EXPECT_EQ(afi.chapter, 5u);

  SFrontRead proced(GetParam(), "proced");
  EXPECT_EQ(proced.result.info.meModType, eModProc);
  EXPECT_EQ(proced.chapter, 5u);  // one chapter, no PARA0 numbering
  EXPECT_EQ(proced.result.rTarget("step-1").muKind, eXRefStep);

  // A module of this kind is valid without being a DMODULE: it has no type, no DMC and no targets.
  SFrontRead pm(GetParam(), "pm");
  EXPECT_FALSE(pm.isDModule);
  EXPECT_TRUE(pm.result.info.moValid);
  EXPECT_EQ(pm.result.info.meModType, eModNone);
  EXPECT_EQ(pm.result.info.msDmc, "");
  EXPECT_TRUE(pm.result.targetIds.empty());
  EXPECT_EQ(pm.result.entityNames.size(), 2u);  // declarations come before the document element
}

TEST_P(SgmlReader, EmptyPartOfTheOwnDmcIsRefused) {
  // EXPECT_THROW would not give access to the exception, and both its ID and its English message
  // are checked. ADD_FAILURE covers the case in which nothing is thrown.
  try {
    SFrontRead read(GetParam(), "baddmc");
    ADD_FAILURE() << "no exception";
  } catch (const CVXExceptionA& e) {
    EXPECT_EQ(e.uGetErrID(), 37801u);
    EXPECT_EQ(e.sGetMsg(static_cast<DWORD>(eLangEnglish)), "Parser error: DMC not valid!");
  }
}

TEST_P(SgmlReader, IpcRowsFromFieldDefinitions) {
  const bool sgml = GetParam() == 1;
  IpcFieldDefMap defs;
  // The first number of a definition is the key under which the value appears in a row: 1 and 4 in
  // mmFields, 2 and 3 in mvIsnFields. The last string names the source, with "@" for an attribute,
  // and has to be upper-case for SGML and lower-case for XML.
  defs["CSN"]["ITEM"] = {1, 0, "", "", sgml ? "@ITEM" : "@item"};
  defs["CSN"]["NUMBER"] = {4, 3, "", "", sgml ? "@CSN" : "@csn"};
  defs["ISN"]["A"] = {2, 0, "", "", sgml ? "@ISN" : "@isn"};
  defs["ISN"]["B"] = {3, 0, "", "", sgml ? "QNA" : "qna"};
  SFrontRead read(GetParam(), "ipc", 4, &defs);
  EXPECT_FALSE(read.ipcFlag);
  const SModuleInfo& info = read.result.info;
  EXPECT_EQ(info.meModType, eModIpc);
  EXPECT_EQ(info.msDmc, "AE-12-A1-B2-C3-00A-941A-D");
  EXPECT_EQ(info.muDmcForm, 2u);
  EXPECT_EQ(info.msIppn + info.msFid + info.msIps + info.msLge, "IPP-1F1S1L1");
  ASSERT_EQ(info.mvCsnRows.size(), 2u);
  EXPECT_EQ(info.mvCsnRows[0].mmFields.at(1), "1");
  EXPECT_EQ(info.mvCsnRows[0].mmFields.at(4), "0010         ");
  ASSERT_EQ(info.mvCsnRows[0].mvIsnFields.size(), 2u);
  // The ISN attribute filled to three characters; the first QNA only, trimmed.
  EXPECT_EQ(info.mvCsnRows[0].mvIsnFields[0], (CsnFieldMap{{2, "A  "}, {3, "4"}}));
  // at() throws for a missing key, so this also shows that the field is entered with an empty
  // value when it has no text.
  EXPECT_EQ(info.mvCsnRows[1].mvIsnFields[0].at(3), "");
  if (sgml) {
    // The CSN values are listed among the IDs in their padded form, 13 characters long.
    EXPECT_EQ(info.mvsIds, (std::vector<std::string>{"CSN-1", "0010         ", "0020         "}));
  }

  // An element path listed first stops the scan at the ISN: its attribute is not read.
  IpcFieldDefMap pathFirst;
  pathFirst["ISN"]["A"] = {3, 0, "", "", sgml ? "QNA" : "qna"};
  pathFirst["ISN"]["B"] = {2, 0, "", "", sgml ? "@ISN" : "@isn"};
  SFrontRead second(GetParam(), "ipc", 4, &pathFirst);
  EXPECT_EQ(second.result.info.mvCsnRows[0].mvIsnFields[0], (CsnFieldMap{{3, "4"}}));
  // The test never adds "CSN" to this map. The lookup inserts an empty entry, so a caller's map
  // can grow during Parse.
  EXPECT_EQ(pathFirst.count("CSN"), 1u);  // looked up by subscript
}

TEST_P(SgmlReader, IpcFlagWithoutDefinitionsAndIppKeptAcrossParses) {
  // An empty map is passed, not a null pointer. The flag is then true and no rows are built, while
  // the filled map in the test before gives false.
  IpcFieldDefMap none;
  SFrontRead ipc(GetParam(), "ipc", 4, &none);
  EXPECT_TRUE(ipc.ipcFlag);
  EXPECT_TRUE(ipc.result.info.mvCsnRows.empty());

  // Both modules go through the same front, IPC first, because the test is about what survives
  // into the second Parse.
  CQuirevoReadBase front(GetParam(), 0);
  SetUpFront(front, GetParam());
  front.Init({}, nullptr);
  DWORD chapter = 0;
  // Starting from false shows that Parse sets the flag for the IPC module; the second call has to
  // reset it.
  bool flag = false;
  front.Parse(sModule("ipc", GetParam()).c_str(), chapter, flag, false, nullptr);
  EXPECT_TRUE(flag);
  front.Parse(sModule("afi", GetParam()).c_str(), chapter, flag, false, nullptr);
  EXPECT_FALSE(flag);
  SReadResult afi;
  afi.From(front);
  EXPECT_EQ(afi.info.msIppn, "IPP-1");  // the IPP texts of the IPC module read before
}

TEST_P(SgmlReader, GetModuleInfoTwiceAppendsTheAppendedVectorsAgain) {
  CQuirevoReadBase front(GetParam(), 0);
  SetUpFront(front, GetParam());
  DWORD chapter = 0;
  bool flag = false;
  front.Parse(sModule("descript", GetParam()).c_str(), chapter, flag, false, nullptr);
  // once receives the results a single time and twice receives them two times from the same front.
  // GetModuleInfo therefore does not use up its data, but it adds to some of the vectors, so a
  // caller reusing them has to empty them first.
  SReadResult once, twice;
  once.From(front);
  twice.From(front);
  twice.From(front);
  EXPECT_EQ(twice.targetIds.size(), 2 * once.targetIds.size());
  EXPECT_EQ(twice.supplyIds.size(), 2 * once.supplyIds.size());
  EXPECT_EQ(twice.csnRefKeys.size(), 2 * once.csnRefKeys.size());
  EXPECT_EQ(twice.refdms.size(), 2 * once.refdms.size());
  // Unlike the vectors above, these are replaced on each call, so their size does not double.
  EXPECT_EQ(twice.xrefs.size(), once.xrefs.size());
  EXPECT_EQ(twice.entityNames.size(), once.entityNames.size());
  EXPECT_EQ(twice.info.mvsIds, once.info.mvsIds);
  EXPECT_TRUE(front.GetParserErrors().empty());
}

// The lambda turns the parameter into the test name's suffix, so a failure shows SGML or XML
// instead of an index.
INSTANTIATE_TEST_SUITE_P(Modes, SgmlReader, ::testing::Values(1u, 2u),
                         [](const auto& info) { return info.param == 1 ? "SGML" : "XML"; });

TEST(SgmlReaderErrors, ParserErrorNamesTheDisplayName) {
  CQuirevoReadBase front(1, 0);
  SetUpFront(front, 1);
  DWORD chapter = 0;
  bool flag = false;
  const std::string path = sDataPath("error.sgm");
  try {
    // The last argument is the name to show in messages; the error text has to contain it and must
    // not contain the real path.
    front.Parse(path.c_str(), chapter, flag, false, "shown.sgm");
    ADD_FAILURE() << "no exception";
  } catch (const CVXExceptionA& e) {
    EXPECT_EQ(e.uGetErrID(), 39036u);
    EXPECT_NE(e.rsGetParam1().find("shown.sgm"), std::string::npos) << e.rsGetParam1() << "|" << e.what();
    EXPECT_EQ(e.rsGetParam1().find(path), std::string::npos);
  }
  // The front reads the next module afresh.
  front.Parse(sDataPath("afi.sgm").c_str(), chapter, flag, false, nullptr);
  EXPECT_TRUE(front.oIsDMODULE());
}

}  // namespace
