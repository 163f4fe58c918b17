// The check entries of parsed modules: what runs for deleted, wiring and
// ordinary modules of each issue, the failure handlers, the stop request,
// and the phases on the data set's pool.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <set>
#include <stdexcept>
#include <thread>

#include "checks/check_steps.h"
#include "checks/checks_parsed.h"
#include "dataset/data_set.h"
#include "fundel/convert.h"
#include "fundel/exception.h"
#include "fundel/message_ids.h"
#include "input/graph.h"
#include "library/message_ids.h"
#include "pressel/engine.h"
#include "xml/error.h"

namespace checks_drivers_test {
using checks_test::CCheckListener;
using checks_test::CCheckMod;
using checks_test::SMsg;
using checks_test::SStatusText;

// Runs the internal and external check entries on parsed modules, alone or as phases over the data
// set, and judges them by the messages written and the steps reached. The fixture lends mTrace to
// the checks, which note there the lists they read; vSteps joins these with the steps reported as
// not built and empties the trace. Hooks on the test modules raise failures or count calls. The
// last tests repeat a phase with one and with eight workers and demand equal results, and one test
// without the fixture changes shared marks from several threads.
class ChecksDrivers : public checks_test::ChecksParsedTest {
 protected:
  void SetUp() override {
    checks_test::ChecksParsedTest::SetUp();
    pressel_checks::SetListTrace(&mTrace);
  }
  void TearDown() override {
    // The trace pointer is withdrawn before the base class tears down, so the checks hold no
    // pointer to mTrace once the fixture is gone.
    pressel_checks::SetListTrace(nullptr);
    checks_test::ChecksParsedTest::TearDown();
  }
  // The module lists the checks read and the steps other work builds that
  // they called, since the last call.
  std::set<std::wstring> vSteps(const CRecordingListener& listener) {
    std::set<std::wstring> out;
    // The swap leaves the trace empty, so each call reports what was added since the one before.
    // The listener's events stay, so a second call needs a cleared or new listener to leave out
    // the old steps.
    out.swap(mTrace);
    for (const SMsgEvent& e : listener.mvEvents) {
      const std::size_t end = e.sText.find(L": not built yet");
      // The text before the marker is the step's name: "CMod::pGetApplic: not built yet" yields
      // CMod::pGetApplic. The set merges it with the same name from the trace.
      if (e.uId == pressel_msg::kFailureAt && end != std::wstring::npos) out.insert(e.sText.substr(0, end));
    }
    return out;
  }
  static bool oHasHeading(const CRecordingListener& listener) {
    for (const SMsgEvent& e : listener.mvEvents)
      if (e.eType == MSG_FILE && e.uId == 36002) return true;
    return false;
  }

  std::set<std::wstring> mTrace;
};

TEST_F(ChecksDrivers, DeletedModulesAreOnlyStatusChecked) {
  CCheckMod& module = rParsed("del.xml", checks_test::sStatusModule([] {
    SStatusText s; s.sIssType = "deleted"; s.sRpc = ""; return s; }()));
  CCheckListener listener;
  EXPECT_TRUE(CMod::oCheckIntern(&module));
  EXPECT_TRUE(oHasHeading(listener));
  // The internal entry reports two ids and the external one below repeats just the first. No step
  // may be reached in either.
  EXPECT_EQ(listener.vIds(), (std::vector<DWORD> {36389, 36533})) << "status only";
  EXPECT_TRUE(vSteps(listener).empty());
  // The listener is still collecting; without this the internal ids would be compared again as
  // external ones.
  listener.Clear();
  EXPECT_TRUE(CMod::oCheckExtern(&module));
  EXPECT_EQ(listener.vIds(), (std::vector<DWORD> {36389}));
  EXPECT_TRUE(vSteps(listener).empty());
}

TEST_F(ChecksDrivers, WiringModulesSkipTheApplicability) {
  for (const bool electric : {false, true}) {
    // The setting is made before the module is parsed and checked, and each pass uses its own file
    // name.
    mRun.pCGetPubSetsNotConst()->rGetIniConfig().SetCreateElectric(electric);
    auto& wiring = rParsed<checks_test::TCheckMod<CModWrngdata>>(
        electric ? "w1.xml" : "w0.xml",
        checks_test::sStatusModule([] { SStatusText s; s.sSchema = "wrngdata"; s.sContent = "<wrngdata/>"; return s; }()));
    CCheckListener listener;
    EXPECT_TRUE(CMod::oCheckIntern(&wiring));
    const std::vector<DWORD> ids = listener.vIds();
    // Message 36834 appears once while electric creation is off and not at all when it is on.
    EXPECT_EQ(std::count(ids.begin(), ids.end(), 36834u), electric ? 0 : 1);
    // This call also empties the trace in each pass, so the steps found for the ordinary module
    // below are its own.
    EXPECT_EQ(vSteps(listener).count(L"CMod::pGetApplic"), 0u);
  }
  CCheckMod& module = rParsed("d.xml", checks_test::sStatusModule({}));
  CCheckListener listener;
  EXPECT_TRUE(CMod::oCheckIntern(&module));
  EXPECT_EQ(vSteps(listener).count(L"CMod::pGetApplic"), 1u) << "other modules are checked";
}

TEST_F(ChecksDrivers, IssueDispatch) {
  const struct {
    std::string issue;
    bool waca;
    bool trrefs;
  } cases[] = {{"1-7", false, false}, {"2-3", false, true}, {"4-1", true, false}};
  for (const auto& c : cases) {
    // The 4-1 module comes from another builder than the two older issues, whose text differs only
    // in the issue.
    const std::string text = c.issue == "4-1" ? mod_test::sModule41({"descript", "<description/>", "", "changed"})
                                              : checks_test::sStatusModule([&] { SStatusText s; s.sIssue = c.issue; return s; }());
    CCheckMod& module = rParsed("i" + c.issue + ".xml", text);
    CCheckListener listener;
    EXPECT_TRUE(CMod::oCheckIntern(&module)) << c.issue;
    EXPECT_TRUE(CMod::oCheckExtern(&module)) << c.issue;
    // The steps are collected after both entries have run, so a list counts whichever of the two
    // read it. As a set holds a name once, a count of 1 means at least one read.
    const std::set<std::wstring> steps = vSteps(listener);
    EXPECT_EQ(steps.count(L"CMod::rvGetRefWaCas"), c.waca ? 1u : 0u) << c.issue;
    EXPECT_EQ(steps.count(L"CMod::rvGetTRRefs"), c.trrefs ? 1u : 0u) << c.issue;
    // These five lists must be read in each of the three issues, whatever the dispatch above
    // chooses.
    for (const wchar_t* always : {L"CMod::rvGetFigures", L"CMod::rvGetTables", L"CMod::rvGetXREFs",
                                  L"CMod::rvGetRexDMs", L"CMod::rvGetCSNRefs"})
      EXPECT_EQ(steps.count(always), 1u) << c.issue << " " << std::string(always, always + wcslen(always));
  }
}

TEST_F(ChecksDrivers, FailuresEndTheModuleCheck) {
  const struct {
    const char* name;
    std::function<void()> raise;
    std::wstring text;  // empty: no message
  } cases[] = {
      {"engine", [] { throw CVXExceptionW(fundel_msg::kFreeText, std::wstring(L"broken")); }, L"broken"},
      {"xml", [] { throw CXmlError(E_FAIL, L"bad node"); }, L"bad node"},
      {"xml without text", [] { throw CXmlError(E_FAIL, L""); }, L"COM error"},
      {"abort", [] { throw CVXAbort(); }, L""},
      {"other", [] { errno = 13; throw std::runtime_error("x"); }, L"General: LastError=13"},
  };
  int n = 0;
  for (const auto& c : cases) {
    CCheckMod& module = rParsed("f" + std::to_string(n++) + ".xml", checks_test::sStatusModule({}));
    // Both hooks raise the same failure, so one module serves both entries.
    module.mfIntern = c.raise;
    module.mfExtern = c.raise;
    for (const bool intern : {true, false}) {
      CCheckListener listener;
      // The failure must not leave the entry; it turns into a false result, also for the abort.
      EXPECT_FALSE(intern ? CMod::oCheckIntern(&module) : CMod::oCheckExtern(&module)) << c.name;
      std::vector<SMsg> majors;
      // Only the major messages are compared, so other messages of the module's check do not
      // matter here.
      for (const SMsg& m : listener.vChecks())
        if (m.eType == MSG_MAJOR) majors.push_back(m);
      const std::wstring prefix = intern ? L"CMod::oCheckIntern: " : L"CMod::oCheckExtern: ";
      std::vector<SMsg> expected;
      // The message names the entry that caught the failure, as in "CMod::oCheckIntern: broken".
      // An abort has no text in the table and must write no major message. The last case expects
      // the errno value that its hook sets just before throwing.
      if (!c.text.empty()) expected.push_back({MSG_MAJOR, prefix + c.text});
      EXPECT_EQ(majors, expected) << c.name;
    }
  }
}

TEST_F(ChecksDrivers, StopRequestBeforeAModule) {
  CCheckMod& module = rParsed("stop.xml", checks_test::sStatusModule({}));
  bool ran = false;
  module.mfIntern = [&] { ran = true; };
  CCheckListener listener;
  // The request is made before the entry is called, so it is pending when the check begins.
  SetPubDllStop();
  try {
    // Unlike a failure raised by a hook, the stop is not turned into a false result: the exception
    // reaches the caller.
    CMod::oCheckIntern(&module);
    ADD_FAILURE() << "the stop passes through";
  } catch (const CVXExceptionW& e) {
    EXPECT_EQ(e.uGetErrID(), 36236u);
  }
  // The request is taken back before the expectations, so that modules checked later do not meet
  // it.
  ResetPubDllStop();
  // Together these show the order: first the heading, then the stop, and the hook is not reached.
  EXPECT_FALSE(ran);
  EXPECT_TRUE(oHasHeading(listener)) << "the heading is written before the stop";
  EXPECT_TRUE(listener.vIds().empty());
}

TEST_F(ChecksDrivers, APhaseWithAFailureEndsWithAnAbort) {
  CPubDataSet& set = *mRun.pCGetDataSet();
  mRun.pCGetPubSetsNotConst()->rGetIniConfig().SetUsedCores(3);
  // The counter is atomic because the hooks may run on several of the three workers at once.
  std::atomic<int> checked{0};
  for (int i = 0; i < 6; ++i) {
    auto* module = new CCheckMod(&rHead("p" + std::to_string(i) + ".xml", checks_test::sStatusModule({})), &mRun);
    // The index is captured by value, since the hook runs after the loop has ended; the counter is
    // captured by reference and outlives the phase.
    module->mfIntern = [&checked, i] {
      ++checked;
      if (i == 1) throw CVXExceptionW(fundel_msg::kFreeText, std::wstring(L"one fails"));
    };
    set.rvGetModsNotConst().push_back(module);
  }
  CCheckListener listener;
  // The failure of module 1 does not cut the phase short. The abort comes at its end, when all six
  // hooks have run.
  EXPECT_THROW(set.CheckModulesIntern(), CVXAbort);
  EXPECT_EQ(checked.load(), 6) << "the other modules are still checked";
  std::size_t majors = 0;
  for (const SMsg& m : listener.vChecks()) majors += m.eType == MSG_MAJOR ? 1 : 0;
  // The one major message is that of the failing module; the closing abort adds none.
  EXPECT_EQ(majors, 1u);
}

// The registries the checks of several modules change at once.
TEST(ChecksConcurrency, SharedMarksAndHighestClass) {
  class CSharedGraph : public CGraph {};
  CSharedGraph graphic;
  CPubDataSet set;
  std::vector<std::thread> workers;
  for (DWORD t = 0; t < 8; ++t)
    workers.emplace_back([&, t] {
      for (DWORD i = 0; i < 2000; ++i) {
        // Each worker passes through all values from 0 to 96 many times and ends below the
        // highest: the last call of worker 7 gives 15999 % 97 = 91. The maximum must therefore
        // survive later, smaller values.
        set.CalcMaxSecClass((t * 2000 + i) % 97);
        // Even workers set one mark and odd ones the other on the same object. If one update
        // overwrote the other, the graphic would not count as both.
        if (t % 2 == 0) graphic.SetGrfTypeFigure(); else graphic.SetGrfTypeSymbol();
        // One single call, in the last pass of worker 7, while others may still be setting their
        // marks.
        if (i == 1999 && t == 7) graphic.SetDefect();
      }
    });
  // All threads are joined before the results are read, so the reads below race with nothing.
  for (std::thread& w : workers) w.join();
  EXPECT_EQ(set.uGetMaxSecClass(), 96u);
  EXPECT_TRUE(graphic.oIsGrfTypeBoth());
  EXPECT_TRUE(graphic.oIsDefect());
  const CSharedGraph copy = graphic;
  EXPECT_TRUE(copy.oIsGrfTypeBoth()) << "copies take the marks";
}

TEST_F(ChecksDrivers, EightWorkersCollectWhatOneDoes) {
  SStatusText status;
  status.sModelic = "AB";
  // The ten names differ in their number, 00000 to 00009, which gives the ten keys expected below.
  // The last part runs from 1 to 4 and starts again: i = 3 gives 4, i = 4 gives 1.
  for (int i = 0; i < 10; ++i)
    status.sSubset += "<!ENTITY ICN-AB-C-123456-A-12345-0000" + std::to_string(i) + "-A-01-" + std::to_string(i % 4 + 1) +
                      " SYSTEM \"ICN-AB-C-123456-A-12345-0000" + std::to_string(i) + "-A-01-" +
                      std::to_string(i % 4 + 1) + ".cgm\" NDATA cgm>\n";
  status.sSubset += "<!NOTATION cgm SYSTEM \"cgm\">";
  const std::string text = checks_test::sStatusModule(status);
  std::map<std::wstring, std::set<std::wstring>> sequences[2];
  for (const DWORD cores : {1u, 8u}) {
    CPubDataSet& set = *mRun.pCGetDataSet();
    // The data set is emptied between the runs, and the file names carry the core count.
    set.CleanUpAll();
    for (int i = 0; i < 200; ++i)
      set.rvGetModsNotConst().push_back(
          new CCheckMod(&rHead("c" + std::to_string(cores) + "_" + std::to_string(i) + ".xml", text), &mRun));
    // Parsing uses 8 cores in both runs; only the check phase changes its count, so a difference
    // must come from there.
    mRun.pCGetPubSetsNotConst()->rGetIniConfig().SetUsedCores(8);
    set.ParseModules();
    mRun.pCGetPubSetsNotConst()->rGetIniConfig().SetUsedCores(cores);
    set.CheckModulesIntern();
    // The result is copied, as the next pass cleans the data set.
    sequences[cores == 1 ? 0 : 1] = set.rwGetICNSeqnums();
  }
  EXPECT_EQ(sequences[0].size(), 10u);
  EXPECT_EQ(sequences[0], sequences[1]);
}

// The messages of both check phases on 8 workers are those of 1 worker: the
// lines outside the modules' blocks in the same order, every module's block
// whole and with the same lines in the same order (the workers collect into
// their own blocks without the hub's lock), the blocks on 1 worker in module
// order, the progress lines counting up, and the same counters.
TEST_F(ChecksDrivers, EightWorkersWriteTheBlocksOneWorkerWrites) {
  SStatusText status;
  status.sModelic = "AB";
  for (int i = 0; i < 6; ++i)
    status.sSubset += "<!ENTITY ICN-AB-C-123456-A-12345-0000" + std::to_string(i) + "-A-01-1 SYSTEM \"f" +
                      std::to_string(i) + ".png\" NDATA cgm>\n";
  status.sSubset += "<!ENTITY bad-icn SYSTEM \"bad.cgm\" NDATA cgm>\n<!NOTATION cgm SYSTEM \"cgm\">";
  const std::string text = checks_test::sStatusModule(status);
  constexpr int kModules = 120;
  struct SRun {
    std::vector<std::wstring> vOutside;                  // lines outside the blocks, in order
    std::vector<std::vector<std::wstring>> vBlocks;      // in the order written
    std::vector<std::wstring> vProgress;
    DWORD uWarnings = 0, uErrors = 0;
  } runs[2];
  for (const DWORD cores : {1u, 8u}) {
    CPubDataSet& set = *mRun.pCGetDataSet();
    set.CleanUpAll();
    const std::string prefix = "w" + std::to_string(cores) + "_";
    for (int i = 0; i < kModules; ++i)
      set.rvGetModsNotConst().push_back(new CCheckMod(&rHead(prefix + std::to_string(i) + ".xml", text), &mRun));
    mRun.pCGetPubSetsNotConst()->rGetIniConfig().SetUsedCores(8);
    set.ParseModules();
    mRun.pCGetPubSetsNotConst()->rGetIniConfig().SetUsedCores(cores);
    rCGetMsgInst().Init();
    // The listener is made after parsing, so the compared lines come from the two check phases
    // alone.
    CCheckListener listener;
    set.CheckModulesIntern();
    set.CheckModulesExtern();
    SRun& run = runs[cores == 1 ? 0 : 1];
    run.uWarnings = rCGetMsgInst().uGetWarnings();
    run.uErrors = rCGetMsgInst().uGetErrorCount();
    const std::wstring wide = sToWString(prefix);
    // Null means that the reader is outside a block. The heading sets it and the finishing event
    // clears it.
    std::vector<std::wstring>* block = nullptr;
    for (const SMsgEvent& e : listener.mvEvents) {
      std::wstring line = std::to_wstring(e.eType) + L"|" + std::to_wstring(e.uId) + L"|" + e.sText;
      // The prefix differs between the runs, so w1_17.xml and w8_17.xml both become m_17.xml. The
      // loop ends because the replacement does not contain the prefix.
      for (std::size_t at; (at = line.find(wide)) != std::wstring::npos;) line.replace(at, wide.size(), L"m_");
      // Progress is sorted out first, since it may arrive in the middle of a block and belongs to
      // none.
      if (e.eType == MSG_POOL_PROGRESS) {
        run.vProgress.push_back(e.sText);
      } else if (e.eType == MSG_FILE) {
        ASSERT_EQ(block, nullptr) << "a block begins inside another";
        // A block starts with its heading as element 0, which the module order is read from later.
        run.vBlocks.emplace_back(1, line);
        // The pointer stays valid while the block is open: the vector grows only at a heading, and
        // the assertion above demands that no block is open then.
        block = &run.vBlocks.back();
      } else if (e.eType == MSG_FINISHED) {
        ASSERT_NE(block, nullptr) << "a block ends that did not begin";
        block = nullptr;
      } else if (block != nullptr) {
        block->push_back(line);
      } else {
        run.vOutside.push_back(line);
      }
    }
    EXPECT_EQ(block, nullptr) << "the last block is whole";
  }
  const SRun& one = runs[0];
  const SRun& eight = runs[1];
  ASSERT_EQ(one.vBlocks.size(), 2u * kModules) << "one block per module and phase";
  for (int i = 0; i < kModules; ++i) {
    const std::wstring name = L"m_" + std::to_wstring(i) + L".xml";
    // With 120 modules the blocks 0 to 119 are the internal phase and 120 to 239 the external one.
    EXPECT_NE(one.vBlocks[i][0].find(name), std::wstring::npos) << "module order, internal phase " << i;
    EXPECT_NE(one.vBlocks[kModules + i][0].find(name), std::wstring::npos) << "module order, external phase " << i;
  }
  EXPECT_GT(one.vBlocks[0].size(), 5u) << "the entities' warnings are in the block";
  EXPECT_EQ(eight.vOutside, one.vOutside);
  // Eight workers may finish blocks in any order, so copies are sorted before comparing. Only
  // whole blocks move; the lines inside keep their order. Sorting each phase alone makes a block
  // that slipped into the other phase show up.
  auto sorted = [](std::vector<std::vector<std::wstring>> blocks, std::size_t from, std::size_t to) {
    std::vector<std::vector<std::wstring>> part(blocks.begin() + from, blocks.begin() + to);
    std::sort(part.begin(), part.end());
    return part;
  };
  // Equal sizes are required first, because the ranges below are cut at fixed positions.
  ASSERT_EQ(eight.vBlocks.size(), one.vBlocks.size());
  EXPECT_EQ(sorted(eight.vBlocks, 0, kModules), sorted(one.vBlocks, 0, kModules)) << "internal phase";
  EXPECT_EQ(sorted(eight.vBlocks, kModules, 2 * kModules), sorted(one.vBlocks, kModules, 2 * kModules))
      << "external phase";
  // The expected progress runs from 1/120 to 120/120 and starts again for the second phase. It
  // must be in this order with eight workers too.
  std::vector<std::wstring> counting;
  for (int phase = 0; phase < 2; ++phase)
    for (int i = 1; i <= kModules; ++i) counting.push_back(std::to_wstring(i) + L"/" + std::to_wstring(kModules));
  EXPECT_EQ(one.vProgress, counting);
  EXPECT_EQ(eight.vProgress, counting);
  EXPECT_EQ(eight.uWarnings, one.uWarnings);
  EXPECT_EQ(eight.uErrors, one.uErrors);
}
}  // namespace checks_drivers_test
