// Output folders: state folders over real folders, the staged folder and its
// activation, the copy operations (work files linked, input files copied)
// and the packages' copy.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <set>

#include "fundel/exception.h"
#include "fundel/message_ids.h"
#include "library/message_ids.h"
#include "pressel_test_helpers.h"
#include "publication/pub_fs.h"
#include "publication/publication.h"
#include "publication/publication_fixture.h"

namespace {
namespace fs = std::filesystem;

// Renames through the system, except the ones the test refuses.
struct SRenameRules {
  // Compared with the whole source path; an empty value refuses nothing.
  std::wstring sRefuseFrom;  // a rename from this folder fails
  int iCalls = 0;
  int iWaits = 0;
};
// Global because the rename and wait hooks are plain function pointers and cannot carry state of
// their own.
SRenameRules gOutputRenameRules;

// Counts refused calls too, and returns false for a refused rename just as for one the system
// could not do, so the caller sees no difference.
bool oOutputTestRename(const std::wstring& from, const std::wstring& to) {
  ++gOutputRenameRules.iCalls;
  if (!gOutputRenameRules.sRefuseFrom.empty() && from == gOutputRenameRules.sRefuseFrom) return false;
  std::error_code ec;
  // Each wide character is narrowed to one char, so the paths have to be plain ASCII.
  fs::rename(std::string(from.begin(), from.end()), std::string(to.begin(), to.end()), ec);
  return !ec;
}
// Returns at once and only counts, so the sixty retries of the locked folder test take no real
// time.
void OutputTestWait(DWORD) { ++gOutputRenameRules.iWaits; }

// Installs the test's rename and wait functions for one scope and removes them at its end, also
// when an assertion or exception leaves the scope early. It must exist before ActivateOutputFolder
// runs, and only one may live at a time, since the rules are global.
class COutputHooks {
 public:
  explicit COutputHooks(std::wstring refuse = L"") {
    // Replacing the whole struct also sets the counters back to 0, so counts from an earlier test
    // do not add up.
    gOutputRenameRules = SRenameRules {std::move(refuse)};
    pressel::SetFolderRenameFunctions(&oOutputTestRename, &OutputTestWait);
  }
  ~COutputHooks() { pressel::SetFolderRenameFunctions(nullptr, nullptr); }
};

std::set<std::string> vOutputTree(const CPublicationRun& run, const std::string& folder) {
  std::set<std::string> names;
  fs::path root = run.mTemp / folder;
  // A missing folder gives an empty set; the recursive iterator would throw on it.
  if (!fs::exists(root)) return names;
  for (const auto& e : fs::recursive_directory_iterator(root)) names.insert(fs::relative(e.path(), root).string());
  return names;
}

}  // namespace

// Runs the four steps in the order they need: InitOutputFolders finds the state,
// ProvidePublicationData fills the staged folder, ActivateOutputFolder swaps it in and
// RemoveUnusedData clears what was set aside.
TEST(OutputFolders, StatesOverRealFolders) {
  struct SCase {
    const char* name;
    eCreation kind;
    std::vector<std::string> before;  // files below pub/P1_de
    // The state folder InitOutputFolders is expected to find; empty when there is nothing
    // published yet.
    const char* stateDir;
    std::set<std::string> after;  // top folders after activation and clean-up
    const char* newFile;          // where the run's module lands
    const char* oldFile;          // a file of the previous state that must be kept ("" none)
  } cases[] = {
      {"first publication", CREA_NEW, {}, "", {"Release"}, "Release/XML/DMC-A.xml", ""},
      {"re-publication", CREA_NEW, {"Release/XML/old.xml"}, "Release", {"Release"}, "Release/XML/DMC-A.xml", ""},
      {"supplement on a suspended one", CREA_SUPPL, {"Suspend/XML/old.xml"}, "Suspend", {"Suspend", "Additions"},
       "Suspend/Suppl/S-1.pdf", "Suspend/XML/old.xml"},
      {"draft", CREA_DRAFT, {"Release/XML/rel.xml", "Draft/XML/old.xml"}, "Draft", {"Release", "Draft"},
       "Draft/XML/DMC-A.xml", "Release/XML/rel.xml"},
  };
  for (const SCase& c : cases) {
    CHubReset reset;
    COutputHooks hooks;
    CPublicationRun run(c.kind);
    for (const std::string& f : c.before) run.Put("pub/P1_de/" + f);
    run.Put("out/__Work/XML/DMC-A.xml");
    run.Put("out/__Work/Suppl/S-1.pdf");
    SPubOutput out;
    InitOutputFolders(run, out);
    EXPECT_EQ(out.sOutPath, run.mTemp.Wide("pub/P1_de")) << c.name;
    EXPECT_EQ(out.sStateDir, std::wstring(c.stateDir, c.stateDir + std::strlen(c.stateDir))) << c.name;
    // A supplement delivers its file through vsSupplFiles, the other kinds deliver a module, so
    // each case has one file to look for in newFile.
    if (c.kind == CREA_SUPPL)
      out.vsSupplFiles = {L"S-1.pdf"};
    else
      out.vsModules = {L"DMC-A.xml"};
    ProvidePublicationData(run, out, false);
    ActivateOutputFolder(run, out);
    // The previous state remains under its name with _rem until RemoveUnusedData, so it can still
    // be brought back. The check covers the runs that replace a state, not the supplement.
    if (!out.sStateDir.empty() && c.kind != CREA_SUPPL) {
      EXPECT_TRUE(run.Has("pub/P1_de/" + std::string(c.stateDir) + "_rem")) << c.name << ": set aside until the end";
    }
    RemoveUnusedData(run, out);
    std::set<std::string> top;
    for (const auto& e : fs::directory_iterator(run.mTemp / "pub/P1_de")) top.insert(e.path().filename().string());
    // The top level is compared as a whole, so a remaining Release_ or a _rem folder fails the
    // case as well.
    EXPECT_EQ(top, c.after) << c.name;
    EXPECT_TRUE(run.Has("pub/P1_de/" + std::string(c.newFile))) << c.name;
    if (*c.oldFile != 0) {
      EXPECT_TRUE(run.Has("pub/P1_de/" + std::string(c.oldFile))) << c.name;
    }
    // A re-publication replaces the state folder and does not merge into it, so old.xml must
    // vanish. The supplement case expects the opposite: its old.xml is kept beside the new file.
    if (c.kind == CREA_NEW) {
      EXPECT_FALSE(run.Has("pub/P1_de/Release/XML/old.xml")) << c.name;
    }
  }
}

TEST(OutputFolders, IetdPreviewWritesStraightIntoTheOutputFolder) {
  CHubReset reset;
  CPublicationRun run(CREA_PrvwIETD);
  run.Put("pub/stale.txt");
  run.Put("out/__Work/XML/DMC-A.xml");
  SPubOutput out;
  InitOutputFolders(run, out);
  // The preview uses the configured folder itself, without the P1_de level that the other runs put
  // below it.
  EXPECT_EQ(out.sOutPath, run.mTemp.Wide("pub"));
  out.vsModules = {L"DMC-A.xml"};
  ProvidePublicationData(run, out, false);
  std::set<std::string> tree = vOutputTree(run, "pub");
  EXPECT_EQ(tree.count("stale.txt"), 0u) << "the folder's content was deleted";
  EXPECT_EQ(tree.count("XML/DMC-A.xml"), 1u);
  EXPECT_EQ(tree.count("Release_"), 0u) << "no staged folder";
}

TEST(OutputFolders, AdditionsListWrittenOnceAndKept) {
  CHubReset reset;
  {
    // Each block has its own run and thereby its own output tree, so the list of the second block
    // is not the one written by the first.
    CPublicationRun run(CREA_SUSPEND);
    run.Put("pub/P1_de/Release/XML/a.xml");
    SPubOutput out;
    InitOutputFolders(run, out);
    EXPECT_EQ(run.Read("pub/P1_de/Additions/AdditionsList.js"), "LOG_ADDITIONS_FILES = {};\r\n");
  }
  {
    CPublicationRun run(CREA_RESUME);
    run.Put("pub/P1_de/Suspend/XML/a.xml");
    // The list already has an entry. Writing the empty default again would lose the additions
    // recorded so far, so the text must come back unchanged.
    run.Put("pub/P1_de/Additions/AdditionsList.js", "LOG_ADDITIONS_FILES = {\"a\":1};");
    SPubOutput out;
    InitOutputFolders(run, out);
    EXPECT_EQ(out.sStateDir, L"Suspend");
    EXPECT_EQ(run.Read("pub/P1_de/Additions/AdditionsList.js"), "LOG_ADDITIONS_FILES = {\"a\":1};");
  }
}

TEST(OutputFolders, PartRunWithoutStateOrOutputFolder) {
  CHubReset reset;
  CRecordingListener rec;
  {
    // This kind of run changes an existing publication, so with an empty output folder it has to
    // abort with a critical message and not create a state.
    CPublicationRun run(CREA_APPLIC);
    SPubOutput out;
    EXPECT_THROW(InitOutputFolders(run, out), CVXAbort) << "no state folder to build on";
    EXPECT_TRUE(rec.oHas(MSG_CRITICAL, pressel_msg::kNoCurrentPublicationAction));
  }
  {
    CPublicationRun run(CREA_CHECK);
    // With an empty output path all three steps still run to their end but do nothing: the path
    // stays empty and no pub folder appears.
    run.pCGetPubSetsNotConst()->rGetIniOutput().SetOutPath(L"");
    SPubOutput out;
    InitOutputFolders(run, out);
    out.vsModules = {L"DMC-A.xml"};
    ProvidePublicationData(run, out, true);
    ActivateOutputFolder(run, out);
    EXPECT_TRUE(out.sOutPath.empty());
    EXPECT_FALSE(run.Has("pub")) << "nothing written without an output folder";
  }
}

TEST(OutputFolders, LockedStateFolderTimesOutAndKeepsTheOldOne) {
  CHubReset reset;
  CRecordingListener rec;
  CPublicationRun run(CREA_NEW);
  run.Put("pub/P1_de/Release/XML/old.xml");
  run.Put("out/__Work/XML/DMC-A.xml");
  // Refuses the first of the two renames, the one that sets Release aside, as if another process
  // held the folder.
  COutputHooks hooks(run.mTemp.Wide("pub/P1_de/Release"));
  SPubOutput out;
  InitOutputFolders(run, out);
  out.vsModules = {L"DMC-A.xml"};
  ProvidePublicationData(run, out, false);
  EXPECT_THROW(ActivateOutputFolder(run, out), CVXAbort);
  int warnings = 0;
  // Counts the warnings by message id. One comes after every tenth attempt, so 60 waits give 60 /
  // 10 = 6.
  for (const SMsgEvent& e : rec.mvEvents) warnings += e.uId == 36134 ? 1 : 0;
  EXPECT_EQ(warnings, 6) << "after 10, 20 ... 60 attempts";
  EXPECT_EQ(gOutputRenameRules.iWaits, 60);
  EXPECT_TRUE(rec.oHas(MSG_CRITICAL, pressel_msg::kTimeoutWhileActivatingDirectoriesRollback));
  // Giving up removes the staged folder, while Release was never moved and still holds its old
  // file.
  EXPECT_FALSE(run.Has("pub/P1_de/Release_"));
  EXPECT_TRUE(run.Has("pub/P1_de/Release/XML/old.xml"));
}

TEST(OutputFolders, FailedSecondRenameRestoresTheOldFolder) {
  CHubReset reset;
  CRecordingListener rec;
  CPublicationRun run(CREA_NEW);
  run.Put("pub/P1_de/Release/XML/old.xml");
  run.Put("out/__Work/XML/DMC-A.xml");
  // Refuses the second rename, from Release_ to Release. By then the old state already stands as
  // Release_rem, so the rollback has to rename it back; that call starts from another folder and
  // is let through.
  COutputHooks hooks(run.mTemp.Wide("pub/P1_de/Release_"));
  SPubOutput out;
  InitOutputFolders(run, out);
  out.vsModules = {L"DMC-A.xml"};
  ProvidePublicationData(run, out, false);
  EXPECT_THROW(ActivateOutputFolder(run, out), CVXAbort);
  EXPECT_TRUE(rec.oHas(MSG_CRITICAL, pressel_msg::kTimeoutWhileActivatingDirectoriesRollback));
  EXPECT_TRUE(run.Has("pub/P1_de/Release/XML/old.xml")) << "the old state is back in place";
  EXPECT_FALSE(run.Has("pub/P1_de/Release_rem"));
  // Runs the clean-up after the failed activation on purpose: it must cope with a swap that did
  // not happen and leave the restored Release alone.
  RemoveUnusedData(run, out);
  EXPECT_TRUE(run.Has("pub/P1_de/Release/XML/old.xml")) << "the clean-up never deletes the only copy";
}

TEST(OutputFolders, CopyFileListProgressSubfoldersAndFailure) {
  CHubReset reset;
  CRecordingListener rec;
  CPublicationRun run(CREA_NEW);
  run.Put("src/a/b.pdf");
  run.Put("src/c.pdf");
  // Passed by reference and raised per copied file, so one count can run on over several lists.
  std::uint64_t counter = 0;
  // The backslash in a list entry separates folders, so a\b.pdf lands in dst/a. The "/5" is a
  // fixed suffix for the progress text; two files therefore report 1/5 and 2/5.
  EXPECT_TRUE(CopyFileList(run.mTemp.Wide("src"), {L"a\\b.pdf", L"c.pdf"}, run.mTemp.Wide("dst"), counter, L"/5",
                           true, false, MSG_CRITICAL));
  EXPECT_TRUE(run.Has("dst/a/b.pdf"));
  EXPECT_EQ(counter, 2u);
  std::vector<std::wstring> progress;
  for (const SMsgEvent& e : rec.mvEvents)
    if (e.eType == MSG_POOL_PROGRESS) progress.push_back(e.sText);
  EXPECT_EQ(progress, (std::vector<std::wstring> {L"1/5", L"2/5"}));
  // Complete paths keep only the file name; the first failure ends the list.
  counter = 0;
  // With an empty source folder the entries are complete paths. The second one is missing, so
  // c.pdf is copied, b.pdf is never tried, and the copy already made stays in place.
  EXPECT_FALSE(CopyFileList(L"", {run.mTemp.Wide("src/c.pdf"), run.mTemp.Wide("src/none.pdf"), run.mTemp.Wide("src/a/b.pdf")},
                            run.mTemp.Wide("flat"), counter, L"", false, true, MSG_MAJOR));
  EXPECT_TRUE(run.Has("flat/c.pdf"));
  EXPECT_FALSE(run.Has("flat/b.pdf"));
  EXPECT_TRUE(rec.oHas(MSG_MAJOR, fundel_msg::kFileCannotCopied39106));
}

TEST(OutputFolders, PartPdfsAndPackagesCopy) {
  CHubReset reset;
  CRecordingListener rec;
  CPublicationRun run(CREA_SUSPEND_Part);
  run.Put("pub/P1_de/Suspend/PDF/Pub_1.pdf");
  run.Put("pub/P1_de/Suspend/PDF/Other.pdf");
  SPubOutput out;
  InitOutputFolders(run, out);
  // Only the publication's own PDF goes; a file of another name in the same folder is kept.
  DeletePartPdfs(out);
  EXPECT_FALSE(run.Has("pub/P1_de/Suspend/PDF/Pub_1.pdf"));
  EXPECT_TRUE(run.Has("pub/P1_de/Suspend/PDF/Other.pdf"));
  run.Put("out/__Work/P1_de_Delta_2.zip");
  // The first package is copied, the second is missing. The copy must then remove the first again,
  // so Packages does not end up with half a set.
  out.vsPackages = {L"P1_de_Delta_2.zip", L"missing.zip", L"P1_de_Delta_2.zip"};
  EXPECT_FALSE(CopyPackagesToOutput(out, run.rsGetPathWork()));
  EXPECT_FALSE(run.Has("pub/P1_de/Packages/P1_de_Delta_2.zip")) << "copied before the failure, taken back";
  EXPECT_TRUE(rec.oHas(MSG_MAJOR, fundel_msg::kFileCannotCopied39106));
}

// Covers when the target becomes a hard link to the source, when its content is overwritten and
// when the call refuses. A link shares one file on disk, which fs::equivalent detects.
TEST(OutputFolders, LinkOrCopyFileOverCases) {
  struct SCase {
    const char* name;
    // An existing target receives the new content but stays a file of its own, so ok is true and
    // linked is false.
    bool targetExists;    // a different file is in the target's place
    bool sameFile;        // the target is the source's own path
    // A symbolic link is refused although the file behind it exists, and no target may appear.
    bool symlinkSource;   // the source is a symbolic link to a file
    bool missingSource;
    bool missingFolder;   // the target's folder does not exist
    bool ok;
    bool linked;          // the target is the source's file afterwards
  } cases[] = {
      {"new target", false, false, false, false, false, true, true},
      {"existing target is copied over", true, false, false, false, false, true, false},
      {"the file itself", false, true, false, false, false, true, true},
      {"symbolic link source", false, false, true, false, false, false, false},
      {"missing source", false, false, false, true, false, false, false},
      {"missing target folder", false, false, false, false, true, false, false},
  };
  for (const SCase& c : cases) {
    CPublicationRun run(CREA_NEW);
    run.Put("work/real.xml", "new");
    std::string source = "work/a.xml";
    // The link is created in place of a.xml and points to real.xml, so the refusal cannot come
    // from a missing file.
    if (c.symlinkSource)
      fs::create_symlink(run.mTemp / "work/real.xml", run.mTemp / source);
    else if (!c.missingSource)
      run.Put(source, "new");
    // The source's own path wins over the missing folder; with neither flag the target lies in
    // dst, which is created below.
    std::string target = c.sameFile ? source : c.missingFolder ? "none/a.xml" : "dst/a.xml";
    fs::create_directories(run.mTemp / "dst");
    if (c.targetExists) run.Put(target, "old content");
    // Cleared first, so that an ENOENT seen afterwards was set by this call and not left from the
    // preparation.
    errno = 0;
    EXPECT_EQ(pressel::pubfs::oLinkOrCopyFileOver(run.mTemp.Wide(source), run.mTemp.Wide(target)), c.ok) << c.name;
    if (c.missingSource) {
      EXPECT_EQ(errno, ENOENT) << c.name;
    }
    if (c.ok) {
      EXPECT_EQ(run.Read(target), "new") << c.name;
      EXPECT_EQ(fs::equivalent(run.mTemp / source, run.mTemp / target), c.linked) << c.name;
    } else if (!c.sameFile) {
      // symlink_status does not follow links, so a dangling link left in the target's place would
      // count as something written.
      EXPECT_FALSE(fs::exists(fs::symlink_status(run.mTemp / target))) << c.name << ": nothing written";
    }
  }
}

// The work files' list makes the source, and a target it copies over,
// readable and writable for their owner, as the copy's list does; a new
// target is the source's file itself.
TEST(OutputFolders, LinkOrCopyWritableOverCases) {
  struct SCase {
    const char* name;
    // The source's permissions before the call; one case has none at all, so the owner could not
    // even read it.
    fs::perms source;
    bool targetExists;  // a read-only file is in the target's place
    bool linked;
  } cases[] = {
      {"read-only source, new target", fs::perms::owner_read, false, true},
      {"unreadable source, new target", fs::perms::none, false, true},
      {"writable source, read-only target copied over", fs::perms::owner_read | fs::perms::owner_write, true, false},
      {"read-only source and target", fs::perms::owner_read | fs::perms::group_read, true, false},
  };
  for (const SCase& c : cases) {
    CPublicationRun run(CREA_NEW);
    run.Put("work/a.xml", "new");
    fs::create_directories(run.mTemp / "dst");
    if (c.targetExists) {
      run.Put("dst/a.xml", "old content");
      fs::permissions(run.mTemp / "dst/a.xml", fs::perms::owner_read);
    }
    // Permissions are taken away only after both files are written, because Put could not write
    // through a read-only mode.
    fs::permissions(run.mTemp / "work/a.xml", c.source);
    EXPECT_TRUE(pressel::pubfs::oLinkOrCopyWritableOver(run.mTemp.Wide("work/a.xml"), run.mTemp.Wide("dst/a.xml")))
        << c.name;
    const fs::perms rw = fs::perms::owner_read | fs::perms::owner_write;
    // Both files need the owner's read and write bits. For a linked target this follows from the
    // source, since permissions belong to the shared file and not to its name.
    for (const char* file : {"work/a.xml", "dst/a.xml"})
      EXPECT_EQ(fs::status(run.mTemp / file).permissions() & rw, rw) << c.name << ": " << file;
    // Masks out the two owner bits and compares the rest. In the last case the source began with
    // owner_read and group_read, so group_read must still be set.
    EXPECT_EQ(fs::status(run.mTemp / "work/a.xml").permissions() & ~rw, c.source & ~rw) << c.name << ": other bits kept";
    EXPECT_EQ(run.Read("dst/a.xml"), "new") << c.name;
    EXPECT_EQ(fs::equivalent(run.mTemp / "work/a.xml", run.mTemp / "dst/a.xml"), c.linked) << c.name;
  }
}

TEST(OutputFolders, WorkFilesAreLinkedInputFilesCopied) {
  CHubReset reset;
  CPublicationRun run(CREA_NEW);
  run.Put("out/__Work/XML/DMC-A.xml", "module");
  run.Put("out/__Work/Images/SVG/ICN-1.svg", "svg");
  run.Put("out/__Work/PDF/Pub_de.pdf", "pdf");
  run.Put("out/__Work/PDF/IVZ.xml", "ivz");
  run.Put("out/__Work/PDF/PDFFileList.txt", "list");
  run.Put("out/__Work/P1_de_Full_1.zip", "zip");
  // Lies in the job's input and not in the work folder, which is what decides between copy and
  // link.
  run.Put("job/Input/ICN-1.cgm", "cgm");
  SPubOutput out;
  InitOutputFolders(run, out);
  out.vsModules = {L"DMC-A.xml"};
  out.vsSvgFiles = {L"SVG/ICN-1.svg"};
  out.vsGraphics = {L"ICN-1.cgm"};
  out.vsPackages = {L"P1_de_Full_1.zip"};
  // Activation is left out here, so the files are looked for in the staged Release_, while the
  // package goes directly to Packages.
  ProvidePublicationData(run, out, true);
  ASSERT_TRUE(CopyPackagesToOutput(out, run.rsGetPathWork()));
  const std::pair<const char*, const char*> linked[] = {
      {"out/__Work/XML/DMC-A.xml", "pub/P1_de/Release_/XML/DMC-A.xml"},
      {"out/__Work/Images/SVG/ICN-1.svg", "pub/P1_de/Release_/Images/SVG/ICN-1.svg"},
      {"out/__Work/PDF/Pub_de.pdf", "pub/P1_de/Release_/PDF/Pub_de.pdf"},
      {"out/__Work/PDF/IVZ.xml", "pub/P1_de/Release_/PDF/IVZ.xml"},
      {"out/__Work/PDF/PDFFileList.txt", "pub/P1_de/Release_/PDF/PDFFileList.txt"},
      {"out/__Work/P1_de_Full_1.zip", "pub/P1_de/Packages/P1_de_Full_1.zip"},
  };
  for (const auto& [from, to] : linked) {
    ASSERT_TRUE(run.Has(to)) << to;
    // Equal content would not prove a link; equivalent holds only when both paths name the same
    // file.
    EXPECT_TRUE(fs::equivalent(run.mTemp / from, run.mTemp / to)) << to << ": the work file's own";
    EXPECT_EQ(run.Read(to), run.Read(from)) << to;
  }
  // The input stays the input's: the output gets a copy of its own.
  ASSERT_TRUE(run.Has("pub/P1_de/Release_/Images/ICN-1.cgm"));
  // A link here would let a later change of the published graphic alter the job's input.
  EXPECT_FALSE(fs::equivalent(run.mTemp / "job/Input/ICN-1.cgm", run.mTemp / "pub/P1_de/Release_/Images/ICN-1.cgm"));
  EXPECT_EQ(run.Read("pub/P1_de/Release_/Images/ICN-1.cgm"), "cgm");
}
