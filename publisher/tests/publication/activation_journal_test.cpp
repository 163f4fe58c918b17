// The activation journal: a run that ended at any moment of its version's
// way into the output folder is settled by the next one, back to the stored
// version where the database does not hold the new one, completed where it
// does.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "fundel/convert.h"
#include "library/message_ids.h"
#include "pressel_test_helpers.h"
#include "publication/activation_journal.h"
#include "publication/publication.h"
#include "publication/publication_fixture.h"

namespace {
namespace fs = std::filesystem;

// The output folder's entries below pub/P1_de, each folder with the text of
// its marker file ("old" or "new").
std::set<std::string> vSettledTree(const CPublicationRun& run) {
  std::set<std::string> entries;
  const fs::path root = run.mTemp / "pub/P1_de";
  for (const auto& e : fs::directory_iterator(root)) {
    const std::string name = e.path().filename().string();
    // State folders are told apart by their marker text, while Packages is listed file by file, so
    // a package that was wrongly kept or lost shows up as an entry.
    if (e.is_directory() && name != "Packages")
      entries.insert(name + "=" + run.Read("pub/P1_de/" + name + "/mark"));
    else if (name == "Packages")
      for (const auto& p : fs::directory_iterator(e.path())) entries.insert("Packages/" + p.path().filename().string());
    else
      entries.insert(name);
  }
  return entries;
}
}  // namespace

// Each case rebuilds by hand the tree a run left at one moment, then settles it with the version
// the database is said to hold and compares everything that remains.
TEST(ActivationJournal, EveryMomentOfTheWaySettledByTheDatabasesVersion) {
  struct SCase {
    const char* name;
    const char* current;  // state folder before the run ("" none)
    const char* next;     // where the staged folder goes
    // The folders as the run left them: name=mark.
    std::vector<std::string> left;
    // Says whether version 2's archive had reached Packages; without a commit it must be gone
    // again after settling.
    bool packageCopied;
    // Picks the version passed to oSettleActivation: 2 is the plan's own, so the activation is
    // completed; 1 is the one before, so it is undone.
    bool committed;
    // The complete listing of the output folder. A leftover Release_, Release_rem or
    // ActivationJournal.txt would be an extra entry and fail the comparison.
    std::set<std::string> settled;
  } cases[] = {
      {"journal only", "Release", "Release", {"Release=old"}, false, false,
       {"Release=old", "Packages/P1_de_Full_1.zip"}},
      {"staged and packaged", "Release", "Release", {"Release=old", "Release_=new"}, true, false,
       {"Release=old", "Packages/P1_de_Full_1.zip"}},
      {"old state set aside", "Release", "Release", {"Release_rem=old", "Release_=new"}, true, false,
       {"Release=old", "Packages/P1_de_Full_1.zip"}},
      {"new state in place", "Release", "Release", {"Release_rem=old", "Release=new"}, true, false,
       {"Release=old", "Packages/P1_de_Full_1.zip"}},
      {"new state committed", "Release", "Release", {"Release_rem=old", "Release=new"}, true, true,
       {"Release=new", "Packages/P1_de_Full_1.zip", "Packages/P1_de_Full_2.zip"}},
      {"committed, aside already removed", "Release", "Release", {"Release=new"}, true, true,
       {"Release=new", "Packages/P1_de_Full_1.zip", "Packages/P1_de_Full_2.zip"}},
      {"first publication staged", "", "Release", {"Release_=new"}, true, false, {"Packages/P1_de_Full_1.zip"}},
      {"first publication in place", "", "Release", {"Release=new"}, true, false, {"Packages/P1_de_Full_1.zip"}},
      {"first publication committed", "", "Release", {"Release=new"}, true, true,
       {"Release=new", "Packages/P1_de_Full_1.zip", "Packages/P1_de_Full_2.zip"}},
      {"supplement of a suspended one, set aside", "Suspend", "Suspend", {"Suspend_rem=old", "Release_=new"}, false,
       false, {"Suspend=old", "Packages/P1_de_Full_1.zip"}},
      {"supplement in place", "Suspend", "Suspend", {"Suspend_rem=old", "Suspend=new"}, false, false,
       {"Suspend=old", "Packages/P1_de_Full_1.zip"}},
  };
  for (const SCase& c : cases) {
    CHubReset reset;
    CRecordingListener listener;
    CPublicationRun run(CREA_NEW);
    // Version 1's package belongs to the earlier publication and has to survive in every case,
    // whether the new version is kept or taken back.
    run.Put("pub/P1_de/Packages/P1_de_Full_1.zip");
    SPubOutput out;
    InitOutputFolders(run, out);
    pressel::SActivationPlan plan;
    plan.uVersion = 2;
    plan.sCurrent = sToWString(c.current);
    // The staged folder is named Release_ in all cases, even where the state folder it becomes is
    // Suspend.
    plan.sStaged = L"Release_";
    plan.sNext = sToWString(c.next);
    plan.vsPackages = {L"P1_de_Full_2.zip"};
    // The current state must stand on disk before the journal is begun. A first publication has
    // none, and its plan carries an empty sCurrent.
    if (*c.current != 0) run.Put("pub/P1_de/" + std::string(c.current) + "/mark", "old");
    pressel::BeginActivation(out, plan);
    ASSERT_TRUE(run.Has("pub/P1_de/ActivationJournal.txt")) << c.name;
    // Clears the current folder, so that the list in left alone decides what stands there.
    // "Release_rem=old" then becomes Release_rem/mark with the text "old".
    if (*c.current != 0) fs::remove_all(run.mTemp / ("pub/P1_de/" + std::string(c.current)));
    for (const std::string& folder : c.left) {
      const std::size_t equals = folder.find('=');
      run.Put("pub/P1_de/" + folder.substr(0, equals) + "/mark", folder.substr(equals + 1));
    }
    if (c.packageCopied) run.Put("pub/P1_de/Packages/P1_de_Full_2.zip");

    // True means that a journal was found and acted on, both for a completion and for a return to
    // the old state.
    EXPECT_TRUE(pressel::oSettleActivation(out, c.committed ? 2 : 1)) << c.name;
    EXPECT_EQ(vSettledTree(run), c.settled) << c.name;
    EXPECT_TRUE(listener.oHas(c.committed ? MSG_INFO : MSG_WARN, c.committed ? pressel_msg::kRunVersionPublicationEndedAfter : pressel_msg::kRunVersionPublicationEndedBefore)) << c.name;
    // Settling removes the journal, so a second call finds nothing to do and returns false, even
    // with the committed version.
    EXPECT_FALSE(pressel::oSettleActivation(out, 2)) << c.name << ": settled once";
  }
}

TEST(ActivationJournal, ALeftoverAsideGoesBeforeTheJournalAndAForeignJournalIsDropped) {
  CHubReset reset;
  CPublicationRun run(CREA_NEW);
  run.Put("pub/P1_de/Release/mark", "old");
  // Stands for an aside that an earlier run did not clear away. If it stayed, a later settlement
  // could take "older" for the state this run set aside.
  run.Put("pub/P1_de/Release_rem/mark", "older");
  SPubOutput out;
  InitOutputFolders(run, out);
  pressel::SActivationPlan plan;
  plan.uVersion = 5;
  plan.sCurrent = L"Release";
  plan.sStaged = L"Release_";
  plan.sNext = L"Release";
  pressel::BeginActivation(out, plan);
  EXPECT_FALSE(run.Has("pub/P1_de/Release_rem")) << "only this run's aside may stand there";
  // The regular end of an activation: the journal goes, so the next run has nothing to settle.
  pressel::EndActivation(out);
  EXPECT_FALSE(run.Has("pub/P1_de/ActivationJournal.txt"));

  // An empty text, a version that is no number, a target that climbs out of the output folder and
  // a line without fields. Each is refused and deleted, and the Release folder stays untouched.
  for (const char* text : {"", "version\tx\n", "version\t3\nnext\t../../elsewhere\n", "garbage"}) {
    run.Put("pub/P1_de/ActivationJournal.txt", text);
    EXPECT_FALSE(pressel::oSettleActivation(out, 0)) << text;
    EXPECT_FALSE(run.Has("pub/P1_de/ActivationJournal.txt")) << text;
    EXPECT_EQ(run.Read("pub/P1_de/Release/mark"), "old") << text;
  }
}
