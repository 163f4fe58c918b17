/*
 * Checks the questions that can be asked about files and folders: existence, size, time, equality,
 * write access, disk space and locks. Most cases pair a normal file with a folder or a missing
 * path, because these differ in the value that stands for "no answer". The lock test needs a
 * second process, kept in step with the parent through two pipes.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include "fundel/files.h"
#include "temp_folder.h"

TEST(FileQuery, ExistenceSizesAndPatterns) {
  CTempFolder tmp;
  PutFile(tmp / "dir/a.xml", "12345");
  PutFile(tmp / "empty.txt", "");
  std::string dir = tmp / "dir";
  EXPECT_TRUE(oFileExist(tmp / "dir/a.xml"));
  // Backslashes are accepted as separators.
  EXPECT_TRUE(oFileExist((tmp.Path() + "\\dir\\a.xml").c_str()));
  // A pattern exists when some file matches it; a folder is not a file, so its plain path gives
  // false.
  EXPECT_TRUE(oFileExist(tmp.Wide("dir/*.xml")));
  EXPECT_FALSE(oFileExist(dir));
  EXPECT_FALSE(oFileExist(tmp / "dir/*.txt"));
  EXPECT_TRUE(oDirExist(dir));
  EXPECT_TRUE(oDirExist("/"));
  // A trailing slash makes the folder unknown, except for the root itself.
  EXPECT_FALSE(oDirExist(dir + "/"));
  EXPECT_FALSE(oDirExist(tmp / "dir/a.xml"));
  // For a file the result is its folder; for an existing folder it is the path unchanged.
  EXPECT_EQ(sSelectPath((tmp / "dir/a.xml").c_str()), dir);
  EXPECT_EQ(sSelectPath(dir.c_str()), dir);
  EXPECT_EQ(iGetFileSize(tmp / "dir/a.xml"), 5);
  EXPECT_EQ(iGetFileSize(tmp / "empty.txt"), 0);
  // A folder has size 0, the same as an empty file. A missing file gives -1, or all bits set in
  // the unsigned form.
  EXPECT_EQ(iGetFileSize(dir), 0);
  EXPECT_EQ(iGetFileSize(tmp / "missing"), -1);
  EXPECT_EQ(qGetFileSize(tmp.Wide("missing")), ~0ull);
}

TEST(FileQuery, TimesAreSixtyFourBit) {
  CTempFolder tmp;
  std::string file = tmp / "f.txt";
  PutFile(file, "x");
  // Larger than 2147483647, the last second a signed 32-bit time can hold.
  const std::int64_t after2038 = 4102444800;  // 2100-01-01
  ASSERT_TRUE(oSetFileTime(file, after2038));
  EXPECT_EQ(iGetFileTime(file, -1), after2038);
  // This form counts in milliseconds and scales the fallback too, so -1 for a missing file comes
  // back as -1000.
  EXPECT_EQ(tGetFileTime(file.c_str(), -1), after2038 * 1000);
  EXPECT_EQ(iGetFileTime(tmp / "missing", -1), -1);
  // A folder gives the fallback value, not its own time.
  EXPECT_EQ(iGetFileTime(tmp.Path(), 0), 0);
  EXPECT_EQ(tGetFileTime((tmp / "missing").c_str(), -1), -1000);
  EXPECT_FALSE(oSetFileTime(tmp / "missing", 0));
}

TEST(FileQuery, EqualityWriteabilityAndSpace) {
  CTempFolder tmp;
  std::string big(3000, 'a');
  PutFile(tmp / "a", big);
  PutFile(tmp / "b", big);
  // Same length and different in the last byte alone, so neither the size nor the beginning gives
  // it away.
  PutFile(tmp / "c", big.substr(0, 2999) + "b");
  PutFile(tmp / "e1", "");
  PutFile(tmp / "e2", "");
  EXPECT_TRUE(oFilesAreEqual((tmp / "a").c_str(), (tmp / "b").c_str()));
  EXPECT_FALSE(oFilesAreEqual((tmp / "a").c_str(), (tmp / "c").c_str()));
  EXPECT_TRUE(oFilesAreEqual((tmp / "e1").c_str(), (tmp / "e2").c_str()));
  EXPECT_FALSE(oFilesAreEqual((tmp / "a").c_str(), (tmp / "missing").c_str()));
  EXPECT_TRUE(oIsFileWriteable((tmp / "a").c_str()));
  EXPECT_FALSE(oIsFileWriteable((tmp / "missing").c_str()));
  EXPECT_FALSE(oIsFileWriteable(tmp.Path().c_str()));

  // Recognisable start values: a query for a path that does not exist must leave the used space as
  // it was.
  std::uint64_t used = 7, total = 7;
  GetDiskSpaceSize((tmp / "missing/x").c_str(), used, total);
  EXPECT_EQ(used, 7u);
  GetDiskSpaceSize(tmp.Path().c_str(), used, total);
  EXPECT_GT(total, 0u);
  EXPECT_LE(used, total);
  double share = dGetDiskSpacePercentage(tmp.Path().c_str());
  // The share is a fraction from 0 to 1, not a percentage. The tolerance allows for other programs
  // writing between the two calls.
  EXPECT_NEAR(share, static_cast<double>(used) / static_cast<double>(total), 0.01);
  EXPECT_EQ(dGetDiskSpacePercentage("/no/such/folder"), 0.0);
}

// Locked means another holder has an flock or an fcntl record lock; the
// test itself never renames the file.
TEST(FileQuery, LockedByFlockOrRecordLockOfAnotherHolder) {
  CTempFolder tmp;
  std::string file = tmp / "f.txt";
  PutFile(file, "data");
  EXPECT_FALSE(oIsFileLocked(file.c_str()));
  EXPECT_FALSE(oIsFileLocked((tmp / "missing").c_str()));

  int fd = open(file.c_str(), O_RDONLY);
  // An flock belongs to the open file description, so a second open of the file conflicts with it
  // even within the same process.
  ASSERT_EQ(flock(fd, LOCK_EX), 0);
  EXPECT_TRUE(oIsFileLocked(file.c_str()));
  flock(fd, LOCK_UN);
  close(fd);
  EXPECT_FALSE(oIsFileLocked(file.c_str()));

  // Record locks belong to a process and do not conflict within it, so a child has to hold this
  // one. It reports through ready once it has the lock and waits on done.
  int ready[2], done[2];
  ASSERT_EQ(pipe(ready), 0);
  ASSERT_EQ(pipe(done), 0);
  pid_t child = fork();
  if (child == 0) {
    // Each side closes the pipe ends it does not use, so that a read returns 0 instead of hanging
    // when the other process dies.
    close(ready[0]);
    close(done[1]);
    int w = open(file.c_str(), O_RDWR);
    // Zero start and length cover the whole file, and F_SETLK fails at once instead of waiting.
    struct flock lock {};
    lock.l_type = F_WRLCK;
    lock.l_whence = SEEK_SET;
    if (w < 0 || fcntl(w, F_SETLK, &lock) != 0 || write(ready[1], "x", 1) != 1) _exit(1);
    char c;
    if (read(done[0], &c, 1) < 0) _exit(1);  // hold until the parent has looked
    _exit(0);
  }
  close(ready[1]);
  close(done[0]);
  char c;
  ASSERT_EQ(read(ready[0], &c, 1), 1);
  EXPECT_TRUE(oIsFileLocked(file.c_str()));
  ASSERT_EQ(write(done[1], "x", 1), 1);
  // The lock goes when the child ends, so the file can be expected to be free only after this
  // wait.
  waitpid(child, nullptr, 0);
  EXPECT_FALSE(oIsFileLocked(file.c_str()));
  close(ready[0]);
  close(done[1]);
  EXPECT_EQ(GetFile(file), "data");
}
