// Runs on a disk that is full or read-only: the installation folder's file
// system is a small tmpfs mounted below the system root (room for two copies
// of the installer's files and 2 MiB), filled at seeded moments (so that
// the run finds it full at each of its steps) or made read-only. Whatever the disk
// refuses, the run ends with a code and the system is exactly one version:
// the one before (undone) or the new one (finished); the uninstall entry
// then removes everything. Needs the right to mount (root), else skipped.
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <sys/statvfs.h>

#include <cerrno>
#include <cstring>
#include <random>

#include "sample_run.h"

namespace {
class HostileDiskTest : public SampleRunTest {
 protected:
  void SetUp() override {
    SampleRunTest::SetUp();
    MakeUpdateMedium();
    msDisk = sRoot() + "/opt";
    std::filesystem::create_directories(msDisk);
    std::uintmax_t installer = 0;
    for (const char* name : {"zeran-setup", "libSetup.so", "purgo"})
      installer += std::filesystem::file_size(msMedia + "/" + name);
    muInstaller = installer;
    msSize = "size=" + std::to_string((2 * installer + (2u << 20)) / 4096 * 4096);
    if (mount("tmpfs", msDisk.c_str(), "tmpfs", 0, (msSize + ",mode=0755").c_str()) != 0)
      GTEST_SKIP() << "no tmpfs can be mounted here: " << std::strerror(errno);
    mMounted = true;
  }
  void TearDown() override {
    if (mMounted) {
      oAwaitNoHelper();
      umount2(msDisk.c_str(), MNT_DETACH);
    }
    SampleRunTest::TearDown();
  }
  std::uintmax_t uFree() const {
    struct statvfs disk {};
    EXPECT_EQ(statvfs(msDisk.c_str(), &disk), 0);
    return static_cast<std::uintmax_t>(disk.f_bavail) * disk.f_frsize;
  }
  // Fills the disk up to `left` bytes; the filler lies outside the
  // installation folder and is not part of the states compared.
  void Fill(std::uintmax_t left) {
    const std::uintmax_t free = uFree();
    std::ofstream filler(sFiller(), std::ios::binary);
    const std::string block(4096, 'f');
    for (std::uintmax_t written = 0; written + block.size() + left <= free && filler; written += block.size())
      filler.write(block.data(), static_cast<std::streamsize>(block.size()));
  }
  void Unfill() { std::filesystem::remove(sFiller()); }
  std::string sFiller() const { return msDisk + "/filler"; }
  void SetReadOnly(bool readOnly) {
    ASSERT_EQ(mount(nullptr, msDisk.c_str(), nullptr, MS_REMOUNT | (readOnly ? MS_RDONLY : 0), msSize.c_str()), 0)
        << std::strerror(errno);
  }
  void InstallAndEdit() {
    ASSERT_EQ(Install().sCode, "0");
    std::ofstream(sInstalled() + "/settings.ini") << "[zeran]\nlevel=7\n";
  }
  std::string msDisk, msSize;
  std::uintmax_t muInstaller = 0;  // the bytes of the installer's files
  bool mMounted = false;
};

// The free space the seeded moments leave, of the `needed` bytes a run
// takes at its peak: every page of its first and of its last steps (the
// small files and records around the installer's big ones), some drawn from
// a fixed seed, and room to spare.
std::vector<std::uintmax_t> vSpaceLeft(std::uintmax_t needed) {
  std::vector<std::uintmax_t> left;
  for (std::uintmax_t pages = 0; pages <= 16; ++pages) {
    left.push_back(pages * 4096);
    if (needed > pages * 4096) left.push_back(needed - pages * 4096);
  }
  std::mt19937 draw(160);
  for (int extra = 0; extra < 8; ++extra) left.push_back(std::uniform_int_distribution<std::uintmax_t>(1, needed)(draw));
  left.push_back(needed + (256u << 10));
  return left;
}
}  // namespace

TEST_F(HostileDiskTest, AnUpdateOnAFillingDiskIsUndoneOrFinishedNeverHalfDone) {
  const SState start = State();
  InstallAndEdit();
  const SState installed = State();
  const std::uintmax_t before = uFree();
  ASSERT_EQ(Update().sCode, "0");
  // At its peak the update holds the installer's files twice: moved aside
  // and new.
  const std::uintmax_t needed = before - uFree() + muInstaller;
  const SState updated = State();
  ExpectRemovedToTheStart(start);
  int undone = 0, finished = 0;
  for (const std::uintmax_t left : vSpaceLeft(needed)) {
    SCOPED_TRACE(std::to_string(left) + " bytes left");
    InstallAndEdit();
    Fill(left);
    const SSampleRun update = Update();
    Unfill();
    if (update.sCode == "0") {
      ++finished;
      EXPECT_EQ(State(), updated);
    } else {
      ++undone;
      EXPECT_NE(update.sStderr.find("No space left on device (ErrorID #28)"), std::string::npos) << update.sStderr;
      EXPECT_EQ(update.sStderr.find("40143"), std::string::npos) << update.sStderr;
      EXPECT_EQ(State(), installed) << update.sStderr;
    }
    ExpectRemovedToTheStart(start);
    if (HasFailure()) return;
  }
  EXPECT_GT(undone, 0);
  EXPECT_GT(finished, 0);
}

TEST_F(HostileDiskTest, AnInstallOnAFillingDiskLeavesNothing) {
  const SState start = State();
  const std::uintmax_t before = uFree();
  ASSERT_EQ(Install().sCode, "0");
  const std::uintmax_t needed = before - uFree();
  ExpectRemovedToTheStart(start);
  for (const std::uintmax_t left : vSpaceLeft(needed)) {
    SCOPED_TRACE(std::to_string(left) + " bytes left");
    Fill(left);
    const SSampleRun install = Install();
    Unfill();
    if (install.sCode == "0") {
      ExpectRemovedToTheStart(start);
    } else {
      EXPECT_NE(install.sStderr.find("No space left on device (ErrorID #28)"), std::string::npos) << install.sStderr;
      ExpectTheStart(start, install.sStderr);
    }
    if (HasFailure()) return;
  }
}

// A read-only installation: the update is refused before the registry or
// a file changes, with the system's own reason; so is an install.
TEST_F(HostileDiskTest, AReadOnlyDiskIsRefusedBeforeAnyChangeWithItsReason) {
  const SState start = State();
  SetReadOnly(true);
  const SSampleRun install = Install();
  EXPECT_EQ(install.sCode, "40062") << install.sStderr;
  EXPECT_NE(install.sStderr.find("/opt/ZeranSample (Read-only file system (ErrorID #30))"), std::string::npos)
      << install.sStderr;
  ExpectTheStart(start);
  SetReadOnly(false);
  InstallAndEdit();
  const SState installed = State();
  SetReadOnly(true);
  const SSampleRun update = Update();
  EXPECT_EQ(update.sCode, "40165") << update.sStderr;
  EXPECT_NE(update.sStderr.find("Read-only file system (ErrorID #30)"), std::string::npos) << update.sStderr;
  EXPECT_EQ(State(), installed);
  SetReadOnly(false);
  ExpectRemovedToTheStart(start);
}

// A full temporary folder: the run cannot write its log, so it fails before
// its first change with the reason, instead of installing a product whose
// log lacks its head and that can never be removed.
TEST_F(HostileDiskTest, AFullTemporaryFolderFailsTheRunBeforeAnyChange) {
  const SState start = State();
  const std::string temp = msSystem + "/full-tmp";
  std::filesystem::create_directories(temp);
  ASSERT_EQ(mount("tmpfs", temp.c_str(), "tmpfs", 0, "size=64k,mode=0777"), 0) << std::strerror(errno);
  {
    std::ofstream filler(temp + "/filler", std::ios::binary);
    const std::string block(4096, 'f');
    for (int blocks = 0; blocks < 64 && filler; ++blocks) filler.write(block.data(), block.size());
  }
  const std::string before = std::getenv("TMPDIR") ? std::getenv("TMPDIR") : "";
  setenv("TMPDIR", temp.c_str(), 1);
  const SSampleRun install = Install();
  setenv("TMPDIR", before.c_str(), 1);
  umount2(temp.c_str(), MNT_DETACH);
  EXPECT_EQ(install.sCode, "40165") << install.sStderr;
  EXPECT_NE(install.sStderr.find("No space left on device (ErrorID #28)"), std::string::npos) << install.sStderr;
  ExpectTheStart(start);
}
