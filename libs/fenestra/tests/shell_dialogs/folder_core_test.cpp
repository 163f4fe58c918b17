/*
 * Tests the folder logic behind the shell dialogs without opening a dialog: proposing names,
 * renaming, listing subfolders and sorting mounts into drive kinds. The folder tests work in a
 * temporary directory of their own and check both the returned code or text and what is on disk
 * afterwards. The mount test feeds made-up mount points to the classification and reads the
 * machine's real mounts just at its end.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "fenestra/shell_dialogs.h"
#include "temp_dir.h"
#include "win/utf8.h"

namespace {

// The temporary directory speaks UTF-8 while the functions under test take wide strings, so paths
// pass through here.
std::wstring sW(const std::string& text) { return sUtf8ToUtf16(text); }

}  // namespace

TEST(FenestraFolderCore, NewFolderNamesCountUpFromTwo) {
  CTempDir dir;
  std::wstring folder = sW(dir.sPath(""));
  EXPECT_EQ(sNewFolderName(folder, L"New Folder"), L"New Folder");
  std::filesystem::create_directory(dir.sPath("New Folder"));
  // The plain name counts as the first, so numbering starts at 2 and takes the first number that
  // is free.
  EXPECT_EQ(sNewFolderName(folder, L"New Folder"), L"New Folder (2)");
  dir.sWrite("New Folder (2)", "a file of that name counts too");
  EXPECT_EQ(sNewFolderName(folder, L"New Folder"), L"New Folder (3)");
}

TEST(FenestraFolderCore, RenameRefusesNamesThatLeaveTheFolderAndExistingNames) {
  CTempDir dir;
  std::filesystem::create_directory(dir.sPath("a"));
  std::filesystem::create_directory(dir.sPath("taken"));
  std::wstring path = sW(dir.sPath("a")), newPath;
  for (const wchar_t* bad : {L"", L".", L"..", L"x/y", L"../escape"}) {
    EXPECT_EQ(uCheckFolderName(bad), 39100u) << std::filesystem::path(bad).string();
    // The check alone and the rename have to agree on a bad name. The folder "a" is still there
    // after the loop, as tested below.
    EXPECT_EQ(uRenameFolder(path, bad, newPath), 39100u);
  }
  // A name already in use has its own code, 39099; a missing source folder gives 39100, the same
  // as a bad name.
  EXPECT_EQ(uRenameFolder(path, L"taken", newPath), 39099u);
  EXPECT_TRUE(std::filesystem::is_directory(dir.sPath("a")));
  EXPECT_EQ(uRenameFolder(sW(dir.sPath("missing")), L"b", newPath), 39100u);
  // Success is 0, and the new path is handed back through newPath. The a-umlaut has to arrive on
  // disk as its UTF-8 bytes C3 A4.
  ASSERT_EQ(uRenameFolder(path, L"b \u00e4", newPath), 0u);
  EXPECT_EQ(newPath, sW(dir.sPath("b \xc3\xa4")));
  EXPECT_TRUE(std::filesystem::is_directory(dir.sPath("b \xc3\xa4")));
  EXPECT_FALSE(std::filesystem::exists(dir.sPath("a")));
}

TEST(FenestraFolderCore, ListingLeavesOutHiddenAndShellFolders) {
  CTempDir dir;
  for (const char* name : {"b", "A", ".hidden", "shell", "plain-ini"}) std::filesystem::create_directory(dir.sPath(name));
  dir.sWrite("file", "x");
  // "CLSID=" as UTF-16 hides the folder; the same bytes as 8-bit text do not.
  std::string utf16;
  // A zero byte after each ASCII character makes UTF-16 little endian; the bytes FF FE written in
  // front are its byte order mark.
  for (char c : std::string("[.ShellClassInfo]\r\nCLSID={x}\r\n")) utf16 += std::string{c, '\0'};
  dir.sWrite("shell/desktop.ini", "\xff\xfe" + utf16);
  dir.sWrite("plain-ini/desktop.ini", "[.ShellClassInfo]\r\nCLSID={x}\r\n");
  // ".hidden" drops out for its leading dot, "shell" for its desktop.ini and "file" for not being
  // a folder. The result comes sorted, whatever order the file system delivers.
  EXPECT_EQ(vListSubfolders(sW(dir.sPath(""))), (std::vector<std::wstring>{L"A", L"b", L"plain-ini"}));
}

TEST(FenestraFolderCore, MountKindsAndTheMask) {
  struct SCase {
    SMountPoint mount;
    DWORD kind;
    bool shownByDefault, shownWithAll;
  };
  // The file system type can outweigh the place: iso9660 under /run/media is a CD-ROM, not a
  // removable drive. "/mediadata" shows that /media has to match as a whole path component, not as
  // a mere prefix.
  const SCase cases[] = {
      {{L"/", "ext4", false}, guDriveFixed, true, true},
      {{L"/media/stick", "vfat", false}, guDriveRemovable, true, true},
      {{L"/run/media/me/disc", "iso9660", false}, guDriveCdRom, true, true},
      {{L"/run/media/me/usb", "exfat", false}, guDriveRemovable, true, true},
      {{L"/mediadata", "ext4", false}, guDriveFixed, true, true},
      {{L"/mnt/share", "cifs", false}, guDriveNetwork, true, true},
      {{L"/mnt/home", "nfs4", false}, guDriveNetwork, true, true},
      {{L"/mnt/remote", "fuse.sshfs", false}, guDriveNetwork, true, true},
      {{L"/tmp", "tmpfs", false}, guDriveRam, false, true},
      {{L"/srv/bound", "ext4", true}, guDriveFixed, true, true},
  };
  for (const SCase& c : cases) {
    EXPECT_EQ(uMountKind(c.mount), c.kind) << sUtf16ToUtf8(c.mount.sPath);
    // 47 is 63 without bit 16, so the two masks differ for the RAM disk alone.
    EXPECT_EQ(oMountShown(c.mount, 47), c.shownByDefault) << sUtf16ToUtf8(c.mount.sPath);
    EXPECT_EQ(oMountShown(c.mount, 63), c.shownWithAll) << sUtf16ToUtf8(c.mount.sPath);
  }
  // A bind mount needs bit 32 besides its kind; a RAM disk needs bit 16.
  SMountPoint bound{L"/srv/bound", "ext4", true};
  EXPECT_FALSE(oMountShown(bound, guDriveFixed));
  EXPECT_TRUE(oMountShown(bound, guDriveFixed | guDriveBind));
  EXPECT_FALSE(oMountShown({L"/tmp", "tmpfs", false}, 47 & ~guDriveRam));
  EXPECT_TRUE(oMountShown({L"/tmp", "tmpfs", false}, guDriveRam));
  std::vector<SMountPoint> mounts = vGetMountPoints();
  // Asserted, because front() on an empty vector is undefined.
  ASSERT_FALSE(mounts.empty());
  EXPECT_EQ(mounts.front().sPath, L"/");
}
