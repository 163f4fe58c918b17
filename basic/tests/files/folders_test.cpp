/*
 * Tests the path checks, folder creation and searches of fundel/files.h. Errors are compared by
 * number: uThrownIdParam runs a call and turns a thrown exception into its ID, with 0 for no
 * exception. The tests that touch the disk work below a CTempFolder of their own and fill it with
 * PutFile. Search results are sorted before comparison except where the order itself is tested, as
 * in the tree walks.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <thread>

#include "fundel/exception.h"
#include "fundel/files.h"
#include "temp_folder.h"

namespace {
// Returns the ID of the exception fn throws, or 0 if it returns normally. Only a narrow exception
// hands over its first parameter; after a wide one, or without a throw, param keeps its old value.
// Exceptions of other types pass through.
template <class Fn>
DWORD uThrownIdParam(Fn fn, std::string* param = nullptr) {
  try {
    fn();
  } catch (const CVXExceptionA& e) {
    if (param) *param = e.rsGetParam1();
    return e.uGetErrID();
  } catch (const CVXExceptionW& e) {
    return e.uGetErrID();
  }
  return 0;
}

std::vector<std::string> Sorted(std::vector<std::string> v) {
  std::sort(v.begin(), v.end());
  return v;
}
}  // namespace

TEST(CheckPath, RefusesLongEmptyAndEscapingPaths) {
  std::string param;
  // The limit counts the leading slash: 1 + 243 = 244 characters are refused, 1 + 242 = 243 still
  // pass.
  EXPECT_EQ(uThrownIdParam([] { CheckPath(("/" + std::string(243, 'a')).c_str()); }), 39039u);
  EXPECT_EQ(uThrownIdParam([] { CheckPath(("/" + std::string(242, 'a')).c_str()); }), 0u);
  EXPECT_EQ(uThrownIdParam([] { CheckPath("   "); }, &param), 39037u);
  EXPECT_EQ(param, " ");
  // Depth decides: "/a/../../b" goes 1, 0, -1 and so leaves the root, while "/a/../b" never drops
  // below 0. A "." level doesn't count, so the backslash case below fails just like the first.
  EXPECT_EQ(uThrownIdParam([] { CheckPath("/a/../../b"); }), 39037u);
  EXPECT_EQ(uThrownIdParam([] { CheckPath("/a/../b"); }), 0u);
  EXPECT_EQ(uThrownIdParam([] { CheckPath(L"\\a\\.\\..\\..\\b"); }), 39037u);
  EXPECT_EQ(uThrownIdParam([] { CheckPath("relative/dir"); }), 0u);
  EXPECT_EQ(uThrownIdParam([] { CreatePathForFile(("/" + std::string(260, 'a')).c_str()); }), 39039u);
  // A bare file name has no folder part to create, which raises the same error and parameter as a
  // blank path.
  EXPECT_EQ(uThrownIdParam([] { CreatePathForFile("bare.txt"); }, &param), 39037u);
  EXPECT_EQ(param, " ");
}

TEST(CreatePath, CreatesMissingLevelsAndToleratesOthersCreatingThem) {
  CTempFolder tmp;
  std::string deep = tmp / "a/b/c";
  CreatePath(deep);
  EXPECT_TRUE(oDirExist(deep));
  CreatePath(deep);  // existing: nothing happens
  EXPECT_TRUE(oCreatePath(std::string(tmp / "x\\y\\")));
  EXPECT_TRUE(oDirExist(tmp / "x/y"));
  EXPECT_TRUE(oCreatePathForFile(std::wstring(tmp.Wide("w/v/file.txt"))));
  EXPECT_TRUE(oDirExist(tmp / "w/v"));

  // A plain file stands where a folder is needed. CreatePath throws and names the whole requested
  // path; oCreatePath reports the same failure as false.
  PutFile(tmp / "file", "x");
  std::string param;
  EXPECT_EQ(uThrownIdParam([&] { CreatePath(tmp / "file/sub"); }, &param), 39038u);
  EXPECT_EQ(param, tmp / "file/sub");
  EXPECT_FALSE(oCreatePath(tmp / "file/sub"));

  // Many threads creating one deep tree at once all succeed.
  std::string shared = tmp / "r/s/t/u/v/w";
  std::vector<std::thread> threads;
  // Atomic because several threads may count at once; it is read after all have been joined.
  std::atomic<int> failures{0};
  for (int i = 0; i < 8; ++i)
    threads.emplace_back([&] {
      if (!oCreatePath(shared)) ++failures;
    });
  for (auto& t : threads) t.join();
  EXPECT_EQ(failures, 0);
}

TEST(Searches, ListCountAndWalkTrees) {
  CTempFolder tmp;
  PutFile(tmp / "top.xml", "");
  PutFile(tmp / "top.txt", "");
  PutFile(tmp / ".hidden.xml", "");
  PutFile(tmp / "A/a.xml", "");
  PutFile(tmp / "A/A1/deep.xml", "");
  PutFile(tmp / "B/b.txt", "");
  std::vector<std::string> dirs;
  DirFind(tmp.Path(), dirs, false);
  EXPECT_EQ(Sorted(dirs), (std::vector<std::string>{"A", "B"}));
  // The entry already present must survive, since DirFind appends to the list: "kept" plus A and B
  // make three.
  std::vector<std::wstring> wideDirs = {L"kept"};
  DirFind(tmp.Wide(), wideDirs, true);
  ASSERT_EQ(wideDirs.size(), 3u);
  EXPECT_EQ(wideDirs[0], L"kept");

  std::vector<std::string> files;
  FileFind(tmp / "*.xml", files, true);
  EXPECT_EQ(Sorted(files), (std::vector<std::string>{tmp / ".hidden.xml", tmp / "top.xml"}));
  files.clear();
  // Matches the three files directly in the folder; those in A and B don't count, and neither do
  // the folders themselves.
  FileFind(tmp.Path() + "\\*.*", files, false);
  EXPECT_EQ(files.size(), 3u);
  files.clear();
  FileFind(tmp / "t?p.x*", files, false);
  EXPECT_EQ(files, std::vector<std::string>{"top.xml"});

  std::vector<std::string> tree;
  DirTree(tmp.Path().c_str(), tree);
  ASSERT_EQ(tree.size(), 3u);
  EXPECT_EQ(tree.back(), tmp / "A/A1");  // direct subfolders first, then their subtrees

  std::vector<std::string> xml;
  FileTree((tmp / "*.xml").c_str(), xml);
  // Files of the start folder come first, then each deeper level. The first two are sorted because
  // their order within one folder isn't fixed.
  ASSERT_EQ(xml.size(), 4u);
  EXPECT_EQ(Sorted({xml[0], xml[1]}), (std::vector<std::string>{tmp / ".hidden.xml", tmp / "top.xml"}));
  EXPECT_EQ(xml[3], tmp / "A/A1/deep.xml");

  EXPECT_EQ(uDirCount(tmp.Path().c_str()), 2u);
  EXPECT_EQ(uFileCount(tmp / "*"), 3u);
  EXPECT_EQ(uFileCountTree((tmp / "*.xml").c_str(), 100), 4u);
  // The last argument limits the depth: 0 counts the start folder alone, so A/a.xml and
  // A/A1/deep.xml drop out.
  EXPECT_EQ(uFileCountTree((tmp / "*.xml").c_str(), 0), 2u);
  EXPECT_EQ(uFileCount(tmp / "missing/*"), 0u);
}
