/*
 * Checks the run marker in the registry, the internal log's package lines, the style head of a log
 * file and the append of that log to finished packages. The tests share one fixture, which gives
 * them a temporary registry, a work folder and a run whose internal log lies in that folder. The
 * package paths and the internal log are state of the whole process, so they are set anew in the
 * tests and reset at teardown. Most append checks have two sides: what the package on disk holds
 * afterwards, and what the internal log says about it.
 */
#include "run/run_log.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>

#include "fundel/convert.h"
#include "fundel/registry.h"
#include "packrat/unzipper.h"
#include "packrat/zipper.h"
#include "pressel/run.h"
#include "pressel_test_helpers.h"
#include "temp_registry.h"

namespace {
// Reads in binary so that packages can be compared byte for byte. A file that can't be opened
// gives an empty string, not an error.
std::string sReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream all;
  all << in.rdbuf();
  return all.str();
}
// Replaces a file that exists. The temporary stream closes at the end of the statement, so the
// text is written out before the next step reads the file.
void WriteAll(const std::string& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

class RunLog : public TempRegistry {
 protected:
  void SetUp() override {
    TempRegistry::SetUp();
    msFolder = msDir + "/work";
    std::filesystem::create_directories(msFolder);
  }
  // The log keeps a plain pointer to the run, so it is set to null once the run is destroyed. The
  // base's TearDown comes last, because closed.log is still opened in its folder.
  void TearDown() override {
    mpRun.reset();
    pressel::SetPackagePaths(L"", L"");
    CPubMainBase::gmVXInternalLog.mpRun = nullptr;
    CPubMainBase::gmVXInternalLog.Init(msDir + "/closed.log", true);
    CPubMainBase::gmVXInternalLog.CleanUp();  // the folder goes: later tests write no log
    TempRegistry::TearDown();
  }
  // Writes the pid as if a run of that process had set the marker. A failed ASSERT here leaves
  // only this helper, not the test that called it.
  void Mark(DWORD pid) {
    ASSERT_TRUE(oCreateRegKey(HKEY_CURRENT_USER, pressel::kRunMarkerKey, KEY_WOW64_64KEY));
    ASSERT_TRUE(oSetRegValue(HKEY_CURRENT_USER, pressel::kRunMarkerKey, pressel::kRunMarkerValue, pid, KEY_WOW64_64KEY));
  }
  // A KORLA release run whose internal log is VXIntern.log in the folder.
  CPubMain& rOpenKorlaRun() {
    // The run follows later changes of mJob, so a test can change the environment after this call.
    // The reference returned is valid until TearDown.
    mJob.eType = CREA_NEW;
    mJob.eEnviron = PUBENV_KORLA;
    mpRun = std::make_unique<CPubMain>(mJob, eLangEnglish, nullptr, nullptr);
    pressel::OpenInternalLog(sToWString(msFolder + "/VXIntern.log"), mpRun.get());
    return *mpRun;
  }
  std::string msFolder;
  CHubReset mReset;
  SPublish mJob;
  // Declared after mJob, so it is destroyed first: the run never outlives the job it reads.
  std::unique_ptr<CPubMain> mpRun;
};

TEST_F(RunLog, RunMarker) {
  EXPECT_FALSE(pressel::oIsOtherRunMarked());  // no value
  Mark(static_cast<DWORD>(getpid()));
  EXPECT_FALSE(pressel::oIsOtherRunMarked());
  // Gives a pid that surely belonged to a process and no longer does. The child leaves through
  // _exit, so it runs none of the test program's exit handlers. waitpid then reaps it; until that
  // is done the system still keeps an entry for the pid.
  const pid_t child = fork();
  if (child == 0) _exit(0);
  waitpid(child, nullptr, 0);
  Mark(static_cast<DWORD>(child));
  EXPECT_FALSE(pressel::oIsOtherRunMarked());  // ended
  // The parent is a process that lives on and is not this one, which is the case that counts as
  // another run.
  Mark(static_cast<DWORD>(getppid()));
  EXPECT_TRUE(pressel::oIsOtherRunMarked());
  pressel::SetRunMarker(true);
  DWORD value = 1;
  ASSERT_TRUE(oGetRegValue(HKEY_CURRENT_USER, pressel::kRunMarkerKey, pressel::kRunMarkerValue, value, KEY_WOW64_64KEY));
  EXPECT_EQ(value, static_cast<DWORD>(getpid()));
  // Clearing writes 0 and keeps the value in place, so the read below still succeeds.
  pressel::SetRunMarker(false);
  ASSERT_TRUE(oGetRegValue(HKEY_CURRENT_USER, pressel::kRunMarkerKey, pressel::kRunMarkerValue, value, KEY_WOW64_64KEY));
  EXPECT_EQ(value, 0u);
}

TEST_F(RunLog, PubLinesOnlyForTheirRuns) {
  CPubMain& run = rOpenKorlaRun();
  const std::string path = msFolder + "/VXIntern.log";
  CPubMainBase::gmVXInternalLog.WritePubLine(L"pkg.zip", L"text");
  // The same run and file with another environment: the second line must be dropped, while the
  // first one stays in the reopened log.
  mJob.eEnviron = PUBENV_ZERAN;
  pressel::OpenInternalLog(sToWString(path), &run);
  CPubMainBase::gmVXInternalLog.WritePubLine(L"other", L"line");
  const std::string log = sReadAll(path);
  EXPECT_NE(log.find("PUB: ----- - pkg.zip - \ttext"), std::string::npos) << log;
  EXPECT_EQ(log.find("other"), std::string::npos);
}

TEST_F(RunLog, LogStyle) {
  const std::string path = msFolder + "/Log.xml";
  // Only the head changes: a text of the run's body that looks alike stays.
  const std::string body = "<start lang='en'/>\n<entry><script src=\"body/p.js\" x/></entry>\n";
  // The head is what stands before the start element. Its old/Log.xsl and old/p.js are replaced,
  // while body/p.js keeps its path although its script tag has the same form.
  WriteAll(path, "<?xml-stylesheet type='text/xsl' href='old/Log.xsl'?>\n<script src=\"old/p.js\" x/>\n" + body);
  pressel::SetLogStyle(path, "../.log-style", "Log.xsl");
  EXPECT_EQ(sReadAll(path),
            "<?xml-stylesheet type='text/xsl' href='../.log-style/Log.xsl'?>\n"
            "<script src=\"../.log-style/xslt-polyfill.bootstrap.js#stylesheet=Log.xsl\" x/>\n" + body);
}

TEST_F(RunLog, AppendLogToPackages) {
  rOpenKorlaRun();
  const std::string internal = msFolder + "/VXIntern.log";
  const std::string log = msFolder + "/Log.xml", manifest = msFolder + "/Manifest.xml", other = msFolder + "/a.txt";
  WriteAll(log, "<log/>");
  WriteAll(manifest, "<manifest/>");
  WriteAll(other, "a");
  const auto makeZip = [](const std::string& zip, const std::string& file) {
    CZipper zipper;
    ASSERT_TRUE(zipper.OpenZip(zip.c_str()));
    ASSERT_TRUE(zipper.AddFileToZip(file.c_str(), true, nullptr));
    ASSERT_TRUE(zipper.CloseZip());
  };
  const std::string full = msFolder + "/full.zip", delta = msFolder + "/delta.zip";
  makeZip(full, manifest);
  makeZip(delta, other);
  const std::string deltaBefore = sReadAll(delta);
  // A full package that doesn't exist is passed over without a line in the log. The delta exists
  // but holds only a.txt, so it is reported for its lack of a manifest and keeps its bytes.
  pressel::SetPackagePaths(sToWString(msFolder + "/missing.zip"), sToWString(delta));
  CPubMain::AppendLogToZip(log);
  EXPECT_EQ(sReadAll(delta), deltaBefore);
  std::string lines = sReadAll(internal);
  EXPECT_NE(lines.find("delta.zip - \tAppendLogToZip: Manifest nicht aus der ZIP lesbar"), std::string::npos) << lines;
  EXPECT_EQ(lines.find("missing.zip"), std::string::npos);

  pressel::SetPackagePaths(sToWString(full), L"");
  CPubMain::AppendLogToZip(log);
  // Python's zipfile reads the result, so the package is also checked by a reader other than
  // CUnzipper. The names are sorted, so their order in the archive doesn't matter here.
  const std::string script = "import zipfile,sys\nz=zipfile.ZipFile(sys.argv[1])\n"
                             "print(sorted(z.namelist()), z.read('Log.xml', pwd=b'tivrelanu').decode())\n";
  WriteAll(msFolder + "/read.py", script);
  // Errors of the script go to out.txt too, which the assertion below prints.
  const std::string command = "python3 " + msFolder + "/read.py " + full + " > " + msFolder + "/out.txt 2>&1";
  ASSERT_EQ(std::system(command.c_str()), 0) << sReadAll(msFolder + "/out.txt");
  EXPECT_EQ(sReadAll(msFolder + "/out.txt"), "['Log.xml', 'Manifest.xml'] <log/>\n");
}
// Each package is checked as it is at the log's append, whether its copy was
// made ahead or not, and whether it changed after that copy.
TEST_F(RunLog, AppendLogChecksEachPackageAsItIsAtTheAppend) {
  struct Case {
    const char* what;
    bool copiesAhead;
    bool changedAfter;  // the full package made unreadable, the delta given a manifest
  };
  const Case cases[] = {{"no copies", false, false}, {"copies ahead", true, false},
                        {"changed after their copies", true, true}};
  rOpenKorlaRun();
  const std::string internal = msFolder + "/VXIntern.log", log = msFolder + "/Log.xml";
  const std::string manifest = msFolder + "/Manifest.xml", other = msFolder + "/a.txt";
  WriteAll(log, "<log/>");
  WriteAll(manifest, "<manifest/>");
  WriteAll(other, "a");
  const auto makeZip = [](const std::string& zip, const std::vector<std::string>& files) {
    CZipper zipper;
    ASSERT_TRUE(zipper.OpenZip(zip.c_str()));
    for (const std::string& file : files) ASSERT_TRUE(zipper.AddFileToZip(file.c_str(), true, nullptr));
    ASSERT_TRUE(zipper.CloseZip());
  };
  // Lists the entries in archive order. An archive that can't be opened gives an empty list.
  const auto names = [](const std::string& zip) {
    std::vector<std::string> found;
    CUnzipper reader;
    if (!reader.OpenZip(zip.c_str())) return found;
    for (bool more = reader.GotoFirstFile(nullptr); more; more = reader.GotoNextFile(nullptr))
      found.push_back(reader.sGetCurrentFileName());
    return found;
  };
  const std::vector<std::string> withLog = {"Manifest.xml", "Log.xml"};
  int number = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The internal log grows over all cases. The number in the name, such as 1full.zip and
    // 2full.zip, ties a line to its case.
    const std::string prefix = msFolder + "/" + std::to_string(++number);
    const std::string full = prefix + "full.zip", delta = prefix + "delta.zip";
    makeZip(full, {manifest});
    makeZip(delta, {other});
    pressel::SetPackagePaths(sToWString(full), sToWString(delta));
    pressel::CopyPackagesAhead(c.copiesAhead);
    pressel::StartPackageCopies();
    // Both packages change roles after their copies were started: the full one is no archive any
    // more, the delta now has a manifest. An append that relied on the old copies would report the
    // delta and accept the full package, the reverse of what is expected below.
    if (c.changedAfter) {
      WriteAll(full, "no archive");
      makeZip(delta, {manifest});
    }
    CPubMain::AppendLogToZip(log);
    const std::string lines = sReadAll(internal);
    const auto told = [&lines](const std::string& zip, const std::string& text) {
      return lines.find(zip + " - \tAppendLogToZip: " + text) != std::string::npos;
    };
    const bool fullFailed = told(full, "ZIP nicht lesbar f\xFC" "r UNZIP");
    const bool deltaFailed = told(delta, "Manifest nicht aus der ZIP lesbar");
    // Just one of the two packages fails in each case: the delta when nothing changed, the full
    // one when both did.
    EXPECT_EQ(fullFailed, c.changedAfter) << lines;
    EXPECT_EQ(deltaFailed, !c.changedAfter) << lines;
    if (c.changedAfter) {
      EXPECT_EQ(sReadAll(full), "no archive");
      EXPECT_EQ(names(delta), withLog);
    } else {
      EXPECT_EQ(names(full), withLog);
      EXPECT_EQ(names(delta), std::vector<std::string>{"a.txt"});
    }
    // No copy is left beside the packages.
    std::size_t files = 0;
    // A copy left behind would show as a name that starts with a dot.
    for (const auto& entry : std::filesystem::directory_iterator(msFolder))
      files += entry.path().filename().string().rfind(".", 0) == 0 ? 1 : 0;
    EXPECT_EQ(files, 0u);
  }
}

// A package's copy begins in the work folder as soon as the package is
// complete and follows it to the output folder. Whatever stops the append
// there (a disk that fills on the way), the package is as it was or has the
// log, the run's log names a failure, and no copy is left in either folder.
TEST_F(RunLog, AppendFromCopiesBegunInTheWorkFolder) {
  struct Case {
    const char* what;
    double room;  // the largest file size allowed, as a share of the package's size; 0: no limit
    const char* told;
  };
  const Case cases[] = {
      {"room enough", 0, nullptr},
      {"no room for the copy", 0.5, "ZIP nicht lesbar f\xFC" "r ZIP"},
      {"no room for the log", 1.0, "Log-Datei l\xE4sst sich nicht an die ZIP anh\xE4ngen"},
  };
  rOpenKorlaRun();
  const std::string internal = msFolder + "/VXIntern.log", log = msFolder + "/Log.xml";
  const std::string manifest = msFolder + "/Manifest.xml", data = msFolder + "/data.txt";
  WriteAll(manifest, "<manifest/>");
  std::string text;
  // The unsigned product wraps, which scatters the digits: 0, 2654435761, 1013904226 and so on.
  // Such text compresses poorly, so the package and the log's entry stay large enough for the
  // limits to take effect.
  for (unsigned i = 0; text.size() < 400000; ++i) text += std::to_string(i * 2654435761u) + (i % 9 ? " " : "\n");
  WriteAll(data, text);
  WriteAll(log, "<log>" + text.substr(0, 20000) + "</log>");
  struct rlimit unlimited {};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &unlimited), 0);
  // By default this signal ends the process when a file outgrows the limit. Ignored, it lets the
  // write fail with an error, which the append has to handle.
  const auto keep = std::signal(SIGXFSZ, SIG_IGN);
  int number = 0;
  std::size_t logged = 0;  // the internal log's lines of the cases before
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string work = msFolder + "/w" + std::to_string(++number), out = msFolder + "/o" + std::to_string(number);
    std::filesystem::create_directories(work);
    std::filesystem::create_directories(out);
    const std::string built = work + "/P.zip", linked = out + "/P.zip";
    {
      CZipper zipper;
      ASSERT_TRUE(zipper.OpenZip(built.c_str()));
      ASSERT_TRUE(zipper.AddFileToZip(data.c_str(), true, nullptr));
      ASSERT_TRUE(zipper.AddFileToZip(manifest.c_str(), true, nullptr));
      ASSERT_TRUE(zipper.CloseZip());
    }
    const std::string before = sReadAll(built);
    struct rlimit limited = unlimited;
    // For a package of 100000 bytes, a room of 0.5 allows 50100 bytes, too few for the copy. A
    // room of 1.0 allows 100100, enough for the copy but not for the log added to it. Only the
    // soft limit is lowered, so it can be raised again afterwards.
    if (c.room > 0) limited.rlim_cur = static_cast<rlim_t>(c.room * static_cast<double>(before.size())) + 100;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limited), 0);
    // The run's order: the package complete, its output name, its link there,
    // the work folder's removal, the append.
    pressel::CopyPackagesAhead(true);
    pressel::SetPackagePaths(L"P.zip", L"");
    pressel::StartPackageCopy(sToWString(built));
    pressel::SetPackagePaths(sToWString(linked), L"");
    // The hard link is a second name for the same file, so the package stays reachable once its
    // name in the work folder is removed.
    ASSERT_EQ(link(built.c_str(), linked.c_str()), 0);
    pressel::StartPackageCopies();
    ASSERT_EQ(unlink(built.c_str()), 0);
    CPubMain::AppendLogToZip(log);
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &unlimited), 0);

    const std::string all = sReadAll(internal);
    // P.zip is the name in every case, so only the lines added since the previous case may be
    // searched.
    const std::string lines = all.substr(std::min(logged, all.size()));
    logged = all.size();
    if (c.told != nullptr) {
      EXPECT_NE(lines.find("P.zip - \tAppendLogToZip: " + std::string(c.told)), std::string::npos) << lines;
      // Compared inside EXPECT_TRUE, so a failure doesn't print the bytes of two archives.
      EXPECT_TRUE(sReadAll(linked) == before);
    } else {
      EXPECT_EQ(lines.find("P.zip - \tAppendLogToZip"), std::string::npos) << lines;
      CUnzipper reader;
      ASSERT_TRUE(reader.OpenZip(linked.c_str()));
      EXPECT_TRUE(reader.GotoFile("Log.xml", false));
    }
    // Counts whatever is not the package itself, in the work folder as well as in the output
    // folder.
    std::size_t left = 0;
    for (const std::string& folder : {work, out})
      for (const auto& entry : std::filesystem::directory_iterator(folder))
        left += entry.path().filename().string() != "P.zip" ? 1 : 0;
    EXPECT_EQ(left, 0u);
  }
  std::signal(SIGXFSZ, keep);
}
}  // namespace
