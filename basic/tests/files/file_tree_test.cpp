/*
 * Checks deleting and copying of folder trees and the copying of single files. The danger they
 * look for is a link that leads out of the tree, so several tests keep a second temporary folder,
 * link to it from inside and check that its content survives. Folder copies report trouble by
 * exceptions with an error number, while deletions and the single-file copy return false, the
 * latter with the reason in errno.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "fundel/exception.h"
#include "fundel/files.h"
#include "temp_folder.h"
#include "thrown_id.h"

TEST(DeleteTree, EmptiesOrRemovesWithoutFollowingLinks) {
  CTempFolder tmp, outside;
  PutFile(outside / "precious.txt", "keep");
  PutFile(tmp / "t/sub/ro.txt", "x");
  // Removing a file needs permission on its folder, not on the file, so a read-only file must not
  // stop the deletion.
  chmod((tmp / "t/sub/ro.txt").c_str(), 0444);
  ASSERT_EQ(symlink(outside.Path().c_str(), (tmp / "t/sub/link").c_str()), 0);
  ASSERT_EQ(symlink((outside / "precious.txt").c_str(), (tmp / "t/file-link").c_str()), 0);

  // With true the folder itself stays and is emptied; with false it goes too.
  EXPECT_TRUE(DeletePathComplete(tmp / "t", true));
  EXPECT_TRUE(oDirExist(tmp / "t"));
  EXPECT_EQ(uFileCount(tmp / "t/*") + uDirCount((tmp / "t").c_str()), 0u);
  EXPECT_EQ(GetFile(outside / "precious.txt"), "keep");

  EXPECT_TRUE(DeletePathComplete(std::wstring(tmp.Wide("t")), false));
  EXPECT_FALSE(oDirExist(tmp / "t"));
  // A missing folder is a failure when it was to be removed, but a success when it was just to be
  // empty. An empty path fails even then.
  EXPECT_FALSE(DeletePathComplete(tmp / "t", false));
  EXPECT_TRUE(DeletePathComplete(tmp / "t", true));
  EXPECT_FALSE(DeletePathComplete(std::string(), true));
}

TEST(DeleteTree, FilesByPattern) {
  CTempFolder tmp;
  PutFile(tmp / "a.log", "");
  PutFile(tmp / "b.log", "");
  PutFile(tmp / "c.txt", "");
  EXPECT_TRUE(DeleteFilesFilter(tmp / "*.log"));
  EXPECT_EQ(uFileCount(tmp / "*"), 1u);
  // A pattern without a match is a success, since nothing is left to delete; an empty pattern is
  // refused.
  EXPECT_TRUE(DeleteFilesFilter(tmp / "*.none"));
  EXPECT_FALSE(DeleteFilesFilter(std::string()));
}

TEST(CopyFolder, CopiesFilesWithTimesAndLinksAsLinks) {
  CTempFolder tmp, outside;
  PutFile(outside / "secret.txt", "outside");
  PutFile(tmp / "src/a.txt", "alpha");
  PutFile(tmp / "src/sub/deep/b.bin", std::string(100000, '\x7F'));
  chmod((tmp / "src/a.txt").c_str(), 0640);
  // A time in the past, so that a copy stamped with the current time is noticed.
  ASSERT_TRUE(oSetFileTime(tmp / "src/a.txt", 1000000000));
  ASSERT_EQ(symlink((outside / "secret.txt").c_str(), (tmp / "src/link").c_str()), 0);
  ASSERT_EQ(symlink(outside.Path().c_str(), (tmp / "src/dirlink").c_str()), 0);

  CopyFolder(tmp / "src", tmp / "dst", false);
  EXPECT_EQ(GetFile(tmp / "dst/a.txt"), "alpha");
  EXPECT_EQ(GetFile(tmp / "dst/sub/deep/b.bin"), std::string(100000, '\x7F'));
  EXPECT_EQ(iGetFileTime(tmp / "dst/a.txt", -1), 1000000000);
  struct stat st {};
  ASSERT_EQ(stat((tmp / "dst/a.txt").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0640u);
  // lstat looks at the link itself; stat would follow it and report the outside file.
  ASSERT_EQ(lstat((tmp / "dst/link").c_str(), &st), 0);
  EXPECT_TRUE(S_ISLNK(st.st_mode));
  ASSERT_EQ(lstat((tmp / "dst/dirlink").c_str(), &st), 0);
  EXPECT_TRUE(S_ISLNK(st.st_mode)) << "a linked folder is not walked into";

  PutFile(tmp / "dst/a.txt", "changed");
  // Without permission to overwrite, an existing file in the target is an error and keeps its
  // content.
  EXPECT_EQ(uThrownId([&] { CopyFolder(tmp / "src", tmp / "dst", false); }), 39010u);
  EXPECT_EQ(GetFile(tmp / "dst/a.txt"), "changed");
  CopyFolder(tmp.Wide("src"), tmp.Wide("dst"), true);
  EXPECT_EQ(GetFile(tmp / "dst/a.txt"), "alpha");
  // A target that differs from the source in upper and lower case alone is refused as the same
  // folder, even where the file system tells them apart. A trailing slash does not hide it either.
  EXPECT_EQ(uThrownId([&] { CopyFolder(tmp / "src", tmp / "SRC", true); }), 39010u);
  EXPECT_EQ(uThrownId([&] { CopyFolder(tmp / "src", tmp / "src/", true); }), 39010u);
  EXPECT_EQ(uThrownId([&] { CopyFolder(tmp.Wide("none"), tmp.Wide("x"), true); }), 39034u);
}

// One file over another: what a planted link, pipe or the file itself does.
TEST(CopyFile, RegularFilesOnlyAndNoLinkFollowed) {
  CTempFolder tmp, outside;
  PutFile(tmp / "a.txt", "alpha");
  // The mode includes the set-group-ID bit, so that more than the nine permission bits are
  // compared below.
  chmod((tmp / "a.txt").c_str(), 02751);
  ASSERT_TRUE(oSetFileTime(tmp / "a.txt", 1000000000));
  PutFile(outside / "victim.txt", "keep");
  ASSERT_EQ(symlink((outside / "victim.txt").c_str(), (tmp / "to-victim").c_str()), 0);
  // Opening a pipe for reading normally waits for a writer, so the copy has to recognise it
  // without hanging.
  ASSERT_EQ(mkfifo((tmp / "pipe").c_str(), 0600), 0);

  // The old text is longer than the five bytes of "alpha", so a copy that does not shorten the
  // target would leave a tail.
  PutFile(tmp / "b.txt", "an older and longer text");
  ASSERT_TRUE(oCopyFile(tmp / "a.txt", tmp / "b.txt"));
  EXPECT_EQ(GetFile(tmp / "b.txt"), "alpha");
  EXPECT_EQ(iGetFileTime(tmp / "b.txt", -1), 1000000000);
  struct stat st {};
  ASSERT_EQ(stat((tmp / "b.txt").c_str(), &st), 0);
  // For an ordinary user, writing to a file can clear the set-group-ID bit, so the mode has to be
  // applied after the content.
  EXPECT_EQ(st.st_mode & 07777, 02751u);

  struct Case {
    const char* source;
    const char* target;
    int error;
  };
  // A link is refused as source and as target alike with ELOOP, a pipe with EINVAL.
  for (const Case& c : {Case{"to-victim", "c.txt", ELOOP}, Case{"a.txt", "to-victim", ELOOP},
                        Case{"pipe", "d.txt", EINVAL}, Case{"missing", "e.txt", ENOENT}}) {
    // Cleared first, so that a value left by an earlier case cannot pass for this one.
    errno = 0;
    EXPECT_FALSE(oCopyFile(tmp / c.source, tmp / c.target)) << c.source << " -> " << c.target;
    EXPECT_EQ(errno, c.error) << c.source << " -> " << c.target;
  }
  EXPECT_EQ(GetFile(outside / "victim.txt"), "keep");
  // The pipe is turned down before a target file is created.
  EXPECT_FALSE(oFileExist(tmp / "d.txt"));

  // Copying a file onto itself succeeds and keeps its content; emptying the target before reading
  // would destroy it.
  ASSERT_TRUE(oCopyFile(tmp / "a.txt", tmp / "a.txt"));
  EXPECT_EQ(GetFile(tmp / "a.txt"), "alpha");
}
