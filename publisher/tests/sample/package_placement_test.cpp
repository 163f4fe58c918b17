// A release whose package cannot be put into the output folder stores no
// version: the database and the release folder keep the previous state, the
// run says why and exits 1, and the next sound run numbers its version and
// its package on from the last stored one.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <set>
#include <string>

#include "fundel/convert.h"
#include "pressel_test_helpers.h"
#include "release_installation.h"
#include "tabulo/db_core_aw.h"

namespace package_placement_test {
namespace fs = std::filesystem;
using namespace sample_test;

const char* const kOutput = "PubOut/SAMPLE-00000-00001-00_en-US";

// The stored versions of the publication, lowest first, space-separated.
std::string sStoredVersions(const CReleaseInstallation& temp) {
  CDBCoreW db;
  db.Connect(("DRIVER=libsqlite3odbc.so;Database=" + (temp / "PubDB.sqlite") + ";").c_str(), "", "");
  std::vector<std::wstring> rows;
  db.FillStringVector(L"SELECT Version FROM PubVersion ORDER BY Version", rows, 1);
  db.Disconnect();
  std::string versions;
  for (const std::wstring& row : rows) versions += (versions.empty() ? "" : " ") + sToString(row);
  return versions;
}

// The numbers of the full packages in the output's Packages folder.
std::set<int> vPackageNumbers(const CReleaseInstallation& temp) {
  std::set<int> numbers;
  std::error_code error;
  const std::string folder = temp / (std::string(kOutput) + "/Packages");
  if (!fs::is_directory(folder, error)) return numbers;
  for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
    const std::string name = entry.path().filename().string();
    const std::size_t at = name.rfind("_Full_");
    if (entry.is_regular_file() && at != std::string::npos) numbers.insert(std::stoi(name.substr(at + 6)));
  }
  return numbers;
}

bool oCanWriteIn(const std::string& folder) {
  const std::string probe = folder + "/.probe";
  std::error_code error;
  PutFile(probe, "x");
  const bool written = fs::exists(probe, error);
  fs::remove(probe, error);
  return written;
}

// Makes the folder unwritable, also for an owner who ignores the mode bits;
// false where this system cannot.
bool oMakeUnwritable(const CReleaseInstallation& temp, const std::string& folder) {
  chmod(folder.c_str(), 0555);
  if (!oCanWriteIn(folder)) return true;
  iRunProgram({"chattr", "+i", folder}, temp / "scratch.txt");
  return !oCanWriteIn(folder);
}

void MakeWritable(const CReleaseInstallation& temp, const std::string& folder) {
  iRunProgram({"chattr", "-i", folder}, temp / "scratch.txt");
  chmod(folder.c_str(), 0755);
}

TEST(PackagePlacement, NoVersionIsStoredWithoutItsPackage) {
  struct SCase {
    const char* label;
    const char* message;  // the id that says why nothing was stored
    // Puts the obstacle in place (false: this system cannot) and takes it away.
    std::function<bool(const CReleaseInstallation&)> block;
    std::function<void(const CReleaseInstallation&)> clear;
  } cases[] = {
      {"read-only packages folder", "36539",
       [](const CReleaseInstallation& t) { return oMakeUnwritable(t, t / kOutput + "/Packages"); },
       [](const CReleaseInstallation& t) { MakeWritable(t, t / kOutput + "/Packages"); }},
      {"a file in place of the packages folder", "36539",
       [](const CReleaseInstallation& t) {
         fs::rename(t / kOutput + "/Packages", t / kOutput + "/Packages.aside");
         PutFile(t / kOutput + "/Packages", "not a folder");
         return true;
       },
       [](const CReleaseInstallation& t) {
         fs::remove(t / kOutput + "/Packages");
         fs::rename(t / kOutput + "/Packages.aside", t / kOutput + "/Packages");
       }},
      {"a folder in place of the package", "36539",
       [](const CReleaseInstallation& t) {
         fs::create_directories(t.sPackage(2));
         PutFile(t.sPackage(2) + "/inside.txt", "kept");
         return true;
       },
       [](const CReleaseInstallation& t) { fs::remove_all(t.sPackage(2)); }},
      {"read-only output folder", "36254", [](const CReleaseInstallation& t) { return oMakeUnwritable(t, t / kOutput); },
       [](const CReleaseInstallation& t) { MakeWritable(t, t / kOutput); }},
  };
  for (const SCase& c : cases) {
    CReleaseInstallation temp;
    ASSERT_EQ(temp.iPublish("job"), 0) << c.label << temp.sOutput() << temp.sErrors();
    ASSERT_EQ(sStoredVersions(temp), "1") << c.label;
    PutFile(temp.sState() + "/first-release.txt", "");
    if (!c.block(temp)) {
      c.clear(temp);
      std::printf("[ SKIPPED ] %s: the folder cannot be made read-only here\n", c.label);
      continue;
    }
    EXPECT_EQ(temp.iPublish("job"), 1) << c.label << temp.sOutput();
    c.clear(temp);
    EXPECT_EQ(sStoredVersions(temp), "1") << c.label;
    EXPECT_EQ(vPackageNumbers(temp), std::set<int>({1})) << c.label;
    EXPECT_TRUE(fs::exists(temp.sState() + "/first-release.txt")) << c.label << ": the release folder was replaced";
    EXPECT_FALSE(fs::exists(temp.sState() + "_")) << c.label << ": the staged folder is left";
    bool said = false;
    for (const SLogEntry& e : vLogEntries(GetFile(temp / "job/Log.xml")))
      said = said || ((e.sType == "Major" || e.sType == "Critical") && e.sId == c.message);
    EXPECT_TRUE(said) << c.label << temp.sErrors();
    EXPECT_NE(temp.sErrors().find("the publication failed"), std::string::npos) << c.label << temp.sErrors();
    EXPECT_EQ(temp.sOutput().find("\nPackage: "), std::string::npos) << c.label << temp.sOutput();

    EXPECT_EQ(temp.iPublish("job"), 0) << c.label << temp.sOutput() << temp.sErrors();
    EXPECT_EQ(sStoredVersions(temp).back(), '2') << c.label << ": " << sStoredVersions(temp);
    EXPECT_EQ(*vPackageNumbers(temp).rbegin(), 2) << c.label;
    EXPECT_NE(temp.sOutput().find("\nPackage: " + temp.sPackage(2) + "\n"), std::string::npos) << c.label;
  }
}
}  // namespace package_placement_test
