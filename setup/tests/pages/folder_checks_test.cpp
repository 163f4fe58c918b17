// The folder pages' rules against a temporary tree below the system root:
// the space of the mount holding it, the path rules, a folder without write
// rights and the client path.
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <QList>
#include <QString>

#include <filesystem>

#include "../install_fixture.h"
#include "pages/page_checks.h"
#include "progress/progress.h"

namespace {
class FolderChecksTest : public InstallFixture {
 protected:
  void SetUp() override {
    InstallFixture::SetUp();
    CreateSetupVarStore();
    if (!oIsLocalFileSystem("/", false)) GTEST_SKIP() << "the temporary folder is on no local file system";
  }
  static void Set(const std::string& name, const std::string& value) { pGetSetupVars()->SetVar(name, value, false, false); }
  static std::string Get(const std::string& name) { return sGetSetupVar(name); }
  std::string Root() const { return msSystem + "/root"; }
};
}  // namespace

TEST(SpaceLines, FreeAndNeededColumnsOfTheList) {
  struct SRow {
    SMountSpace mount;
    std::size_t uWidth;
    std::string sLine;
  };
  const std::string gap7(7, ' ');
  for (const SRow& row : {
           SRow{{"C:", 12345, 300}, 3, "C:   12345 MB     300 MB"},
           SRow{{"C:", 12345, 0}, 3, "C:   12345 MB"},          // nothing needed: the free column only
           SRow{{"C:", 12345678, -1}, 3, "C: 12345678 MB"},     // eight digits keep the name
           // A wider mount column moves both by its extra width.
           SRow{{"/", 7, 1}, 6, "/" + std::string(11, ' ') + "7 MB" + gap7 + "1 MB"},
           SRow{{"/home", 7, 1}, 6, "/home" + gap7 + "7 MB" + gap7 + "1 MB"},
       }) {
    EXPECT_EQ(sFormatSpaceLine(row.mount, row.uWidth), row.sLine);
  }
}

// The heading and every line share their columns, counted in characters
// whatever the bytes of a mount point (UTF-8 of one to four bytes a
// character, or Latin-1 of an older install) or of a heading.
TEST(SpaceLines, HeadingsAndFiguresStandInTheSameColumnsForAnyMountName) {
  const SSpaceHeadings headings[] = {{"Mount point", "Free", "Needed"},
                                     {"Einh\xE4ngepunkt", "Frei", "Ben\xF6tigt"},  // Latin-1 language texts
                                     {"", "", ""}};
  const std::vector<SMountSpace> mounts = {{"/", 61163, 1},
                                           {"/data", 7, 20},
                                           {"/mnt/donn\xC3\xA9" "es", 123, 4},
                                           {"/mnt/\xE8\xA3\xBD\xE5\x93\x81", 45, 300},
                                           {"/mnt/\xF0\x9F\x93\x81x", 9, 5},
                                           {"/mnt/caf\xE9", 88, 12}};  // Latin-1
  // The characters up to the end of each word of a line.
  auto ends = [](const std::string& utf8) {
    const QList<uint> line = QString::fromUtf8(utf8).toUcs4();
    std::vector<qsizetype> at;
    for (qsizetype i = 0; i < line.size(); ++i)
      if (line[i] != ' ' && (i + 1 == line.size() || line[i + 1] == ' ')) at.push_back(i + 1);
    return at;
  };
  for (const SSpaceHeadings& heading : headings) {
    const SSpaceList list = FormatSpaceList(mounts, heading);
    ASSERT_EQ(list.vLines.size(), mounts.size());
    const std::vector<qsizetype> columns = ends(list.sHeading);
    for (const std::string& line : list.vLines) {
      ASSERT_EQ(QString::fromUtf8(line).toUtf8().toStdString(), line) << "UTF-8 throughout";
      const std::vector<qsizetype> at = ends(line);
      ASSERT_EQ(at.size(), 5u) << line;  // mount, free figure, MB, needed figure, MB
      EXPECT_EQ(at[2], ends(list.vLines[0])[2]) << line;
      EXPECT_EQ(at[4], ends(list.vLines[0])[4]) << line;
      if (!heading.sFree.empty()) {
        EXPECT_EQ(columns[columns.size() - 2], at[2]) << list.sHeading << " | " << line;
        EXPECT_EQ(columns.back(), at[4]) << list.sHeading << " | " << line;
      }
    }
  }
  EXPECT_EQ(FormatSpaceList({{"/", 61163, 1}}, {"Mount point", "Free", "Needed"}).sHeading,
            "Mount point" + std::string(7, ' ') + "Free" + std::string(5, ' ') + "Needed");
}

TEST(SpaceLines, EqualSpacePassesOneMegabyteLessRefuses) {
  EXPECT_EQ(pFindShortMount({{"/", 100, 100}, {"/data", 5, 0}}), nullptr);
  const std::vector<SMountSpace> short_ = {{"/", 100, 100}, {"/data", 99, 100}};
  ASSERT_NE(pFindShortMount(short_), nullptr);
  EXPECT_EQ(pFindShortMount(short_)->sMount, "/data");
}

TEST_F(FolderChecksTest, TheListShowsTheMountOfTheTargetWithItsFreeAndNeededSpace) {
  Set("InstPath", "/opt/Product");
  // The installer's own files beside it count for the target: 3 MiB plus
  // the margin of one MiB, a quarter more.
  WriteMedia("libSetup.so", std::string(3 * 1048576, 'x'));
  const std::string mount = sGetMountPoint(Root() + "/opt/Product");
  const std::vector<SMountSpace> space = vGetMountSpace();
  const auto found = std::find_if(space.begin(), space.end(), [&](const SMountSpace& entry) { return entry.sMount == mount; });
  ASSERT_NE(found, space.end()) << mount;
  EXPECT_EQ(found->iNeededMB, 5);
  struct statvfs info {};
  ASSERT_EQ(statvfs(mount.c_str(), &info), 0);
  EXPECT_NEAR(static_cast<double>(found->iFreeMB), static_cast<double>(info.f_bavail * info.f_frsize / 1048576), 64.0);
  EXPECT_EQ(std::count_if(space.begin(), space.end(), [](const SMountSpace& entry) { return entry.sMount == "/proc"; }), 0);
}

TEST_F(FolderChecksTest, PathRulesOfTheFolderPage) {
  const std::string deep(90, 'd');
  Set("MaxPath", "100");
  struct SRow {
    std::string sText;
    const char* pcKey;  // "" passes
    std::string sStored;
  };
  const std::string hundred = "/" + std::string(99, 'h');
  for (const SRow& row : {
           SRow{"/opt/a&b;c,d", "", "/opt/a&b;c,d/Product"},  // a printable character may stand in a name,
           SRow{"/opt/Apps///", "", "/opt/Apps/Product"},
           SRow{"/opt/a\tb", "DlgSelectTargetDirErrorChar", ""},
           SRow{"/opt/a\x7f", "DlgSelectTargetDirErrorChar", ""},
           SRow{"/opt/a|b", "DlgSelectTargetDirErrorChar", ""},  // but the parameter mark
           SRow{"/opt/a\\b", "DlgSelectTargetDirErrorChar", ""},  // and the other separator
           SRow{hundred, "", hundred + "/Product"},
           SRow{hundred + "x", "DlgSelectTargetDirErrorMaxPath", ""},
           SRow{"opt/relative", "DlgSelectTargetDirErrorDrive", ""},
           SRow{"", "DlgSelectTargetDirErrorDrive", ""},
       }) {
    SCOPED_TRACE(row.sText);
    Set("InstPath", "");
    Set("InstPathExt", "Product");
    EXPECT_EQ(CheckSelectTargetDir(row.sText, "InstPath").sTextKey, row.pcKey);
    EXPECT_EQ(Get("InstPath"), row.sStored);
  }
  Set("MaxPath", "");
  Set("DataPathExt", "");
  EXPECT_FALSE(CheckSelectTargetDir("/srv/" + std::string(250, 'x'), "DataPath").oRefused());  // 259 by default
  EXPECT_EQ(CheckSelectTargetDir("/srv/" + std::string(260, 'x'), "DataPath").sTextKey, "DlgSelectTargetDirErrorMaxPath");
  EXPECT_FALSE(CheckSelectTargetDir("/srv/data", "DataPath").oRefused());
  EXPECT_EQ(Get("DataPath"), "/srv/data");  // no own sub-folder
}

TEST_F(FolderChecksTest, TheShownFolderIsTheParentOfTheStoredOne) {
  EXPECT_EQ(sShownTargetFolder("/opt/Vendor/Product"), "/opt/Vendor");
  EXPECT_EQ(sShownTargetFolder("/Product"), "/");
  EXPECT_EQ(sShownTargetFolder("Product"), "Product");
  Set("InstPathExt", "Product");
  EXPECT_FALSE(CheckSelectTargetDir(sShownTargetFolder("/opt/Vendor/Product"), "InstPath").oRefused());
  EXPECT_EQ(Get("InstPath"), "/opt/Vendor/Product");
}

TEST_F(FolderChecksTest, AFolderBelowAReadOnlyParentIsRefused) {
  if (geteuid() == 0) GTEST_SKIP() << "root may write into any folder: the rights test cannot fail";
  std::filesystem::create_directories(Root() + "/locked");
  ASSERT_EQ(chmod((Root() + "/locked").c_str(), 0555), 0);
  EXPECT_EQ(CheckSelectTargetDir("/locked/Product", "InstPath").sTextKey, "DlgSelectTargetDirErrorRights");
  EXPECT_FALSE(std::filesystem::exists(Root() + "/locked/Product"));
  chmod((Root() + "/locked").c_str(), 0755);
  EXPECT_FALSE(CheckSelectTargetDir("/locked/Product", "InstPath").oRefused());
  EXPECT_FALSE(std::filesystem::exists(Root() + "/locked/Product"));  // the test folders are removed again
}

TEST_F(FolderChecksTest, TheClientPathMustHoldTheHostFile) {
  Set("FileHost", "zeran.ini");
  WriteSystem("/opt/Old/zeran.ini", "[x]");
  std::filesystem::create_directories(Root() + "/opt/Empty");
  struct SRow {
    const char* pcText;
    const char* pcKey;
  };
  for (const SRow& row : {SRow{"/opt/Old", ""}, SRow{"/opt/Empty", "DlgPathClientError"}, SRow{"/", "DlgPathClientError"},
                          SRow{"", "DlgPathClientError"}, SRow{"/opt/Old\n", "DlgSelectTargetDirErrorChar"}}) {
    SCOPED_TRACE(row.pcText);
    Set("PathHost", "");
    EXPECT_EQ(CheckPathClient(row.pcText).sTextKey, row.pcKey);
    EXPECT_EQ(Get("PathHost"), *row.pcKey ? "" : row.pcText);
  }
}
