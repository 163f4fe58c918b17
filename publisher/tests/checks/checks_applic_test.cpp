// The applicability check: model kinds, the reference-level model, version
// ranks; inline statements; the required persons' estimated times.
#include <gtest/gtest.h>

#include "checks/checks_fixture.h"
#include "dataset/data_set.h"
#include "tags/tag_applic.h"
#include "tags/tag_proc.h"

namespace checks_applic_test {
using checks_test::CCheckListener;
using checks_test::CCheckMod;
using checks_test::SMsg;

// Builds applicability models from small pieces of markup, runs a module's check on them and
// compares the messages a listener collects with the state left in the model. The fixture owns the
// heads, modules and models, so a test can keep plain references to them. Tests of the
// reference-level rules first put such a model into the run's data set, and the mandator and job
// type are set before the check they influence. The last two tests use the same modules for inline
// statements and for the times of required persons.
class ChecksApplic : public checks_test::ChecksTest {
 protected:
  template <class T = CCheckMod>
  T& rTyped(double issue) {
    // The module keeps working with a raw pointer to its head. Head and module each sit in their
    // own heap object, so references handed out earlier stay valid when a later call makes the
    // vectors grow.
    mvHeads.push_back(std::make_unique<CFileHead>(CFileHead::create(DESCRIPT, issue)));
    mvOthers.push_back(std::make_unique<T>(mvHeads.back().get(), &mRun));
    // The cast holds because the element just added was created as a T.
    return static_cast<T&>(*mvOthers.back());
  }
  CTagModel& rModel(CMod& module, const std::wstring& markup, const std::wstring* type = nullptr) {
    mvModels.push_back(std::make_unique<CTagModel>(&module, Load(markup), type, false));
    return *mvModels.back();
  }
  // Puts the reference-level model in force: a level-1 model with content.
  void SetReferenceLevel() {
    // The module made here carries the reference model only; the tests check modules of their own.
    CMod& module = rTyped(2.3);
    mRun.pCGetDataSet()->pAddApplModel(&module, Load(L"<model model='INLINE1'><version version='v'/></model>"),
                                       nullptr, L"reference", false, false);
    // A failed ASSERT leaves just this helper, not the calling test. Being no longer classic is
    // the sign that the reference-level rules apply.
    ASSERT_FALSE(mRun.pCGetDataSet()->oIsApplClassic());
  }

  std::vector<std::unique_ptr<CMod>> mvOthers;
  // Declared after the modules, so the models are destroyed first and do not outlive the module
  // each was built with.
  std::vector<std::unique_ptr<CTagModel>> mvModels;
};

// These cases run without a reference-level model, which is why a plain ALL passes here in issue
// 2.3 and is an error in the next test.
TEST_F(ChecksApplic, ModelKindsAndVersions) {
  const struct {
    const char* name;
    double issue;
    const wchar_t* markup;
    // In the ranks case the order ignores letter case: a to B passes, B to a fails. The range from
    // 12-3 is reported as invalid and not compared as well, ABCDE sorts before ABCDEF but after 1,
    // and a range without an end fails as 9 against nothing.
    std::vector<SMsg> messages;
    bool defect;
    const wchar_t* model;
    DWORD kind;
  } cases[] = {
      {"issue 1 VERSION", 1.7, L"<model model='version'><version version='v1'/></model>", {}, false, L"VERSION", 2},
      {"issue 1 empty VERSION", 1.7, L"<model model='VERSION'/>",
       {{MSG_ERROR, L"APPLIC: MODEL 'VERSION' must have detailed specifications."}}, true, L"VERSION", 2},
      {"ALL only all", 2.3, L"<model model='ALL'><version version='All'/></model>",
       {{MSG_ERROR, L"APPLIC: MODEL 'ALL': VERSION='all' is not allowed in this constellation!"}}, true, L"ALL", 1},
      {"ALL with two versions", 2.3, L"<model model='ALL'><version version='all'/><version version='x'/></model>", {},
       false, L"ALL", 1},
      {"issue 2 ALL without reference level", 2.3, L"<model model='ALL'/>", {}, false, L"ALL", 1},
      {"ranks", 2.3,
       L"<model model='VERSION'><version version='v'><versrank><range from='a' to='B'/><range from='B' to='a'/>"
       L"<range from='12-3' to='5'/><range from='ABCDE' to='1'/><range from='ABCDE' to='ABCDEF'/>"
       L"<range from='9'/></versrank></version></model>",
       {{MSG_ERROR, L"APPLIC: MODEL 'VERSION' VERSION 'v': VERSRANK/FROM > VERSRANK/TO (B>a)."},
        {MSG_ERROR, L"APPLIC: MODEL 'VERSION' VERSION 'v': the value for VERSRANK/FROM ('12-3') is invalid."},
        {MSG_ERROR, L"APPLIC: MODEL 'VERSION' VERSION 'v': VERSRANK/FROM > VERSRANK/TO (ABCDE>1)."},
        {MSG_ERROR, L"APPLIC: MODEL 'VERSION' VERSION 'v': VERSRANK/FROM > VERSRANK/TO (9>)."}},
       true, L"VERSION", 2},
  };
  for (const auto& c : cases) {
    CCheckMod& module = rTyped(c.issue);
    CTagModel& model = rModel(module, c.markup);
    CCheckListener listener;
    // The result is false even for the rows with errors; there the defect shows in the model's
    // state alone.
    EXPECT_FALSE(module.oCheckModelForTest(&model, false)) << c.name;
    EXPECT_EQ(listener.vChecks(), c.messages) << c.name;
    EXPECT_EQ(model.oIsStateDefect(), c.defect) << c.name;
    // The name is kept in capitals, so the markup 'version' reads back as VERSION.
    EXPECT_EQ(model.rsGetModel(), c.model) << c.name;
    EXPECT_EQ(model.uGetModelInt(), c.kind) << c.name;
  }
}

// With the reference level in force the check's result and the defect state agree in each row,
// unlike in the test before.
TEST_F(ChecksApplic, ReferenceLevelModel) {
  SetReferenceLevel();
  const struct {
    const char* name;
    double issue;
    bool wiring;
    const wchar_t* markup;
    std::vector<SMsg> messages;
    bool result;
  } cases[] = {
      {"empty model", 2.3, false, L"<model/>",
       {{MSG_ERROR, L"APPLIC: MODEL is empty."}, {MSG_ERROR, L"APPLIC: MODEL ' ': it must be ALL1/ALL2/INLINE1/INLINE2."}},
       true},
      {"issue 2 ALL", 2.3, false, L"<model model='ALL'/>",
       {{MSG_ERROR, L"APPLIC: MODEL 'ALL': it must be ALL1/ALL2/INLINE1/INLINE2."}}, true},
      {"inline2 in lower case", 2.3, false, L"<model model='inline2'><version version='v'/></model>", {}, false},
      {"issue 1 ALL1", 1.7, false, L"<model model='ALL1'><version version='v'/></model>",
       {{MSG_ERROR, L"APPLIC: MODEL 'ALL1': it must be ALL/VERSION."}}, true},
      {"wiring", 2.3, true, L"<model model='ALL'/>", {}, false},
  };
  for (const auto& c : cases) {
    CCheckMod& plain = rTyped(c.issue);
    auto& wiring = rTyped<checks_test::TCheckMod<CModWrngdata>>(c.issue);
    CTagModel& model = rModel(plain, c.markup);
    CCheckListener listener;
    // The wiring module is given a model built with the plain one. It accepts the same ALL that
    // the plain module reports in the second row.
    const bool result = c.wiring ? wiring.oCheckModelForTest(&model, false) : plain.oCheckModelForTest(&model, false);
    EXPECT_EQ(result, c.result) << c.name;
    EXPECT_EQ(listener.vChecks(), c.messages) << c.name;
    EXPECT_EQ(model.oIsStateDefect(), c.result) << c.name;
  }
  // Index 2 is the row with inline2, since SetReferenceLevel adds a module but no entry to
  // mvModels. The accepted lower-case name must have been stored in capitals.
  CTagModel& lower = *mvModels[2];
  EXPECT_EQ(lower.rsGetModel(), L"INLINE2");
  EXPECT_EQ(lower.uGetModelInt(), 512u);
}

TEST_F(ChecksApplic, MandatorsAndLevels) {
  SetReferenceLevel();
  for (const wchar_t* mandator : {L"PLV_3.4.0", L"PLV_3.3.1"}) {
    SetMandator(mandator);
    CCheckMod& module = rTyped(2.3);
    CTagModel& level2 = rModel(module, L"<model model='ALL2'><version version='v'><versrank><single>1</single>"
                                       L"</versrank></version><version version=''/></model>");
    CCheckListener listener;
    module.oCheckModelForTest(&level2, false);
    std::vector<SMsg> expected;
    // The mandator adds the error about the sub level. The warning on the empty version comes for
    // both mandators and follows that error.
    if (std::wstring(mandator) == L"PLV_3.4.0")
      expected.push_back({MSG_ERROR, L"APPLIC: MODEL 'ALL2': Sub level must not have VERSION."});
    expected.push_back({MSG_WARN, L"APPLIC: MODEL 'ALL2': empty version without VERSRANK."});
    EXPECT_EQ(listener.vChecks(), expected) << std::wstring(mandator).size();
    // Two messages mean that the error was among them; the warning alone must not mark the model
    // as defective.
    EXPECT_EQ(level2.oIsStateDefect(), expected.size() == 2);
  }
  // An empty ALL1 among other models: the reference-level messages at the run's level.
  SetMandator(L"NONE");
  for (const eCreation kind : {CREA_NEW, CREA_CHECK}) {
    // The job type decides the level of both messages: MSG_MAJOR for a checking run, MSG_WARN for
    // a new one.
    mJob.eType = kind;
    CCheckMod& module = rTyped(2.3);
    CTagModel& empty = rModel(module, L"<model model='ALL1'/>");
    CTagModel& exclusive = rModel(module, L"<model model='ALL1'><version version='ALL'><versrank><single>1</single>"
                                          L"</versrank></version></model>");
    CCheckListener listener;
    module.oCheckModelForTest(&empty, true);
    // Passing true reports under INLINEAPPLICS instead of APPLIC. The two calls stand in the order
    // in which the messages are expected.
    module.oCheckModelForTest(&exclusive, true);
    const eMessageType level = kind == CREA_CHECK ? MSG_MAJOR : MSG_WARN;
    EXPECT_EQ(listener.vChecks(),
              (std::vector<SMsg> {
                  {level, L"INLINEAPPLICS: MODEL 'ALL1': Inconsistent applic information: Missing rank entries or spare parts data."},
                  {level, L"INLINEAPPLICS: MODEL 'ALL1': Exclusive VERSION='all' must not have rank entries!"},
              }));
  }
}

TEST_F(ChecksApplic, StatementsAndTypes) {
  CCheckMod& module = rTyped(2.3);
  const std::wstring emptyType;
  // The type is given as a pointer. The inline checks in the test above pass none and get no TYPE
  // warning.
  CTagModel& typed = rModel(module, L"<model model='ALL'/>", &emptyType);
  CCheckListener listener;
  module.oCheckModelForTest(&typed, true);
  EXPECT_EQ(listener.vChecks(), (std::vector<SMsg> {{MSG_WARN, L"INLINEAPPLICS: TYPE is empty."}}));

  CTagApplic unused(&module, Load(L"<applic id='i1'><model model='VERSION'/></applic>"), true, false);
  CTagApplic noId(&module, Load(L"<applic><model model='VERSION'/></applic>"), true, false);
  CCheckListener second;
  module.CheckApplicForTest(nullptr, {&noId, &unused});
  std::vector<DWORD> ids = second.vIds();
  // The assertion must come first, because the next line reads two ids from the start of the list.
  // Later ids are left open.
  ASSERT_GE(ids.size(), 2u);
  EXPECT_EQ(std::vector<DWORD>(ids.begin(), ids.begin() + 2), (std::vector<DWORD> {36582, 36561}));
}

TEST_F(ChecksApplic, EstimatedTimesOfRequiredPersons) {
  CCheckMod& module = rTyped(2.3);
  const CXmlNode root = Load(L"<x><person man='A' esttime='1,5h'/><person man='B' esttime='1 h 30'/>"
                             L"<person man='C'/><person man='D' esttime='12,h'/></x>");
  std::vector<std::unique_ptr<CTagReqPers>> owned;
  for (const CXmlNode& node : root.selectNodes(L"person")) {
    // The loop's node is const, so the constructor gets a copy it may change.
    CXmlNode cursor = node;
    owned.push_back(std::make_unique<CTagReqPers>(&module, cursor));
  }
  std::vector<CTagReqPers*> persons;
  for (auto& person : owned) persons.push_back(person.get());
  // All times are cleared and three are set by hand, so the check's input does not depend on what
  // the constructor read from the markup.
  for (CTagReqPers* person : persons) person->msEstTime = L"";
  persons[0]->msEstTime = L"1,5h";
  persons[1]->msEstTime = L"1 h 30";
  persons[3]->msEstTime = L"12,h";
  CCheckListener listener;
  module.CheckReqPers(persons);
  EXPECT_EQ(listener.vChecks(),
            (std::vector<SMsg> {{MSG_WARN, L"REQPERS attribute ESTTIME '1 h 30' does not match with the specified "
                                           L"pattern and will not be analysed."}}));
  // The comma is a decimal sign: 1,5h is 1.5 times 60, or 90 minutes. A comma without digits after
  // it is accepted too, so 12,h gives 720.
  EXPECT_EQ(persons[0]->miMinutes, 90);
  EXPECT_EQ(persons[1]->miMinutes, -1) << "keeps its value";
  EXPECT_EQ(persons[2]->miMinutes, -1) << "no time, no message";
  EXPECT_EQ(persons[3]->miMinutes, 720);
}
}  // namespace checks_applic_test
