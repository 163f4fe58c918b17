// Applicability statements, their models and the models' conditions.
#include <gtest/gtest.h>

#include "library/message_ids.h"
#include "tags/tag_applic.h"
#include "tags/tag_parts.h"
#include "tags/tag_parts_fixture.h"
#include "tags/tag_refs.h"
#include "tags/tag_techrep.h"

namespace tag_applic_test {

// Two helpers on top of the shared fixture. Tests that need links between models build a whole
// CTagApplic, while those that look at one model's children or flags build the model directly
// through pModel.
class TagApplicTest : public tag_parts_test::TagPartsTest {
 protected:
  // A model built as the data set builds it, with a display text.
  std::unique_ptr<CTagModel> pModel(CMod& module, const std::wstring& xml) {
    // The model receives the address of this local, which is gone once pModel returns, so the
    // pointer is good only during construction.
    const std::wstring type = L"T";
    return std::make_unique<CTagModel>(&module, Load(xml), &type, false);
  }
  // Flattens the parts to their part numbers in stored order, so one comparison covers count,
  // order and text. The serial numbers of each part are left out and have to be checked through
  // mvParts.
  static std::vector<std::wstring> vPnrs(const CTagIdentno& ident) {
    std::vector<std::wstring> out;
    for (const SIdentPart& part : ident.mvParts) out.push_back(part.msPnr);
    return out;
  }
};

// One type text serves two readers: "  Bike   A " is trimmed and its inner blanks collapsed to
// "Bike A", which appears both as the statement's display text and as the type of its model. The
// unknown child other adds no model.
TEST_F(TagApplicTest, StatementReadsTypeAndModelsThroughTheDataSet) {
  CMod& module = rModule(2.3);
  CTagApplic applic(&module,
                    Load(L"<applic id='a1'><type>  Bike   A </type><model model='ALL1'/>"
                         L"<model model='ALL2'><moduleno>7</moduleno></model><other/></applic>"),
                    false, true);
  EXPECT_EQ(applic.eGetType(), eTagApplic);
  // The statement is the first object numbered in a fresh module, hence 1. The models take no
  // number from this counter.
  EXPECT_EQ(applic.rsGetVXId(), L"VX$1");
  EXPECT_EQ(applic.rsGetDisplayText(), L"Bike A");
  EXPECT_FALSE(applic.oIsInline());
  EXPECT_EQ(applic.iGetLinkState(), 0);
  ASSERT_EQ(applic.rvGetModels().size(), 2u);
  CTagModel* all1 = applic.rvGetModels()[0];
  CTagModel* all2 = applic.rvGetModels()[1];
  // The level-1 model is the anchor of the pair: the statement points to it, and the ALL1 and ALL2
  // models point to each other in both directions.
  EXPECT_EQ(applic.pCGetModelBez1(), all1);
  EXPECT_EQ(all1->pCGetAndModel(), all2);
  EXPECT_EQ(all2->pCGetAndModel(), all1);
  EXPECT_EQ(all1->pCGetParent(), &applic);
  EXPECT_TRUE(all1->oHasApplType());
  EXPECT_EQ(all1->rsGetApplType(), L"Bike A");
  EXPECT_TRUE(all1->oSkipDB());
  EXPECT_TRUE(all1->rsGetVXId().empty()) << "models get no engine identifier";
  // Both models go to the ordinary list of the data set because the statement is not inline. The
  // inline list is separate and stays empty.
  EXPECT_EQ(rDataSet().rwGetApplModelsNotConst().size(), 2u);
  EXPECT_TRUE(rDataSet().rwGetInlineApplModelsNotConst().empty());

  // The defect state travels upwards through the parent pointer, so marking one model is enough to
  // make the whole statement defect.
  all2->SetStateDefect();
  EXPECT_TRUE(all2->oIsStateDefect());
  EXPECT_TRUE(applic.oIsStateDefect()) << "the statement of a defect model is defect";
}

// Covers the states of inline statements and the difference between a missing and an empty type
// element.
TEST_F(TagApplicTest, InlineStatementsAndTypeChildren) {
  CMod& module = rModule(2.3);
  // Without an id the inline statement counts as empty although it has a type and a model in the
  // XML; not even the display text is taken over.
  CTagApplic noId(&module, Load(L"<applic><type>T</type><model model='ALL1'/></applic>"), true, false);
  EXPECT_TRUE(noId.oIsStateUnused());
  EXPECT_TRUE(noId.rsGetDisplayText().empty());
  EXPECT_TRUE(noId.oIsEmpty());

  CTagApplic noType(&module, Load(L"<applic id='i1'><model model='X'/></applic>"), true, false);
  EXPECT_TRUE(noType.oIsStateUnused());
  // Moves the statement from unused to used. The link state is then 0, the same value a fresh
  // statement that is not inline reports.
  noType.SetStateUsed();
  EXPECT_EQ(noType.iGetLinkState(), 0);
  // Defect is final as far as SetStateUsed is concerned: the second call finds a state other than
  // unused and changes nothing.
  noType.SetStateDefect();
  noType.SetStateUsed();
  EXPECT_TRUE(noType.oIsStateDefect()) << "only an unused statement becomes used";
  ASSERT_EQ(noType.rvGetModels().size(), 1u);
  EXPECT_FALSE(noType.rvGetModels()[0]->oHasApplType());
  // Only the X model of noType is counted. The ALL1 model of the statement without an id never
  // reached the list.
  EXPECT_EQ(rDataSet().rwGetInlineApplModelsNotConst().size(), 1u);

  // An empty type element still counts as a type. The model reports that it has one, with an empty
  // text, whereas the model of noType above reports none.
  CTagApplic emptyType(&module, Load(L"<applic id='i2'><type/><model model='X'/></applic>"), true, false);
  ASSERT_EQ(emptyType.rvGetModels().size(), 1u);
  EXPECT_TRUE(emptyType.rvGetModels()[0]->oHasApplType());
  EXPECT_TRUE(emptyType.rvGetModels()[0]->rsGetApplType().empty());

  // The same markup that yields a display text and models under issue 2.3 yields neither under
  // 4.1, even though the statement has an id and is not inline.
  CMod& issue4 = rModule(4.1);
  CTagApplic modern(&issue4, Load(L"<applic id='x'><type>T</type><model model='ALL1'/></applic>"), false, false);
  EXPECT_TRUE(modern.rsGetDisplayText().empty());
  EXPECT_TRUE(modern.oIsEmpty()) << "issue 4 reads no models";
}

// Models named ALL or INLINE with a trailing 1 or 2 are paired by level. In the second row, with
// indices 0 to 2, ALL1 stands last at 2: both level-2 models point to it, and it points back to
// the first of them, 0.
TEST_F(TagApplicTest, ReferenceLevelsLinkToTheFirstLevelOneModel) {
  const struct {
    const wchar_t* models;
    int bez1;                  // index of the level-1 model, -1 none
    // Two level-1 models get no partner from each other, as the first row shows, and ALL1x is no
    // reference level, so the ALL2 beside it stays alone. The last row shows that case does not
    // matter.
    std::vector<int> partner;  // and-model index per model, -1 none
  } cases[] = {
      {L"<model model='ALL1'/><model model='inline1'/>", 0, {-1, -1}},
      {L"<model model='ALL2'/><model model='INLINE2'/><model model='ALL1'/>", 2, {2, 2, 0}},
      {L"<model model='ALL2'/><model model='ALL1x'/>", -1, {-1, -1}},
      {L"<model model='all1'/><model model='all2'/>", 0, {1, 0}},
  };
  for (const auto& c : cases) {
    tag_parts_test::SOtherRun other(mJob, L"NONE");  // models of other cases would share identifiers
    CMod& module = rModule(2.3, &other.mRun);
    CTagApplic applic(&module, Load(std::wstring(L"<applic>") + c.models + L"</applic>"), false, false);
    const auto& models = applic.rvGetModels();
    // Must stop the test on a mismatch, because the lines below index models with positions from
    // the table.
    ASSERT_EQ(models.size(), c.partner.size()) << c.models;
    EXPECT_EQ(applic.pCGetModelBez1(), c.bez1 < 0 ? nullptr : models[c.bez1]) << c.models;
    for (std::size_t i = 0; i < models.size(); ++i)
      EXPECT_EQ(models[i]->pCGetAndModel(), c.partner[i] < 0 ? nullptr : models[c.partner[i]]) << c.models << i;
  }
}

// The identifier depends on the module code, the statement's identifier and the XML of the model.
// Every row is compared with the identifier of one base model.
TEST_F(TagApplicTest, ModelIdentifierIgnoresEngineAttributesAndWhiteSpace) {
  const std::wstring dmc = L"DMC-A";
  const std::wstring id = sGetApplicModelId(dmc, L"VX$1", Load(L"<model model='A'><nsn nsn='1'/></model>"));
  // The identifier is always 32 lower-case hexadecimal digits here, so it can be compared as plain
  // text.
  EXPECT_EQ(id.size(), 32u);
  EXPECT_EQ(id.find_first_not_of(L"0123456789abcdef"), std::wstring::npos);
  const struct {
    const wchar_t* xml;
    // True where the row must give the base identifier. Blanks between elements and the attributes
    // vxid, vxcsn and vxbrex-val drop out. A comment does count, even one that contains the text
    // of a vxid, and vxidx counts too because the attribute name must match as a whole.
    bool same;
  } cases[] = {
      {L"<model model='A'>\n   <nsn nsn='1'/>\n</model>", true},
      {L"<model vxid='VX$9' model='A'><nsn vxcsn=' 12' nsn='1' vxbrex-val='x'/></model>", true},
      {L"<model model='A'><nsn nsn='1'/><!-- vxid='1' --></model>", false},
      {L"<model model='B'><nsn nsn='1'/></model>", false},
      {L"<model model='A'><nsn nsn='1' vxidx='1'/></model>", false},
  };
  for (const auto& c : cases) EXPECT_EQ(sGetApplicModelId(dmc, L"VX$1", Load(c.xml)) == id, c.same) << c.xml;
  // The same model XML under another statement or in another module is a different model, so
  // neither of the first two arguments may be dropped from the calculation.
  EXPECT_NE(sGetApplicModelId(dmc, L"VX$2", Load(L"<model model='A'><nsn nsn='1'/></model>")), id);
  EXPECT_NE(sGetApplicModelId(L"DMC-B", L"VX$1", Load(L"<model model='A'><nsn nsn='1'/></model>")), id);
}

// Follows one model text through three statements: two ordinary ones, which share a single
// registered model, and an inline one, which gets its own.
TEST_F(TagApplicTest, ModelsAreRegisteredOncePerIdentifierAndKindUnderQorToo) {
  SetMandator(L"QOR");
  const std::wstring xml =
      L"<applic id='a'><type>T</type><model model='M'><csnref refcsn=' 01' refisn='00'/></model></applic>";
  CMod& first = rModule(2.3);
  // The node is kept in a variable because building the statement writes attributes into this DOM,
  // and the checks below read them back.
  const CXmlNode firstNode = Load(xml);
  CTagApplic a(&first, firstNode, false, false);
  ASSERT_EQ(a.rvGetModels().size(), 1u);
  EXPECT_FALSE(firstNode.selectSingleNode(L"model/csnref").sGetAttribute(L"vxcsn").empty());
  // The written DOM, now carrying vxid and vxcsn, gives the same identifier.
  const std::wstring written = sGetApplicModelId(first.rsGetDMC(), a.rsGetVXId(), firstNode.selectSingleNode(L"model"));
  // Works only because the written attributes are ignored by the identifier. If they counted, a
  // model would no longer be found once its own DOM had been processed.
  EXPECT_EQ(rDataSet().pCFindApplModel(written, false), a.rvGetModels()[0]);

  // A new module starts its numbering again, so the statement in it is VX$1 as before and the
  // model identifier comes out equal.
  CMod& again = rModule(2.3);
  CTagApplic b(&again, Load(xml), false, false);
  ASSERT_EQ(b.rvGetModels().size(), 1u);
  EXPECT_EQ(b.rvGetModels()[0], a.rvGetModels()[0]) << "a second parse finds the registered model";
  // The shared model has a single parent pointer, and the later statement takes it over. From here
  // on the model no longer leads back to a, although a still lists it.
  EXPECT_EQ(b.rvGetModels()[0]->pCGetParent(), &b) << "the statement that asked last";
  CMod& inlineModule = rModule(2.3);
  CTagApplic c(&inlineModule, Load(xml), true, false);
  ASSERT_EQ(c.rvGetModels().size(), 1u);
  EXPECT_NE(c.rvGetModels()[0], a.rvGetModels()[0]) << "inline models are registered apart";
  // Three statements leave two models behind, one in each list.
  EXPECT_EQ(rDataSet().rwGetApplModelsNotConst().size(), 1u);
  EXPECT_EQ(rDataSet().rwGetInlineApplModelsNotConst().size(), 1u);
}

// The flag belongs to the data set, not to the statement. Under NONE a VERSION model leaves it
// true and INLINE2 turns it false; under PLV_3.3.1 it is false even with VERSION.
TEST_F(TagApplicTest, ReferenceLevelModelsEndClassicApplicability) {
  const struct {
    const wchar_t* mandator;
    const wchar_t* model;
    bool classic;
  } cases[] = {
      {L"NONE", L"VERSION", true},
      {L"NONE", L"INLINE2", false},
      {L"PLV_3.3.1", L"VERSION", false},
  };
  for (const auto& c : cases) {
    // Each row needs its own run, because a flag changed by one row would still be seen by the
    // next.
    tag_parts_test::SOtherRun other(mJob, c.mandator);
    CMod& module = rModule(2.3, &other.mRun);
    CTagApplic applic(&module, Load(std::wstring(L"<applic><model model='") + c.model + L"'/></applic>"), false, false);
    EXPECT_EQ(other.rDataSet().oIsApplClassic(), c.classic) << c.mandator << c.model;
  }
}

// The data set collects what kinds of models it has seen. An ALL1 model without child elements is
// one kind, and everything else is the other.
TEST_F(TagApplicTest, ModelFlagsOfTheDataSet) {
  const struct {
    const wchar_t* xml;
    // Only elements count as children: the comment and the text in the second row leave the model
    // empty, while the unknown element in the third does not, and so that ALL1 falls into the
    // other kind. Blanks and case around the name are ignored.
    bool noChildren;
    bool emptyAll1;
    DWORD flags;  // 1 empty ALL1, 2 other
  } cases[] = {
      {L"<model model=' all1 '/>", true, true, 1},
      {L"<model model='ALL1'><!-- c -->text</model>", true, true, 1},
      {L"<model model='ALL1'><unknown/></model>", false, false, 2},
      {L"<model model='ALL2'/>", true, false, 2},
  };
  for (const auto& c : cases) {
    // The flags add up over all models of a data set, so a fresh one per row shows the effect of a
    // single model.
    tag_parts_test::SOtherRun other(mJob, L"NONE");
    CPubDataSet& dataSet = other.rDataSet();
    CMod& module = rModule(2.3, &other.mRun);
    auto model = pModel(module, c.xml);
    EXPECT_EQ(model->eGetType(), eTagModel);
    EXPECT_EQ(model->oHasNoChildren(), c.noChildren) << c.xml;
    EXPECT_EQ(model->oHasEmptyAll1(), c.emptyAll1) << c.xml;
    // One model can be of one kind only, so both can never be reported after a single model.
    EXPECT_EQ(dataSet.oHasApplModelAll1Both(), false);
    EXPECT_EQ(dataSet.oHasApplModelAll1Other(), (c.flags & 2) != 0) << c.xml;
  }
  // From here the fixture's own data set is used, and the two models are meant to add up: all1
  // gives the first kind, X the second, and together they meet the condition for both. The model
  // name keeps its written case although it is recognised as ALL1.
  auto lower = pModel(rModule(2.3), L"<model model='all1'/>");
  EXPECT_EQ(lower->rsGetModel(), L"all1");
  EXPECT_TRUE(lower->oHasAll1());
  auto other = pModel(rModule(2.3), L"<model model='X'><moduleno>1</moduleno></model>");
  EXPECT_TRUE(rDataSet().oHasApplModelAll1Both()) << "36853's condition";
  bool logged = false;
  // The model itself is discarded at once; only the log line written during its construction
  // matters.
  pModel(rModule(2.3), L"<model model='M'><gadget/></model>");
  for (const std::string& line : vLogLines()) logged = logged || line.find("new child APPLIC/MODEL/gadget") != std::string::npos;
  EXPECT_TRUE(logged);
}

// Runs nearly every kind of child through one model, to show how neighbours are grouped, which
// empty values are dropped and how groups are numbered.
TEST_F(TagApplicTest, ModelChildWalk) {
  CMod& module = rModule(2.3);
  auto model = pModel(module,
                      L"<model model='VERSION'>"
                      L"<mfc> K1 </mfc><pnr>P1</pnr><serialno><single>1</single></serialno>"
                      L"<serialno><range from='5' to='9'/></serialno><pnr>P2</pnr>"
                      L"<batchno><single>B1</single><range from='B3'/></batchno>"
                      L"<moduleno>   </moduleno><moduleno> M 1 </moduleno><customer>C</customer><softprog>S</softprog>"
                      L"<maintlevel><mntlvl mntlvl=' 2 '/><mntlvl mntlvl=''/><mntlvl mntlvl='3'/></maintlevel>"
                      L"<level dlevel='1' ilevel='2' olevel='yes'/><level dlevel='Yes'/><level ilevel='yes'/>"
                      L"<version version=' V1 '><versrank><single>A</single></versrank></version>"
                      L"<nsn nsn='1234-56-789-0123'/><csnref refcsn='01'/>"
                      L"<techconds><techcond tcno='T1' tctype='pre'/></techconds><config premod='X' postmod='Y'/>"
                      L"<techconds/><opconds><opcond opcno='O1'/></opconds><opconds/>"
                      L"</model>");
  ASSERT_EQ(model->rvGetIdentNos().size(), 1u);
  const CTagIdentno& ident = *model->rvGetIdentNos()[0];
  EXPECT_EQ(ident.msMfc, L"K1");
  // Both part numbers fall under manufacturer K1 in one object. A serialno belongs to the pnr
  // before it, so P1 gets both and P2 none.
  EXPECT_EQ(vPnrs(ident), (std::vector<std::wstring>{L"P1", L"P2"}));
  // A single value is stored as a range with equal ends, 1 becoming {1, 1}.
  EXPECT_EQ(ident.mvParts[0].mvSerials, (std::vector<SRange>{{L"1", L"1"}, {L"5", L"9"}}));
  EXPECT_TRUE(ident.mvParts[1].mvSerials.empty());
  EXPECT_EQ(ident.pGetParentTagElement(), model.get());
  // A range without an upper end keeps an empty second value, so readers must treat an empty end
  // as open and not as equal to the start.
  EXPECT_EQ(model->rvSGetBatchNos(), (std::vector<SRange>{{L"B1", L"B1"}, {L"B3", L""}}));
  // The blank moduleno is dropped and the other one trimmed, which leaves one entry for two
  // elements.
  EXPECT_EQ(model->rvsGetModuleNos(), (std::vector<std::wstring>{L"M 1"}));
  EXPECT_EQ(model->rvsGetCustomers(), (std::vector<std::wstring>{L"C"}));
  EXPECT_EQ(model->rvsGetSoftProgs(), (std::vector<std::wstring>{L"S"}));
  // The mntlvl values come first, without the empty one. Each level element then gives one text: 1
  // and yes switch a letter on, while 2 and Yes do not. So dlevel 1, ilevel 2, olevel yes gives
  // D+O, dlevel Yes alone gives a dash, and ilevel yes gives I.
  EXPECT_EQ(model->rvsGetMaintlevels(), (std::vector<std::wstring>{L"2", L"3", L"D+O", L"-", L"I"}));
  ASSERT_EQ(model->rvGetVersions().size(), 1u);
  EXPECT_EQ(model->rvGetVersions()[0]->msVersion, L"V1");
  EXPECT_EQ(model->rvGetVersions()[0]->mvSRanges, (std::vector<SRange>{{L"A", L"A"}}));
  ASSERT_EQ(model->rvGetNSNs().size(), 1u);
  // The hyphens are removed from the stored number.
  EXPECT_EQ(model->rvGetNSNs()[0]->rsGetNSN(), L"1234567890123");
  EXPECT_TRUE(model->rvGetNSNs()[0]->rsGetVXId().empty());
  ASSERT_EQ(model->rvGetCSNRefs().size(), 1u);
  EXPECT_EQ(model->rvGetCSNRefs()[0]->pGetParentTagElement(), model.get());
  // The config element counts as a group between the two techconds elements and shares their
  // numbering. Its differing premod and postmod make it the group with two conditions.
  ASSERT_EQ(model->rvGetTechconds().size(), 3u);
  for (unsigned i = 0; i < 3; ++i) {
    const auto& group = *model->rvGetTechconds()[i];
    for (const auto& condition : group.mvpTechconds) EXPECT_EQ(condition->muGroup, i + 1);
  }
  EXPECT_EQ(model->rvGetTechconds()[0]->mvpTechconds[0]->meType, eTcPre);
  EXPECT_EQ(model->rvGetTechconds()[1]->mvpTechconds.size(), 2u);
  ASSERT_EQ(model->rvGetOpconds().size(), 2u);
  // An empty opconds still makes a group, so positions and group numbers stay in step with the
  // elements.
  EXPECT_EQ(model->rvGetOpconds()[1]->mvpOpconds.size(), 0u);
  // Operating conditions are numbered on their own, starting again at 1 after three technical
  // groups.
  EXPECT_EQ(model->rvGetOpconds()[0]->mvpOpconds[0]->muGroup, 1u);
  EXPECT_EQ(model->uCntVersOrIpc(), 4u);
  // After the first 4, the summands match the list sizes: three technical and two operating
  // groups, one module number, one customer, one software program, five maintenance levels and two
  // batch ranges, 19 in all. Part numbers and serial ranges are not counted separately.
  EXPECT_EQ(model->uCntChildren(), 4u + 3u + 2u + 1u + 1u + 1u + 5u + 2u);
}

// A serialno that comes before any pnr is held for what follows. In the first row it is given to
// A1 and to A2, in the second, without a pnr, to a part with an empty number, and in the third the
// blank pnr is skipped and B receives it.
TEST_F(TagApplicTest, SerialNumbersOutsideAGroup) {
  const struct {
    const wchar_t* children;
    std::vector<std::wstring> pnrs;
    std::vector<std::size_t> serials;  // ranges per entry
  } cases[] = {
      {L"<serialno><single>1</single></serialno><pnr>A1</pnr><pnr>A2</pnr>", {L"A1", L"A2"}, {1, 1}},
      {L"<serialno><single>1</single></serialno><moduleno>M</moduleno>", {L""}, {1}},
      {L"<serialno><single>1</single></serialno><pnr> </pnr><pnr>B</pnr>", {L"B"}, {1}},
      {L"<pnr>C</pnr><mfc>K</mfc><pnr>D</pnr>", {L"C"}, {0}},
  };
  for (const auto& c : cases) {
    auto model = pModel(rModule(2.3), std::wstring(L"<model model='M'>") + c.children + L"</model>");
    ASSERT_FALSE(model->rvGetIdentNos().empty()) << c.children;
    // Only the first object is examined. In the last row the mfc closes it, so it holds C alone
    // and no manufacturer, and D is not among its parts.
    const CTagIdentno& ident = *model->rvGetIdentNos()[0];
    EXPECT_TRUE(ident.msMfc.empty()) << c.children;
    EXPECT_EQ(vPnrs(ident), c.pnrs) << c.children;
    // The second bound avoids reading past the parts when their number is wrong; the comparison
    // above has then already reported the failure.
    for (std::size_t i = 0; i < c.serials.size() && i < ident.mvParts.size(); ++i)
      EXPECT_EQ(ident.mvParts[i].mvSerials.size(), c.serials[i]) << c.children << i;
  }
}

// Versions are built directly to show when several versrank elements cause a warning, then
// condition groups to show how types and texts are read.
TEST_F(TagApplicTest, VersionsAndConditions) {
  const struct {
    const wchar_t* mandator;
    double issue;
    std::size_t warnings;
  } versionCases[] = {{L"PLV_3.4.0", 2.3, 1}, {L"PLV_3.3.1", 2.3, 0}, {L"PLV_3.4.0", 1.9, 0}, {L"NONE", 2.3, 0}};
  for (const auto& c : versionCases) {
    // A new listener per row, so that the warning count starts at zero.
    CRecordingListener listener;
    SetMandator(c.mandator);
    CTagVersion version(&rModule(c.issue), Load(L"<version version='V'><versrank><range from='1' to='2'/></versrank>"
                                                L"<versrank><range to='9'/></versrank></version>"));
    EXPECT_EQ(uCount(listener, MSG_WARN, pressel_msg::kMultipleVersrankElementsNotAllowed), c.warnings) << c.mandator << c.issue;
    // The warning has no effect on the data: the ranges of both versrank elements are kept in
    // every row, and a range without a lower end starts with an empty text.
    EXPECT_EQ(version.mvSRanges, (std::vector<SRange>{{L"1", L"2"}, {L"", L"9"}}));
    EXPECT_EQ(version.eGetType(), eTagVersion);
  }
  SetMandator(L"NONE");
  CMod& module = rModule(2.3);
  const struct {
    const wchar_t* xml;
    // Equal premod and postmod, compared after trimming, merge into one condition; otherwise the
    // pre condition comes before the post one. The tctype is case-sensitive, so PRE gives no type
    // but still an entry. A group element with another name, such as techcondsx, yields nothing.
    std::vector<std::pair<eApplicTcType, std::wstring>> conditions;
  } conditionCases[] = {
      {L"<config premod=' A ' postmod='A'/>", {{eTcPreAndPost, L"A"}}},
      {L"<config premod='A' postmod='B'/>", {{eTcPre, L"A"}, {eTcPost, L"B"}}},
      {L"<config postmod='B'/>", {{eTcPost, L"B"}}},
      {L"<config/>", {}},
      {L"<techconds><techcond tcno=' T 1 ' tctype='preandpo'/><!-- c --><other/><techcond tctype='PRE'/></techconds>",
       {{eTcPreAndPost, L"T 1"}, {eTcNone, L""}}},
      {L"<techcondsx><techcond/></techcondsx>", {}},
  };
  for (const auto& c : conditionCases) {
    CTagTechconds group(&module, Load(c.xml), 4);
    EXPECT_EQ(group.eGetType(), eTagTechconds);
    // Guards the indexing below, and also fails if comments or unknown children were taken for
    // conditions.
    ASSERT_EQ(group.mvpTechconds.size(), c.conditions.size()) << c.xml;
    for (std::size_t i = 0; i < c.conditions.size(); ++i) {
      EXPECT_EQ(group.mvpTechconds[i]->meType, c.conditions[i].first) << c.xml;
      EXPECT_EQ(group.mvpTechconds[i]->msTcNo, c.conditions[i].second) << c.xml;
      EXPECT_EQ(group.mvpTechconds[i]->muGroup, 4u);
      EXPECT_EQ(group.mvpTechconds[i]->pGetParentTagElement(), &group);
    }
  }
  // Number and code are trimmed, confirmed is not, so anything that compares confirmed has to
  // allow for blanks.
  CTagOpconds ops(&module, Load(L"<opconds><opcond opcno=' 1 ' opccode=' c ' confirmed=' y '/><x/></opconds>"), 2);
  ASSERT_EQ(ops.mvpOpconds.size(), 1u);
  EXPECT_EQ(ops.mvpOpconds[0]->msOpcNo, L"1");
  EXPECT_EQ(ops.mvpOpconds[0]->msOpcCode, L"c");
  EXPECT_EQ(ops.mvpOpconds[0]->msConfirmed, L" y ") << "kept as read";
  EXPECT_EQ(ops.mvpOpconds[0]->eGetType(), eTagOpcond);
  // The name of the group element is checked before its children, so an opcond inside techconds is
  // not read.
  EXPECT_TRUE(CTagOpconds(&module, Load(L"<techconds><opcond/></techconds>"), 1).mvpOpconds.empty());
}

}  // namespace tag_applic_test
