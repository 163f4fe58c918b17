// Folder trees removed beside the run's last steps: the name is free at
// once, the tree gone after the wait, and nothing outside it is touched.
#include "run/folder_removal.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <random>

#include "fundel/convert.h"
#include "temp_dir.h"

namespace fs = std::filesystem;

namespace {
// Writes f0.xml to f4.xml into each folder and two subfolders per level. Depth 0 gives one folder
// with 5 files, depth 1 three folders with 15, depth 3 fifteen folders with 75. The tests count on
// this: a folder with subfolders has 7 entries, one at the lowest level 5.
void WriteTree(const fs::path& root, int depth) {
  fs::create_directories(root);
  for (int i = 0; i < 5; ++i) std::ofstream(root / ("f" + std::to_string(i) + ".xml")) << "<a/>";
  if (depth > 0)
    for (const char* sub : {"XML", "Images"}) WriteTree(root / sub, depth - 1);
}

// A tree of random shape: folders without files or subfolders, folders of
// one, some or many runs of names, links to a folder outside it.
void WriteRandomTree(const fs::path& root, const fs::path& outside, std::mt19937& random, int depth) {
  // Covers the empty folder, the single file and both sides of 16.
  static constexpr int kFileCounts[] = {0, 1, 15, 16, 17, 40};
  fs::create_directories(root);
  const int files = kFileCounts[random() % std::size(kFileCounts)];
  for (int i = 0; i < files; ++i) std::ofstream(root / ("DMC-" + std::to_string(i) + ".XML")) << "<dmodule/>";
  // About one folder in four gets a link. Removal has to take the link away without descending
  // into the folder behind it.
  if (random() % 4 == 0) fs::create_directory_symlink(outside, root / "Link");
  // Depth 0 ends the recursion and draws no number. The raw generator output is used with a
  // modulo, and the standard fixes that output for mt19937, so a failing seed gives the same tree
  // again.
  const int subfolders = depth > 0 ? static_cast<int>(random() % 4) : 0;
  for (int i = 0; i < subfolders; ++i) WriteRandomTree(root / ("Sub" + std::to_string(i)), outside, random, depth - 1);
}

// Lists one level only and sorts it, since the iterator's order is unspecified. Links appear by
// name and are not followed.
std::vector<std::string> vEntries(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}
}  // namespace

TEST(FolderRemoval, TheNameIsFreeAtOnceAndTheTreeGoneAfterTheWait) {
  CTempDir dir;
  const fs::path parent = dir.sPath("job");
  for (int depth : {0, 1, 3}) {
    fs::remove_all(parent);
    fs::create_directories(parent);
    WriteTree(parent / "__Work", depth);
    std::ofstream(parent / "Log.xml") << "<log/>";
    pressel::RemoveFolderAside(sToWString((parent / "__Work").string()));
    // Checked before the wait: the name must be free even if the contents are still being deleted.
    EXPECT_FALSE(fs::exists(parent / "__Work")) << depth;
    // The old tree may still be in removal at this point, so the removal must not work through the
    // original path, or it would take this folder too.
    fs::create_directories(parent / "__Work" / "XML");  // a next run's folder stays
    pressel::WaitForFolderRemovals();
    // The exact list also catches a folder left behind under another name.
    EXPECT_EQ(vEntries(parent), (std::vector<std::string>{"Log.xml", "__Work"})) << depth;
    EXPECT_EQ(vEntries(parent / "__Work"), (std::vector<std::string>{"XML"})) << depth;
  }
}

TEST(FolderRemoval, AMissingFolderOrALinkLeavesEverythingElseAlone) {
  CTempDir dir;
  const fs::path parent = dir.sPath("job");
  WriteTree(parent / "Target", 1);
  fs::create_directory_symlink(parent / "Target", parent / "Link");
  pressel::RemoveFolderAside(sToWString((parent / "Missing").string()));
  // The link names a folder with content. Following it would empty Target, which the counts below
  // would show.
  pressel::RemoveFolderAside(sToWString((parent / "Link").string()));
  pressel::RemoveFolderAside(L"");
  pressel::WaitForFolderRemovals();
  EXPECT_EQ(vEntries(parent / "Target"), (std::vector<std::string>{"Images", "XML", "f0.xml", "f1.xml", "f2.xml",
                                                                   "f3.xml", "f4.xml"}));
  EXPECT_EQ(vEntries(parent / "Target" / "XML").size(), 5u);
}

TEST(FolderRemoval, LinksInsideTheTreeGoButNotWhatTheyPointTo) {
  CTempDir dir;
  const fs::path parent = dir.sPath("job");
  WriteTree(parent / "Outside", 1);
  WriteTree(parent / "__Work", 2);
  fs::create_directory_symlink(parent / "Outside", parent / "__Work" / "XML" / "FolderLink");
  fs::create_symlink(parent / "Outside" / "f0.xml", parent / "__Work" / "Images" / "FileLink.xml");
  // The link leads nowhere, and fs::exists answers false for such a link. A removal that asked it
  // first would leave the link, and with it the folder, behind.
  fs::create_symlink(parent / "Nowhere", parent / "__Work" / "Dangling");
  pressel::RemoveFolderAside(sToWString((parent / "__Work").string()));
  pressel::WaitForFolderRemovals();
  EXPECT_EQ(vEntries(parent), (std::vector<std::string>{"Outside"}));
  // Seven entries are the five files and two subfolders of WriteTree, so f0.xml, the target of the
  // file link, is among those counted.
  EXPECT_EQ(vEntries(parent / "Outside").size(), 7u);
  EXPECT_EQ(vEntries(parent / "Outside" / "XML").size(), 5u);
}

TEST(FolderRemoval, TreesOfEveryShapeGoWhole) {
  CTempDir dir;
  const fs::path parent = dir.sPath("job");
  WriteTree(parent / "Outside", 1);
  for (unsigned seed = 1; seed <= 24; ++seed) {
    std::mt19937 random(seed);
    WriteRandomTree(parent / "__Work", parent / "Outside", random, 3);
    pressel::RemoveFolderAside(sToWString((parent / "__Work").string()));
    // After an odd seed the next tree is written under the same name while the last one may still
    // be going. Seed 1 thus overlaps with seed 2, and the wait after seed 2 has to cover both.
    if (seed % 2 == 0) pressel::WaitForFolderRemovals();  // else beside the next tree's removal
  }
  // Seed 24 has already waited, so this call also shows that a wait with nothing left to do
  // returns.
  pressel::WaitForFolderRemovals();
  EXPECT_EQ(vEntries(parent), (std::vector<std::string>{"Outside"}));
  EXPECT_EQ(vEntries(parent / "Outside").size(), 7u);
  EXPECT_EQ(vEntries(parent / "Outside" / "XML").size(), 5u);
}
