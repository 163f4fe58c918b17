// The phase runners over the worker pool.
#include <atomic>
#include <functional>
#include <chrono>
#include <thread>
#include <filesystem>

#include "data_set_fixture.h"
#include "library/message_ids.h"
#include "fundel/locks.h"
#include "fundel/thread_pool.h"
#include "pressel/engine.h"
#include "xml/error.h"

namespace data_set_test {

// Fixture whose modules carry their work as a lambda. A test fills the data set's module list,
// starts a phase runner on it and then reads miRuns, the messages and the exception to see what
// the worker pool did.
class DataSetRunnerTest : public DataSetTest {
 protected:
  // Puts a raw pointer straight into the data set's module list, so the runners take the modules
  // in the order of these calls. Without an operation the module serves as a neighbour whose
  // miRuns shows whether the runner got to it.
  CDsMod* pAddMod(CDsMod::FOperation operation = nullptr) {
    auto* module = new CDsMod(std::move(operation));
    rSet().rvGetModsNotConst().push_back(module);
    return module;
  }
  // Appends a module while a pool runs, as a module reference does.
  CDsMod* pAddModLocked() {
    // The list is shared with the other workers, and push_back may move its storage, so the append
    // holds the pool's lock. With no pool published there is no lock to name and null is passed.
    CCritSect lock(CMod::gmpCPool != nullptr ? &CMod::gmpCPool->rGetLock() : nullptr);
    return pAddMod();
  }
  // The pool is published through static pointers, so one left behind would be seen by the next
  // phase. Tests call this after a runner has returned and also after it has thrown.
  static void ExpectNoPool() {
    EXPECT_EQ(CMod::gmpCPool, nullptr);
    EXPECT_EQ(CPubDataSet::gmpCPool, nullptr);
  }
};

TEST_F(DataSetRunnerTest, DataSetRunnerModulesAddedWhileParsingAreParsed) {
  // Runs once with one worker setting and once with four. The data set lives through both rounds,
  // so it is emptied first; otherwise the second round would count the modules of the first.
  for (DWORD cores : {1u, 4u}) {
    rSet().CleanUpAll();
    SetCores(cores);
    CRecordingListener listener;
    bool published = false;
    std::vector<CDsMod*> added;
    // The list holds one module when parsing starts and grows by two while that module runs. The
    // runner has to see the growth: 1 + 2 = 3 modules, each with miRuns 1, so none is skipped or
    // parsed twice.
    pAddMod([&](CDsMod&) {
      published = CMod::gmpCPool != nullptr;
      added.push_back(pAddModLocked());
      added.push_back(pAddModLocked());
      return true;
    });
    rSet().ParseModules();
    EXPECT_TRUE(published);
    ExpectNoPool();
    ASSERT_EQ(rSet().rvGetMods().size(), 3u);
    for (CMod* module : rSet().rvGetMods()) EXPECT_EQ(static_cast<CDsMod*>(module)->miRuns, 1);
    ASSERT_TRUE(listener.oHas(MSG_STEP, pressel_msg::kParseDataModules));
    // The assertion before it ensures that at least one event exists, which front() needs.
    EXPECT_EQ(listener.mvEvents.front().uId, 36075u);
  }
}

TEST_F(DataSetRunnerTest, DataSetRunnerFailuresOfModules) {
  using FRunner = std::function<void(CPubDataSet&)>;
  // Wrapping the member functions in one signature lets the same failure table run against all
  // four phases, which must agree on id, exception type and number of modules run.
  const FRunner runners[] = {&CPubDataSet::ParseModules, &CPubDataSet::CheckModulesIntern,
                             &CPubDataSet::CheckModulesExtern, &CPubDataSet::WriteModules};
  // One core makes the counts predictable: the modules run in list order, so a failure in the
  // second one leaves exactly the third and fourth untouched.
  SetCores(1);
  // A module that returns false does not stop the phase: all four run and CVXAbort follows. An
  // exception ends it after two, the throwing module included. A foreign type such as the int 5
  // also becomes CVXAbort 39044, but with 2 modules run instead of 4.
  const struct {
    const char* name;
    std::function<bool(CDsMod&)> second;  // the second of four modules
    DWORD id;
    int handled;  // modules run
    bool abort;   // CVXAbort, else CVXExceptionW
    const wchar_t* text;
  } cases[] = {
      {"false", [](CDsMod&) { return false; }, 39044, 4, true, nullptr},
      {"thrown", [](CDsMod&) -> bool { throw CVXExceptionW(pressel_msg::kTerminationUser, L"x"); }, 36236, 2, false, nullptr},
      {"com", [](CDsMod&) -> bool { throw CXmlError(-1, L""); }, 39152, 2, false, L"ThreadPool: COM error"},
      {"unknown", [](CDsMod&) -> bool { throw 5; }, 39044, 2, true, nullptr},
  };
  for (const FRunner& runner : runners) {
    for (const auto& c : cases) {
      rSet().CleanUpAll();
      pAddMod();
      pAddMod(c.second);
      pAddMod();
      pAddMod();
      // These defaults stay if the runner does not throw, and id 0 then fails the comparison,
      // since no case expects it.
      DWORD id = 0;
      bool abort = false;
      std::wstring text;
      try {
        runner(rSet());
      } catch (const CVXAbort& e) {
        id = e.uGetErrID();
        abort = true;
      } catch (const CVXExceptionW& e) {
        id = e.uGetErrID();
        text = e.sGetMsg(eLangEnglish);
      }
      ExpectNoPool();
      EXPECT_EQ(id, c.id) << c.name;
      EXPECT_EQ(abort, c.abort) << c.name;
      // Only the COM case fixes the text; the others leave it null and are judged by id and type.
      if (c.text != nullptr) {
        EXPECT_EQ(text, c.text) << c.name;
      }
      int handled = 0;
      for (CMod* module : rSet().rvGetMods()) handled += static_cast<CDsMod*>(module)->miRuns;
      EXPECT_EQ(handled, c.handled) << c.name;
    }
  }
}

TEST_F(DataSetRunnerTest, DataSetRunnerFirstOfTwoExceptionsWins) {
  // The two modules wait for each other, so they need two workers at the same time. With a single
  // one the first module would spin forever on arrived.
  SetCores(4);
  std::atomic<int> arrived {0};
  std::atomic<bool> firstThrown {false};
  // Both start; the second throws well after the first has thrown.
  auto thrower = [&](DWORD id, int delayMs) {
    // id and delayMs are copied because they are parameters of thrower and are gone once it
    // returns. The two atomics are captured by reference, since both modules must share them.
    return [&, id, delayMs](CDsMod&) -> bool {
      ++arrived;
      while (arrived < 2) std::this_thread::yield();
      if (delayMs == 0) {
        firstThrown = true;
      } else {
        while (!firstThrown) std::this_thread::yield();
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(delayMs));
      throw CVXExceptionW(MsgId{id}, L"x");
    };
  };
  // The late thrower stands first in the list, so 36001 can win only by time and not by list
  // position.
  pAddMod(thrower(36002, 100));
  pAddMod(thrower(36001, 0));
  DWORD id = 0;
  try {
    rSet().CheckModulesIntern();
  } catch (const CVXExceptionW& e) {
    id = e.uGetErrID();
  }
  EXPECT_EQ(id, 36001u);
  ExpectNoPool();
}

TEST_F(DataSetRunnerTest, DataSetRunnerStopDuringWriteModules) {
  // With one worker the third and fourth modules cannot have started when the second sets the
  // stop, so their run counts must add up to 0.
  SetCores(1);
  pAddMod();
  pAddMod([](CDsMod&) {
    SetPubDllStop();
    return true;
  });
  CDsMod* third = pAddMod();
  CDsMod* fourth = pAddMod();
  DWORD id = 0;
  try {
    rSet().WriteModules();
  } catch (const CVXExceptionW& e) {
    id = e.uGetErrID();
  }
  EXPECT_EQ(id, 36236u);
  EXPECT_EQ(third->miRuns + fourth->miRuns, 0);
  ExpectNoPool();
}

TEST_F(DataSetRunnerTest, DataSetRunnerMessagesOfEmptyPhases) {
  CRecordingListener listener;
  rSet().ParseGraphics();
  rSet().ParseMultimedia();
  rSet().ConvertGraphics();
  rSet().ConvertMultimedia();
  rSet().ConvertToSVG(L"svg");
  rSet().ConvertToPNG(L"png");
  rSet().CheckModulesIntern();
  rSet().AddApplEmptyAll1OnlyEMPTY();
  rSet().CheckModulesIntern();
  rSet().AddApplEmptyAll1OnlyOTHER();
  rSet().CheckModulesIntern();
  std::vector<std::pair<eMessageType, DWORD>> seen;
  // Messages with id 39035 are left out, so their number and position do not affect the comparison
  // below.
  for (const SMsgEvent& e : listener.mvEvents)
    if (e.uId != 39035) seen.emplace_back(e.eType, e.uId);
  // Comparing the whole list fixes the order as well and fails on any extra message. The three
  // 36004 steps match the three CheckModulesIntern calls, and the warning 36853 comes after the
  // last of them, so the OnlyEMPTY call alone does not cause it.
  const std::vector<std::pair<eMessageType, DWORD>> expected = {
      {MSG_SUBSTEP, 36644}, {MSG_INFO, 36368}, {MSG_SUBSTEP, 36645}, {MSG_INFO, 36579}, {MSG_INFO, 36542},
      {MSG_INFO, 36543},    {MSG_STEP, 36004}, {MSG_STEP, 36004},    {MSG_STEP, 36004}, {MSG_WARN, 36853},
  };
  EXPECT_EQ(seen, expected);
  EXPECT_TRUE(listener.oHas(MSG_STEP, pressel_msg::kCheckDataModulesInternalErrors));
  EXPECT_FALSE(listener.oHas(MSG_INFO, pressel_msg::kApplicFilterSubjectReferenceLevel));
  // A stop request is still tested by the runners that have nothing to do.
  SetPubDllStop();
  EXPECT_THROW(rSet().ConvertToSVG(L"svg"), CVXExceptionW);
  EXPECT_THROW(rSet().ConvertToPNG(L"png"), CVXExceptionW);
  // ParseGraphics differs here: with nothing to parse it returns normally even though the stop is
  // set.
  EXPECT_NO_THROW(rSet().ParseGraphics());
}

TEST_F(DataSetRunnerTest, DataSetRunnerSupplements) {
  SetCores(1);  // the recording listener takes one writer at a time
  mRun.pCGetPubSetsNotConst()->SetBaseOut(sToWString(mDir.sPath("out")));
  // A duplicate needs both code and number to match. S1/001 occurs twice, while S2/001 shares just
  // the number and S1/002 just the code, so exactly one warning is due.
  const struct {
    const wchar_t* code;
    const wchar_t* issNo;
  } suppls[] = {{L"S1", L"001"}, {L"S2", L"001"}, {L"S1", L"001"}, {L"S1", L"002"}};
  for (const auto& s : suppls) {
    CDsHead& head = rHead(L"S.xml", L"", L"", L"", s.issNo);
    head.SetCode(s.code);
    rSet().AddSuppl(&head);
  }
  CRecordingListener listener;
  rSet().CheckSuppls();
  const auto duplicates = vEvents(listener, pressel_msg::kSupplementIssNoUsedMultipleTimes);
  ASSERT_EQ(duplicates.size(), 1u);
  EXPECT_EQ(duplicates[0].eType, MSG_WARN);
  EXPECT_EQ(duplicates[0].sText, L"Supplement 'S1' with IssNo '001' is used multiple times.");
  EXPECT_TRUE(listener.oHas(MSG_SUBSTEP, pressel_msg::kCheckSupplements));
  rSet().WriteSuppls();
  EXPECT_TRUE(listener.oHas(MSG_SUBSTEP, pressel_msg::kWriteSupplements));
  EXPECT_TRUE(std::filesystem::is_directory(sToString(mRun.rsGetPathWork()) + "/Suppl"));
  ExpectNoPool();
}

// Workers register identifiers while others look them up.
TEST_F(DataSetRunnerTest, DataSetRunnerRegistrationsDuringParse) {
  SetCores(8);
  std::vector<CModTechRep*> techReps;
  for (int i = 0; i < 4; ++i)
    techReps.push_back(pAdd<CModTechRep>(L"DMC-TR" + std::to_wstring(i) + L".xml", L"TR" + std::to_wstring(i),
                                         TECHREP));
  for (CModTechRep* techRep : techReps) ASSERT_NE(techRep, nullptr);
  // Emptying the list keeps the tech reps out of the parse, which then runs the 200 lambda modules
  // alone. They stay reachable through techReps.
  rSet().rvGetModsNotConst().clear();  // the data set keeps owning them through the lookup test below
  std::atomic<int> misses {0};
  CPubDataSet& set = rSet();
  for (int i = 0; i < 200; ++i) {
    // i is copied because the lambda runs long after its loop pass has ended; the captured
    // references outlive ParseModules.
    pAddMod([&, i](CDsMod&) {
      const std::wstring n = std::to_wstring(i);
      set.AddICN(L"ICN-" + n, L"ICN-" + n + L".tif");
      set.AddCSNIPP(L"CSN" + n, L"A", nullptr);
      set.AddTRZone(L"Z" + n, techReps[i % 4]);
      set.AddICNSeqnum(L"K", L"ICN-" + n);
      // Looks up what module i / 2 registers, for example CSN75 from module 150. Another worker
      // may or may not have got that far, so these results are ignored and serve to mix reads with
      // writes.
      const std::wstring before = std::to_wstring(i / 2);
      std::wstring ipp = L"A";
      set.pCFindCSNIPP(L"CSN" + before, ipp);
      // A module's own registration must be visible at once, whatever the other workers do. Misses
      // are counted atomically and checked after the phase.
      if (set.rsFindICNFile(L"ICN-" + n).empty()) ++misses;
      set.pCFindTRID(L"Z" + before, eTagZone);
      set.pCFindModuleByDMC(L"*_TR1_*_*");
      return true;
    });
  }
  rSet().ParseModules();
  EXPECT_EQ(misses, 0);
  EXPECT_EQ(rSet().rwGetICNSeqnums().at(L"K").size(), 200u);
  // Samples 0, 37, 74, 111, 148 and 185, which reach all four tech reps: 37 % 4 = 1, so Z37 must
  // belong to techReps[1].
  for (int i = 0; i < 200; i += 37) EXPECT_EQ(rSet().pCFindTRID(L"Z" + std::to_wstring(i), eTagZone), techReps[i % 4]);
  // Puts the tech reps back into the list they were taken from, so the data set holds them again
  // at teardown.
  for (CModTechRep* techRep : techReps) rSet().rvGetModsNotConst().push_back(techRep);
}

}  // namespace data_set_test
