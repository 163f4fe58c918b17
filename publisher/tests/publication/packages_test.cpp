// Packages: Manifest.xml and ReadMe.txt against golden files, the full and
// delta selection read back by Python's zipfile, sizes and the size update.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <map>

#include "library/message_ids.h"
#include "pressel_test_helpers.h"
#include "publication/publication.h"
#include "publication/publication_fixture.h"
#include "run/run_log.h"
#include "settings/secrets.h"
#include "tabulo/db_core_aw.h"
#include "win/utf8.h"

// Declared by the program itself, as POSIX asks; it hands the test's environment on to the Python
// process.
extern char** environ;

namespace {
namespace fs = std::filesystem;

// Runs python3 -c script with the arguments; its standard output.
std::string sPackagePython(const std::string& script, const std::vector<std::string>& args, const std::string& out) {
  std::vector<std::string> argv = {"python3", "-c", script};
  argv.insert(argv.end(), args.begin(), args.end());
  std::vector<char*> raw;
  // The raw pointers point into the strings of argv, so argv must neither grow nor change until
  // the process is started.
  for (std::string& a : argv) raw.push_back(a.data());
  raw.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // Sends the child's standard output to the file, emptied first, so text from an earlier call
  // cannot mix in.
  posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  pid_t pid = 0;
  int status = -1;
  // Waits for the child to end before the file is read; otherwise the text could be cut short.
  if (posix_spawnp(&pid, "python3", &actions, nullptr, raw.data(), environ) == 0) waitpid(pid, &status, 0);
  posix_spawn_file_actions_destroy(&actions);
  std::ifstream in(out, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// "name enc" per entry, each read back (with the password when encrypted).
const char* const kPackageListScript = R"(
import sys, zipfile
z = zipfile.ZipFile(sys.argv[1])
for i in z.infolist():
    enc = i.flag_bits & 1
    data = z.read(i, pwd=sys.argv[2].encode() if enc else None)
    print(i.filename, enc, len(data))
)";

// Maps each entry name to its encryption flag. The script reads every entry in full, so a wrong
// password raises an error and the entries from there on are missing from the map. Names must
// contain no blanks, as they are read word by word.
std::map<std::string, int> mPackageEntries(const CPublicationRun& run, const std::string& zip) {
  std::string text = sPackagePython(kPackageListScript, {run.mTemp / zip, pressel::sGetPackagePassword()},
                                    run.mTemp / "python.txt");
  std::map<std::string, int> entries;
  std::istringstream lines(text);
  std::string name;
  int enc = 0;
  long size = 0;
  while (lines >> name >> enc >> size) entries[name] = enc;
  return entries;
}

void ExpectPackageGolden(const std::string& name, const std::string& text) {
  std::string path = std::string(ZERAN_TEST_DATA) + "/packages/" + name;
  // With the variable set, the golden file is rewritten first, so the comparison then passes
  // whatever the text is; such a run updates files and tests nothing.
  if (std::getenv("ZERAN_UPDATE_GOLDEN") != nullptr) std::ofstream(path, std::ios::binary) << text;
  std::ifstream in(path, std::ios::binary);
  EXPECT_EQ(text, std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>())) << name;
}

// The common starting point of a full release. Every case gets a fresh copy and changes only the
// fields it is about.
SPackageInfo MakePackageInfo() {
  SPackageInfo info;
  info.sSizeAttr = "sizeFull";
  info.sSize = "3";
  info.sAppServer = "viewer01";
  info.sDbVersion = "8.1";
  info.sEnviron = "3";
  info.sSecClass = "01";
  info.sCreaType = "RELEASE";
  info.sPubId = "7";
  info.sVersId = "12";
  info.sRelId = "3";
  info.sVersNum = "5";
  info.sPrevNum = "4";
  info.uDate = 45658;  // 2025-01-01
  info.sModelIdent = L"MX";
  info.sPMC = L"P1";
  info.sLang = L"de";
  info.sIssue = L"002-00";
  info.sS1000DVers = L"2.3";
  info.sMandator = L"NONE";
  info.uLifeCycle = 20;
  return info;
}
}  // namespace

TEST(Packages, ManifestAndReadMeGolden) {
  CHubReset reset;
  CPublicationRun run(CREA_NEW);
  struct SCase {
    const char* name;
    // A plain function pointer is enough, as the lambdas capture nothing.
    void (*change)(SPackageInfo&, SPubOutput&);
  } cases[] = {
      {"title-escaped",
       [](SPackageInfo& i, SPubOutput&) {
         // Holds an ampersand, angle brackets and a letter outside ASCII, which have to be escaped
         // or encoded in the manifest.
         i.sTitle = L"Wartung & Pflege \u00E9 <Teil 1>";
         i.sModelIdent = L"M&I";
       }},
      {"suspended-delta",
       [](SPackageInfo& i, SPubOutput& o) {
         i.oFull = false;
         i.sSizeAttr = "sizeDelta";
         i.oSuspended = true;
         // 58 days before the date of the info, so 2024-11-04.
         i.uRelDate = 45600;
         i.sMaterialNo = L"MAT-1";
         i.sTechRegCode = L"TR'9";
         o.sModelXml = "<ivModel><model id='MX'/></ivModel>";
       }},
  };
  for (const SCase& c : cases) {
    SPackageInfo info = MakePackageInfo();
    SPubOutput out;
    c.change(info, out);
    ExpectPackageGolden(std::string(c.name) + ".Manifest.xml", sManifestText(out, info));
    std::wstring readMe = sReadMeText(info);
    ExpectPackageGolden(std::string(c.name) + ".ReadMe.txt", sUtf16ToUtf8(readMe));  // as the file holds it
  }
  // Day 0 stands for no date and is shown as dashes, not as the first day of the count.
  EXPECT_EQ(sGetReadMeDate(0), L"---");
  EXPECT_EQ(sGetReadMeDate(45658), L"2025-01-01");
}

// The size is bytes / 1048576 + 1 with whole numbers. 1048575 gives 0 + 1 = 1, exactly 1048576
// gives 1 + 1 = 2, and 3145729 gives 3 + 1 = 4. An empty package therefore counts as 1, never 0.
TEST(Packages, SizeInMiB) {
  struct SCase {
    std::uint64_t bytes;
    const char* size;
  } cases[] = {{0, "1"}, {1048575, "1"}, {1048576, "2"}, {3 * 1048576 + 1, "4"}};
  for (const SCase& c : cases) EXPECT_EQ(sPackageSizeMiB(c.bytes), c.size) << c.bytes;
}

// One release builds both packages: the full one with everything and a delta chosen by comparing
// the file hashes of the stored and the new version.
TEST(Packages, KorlaReleaseFullThenDeltaWithSelection) {
  CHubReset reset;
  CPublicationRun run(CREA_NEW, PUBENV_KORLA);
  for (const char* f : {"XML/DMC-A.xml", "XML/DMC-C.xml", "XML/DMC-N.xml", "ISAM/t.txt", "META-INF/list.xml"})
    run.Put(std::string("out/__Work/") + f);
  run.Put("job/brex/BREX-1.xml");
  fs::create_directories(run.mTemp / "pub/P1_de");
  // Against the new map, DMC-A and BREX-1 are unchanged, DMC-C has another hash, DMC-B has
  // disappeared and DMC-N is new. That gives one example of each outcome.
  TFileHashMap oldHashes = {{L"Release\\XML\\DMC-A.xml", L"h1"},
                            {L"Release\\XML\\DMC-C.xml", L"h2"},
                            {L"Release\\XML\\DMC-B.xml", L"h3"},
                            {L"Release\\Brex\\BREX-1.xml", L"h4"}};
  TFileHashMap newHashes = {{L"Release\\XML\\DMC-A.xml", L"h1"},
                            {L"Release\\XML\\DMC-C.xml", L"h2x"},
                            {L"Release\\XML\\DMC-N.xml", L"h5"},
                            {L"Release\\Brex\\BREX-1.xml", L"h4"}};
  SPubOutput out;
  InitOutputFolders(run, out);
  out.pOldFileHashes = &oldHashes;
  out.pNewFileHashes = &newHashes;
  out.vsModules = {L"DMC-A.xml", L"DMC-C.xml", L"DMC-N.xml"};
  // BREX files are given with their complete path, since they come from the job and not the work
  // folder; in the package they appear under Brex.
  out.vsBrexFiles = {run.mTemp.Wide("job/brex/BREX-1.xml")};
  SPubDbState db;
  db.oHasLastVersion = true;
  // The new packages carry the number after the last stored version, so 4 leads to Full_5 and
  // Delta_5.
  db.uLastVersion = 4;
  db.oLastHasPackages = true;
  BuildPackages(run, out, &db, false, false, false);
  EXPECT_EQ(out.vsPackages, (std::vector<std::wstring> {L"P1_de_Full_5.zip", L"P1_de_Delta_5.zip"}));
  EXPECT_EQ(pressel::rsGetPackageFull(), run.mTemp.Wide("pub/P1_de/Packages/P1_de_Full_5.zip"));
  EXPECT_EQ(pressel::rsGetPackageDelta(), run.mTemp.Wide("pub/P1_de/Packages/P1_de_Delta_5.zip"));
  std::map<std::string, int> full = mPackageEntries(run, "out/__Work/P1_de_Full_5.zip");
  // Entry names use backslashes and lack the "Release\" prefix of the hash keys. Everything is
  // encrypted except ReadMe.txt, which can be read without the password.
  EXPECT_EQ(full, (std::map<std::string, int> {{"XML\\DMC-A.xml", 1},
                                               {"XML\\DMC-C.xml", 1},
                                               {"XML\\DMC-N.xml", 1},
                                               {"Brex\\BREX-1.xml", 1},
                                               {"META-INF\\list.xml", 1},
                                               {"ISAM\\t.txt", 1},
                                               {"Manifest.xml", 1},
                                               {"ReadMe.txt", 0}}));
  std::map<std::string, int> delta = mPackageEntries(run, "out/__Work/P1_de_Delta_5.zip");
  // Unchanged DMC-A and BREX-1 are absent. The ISAM and META-INF files have no hash to compare and
  // go into the delta too.
  EXPECT_EQ(delta, (std::map<std::string, int> {{"XML\\DMC-C.xml", 1},
                                                {"XML\\DMC-N.xml", 1},
                                                {"META-INF\\list.xml", 1},
                                                {"ISAM\\t.txt", 1},
                                                {"DeleteFiles.txt", 1},
                                                {"Manifest.xml", 1},
                                                {"ReadMe.txt", 0}}));
  // The one file that only the old map holds, named as in the package, so without "Release\".
  EXPECT_EQ(run.Read("out/__Work/DeleteFiles.txt"), "XML\\DMC-B.xml\r\n");
  EXPECT_FALSE(run.Has("out/__Work/Manifest.xml")) << "written, added and deleted";
  // The package paths are global; clearing them keeps this run's paths from reaching later tests.
  pressel::SetPackagePaths(L"", L"");
}

// Varies one condition at a time against the KORLA release above, which builds a full and a delta
// package. Another environment, a foreign run or missing stored packages each leave the delta out.
TEST(Packages, WhichPackagesARunBuilds) {
  struct SCase {
    const char* name;
    eCreation kind;
    ePubEnviron environ;
    bool foreign;
    // A delta needs stored packages to build on. Without them a release falls back to the full
    // package alone, and a resume builds none.
    bool stored;  // the version stored last has packages
    std::vector<std::wstring> packages;
  } cases[] = {
      {"release outside KORLA", CREA_NEW, PUBENV_ZERAN, false, true, {L"P1_de_Full_5.zip"}},
      {"foreign re-publication", CREA_NEW, PUBENV_KORLA, true, true, {L"P1_de_Full_5.zip"}},
      {"KORLA without stored packages", CREA_NEW, PUBENV_KORLA, false, false, {L"P1_de_Full_5.zip"}},
      {"suspend", CREA_SUSPEND, PUBENV_ZERAN, false, true, {L"P1_de_Delta_5.zip"}},
      {"resume without stored packages", CREA_RESUME, PUBENV_ZERAN, false, false, {}},
  };
  for (const SCase& c : cases) {
    CHubReset reset;
    CPublicationRun run(c.kind, c.environ);
    run.Put("out/__Work/ISAM/t.txt");
    run.Put("out/__Work/XML/DMC-A.xml");
    SPubOutput out;
    out.vsModules = {L"DMC-A.xml"};
    SPubDbState db;
    db.oHasLastVersion = true;
    db.uLastVersion = 4;
    db.oLastHasPackages = c.stored;
    BuildPackages(run, out, &db, c.foreign, false, true);
    EXPECT_EQ(out.vsPackages, c.packages) << c.name;
    // A suspend's delta holds the ISAM file but not DMC-A.xml, although the module is listed and
    // exists in the work folder.
    if (c.kind == CREA_SUSPEND) {
      EXPECT_EQ(mPackageEntries(run, "out/__Work/P1_de_Delta_5.zip"),
                (std::map<std::string, int> {{"ISAM\\t.txt", 1}, {"Manifest.xml", 1}, {"ReadMe.txt", 0}}))
          << c.name;
    }
  }
  CHubReset reset;
  CPublicationRun run(CREA_NEW);
  SPubOutput out;
  BuildPackages(run, out, nullptr, false, false, false);
  EXPECT_TRUE(out.vsPackages.empty()) << "no database writer, no package";
  pressel::SetPackagePaths(L"", L"");
}

TEST(Packages, OversizedPrintEditionLeftOutAndSizeUpdated) {
  CHubReset reset;
  CRecordingListener rec;
  CPublicationRun run(CREA_NEW);
  run.Put("out/__Work/PDF/Pub_1.pdf");
  // The size is 4095 bytes short of 4 GiB and already too large for the package. Extending the
  // file writes no data, so it takes hardly any disk space.
  fs::resize_file(run.mTemp / "out/__Work/PDF/Pub_1.pdf", 4294963201ull);  // sparse
  run.Put("out/__Work/ISAM/t.txt");
  CDBCoreW db;
  db.Connect(("DRIVER=libsqlite3odbc.so;Database=" + (run.mTemp / "pub.db") + ";").c_str(), "", "");
  db.Execute(std::string("CREATE TABLE PubVersion (ID_PubVersion INTEGER, PacketSizeFull INTEGER)"));
  // The row starts with size 0, so the 1 read back at the end can only come from the update.
  db.Execute(std::string("INSERT INTO PubVersion VALUES (12, 0)"));
  SPubDbState state;
  state.pConnection = &db;
  SPubOutput out;
  // The state names no last version, so the package gets number 1.
  BuildPackage(run, out, state, run.mTemp.Wide("out/__Work"), true, false, false);
  // Closes the connection before a second process opens the same database file.
  db.Disconnect();
  // The oversized PDF is reported and left out, but the package is still built with the remaining
  // files.
  EXPECT_TRUE(rec.oHas(MSG_MAJOR, pressel_msg::kPrintEditionPDFNotIntegrated));
  std::map<std::string, int> entries = mPackageEntries(run, "out/__Work/P1_de_Full_1.zip");
  EXPECT_EQ(entries.count("PDF\\Pub_1.pdf"), 0u);
  EXPECT_EQ(entries.count("ISAM\\t.txt"), 1u);
  // Reads the size with Python's sqlite3, independently of the connection that wrote it. The
  // archive is far below 1 MiB, which counts as 1, and print adds the line end.
  std::string size = sPackagePython("import sqlite3,sys\nprint(sqlite3.connect(sys.argv[1]).execute("
                                    "'SELECT PacketSizeFull FROM PubVersion WHERE ID_PubVersion=12').fetchone()[0])",
                                    {run.mTemp / "pub.db"}, run.mTemp / "size.txt");
  EXPECT_EQ(size, "1\n");
  pressel::SetPackagePaths(L"", L"");
}
