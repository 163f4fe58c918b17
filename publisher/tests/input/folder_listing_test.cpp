// The graphics search over kept folder listings: every search gives what a
// fresh reading of the folders gives, also right after the folders changed.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "fundel/convert.h"
#include "fundel/strings.h"
#include "input/graph_search.h"
#include "temp_dir.h"

namespace folder_listing_test {
namespace fs = std::filesystem;

const char* const kNames[] = {"a.cgm", "A.cgm", "a.CGM", "b.png", "B.PNG", "c"};
const char* const kFolders[] = {"", "s1", "S1", "s1/t", "s2"};

// The search as a plain reading of the folders: the matching regular files
// of the folder sorted, then with a tree the subfolders by name.
void FindPlainly(const fs::path& folder, const std::wstring& shown, const std::wstring& lower, bool tree,
                 std::vector<std::wstring>& found) {
  std::error_code error;
  std::vector<std::wstring> files;
  std::vector<std::string> folders;
  for (const fs::directory_entry& entry : fs::directory_iterator(folder, error)) {
    const fs::file_status status = entry.symlink_status();
    const std::string name = entry.path().filename().string();
    if (fs::is_regular_file(status) && sToLower(sToWString(name)) == lower) files.push_back(sToWString(name));
    if (tree && fs::is_directory(status)) folders.push_back(name);
  }
  std::sort(files.begin(), files.end());
  for (const std::wstring& name : files) found.push_back(shown + L"/" + name);
  if (!tree) return;
  std::sort(folders.begin(), folders.end());
  for (const std::string& name : folders) FindPlainly(folder / name, shown + L"/" + sToWString(name), lower, tree, found);
}

// One change of the tree: a file written, removed or renamed, a folder made
// or removed, a file replaced by a folder of its name, a link made.
void Change(const fs::path& root, std::mt19937& random) {
  const fs::path folder = root / kFolders[random() % std::size(kFolders)];
  const fs::path path = folder / kNames[random() % std::size(kNames)];
  std::error_code error;
  fs::create_directories(folder, error);
  switch (random() % 6) {
    case 0:
    case 1:
      std::ofstream(path) << "x";
      break;
    case 2:
      fs::remove_all(path, error);
      break;
    case 3:
      fs::rename(path, folder / kNames[random() % std::size(kNames)], error);
      break;
    case 4:
      fs::remove_all(path, error);
      fs::create_directory(path, error);
      break;
    default:
      fs::create_symlink(root / kNames[0], path, error);
      break;
  }
}

TEST(FolderListing, SearchesGiveWhatAFreshReadingGivesAfterEveryChange) {
  for (unsigned seed = 1; seed <= 12; ++seed) {
    SCOPED_TRACE(seed);
    CTempDir dir;
    const fs::path root = dir.sPath("in");
    fs::create_directories(root);
    const std::wstring shown = sToWString(root.string());
    std::mt19937 random(seed);
    for (int step = 0; step < 80; ++step) {
      // A search before the change, so that the listing is kept, and one after.
      for (int look = 0; look < 2; ++look) {
        const std::string name = kNames[random() % std::size(kNames)];
        const bool tree = random() % 2 == 0;
        std::vector<std::wstring> plain;
        FindPlainly(root, shown, sToLower(sToWString(name)), tree, plain);
        ASSERT_EQ(pressel_input::vFindInputFiles(shown + L"\\" + sToWString(name), tree), plain)
            << name << (tree ? " in the tree" : "") << " at step " << step;
        if (look == 0) Change(root, random);
      }
    }
  }
}

TEST(FolderListing, ThreadsSearchingAtOnceFindTheSame) {
  CTempDir dir;
  const fs::path root = dir.sPath("in");
  for (const char* folder : kFolders)
    for (const char* name : kNames) {
      fs::create_directories(root / folder);
      std::ofstream(root / folder / name) << "x";
    }
  const std::wstring shown = sToWString(root.string());
  std::vector<std::wstring> plain;
  FindPlainly(root, shown, L"a.cgm", true, plain);
  ASSERT_EQ(plain.size(), 3 * std::size(kFolders));
  std::vector<std::vector<std::wstring>> found(8);
  std::vector<std::thread> threads;
  for (std::vector<std::wstring>& result : found)
    threads.emplace_back([&] {
      for (int i = 0; i < 50; ++i) result = pressel_input::vFindInputFiles(shown + L"/A.CGM", true);
    });
  for (std::thread& thread : threads) thread.join();
  for (const std::vector<std::wstring>& result : found) EXPECT_EQ(result, plain);
}
}  // namespace folder_listing_test
