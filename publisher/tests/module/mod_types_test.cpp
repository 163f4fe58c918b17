// The module types' own hooks: cascades per type, fault answers with their
// checks and links, container checks, common-repository texts, maintenance
// planning and procedure parts, parsed from hand-made modules and written.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "dataset/statistics.h"
#include "module/wiring_mod.h"
#include "output/output_fixture.h"
#include "fundel/exception.h"
#include "helpers/dm_key.h"
#include "messages/helpers.h"
#include "library/message_ids.h"
#include "pressel/run.h"
#include "tags/tag_figure.h"
#include "dataset/data_set.h"
#include "module/mod_types.h"
#include "tags/tag_proc.h"
#include "tags/tag_refs.h"

namespace mod_types_test {

using mod_test::sModule23;
using mod_test::sModule41;

// Issue 1.9: the issue-2.3 module with the older schema path.
std::string sModule19(const mod_test::SModuleText& text) {
  std::string module = sModule23(text);
  const std::size_t at = module.find("S1000D_2-3");
  // The two issue marks are both ten characters long, and only the first one found is exchanged.
  // If the mark were absent, find would return npos and replace would throw std::out_of_range, so
  // a change in the module template shows up at once.
  module.replace(at, 10, "S1000D_1-9");
  return module;
}

// "name:number:kind" of each cascade entry, in list order.
std::vector<std::string> vCascades(const std::vector<CTagCascade*>& cascades) {
  // Name, number and kind are joined into one text so that a failing comparison shows whole
  // entries. In the expected lists paragraphs and planning entries have kind 5, steps and
  // isolation parts kind 6, as in 'drill:2:5' followed by 'step:2.1:6'.
  std::vector<std::string> out;
  for (const CTagCascade* c : cascades)
    out.push_back(sToString(c->rsGetName()) + ":" + sToString(c->sGetLinkNum()) + ":" +
                  std::to_string(static_cast<int>(c->eGetXREFType())));
  return out;
}

// One instance per module type gives the table below plain function pointers of one signature. A
// module of another type yields null instead of a list, so a wrongly created module is told apart
// from one without cascades.
template <class T>
const std::vector<CTagCascade*>* pCascadesOf(const CMod& module) {
  const auto* typed = dynamic_cast<const T*>(&module);
  return typed != nullptr ? &typed->rvGetCascade() : nullptr;
}

class ModTypesTest : public out_test::OutputTest {
 protected:
  // The match is on any part of a line, so time stamps or prefixes in the log do not matter.
  bool oLogHas(const std::string& part) const {
    for (const std::string& line : vLogLines())
      if (line.find(part) != std::string::npos) return true;
    return false;
  }
};

// Some rules sit only in the data. Alternatives of a step share one number, so two steps are 1 and
// the next is 2. Paragraphs and drills count on together, while a detectedFault gets no entry.
// Condition entries are numbered flat at any depth.
TEST_F(ModTypesTest, CascadesPerType) {
  using TGet = const std::vector<CTagCascade*>* (*)(const CMod&);
  const struct {
    const char* name;
    bool issue4;
    const char* schema;
    const char* content;
    // Planning modules number one family only: inspections if there are any, else tasks, else time
    // limits. An inspection nested in another gets no entry, and time limits count only directly
    // below the schedule.
    TGet get;
    std::vector<std::string> expected;
  } cases[] = {
      {"description", false, "descript",
       "<descript><para0><title>A</title><subpara1/><subpara1><subpara2/></subpara1></para0><para0/></descript>",
       pCascadesOf<CModDesc>,
       {"para0:1:5", "subpara1:1.1:5", "subpara1:1.2:5", "subpara2:1.2.1:5", "para0:2:5"}},
      {"front matter", true, "frontmatter",
       "<frontMatter><levelledPara><levelledPara/></levelledPara><levelledPara/></frontMatter>",
       pCascadesOf<CModFront>, {"levelledPara:1:5", "levelledPara:1.1:5", "levelledPara:2:5"}},
      {"learning", true, "learning", "<learning><levelledPara/><levelledPara><levelledPara/></levelledPara></learning>",
       pCascadesOf<CModLearn>, {"levelledPara:1:5", "levelledPara:2:5", "levelledPara:2.1:5"}},
      {"crew description", false, "crew",
       "<acrw><descacrw><para0><subpara1/></para0><drill><step/><step/></drill></descacrw></acrw>",
       pCascadesOf<CModCrew>, {"para0:1:5", "subpara1:1.1:5", "drill:2:5", "step:2.1:6", "step:2.2:6"}},
      {"crew reference card", true, "crew",
       "<crew><crewRefCard><crewDrill><subCrewDrill><crewDrillStep/></subCrewDrill><crewDrillStep/></crewDrill>"
       "</crewRefCard></crew>",
       pCascadesOf<CModCrew>, {"crewDrill:1:5", "subCrewDrill:1.1:5", "crewDrillStep:1.1.1:6", "crewDrillStep:1.2:6"}},
      {"fault reporting", true, "fault",
       "<faultReporting><isolatedFault><detectedFault/></isolatedFault><observedFault/></faultReporting>",
       pCascadesOf<CModFault>, {"isolatedFault:1:5", "observedFault:2:5"}},
      {"fault isolation", false, "fault",
       "<afi><afi-proc><isostep><question/></isostep><isostep/><isoend/></afi-proc><afi-proc/></afi>",
       pCascadesOf<CModFault>,
       {"afi-proc:1:6", "isostep:1.1:6", "question:1.1.1:6", "isostep:1.2:6", "isoend:1.3:6", "afi-proc:2:6"}},
      {"procedure with alternatives", true, "proced",
       "<procedure><mainProcedure><proceduralStepAlts><proceduralStep/><proceduralStep><proceduralStep/>"
       "</proceduralStep></proceduralStepAlts><proceduralStep/></mainProcedure></procedure>",
       pCascadesOf<CModProc>,
       {"proceduralStep:1:6", "proceduralStep:1:6", "proceduralStep:1.1:6", "proceduralStep:2:6"}},
      {"condition cross-reference table", false, "techcondcrossreftable",
       "<techcondcrossreftable><x><techcondinfo/></x><techcondinfo/></techcondcrossreftable>",
       pCascadesOf<CModTechCondCRT>, {"techcondinfo:1:5", "techcondinfo:2:5"}},
      {"planning: inspections before tasks", false, "schedul",
       "<schedule><deftask/><definspec><definspec/></definspec></schedule>", pCascadesOf<CModSched>,
       {"definspec:1:5", "definspec:2:5"}},
      {"planning: tasks", true, "schedul",
       "<maintPlanning><timeLimitInfo/><taskDefinition/></maintPlanning>", pCascadesOf<CModSched>,
       {"taskDefinition:1:5"}},
      {"planning: time limits", false, "schedul", "<schedule><timelim><timelimit/></timelim><timelim/></schedule>",
       pCascadesOf<CModSched>, {"timelim:1:5", "timelimit:1.1:5", "timelim:2:5"}},
      {"planning: time limits deeper down", false, "schedul", "<schedule><x><timelim/></x></schedule>",
       pCascadesOf<CModSched>, {}},
  };
  int n = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const mod_test::SModuleText text {c.schema, c.content, ""};
    // A file name of its own for each case keeps the work copies apart.
    std::unique_ptr<CMod> module =
        pModule("c" + std::to_string(n++) + ".xml", c.issue4 ? sModule41(text) : sModule23(text));
    ASSERT_TRUE(module);
    const std::vector<CTagCascade*>* cascades = c.get(*module);
    // Null would mean that the parser made another module type than the schema calls for; the list
    // behind it is dereferenced next.
    ASSERT_NE(cascades, nullptr);
    EXPECT_EQ(vCascades(*cascades), c.expected);
  }
}

// Written modules carry the element numbers of their cascades.
TEST_F(ModTypesTest, CascadeNumbersAreWritten) {
  std::unique_ptr<CMod> module =
      pModule("learn.xml", sModule41({"learning", "<learning><levelledPara><levelledPara/></levelledPara></learning>",
                                      ""}));
  ASSERT_TRUE(module);
  // The numbers reach the work copy only through oWrite, so the file is read after it.
  EXPECT_TRUE(CMod::oWrite(module.get()));
  const std::string written = sWorkCopy("learn.xml");
  // The closing quote is part of the text searched for, so number 1 is not also found in 1.1.
  EXPECT_EQ(uCountText(written, "<vxinfo num=\"1\"/>"), 1u) << written;
  EXPECT_EQ(uCountText(written, "<vxinfo num=\"1.1\"/>"), 1u) << written;
}

// The six answers cover the kinds of target: a step in the same procedure, a step in the other
// one, a paragraph, no target at all, an unknown id and a table. The order matters, as the tests
// address answers by position.
const char kIsolation41[] =
    "<faultIsolation><faultIsolationProcedure><isolationStep id=\"s1\"><title>First</title>"
    "<isolationStepQuestion>Q?</isolationStepQuestion><isolationStepAnswer><yesNoAnswer>"
    "<yesAnswer nextActionRefId=\"s2\"/><noAnswer nextActionRefId=\"other\"/></yesNoAnswer></isolationStepAnswer>"
    "</isolationStep><isolationStep id=\"s2\"><title>Second</title><para id=\"pp\">x</para>"
    "<table id=\"t1\"><title>Tab</title><tgroup cols=\"1\"><tbody><row><entry>a</entry></row></tbody></tgroup></table>"
    "<isolationStepAnswer><listOfChoices><choice nextActionRefId=\"pp\"/><choice/>"
    "<choice nextActionRefId=\"nowhere\"/><choice nextActionRefId=\"t1\"/></listOfChoices></isolationStepAnswer>"
    "</isolationStep><isolationProcedureEnd id=\"end\"/></faultIsolationProcedure>"
    "<faultIsolationProcedure><isolationStep id=\"other\"/></faultIsolationProcedure>"
    "<preliminaryRqmts><reqSupplies><supplyDescrGroup><supplyDescr><name>Oil</name></supplyDescr>"
    "</supplyDescrGroup></reqSupplies></preliminaryRqmts></faultIsolation>";

// The same two procedures in the older element names, with a yes and a no answer only. The 'no'
// leads into the other procedure and so triggers the check that depends on the issue.
const char kIsolation23[] =
    "<afi><afi-proc><isostep id=\"s1\"><title>First</title><question>Q?</question><answer><yes refid=\"s2\"/>"
    "<no refid=\"other\"/></answer></isostep><isostep id=\"s2\"><title>Second</title></isostep><isoend id=\"end\"/>"
    "</afi-proc><afi-proc><isostep id=\"other\"/></afi-proc></afi>";

// The 2.3 and 1.9 rows share one content text and differ only in the schema path. That the warning
// about a step in another procedure comes once for the first and not at all for the second
// therefore depends on the issue alone.
TEST_F(ModTypesTest, FaultKindsAndAnswersByGeneration) {
  const struct {
    const char* name;
    std::string text;
    DWORD typeTag;
    // Each yes, no and choice element counts as one answer, including the choice without a target:
    // 1 + 1 + 4 = 6 for the 4.1 text.
    std::size_t answers;
    // One link for each lru or sru, also for an empty one: the reporting module in 4.1 has one of
    // each, hence 2.
    std::size_t links;
    // Supplies, support equipment and spares of the preliminary requirements; the 4.1 text has the
    // one supply 'Oil'.
    std::size_t items;
    std::size_t otherProcedure;  // 36744
  } cases[] = {
      {"reporting 4.1",
       sModule41({"fault", "<faultReporting><isolatedFault><lru><name>Pump</name></lru></isolatedFault>"
                           "<observedFault><sru/></observedFault></faultReporting>", ""}),
       60, 0, 2, 0, 0},
      {"reporting 2.3", sModule23({"fault", "<afr><ifault><lru/></ifault></afr>", ""}), 60, 0, 1, 0, 0},
      {"isolation 4.1", sModule41({"fault", kIsolation41, ""}), 61, 6, 0, 1, 1},
      {"isolation 2.3", sModule23({"fault", kIsolation23, ""}), 61, 2, 0, 0, 1},
      {"isolation 1.9", sModule19({"fault", kIsolation23, ""}), 61, 2, 0, 0, 0},
  };
  int n = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::unique_ptr<CMod> parsed = pModule("f" + std::to_string(n++) + ".xml", c.text);
    // The cast gives null both for a failed parse and for a wrong type. Ownership stays with
    // parsed, so module is valid until the end of the round.
    auto* module = dynamic_cast<CModFault*>(parsed.get());
    ASSERT_NE(module, nullptr);
    EXPECT_EQ(static_cast<DWORD>(module->eGetTypeTag()), c.typeTag);
    EXPECT_EQ(module->oIsFaultIsolation(), c.typeTag == 61);
    EXPECT_EQ(module->rvGetAnswer().size(), c.answers);
    EXPECT_EQ(module->rvGetIPCLink().size(), c.links);
    EXPECT_EQ(module->rvGetSuSuSpa().size(), c.items);
    // Made after parsing, so that only messages of the check are counted.
    CRecordingListener listener;
    module->CheckInternExtended();
    EXPECT_EQ(uCount(listener, MSG_WARN, pressel_msg::kSourceDestinationInstructionNotContained), c.otherProcedure);
    if (c.otherProcedure == 1) {
      // The message names the element as the module spells it, so either generation's step name is
      // accepted.
      EXPECT_TRUE(oHasText(listener, L"('isolationStep' with 'other')") ||
                  oHasText(listener, L"('isostep' with 'other')"));
    }
  }
}

// Follows the six answers of the 4.1 text from the check to the written file. The check settles
// the link states, and the writer then turns them into links or state marks, so the check has to
// come first.
TEST_F(ModTypesTest, IsolationAnswersGetStatesAndLinks) {
  std::unique_ptr<CMod> parsed = pModule("afi.xml", sModule41({"fault", kIsolation41, ""}));
  auto* module = dynamic_cast<CModFault*>(parsed.get());
  ASSERT_NE(module, nullptr);
  CRecordingListener listener;
  module->CheckInternExtended();
  std::vector<DWORD> states;
  for (const CTagAnswer* answer : module->rvGetAnswer()) states.push_back(answer->muLinkState);
  // In answer order: the steps 's2' and 'other' and the paragraph 'pp' are found and have state 0,
  // the choice without a reference is 2, the unknown id 'nowhere' is 1, and the table is 0.
  EXPECT_EQ(states, (std::vector<DWORD> {0, 0, 0, 2, 1, 0}));
  // Entry 0 of the cascade list is the procedure and entry 1 its first step, the one that holds
  // this answer.
  EXPECT_EQ(module->rvGetAnswer()[0]->pGetParentTagElement(), module->rvGetCascade()[1]) << "the enclosing step";

  EXPECT_TRUE(CMod::oWrite(module));
  // The paragraph exists, so the check left its state at 0; only the writer finds that a paragraph
  // cannot be the target of an answer, and it reports this once.
  EXPECT_EQ(uCount(listener, MSG_ERROR, pressel_msg::kFaultModuleItNotPossible), 1u);
  EXPECT_TRUE(oHasText(listener, L"(Tag:'para' - ID:'pp')"));
  EXPECT_TRUE(oLogHas("numeration"));
  const std::string written = sWorkCopy("afi.xml");
  EXPECT_NE(written.find("<yesAnswer nextActionRefId=\"s2\" vxid=\"VX$"), std::string::npos) << written;
  // Step 's2' is the second step of the first procedure, hence 1.2, and its title becomes the link
  // text.
  EXPECT_EQ(uCountText(written, "<vxlink vxlang=\"isolationStep\" num=\"1.2\" text=\"Second\"/>"), 1u) << written;
  // Step 'other' opens the second procedure and has no title, so the text attribute is left out
  // and not written empty.
  EXPECT_EQ(uCountText(written, "<vxlink vxlang=\"isolationStep\" num=\"2.1\"/>"), 1u) << "no title, no text";
  EXPECT_EQ(uCountText(written, "<vxlink vxlang=\"table\" num=\"1\" text=\"Tab\"/>"), 1u);
  // Three links for six answers: two steps and the table. The paragraph gets an error instead, and
  // the two remaining answers get a state.
  EXPECT_EQ(uCountText(written, "<vxlink"), 3u) << "none for the paragraph";
  // State 2, the choice without a reference, is written as 'defect'; state 1, the id not found, is
  // written as 'unavail' below.
  EXPECT_EQ(uCountText(written, "vxstate=\"defect\""), 1u);
  EXPECT_EQ(uCountText(written, "vxstate=\"unavail\""), 1u);
  EXPECT_EQ(uCountText(written, "<vxinfo num=\"1.1.1\"/>"), 1u) << "the question's number";
}

// The check depends on what the references are bound to, not on how they were found. So the test
// sets states and targets by hand and can bring about cases such as a defect reference without
// building a publication for each.
TEST_F(ModTypesTest, ContainerChecks) {
  // Target modules of each kind; the container's references are bound in the test.
  std::unique_ptr<CMod> desc = pModule("t_desc.xml", sModule23({"descript", "<descript/>", ""}));
  std::unique_ptr<CMod> desc2 = pModule("t_desc2.xml", sModule41({"descript", "<description/>", ""}));
  std::unique_ptr<CMod> proc = pModule("t_proc.xml", sModule23({"proced", "<proced/>", ""}));
  std::unique_ptr<CMod> wiring = pModule("t_wrng.xml", sModule23({"wrngdata", "<wrngdata/>", ""}));
  std::unique_ptr<CMod> other = pModule("t_cont.xml", sModule41({"container", "<container/>", ""}));
  ASSERT_TRUE(desc && desc2 && proc && wiring && other);
  // The container as the run's file list has it, so it can find itself.
  const std::string own = sModule23({"container", "<container><refdm><avee><modelic>AJ</modelic><sdc>A</sdc>"
                                                  "<chapnum>32</chapnum><section>1</section><subsect>0</subsect>"
                                                  "<subject>00</subject><discode>01</discode><discodev>A</discodev>"
                                                  "<incode>520</incode><incodev>A</incodev><itemloc>A</itemloc>"
                                                  "</avee></refdm></container>", ""});
  CFileList& files = *mRun.pCGetFileList();
  files.AddFileHead(sToWString(mDir.sWrite("in/self.xml", own)));
  files.Analyse(nullptr, false);
  // The module is created from the file list's own head, not from a separate one, so a search
  // through the run's files leads back to this very container.
  std::unique_ptr<CMod> self(CMod::pCCreate(files.pCFindFileNotConst(L"self.xml"), nullptr, &mRun));
  ASSERT_TRUE(self);
  ASSERT_TRUE(CMod::oParse(self.get()));
  ASSERT_EQ(self->rvGetRexDMs().size(), 1u);

  const std::string refdm = "<refdm><avee><modelic>AJ</modelic><sdc>A</sdc><chapnum>32</chapnum><section>1</section>"
                            "<subsect>0</subsect><subject>00</subject><discode>01</discode><discodev>A</discodev>"
                            "<incode>941</incode><incodev>A</incodev><itemloc>A</itemloc></avee></refdm>";
  const CMod* none = nullptr;
  // The two markers are addresses that are only compared, never followed. Before a target is
  // bound, the loop below replaces the first by the real container and the second by null.
  const CMod* const kSelf = reinterpret_cast<const CMod*>(1);  // the container itself
  const CMod* const kDefect = reinterpret_cast<const CMod*>(2);  // a defect reference
  const struct {
    const char* name;
    bool pursuit;
    std::vector<const CMod*> targets;
    // The expected messages in the order they are sent, with their level. With reference pursuit
    // on, an unresolved reference is an error, without it a warning.
    std::vector<std::pair<eMessageType, DWORD>> messages;
  } cases[] = {
      {"one unresolved, pursuit", true, {none}, {{MSG_WARN, 36516}, {MSG_ERROR, 36167}}},
      {"one unresolved", false, {none}, {{MSG_WARN, 36516}, {MSG_WARN, 36308}}},
      {"one type", false, {desc.get(), desc2.get()}, {}},
      {"two types", false, {desc.get(), proc.get(), desc2.get()}, {{MSG_ERROR, 36492}}},
      {"wiring among others", false, {desc.get(), wiring.get()}, {{MSG_CRITICAL, 36493}}},
      {"wiring first", false, {wiring.get(), proc.get()}, {{MSG_CRITICAL, 36493}}},
      {"container first", false, {other.get(), proc.get(), proc.get()}, {{MSG_ERROR, 36330}}},
      {"defect passed over", false, {kDefect, desc.get()}, {}},
      {"itself", false, {kSelf}, {{MSG_WARN, 36516}, {MSG_ERROR, 36378}}},
  };
  // Only these ids are compared; whatever else the check reports is ignored, so an unrelated
  // message does not break a row. A new expected id must be added here too, or it would never be
  // seen.
  const std::vector<DWORD> watched {36516, 36167, 36308, 36492, 36493, 36330, 36378};
  int n = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    mRun.pCGetPubSetsNotConst()->rGetIniConfig().SetRefPursuit(c.pursuit);
    std::string content;
    for (std::size_t i = 0; i < c.targets.size(); ++i) content += refdm;
    std::unique_ptr<CMod> built;
    CMod* container = nullptr;
    // The self-reference needs the container known to the file list. All other cases get a fresh
    // module with one reference per target.
    if (c.targets[0] == kSelf) {
      container = self.get();
    } else {
      built = pModule("cont" + std::to_string(n++) + ".xml", sModule23({"container", "<container>" + content +
                                                                                         "</container>", ""}));
      container = built.get();
    }
    ASSERT_NE(container, nullptr);
    // The list is copied so that the references can be changed through plain pointers; the objects
    // themselves are those of the container.
    std::vector<CTagRexDM*> refs(container->rvGetRexDMs().begin(), container->rvGetRexDMs().end());
    // References and targets are matched by position in the next loop, so their numbers have to
    // agree.
    ASSERT_EQ(refs.size(), c.targets.size());
    for (std::size_t i = 0; i < refs.size(); ++i) {
      const CMod* target = c.targets[i] == kSelf ? self.get() : c.targets[i] == kDefect ? nullptr : c.targets[i];
      // State 2 marks a defect reference, which the check has to pass over: in that row the
      // description behind it decides alone and no message is expected.
      refs[i]->miLinkState = c.targets[i] == kDefect ? 2 : 0;
      refs[i]->mpTargetMod = const_cast<CMod*>(target);
    }
    // The target modules live through all cases, while a built container goes at the end of its
    // round. Clearing the link keeps a target from carrying the previous container into this
    // check.
    for (CMod* target : {desc.get(), desc2.get(), proc.get(), wiring.get(), other.get()}) target->SetInContainer(nullptr);
    CRecordingListener listener;
    bool aborted = false;
    try {
      container->CheckInternExtended();
    } catch (const CVXAbort&) {
      aborted = true;  // a Critical message ends the run
    }
    // A run is expected to stop just when the single expected message is critical, which holds for
    // the two wiring rows. An abort elsewhere, or none here, fails.
    EXPECT_EQ(aborted, c.messages.size() == 1 && c.messages[0].first == MSG_CRITICAL);
    std::vector<std::pair<eMessageType, DWORD>> got;
    for (const SMsgEvent& e : listener.mvEvents)
      if (std::find(watched.begin(), watched.end(), e.uId) != watched.end()) got.emplace_back(e.eType, e.uId);
    EXPECT_EQ(got, c.messages);
    if (c.targets[0] == none) {
      // The check changes the reference itself: from 0, with no target, to 1.
      EXPECT_EQ(refs[0]->miLinkState, 1) << "unresolved: unavailable";
    }
    for (const CMod* target : c.targets) {
      // After an abort the links of the targets are not defined by this test, and unresolved or
      // defect references have no target to ask. A container that refers to itself is entered as
      // its own container.
      if (!aborted && target != none && target != kDefect) {
        EXPECT_EQ((target == kSelf ? container : target)->pCGetModInContainer(), container);
      }
    }
    if (c.targets[0] == kDefect) {
      EXPECT_EQ(desc->pCGetModInContainer(), container);
    }
  }
  EXPECT_TRUE(oLogHas("not implemented yet")) << "36330 in the internal log";
}

// The parser hands the texts to the run's data set, where references from other modules find them
// by number. The content holds a number used twice, an entry without text, and one known and one
// unknown kind of repository.
TEST_F(ModTypesTest, CommonRepositoryTextsGoToTheRun) {
  const std::string content =
      "<commonRepository><cautionRepository><cautionSpec><cautionIdent cautionIdentNumber=\"C1\"/>"
      "<warningAndCautionPara>Hot</warningAndCautionPara></cautionSpec><cautionSpec>"
      "<cautionIdent cautionIdentNumber=\"C1\"/><warningAndCautionPara>Again</warningAndCautionPara></cautionSpec>"
      "<cautionSpec><cautionIdent cautionIdentNumber=\"C2\"/></cautionSpec></cautionRepository>"
      "<warningRepository><warningSpec><warningIdent warningIdentNumber=\"W1\"/>"
      "<warningAndCautionPara>Sharp</warningAndCautionPara></warningSpec></warningRepository>"
      "<enterpriseRepository/><toolRepository id=\"tools\"/></commonRepository>";
  // The messages come while the module is being parsed, so the listener must exist before it.
  CRecordingListener listener;
  std::unique_ptr<CMod> module = pModule("comrep.xml", sModule41({"comrep", content, ""}));
  ASSERT_TRUE(module);
  const CPubDataSet& set = *mRun.pCGetDataSet();
  // The second entry for C1 says 'Again'. It is reported and dropped, so references keep the text
  // that was found first.
  EXPECT_NE(set.rsFindCaution(L"C1").find(L"Hot"), std::wstring::npos) << "the first text stays";
  // An entry without a paragraph is still stored, so a reference to C2 differs from one to an
  // unknown number, which would give gsPubEmpty.
  EXPECT_NE(set.rsFindCaution(L"C2"), gsPubEmpty);
  EXPECT_NE(set.rsFindWarning(L"W1").find(L"Sharp"), std::wstring::npos);
  EXPECT_EQ(uCount(listener, MSG_ERROR, pressel_msg::kFollowingIdentNumberUsedMoreThan), 1u) << "the data set reports the repeated identifier";
  // Two repositories in the text hold no items, but only enterpriseRepository is warned about;
  // toolRepository is known, even when it is empty.
  EXPECT_EQ(uCount(listener, MSG_WARN, pressel_msg::kFollowingUsedTagNotImplemented), 1u) << "only the child without engine identifier";
  EXPECT_TRUE(oHasText(listener, L": Following used tag is not implemented yet: enterpriseRepository"));
  EXPECT_TRUE(oLogHas("Following used tag is not implemented yet: enterpriseRepository"));
}

// The items references print by name: the number on the `...Spec` element or
// its ident child; the first definition of a number stays; an item without
// a number is left out; a part goes by its maker and part number with its
// `partSpec` entry; an applicability by its identifier with the display text
// it maps to; a tool by its number with its short name, else its
// description; the repositories, the introduction and the areas are no
// unhandled content.
TEST_F(ModTypesTest, CommonRepositoryItemsNameTheirReferences) {
  const std::string content =
      "<commonRepository><commonInfo><para>About the items</para></commonInfo><controlIndicatorRepository>"
      "<controlIndicatorGroup><controlIndicatorSpec "
      "controlIndicatorNumber=\"ci-1\"><controlIndicatorKey> 4 </controlIndicatorKey><controlIndicatorName>Pedals"
      "</controlIndicatorName></controlIndicatorSpec><controlIndicatorSpec><controlIndicatorName>No number"
      "</controlIndicatorName></controlIndicatorSpec></controlIndicatorGroup></controlIndicatorRepository>"
      "<functionalItemRepository><functionalItemSpec><functionalItemIdent functionalItemNumber=\"L1\"/><name>Front "
      "light</name></functionalItemSpec><functionalItemSpec><functionalItemIdent functionalItemNumber=\"L1\"/><name>"
      "Second</name></functionalItemSpec></functionalItemRepository><zoneRepository><zoneSpec><zoneIdent "
      "zoneNumber=\"100\"/></zoneSpec></zoneRepository><partRepository><partSpec id=\"p1\"><partIdent "
      "partNumberValue=\" LRU-1 \" manufacturerCodeValue=\"KZ777\"/><itemIdentData><descrForPart>Lamp</descrForPart>"
      "</itemIdentData><techData><specialStorage>1</specialStorage></techData></partSpec><partSpec><partIdent "
      "partNumberValue=\"LRU-2\" manufacturerCodeValue=\"KZ777\"/><itemIdentData><partKeyword>Lens</partKeyword>"
      "</itemIdentData></partSpec></partRepository><applicRepository><applicSpec applicMapRefId=\"a1\">"
      "<applicSpecIdent applicIdentValue=\"app-1\"/></applicSpec><applicSpec applicMapRefId=\"a9\"><applicSpecIdent "
      "applicIdentValue=\"app-2\"/></applicSpec></applicRepository><toolRepository><toolSpec><toolIdent "
      "toolNumber=\"T-1\" manufacturerCodeValue=\"KZ666\"/><itemIdentData><descrForPart>Gauge for tyres"
      "</descrForPart><shortName>Gauge</shortName></itemIdentData></toolSpec><toolSpec><toolIdent toolNumber=\"T-2\"/>"
      "<itemIdentData><descrForPart>Hose</descrForPart></itemIdentData></toolSpec></toolRepository>"
      "<functionalPhysicalAreaRepository><functionalPhysicalAreaSpec><functionalPhysicalAreaIdent systemCode=\"D00\"/>"
      "<shortName>Frame</shortName></functionalPhysicalAreaSpec></functionalPhysicalAreaRepository></commonRepository>";
  // Only 'a1' is defined here. The second applicability entry points to 'a9', so it has no display
  // text to map to and is not stored.
  const std::string applics =
      "<referencedApplicGroup><applic id=\"a1\"><displayText><simplePara> Model A </simplePara></displayText>"
      "</applic></referencedApplicGroup>";
  CRecordingListener listener;
  // The applicability group goes before the repository in the same content, because the entries
  // refer to it by id.
  std::unique_ptr<CMod> module = pModule("items.xml", sModule41({"comrep", applics + content, ""}));
  ASSERT_TRUE(module);
  const CPubDataSet& set = *mRun.pCGetDataSet();
  // Items are stored under the name of the element that refers to them, together with the number.
  // Key and shown number may differ, which is why the rows give both.
  const struct {
    const wchar_t* reference;
    const wchar_t* number;
    const wchar_t* name;
    // What is printed in place of the number: a control's key, trimmed from ' 4 ' to '4' instead
    // of 'ci-1', or the part number without its maker. For the other kinds it is the number
    // itself.
    const wchar_t* shown;
  } cases[] = {{L"controlIndicatorRef", L"ci-1", L"Pedals", L"4"},
               {L"functionalItemRef", L"L1", L"Front light", L"L1"},
               {L"zoneRef", L"100", L"", L"100"},
               {L"partRef", L"KZ777/LRU-1", L"Lamp", L"LRU-1"},
               {L"partRef", L"KZ777/LRU-2", L"Lens", L"LRU-2"},
               {L"applicRef", L"app-1", L"Model A", L"app-1"},
               {L"toolRef", L"T-1", L"Gauge", L"T-1"},
               {L"toolRef", L"T-2", L"Hose", L"T-2"}};
  // Zone 100 has no name and is found with an empty one, so a missing name does not keep an item
  // out. The tool T-1 has a maker, yet unlike a part it is found by its number alone.
  for (const auto& c : cases) {
    const SRepositoryItem* item = set.pFindRepositoryItem(c.reference, c.number);
    ASSERT_NE(item, nullptr) << sToString(c.reference);
    EXPECT_EQ(item->sName, c.name);
    EXPECT_EQ(item->sNumber, c.shown);
  }
  // The arguments are part number, then maker, but the key puts the maker first. A lookup that
  // builds the key by hand in the order of the arguments would find nothing.
  EXPECT_EQ(sPartItemKey(L"LRU-1", L"KZ777"), L"KZ777/LRU-1") << "a part by its maker and number";
  const SRepositoryItem* part = set.pFindRepositoryItem(L"partRef", sPartItemKey(L"LRU-1", L"KZ777"));
  ASSERT_NE(part, nullptr);
  EXPECT_NE(part->sSpec.find(L"<specialStorage>1</specialStorage>"), std::wstring::npos) << "its data for the list";
  // The same number may occur in several kinds, so asking for a control's number among the
  // functional items finds nothing.
  EXPECT_EQ(set.pFindRepositoryItem(L"functionalItemRef", L"ci-1"), nullptr) << "numbers are kept by kind";
  // The control without a number was left out altogether and not stored under an empty key.
  EXPECT_EQ(set.pFindRepositoryItem(L"controlIndicatorRef", L""), nullptr);
  EXPECT_EQ(set.pFindRepositoryItem(L"applicRef", L"app-2"), nullptr) << "an applicability without products";
  // Every kind of child used in this text is known to the parser, the introduction and the areas
  // included.
  EXPECT_EQ(uCount(listener, MSG_WARN, pressel_msg::kFollowingUsedTagNotImplemented), 0u);
}

// Requirements are gathered from all inspections into one list: 'Oil' from the first, 'Nut' and
// 'Bolt' from the second, while the equip element becomes a parts link.
TEST_F(ModTypesTest, MaintenancePlanningParts) {
  std::unique_ptr<CMod> parsed = pModule(
      "sched.xml",
      sModule23({"schedul",
                 "<schedule><definspec><prelreqs><supplies><supply><nomen>Oil</nomen></supply></supplies></prelreqs>"
                 "</definspec><definspec><prelreqs><spares><spare><nomen>Nut</nomen></spare><spare><nomen>Bolt"
                 "</nomen></spare></spares></prelreqs><equip/></definspec></schedule>",
                 ""}));
  auto* module = dynamic_cast<CModSched*>(parsed.get());
  ASSERT_NE(module, nullptr);
  EXPECT_EQ(module->rvGetCascade().size(), 2u);
  ASSERT_EQ(module->rvGetSuSuSpa().size(), 3u) << "the items of every preliminary-requirements element";
  // Entry 2 is 'Bolt'. Its number is 2 and not 3 because spares are counted apart from the supply
  // before them.
  EXPECT_EQ(module->rvGetSuSuSpa()[2]->sGetLinkNum(), L"2");
  EXPECT_EQ(module->rvGetIPCLink().size(), 1u);
  EXPECT_EQ(module->rvGetIPCLink()[0]->eGetType(), eTagEquip);
  EXPECT_TRUE(CMod::oWrite(module));
  // Two elements carry a plain 2, the second inspection through its cascade and the second spare
  // through its own count.
  EXPECT_EQ(uCountText(sWorkCopy("sched.xml"), "<vxinfo num=\"2\"/>"), 2u) << "second inspection and spare";
}

// The close-up element is kept in both generations, but only steps inside closeup count as closing
// steps. A step1 within closereqs is passed over and gets no number.
TEST_F(ModTypesTest, ProcedureCloseUpInBothGenerations) {
  const struct {
    const char* name;
    std::string text;
    const char* close;  // the close-up element's name
    // Nested steps are included: two step1 and one step2 make 3 in the first row.
    std::size_t closeSteps;
  } cases[] = {
      {"2.3 close-up", sModule23({"proced", "<proced><mainfunc><step1/></mainfunc><closeup><step1/><step1><step2/>"
                                            "</step1></closeup></proced>", ""}),
       "closeup", 3},
      {"2.3 close requirements", sModule23({"proced", "<proced><mainfunc><step1/></mainfunc><closereqs><step1/>"
                                                      "</closereqs></proced>", ""}),
       "closereqs", 0},
      {"4.1 close requirements", sModule41({"proced", "<procedure><mainProcedure><proceduralStep/></mainProcedure>"
                                                      "<closeRqmts><noConds/></closeRqmts></procedure>", ""}),
       "closeRqmts", 0},
  };
  int n = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string file = "close" + std::to_string(n++) + ".xml";
    std::unique_ptr<CMod> parsed = pModule(file, c.text);
    auto* module = dynamic_cast<CModProc*>(parsed.get());
    ASSERT_NE(module, nullptr);
    ASSERT_NE(module->pCGetClose(), nullptr);
    EXPECT_EQ(sToString(module->pCGetClose()->rsGetName()), c.close);
    EXPECT_EQ(module->rvGetClose().size(), c.closeSteps);
    EXPECT_TRUE(CMod::oWrite(module));
    const std::string written = sWorkCopy(file);
    // The main step is always numbered 1. With a close-up its first step is a second 1, since the
    // closing steps start a count of their own; they run 1, 2, 2.1.
    EXPECT_EQ(uCountText(written, "<vxinfo num=\"1\"/>"), c.closeSteps == 0 ? 1u : 2u) << written;
    EXPECT_EQ(uCountText(written, "<vxinfo num=\"2.1\"/>"), c.closeSteps == 0 ? 0u : 1u);
  }
}

// Estimated times become minutes in the check; a repeated support item's
// links are checked with the others.
TEST_F(ModTypesTest, ProcedureChecksReadPersonsAndItems) {
  std::unique_ptr<CMod> parsed = pModule(
      "procchk.xml", sModule23({"proced", "<proced><prelreqs><reqpers><person man=\"A\"/><esttime>1.5 h</esttime>"
                                          "</reqpers></prelreqs><mainfunc><step1/></mainfunc></proced>", ""}));
  auto* module = dynamic_cast<CModProc*>(parsed.get());
  ASSERT_NE(module, nullptr);
  ASSERT_EQ(module->rvGetReqPers().size(), 1u);
  // Parsing keeps the estimated time as text only; -1 stands for minutes not worked out yet.
  EXPECT_EQ(module->rvGetReqPers()[0]->miMinutes, -1);
  CRecordingListener listener;
  // This check turns '1.5 h' into 1.5 × 60 = 90 minutes and stores them in the person's entry, so
  // code that needs minutes has to run after it.
  module->CheckInternExtended();
  module->CheckExternExtended();
  EXPECT_EQ(module->rvGetReqPers()[0]->miMinutes, 90) << sToString(module->rvGetReqPers()[0]->msEstTime);
  EXPECT_FALSE(oHasText(listener, L"not built yet"));
}

}  // namespace mod_types_test

namespace mod_types_test {

// A container is wiring data by its first reference bound to a usable module.
TEST_F(ModTypesTest, ContainersOfWiringData) {
  std::unique_ptr<CMod> desc = pModule("w_desc.xml", sModule23({"descript", "<descript/>", ""}));
  std::unique_ptr<CMod> wiring = pModule("w_wrng.xml", sModule23({"wrngdata", "<wrngdata/>", ""}));
  // The code in the references does not matter here, as every case binds them by hand; three of
  // them leave one that stays unbound behind the two under test.
  const std::string refdm = "<refdm><avee><modelic>AJ</modelic><sdc>A</sdc><chapnum>32</chapnum><section>1</section>"
                            "<subsect>0</subsect><subject>00</subject><discode>01</discode><discodev>A</discodev>"
                            "<incode>941</incode><incodev>A</incodev><itemloc>A</itemloc></avee></refdm>";
  std::unique_ptr<CMod> container =
      pModule("w_cont.xml", sModule23({"container", "<container>" + refdm + refdm + refdm + "</container>", ""}));
  ASSERT_TRUE(desc && wiring && container);
  std::vector<CTagRexDM*> refs(container->rvGetRexDMs().begin(), container->rvGetRexDMs().end());
  ASSERT_EQ(refs.size(), 3u);
  // References that are defect, unavailable or unbound are passed over, and the first usable one
  // decides alone. In the last row a description comes first, so the wiring module behind it no
  // longer counts.
  const struct {
    const char* name;
    int state0;
    CMod* target0;
    CMod* target1;
    bool wiringData;
  } cases[] = {
      {"missing, then wiring", 1, nullptr, wiring.get(), true},
      {"unbound, then wiring", 0, nullptr, wiring.get(), true},
      {"defect wiring, then description", 2, wiring.get(), desc.get(), false},
      {"unavailable wiring, then wiring", 1, wiring.get(), wiring.get(), true},
      {"description first", 0, desc.get(), wiring.get(), false},
  };
  for (const auto& c : cases) {
    // State and target are set for every reference in each round, because the same container
    // serves all cases and would otherwise keep the bindings of the row before.
    refs[0]->miLinkState = c.state0;
    refs[0]->mpTargetMod = c.target0;
    refs[1]->mpTargetMod = c.target1;
    refs[1]->miLinkState = 0;
    refs[2]->mpTargetMod = nullptr;
    EXPECT_EQ(oIsWiringMod(container.get()), c.wiringData) << c.name;
  }
  // A wiring module answers for itself, without any reference.
  EXPECT_TRUE(oIsWiringMod(wiring.get()));
  EXPECT_FALSE(oIsWiringMod(desc.get()));
}

// Counts what a module contains, not what it names: ICN-1 is shown in both figures and counts
// twice among the graphics, so the total is 2 + 1 = 3.
TEST_F(ModTypesTest, StatisticsCounts) {
  const std::string subset = "<!ENTITY ICN-1 SYSTEM \"ICN-1.cgm\" NDATA cgm>\n<!ENTITY ICN-2 SYSTEM \"ICN-2.cgm\" "
                             "NDATA cgm>\n<!NOTATION cgm SYSTEM \"cgm\">";
  const std::string content =
      "<descript><para0><title>P</title><para><xref xrefid=\"t1\" xidtype=\"table\"/><refdm><avee><modelic>AJ"
      "</modelic><sdc>A</sdc><chapnum>32</chapnum><section>1</section><subsect>0</subsect><subject>00</subject>"
      "<discode>01</discode><discodev>A</discodev><incode>941</incode><incodev>A</incodev><itemloc>A</itemloc>"
      "</avee></refdm></para><table id=\"t1\"><title>T</title><tgroup cols=\"1\"><tbody><row><entry>a</entry></row>"
      "</tbody></tgroup></table><table><title>U</title><tgroup cols=\"1\"><tbody><row><entry>b</entry></row>"
      "</tbody></tgroup></table><figure id=\"f1\"><title>F</title><graphic boardno=\"ICN-1\"/>"
      "<graphic boardno=\"ICN-2\"/></figure><figure id=\"f2\"><title>G</title><graphic boardno=\"ICN-1\"/>"
      "</figure></para0></descript>";
  std::unique_ptr<CMod> module = pModule("stats.xml", sModule23({"descript", content, subset}));
  ASSERT_TRUE(module);
  // The two figures are addressed by index below, so the test has to stop here if one is missing.
  ASSERT_EQ(module->rvGetFigures().size(), 2u);
  // Hotspots count names per figure: two on the first (one shown twice), one on the second.
  CTagFigure* first = module->rvGetFigures()[0];
  CTagFigure* second = module->rvGetFigures()[1];
  // The hotspots are entered by hand, as the module's text defines none. 'hs1' sits on both
  // graphics of the first figure but counts once there, and once more in the second figure: 2 + 1
  // = 3.
  first->AddHs2Map(L"hs1", first->rvGetFigGraphs()[0].get());
  first->AddHs2Map(L"hs1", first->rvGetFigGraphs()[1].get());
  first->AddHs2Map(L"hs2", first->rvGetFigGraphs()[1].get());
  second->AddHs2Map(L"hs1", second->rvGetFigGraphs()[0].get());
  EXPECT_EQ(module->uCntGraphics(), 3u);
  EXPECT_EQ(module->uCntHotspots(), 3u);
  // The table without an id counts like the one with an id, hence 2 tables, and one xref and one
  // refdm make up the references. Readers of the array go by position, so its order is part of
  // what is checked.
  const std::array<DWORD, 13> counts = pressel_dataset::vModStatCounts(*module);
  // ApplicModels, InlineApplics, Tables, Figures, Graphics, Hotspots, Symbols,
  // Multimedias, XREFs, RefDMs, CSNRefs, TechRepRefs, CSNs.
  EXPECT_EQ(counts, (std::array<DWORD, 13> {0, 0, 2, 2, 3, 3, 0, 0, 1, 1, 0, 0, 0}));
}

}  // namespace mod_types_test
