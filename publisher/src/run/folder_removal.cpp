#include "run/folder_removal.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <memory>
#include <mutex>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include "fundel/files.h"
#include "publication/pub_fs.h"

namespace {
struct SRemovals {
  std::mutex mutex;
  std::vector<std::jthread> vThreads;  // joined at the latest when the process ends
};
SRemovals& rRemovals() {
  static SRemovals removals;
  return removals;
}

// A name beside the folder that no other run and no other removal of this
// process uses.
std::wstring sAsideName(const std::wstring& folder) {
  static std::atomic<unsigned> count{0};
  std::wstring path = pressel::pubfs::sSlashes(folder);
  while (path.size() > 1 && path.back() == L'/') path.pop_back();
  return path + L".removing-" + std::to_wstring(getpid()) + L"-" + std::to_wstring(++count);
}

// The folders of the tree (the folder itself first), each with its count of
// other entries; links to folders are entries, not folders.
struct STreeFolder {
  std::string sPath;
  std::size_t uFiles = 0;
};
void CollectFolders(const std::string& path, std::vector<STreeFolder>& folders) {
  std::unique_ptr<DIR, int (*)(DIR*)> dir(opendir(path.c_str()), closedir);
  if (!dir) return;
  const std::size_t self = folders.size();
  folders.push_back({path, 0});
  std::vector<std::string> subfolders;
  while (const dirent* entry = readdir(dir.get())) {
    const std::string name = entry->d_name;
    if (name == "." || name == "..") continue;
    unsigned char type = entry->d_type;
    if (type == DT_UNKNOWN) {
      struct stat st {};
      type = fstatat(dirfd(dir.get()), name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISDIR(st.st_mode) ? DT_DIR : DT_REG;
    }
    if (type == DT_DIR)
      subfolders.push_back(path + "/" + name);
    else
      ++folders[self].uFiles;
  }
  dir.reset();
  for (const std::string& subfolder : subfolders) CollectFolders(subfolder, folders);
}

// Unlinks the entries of the folder that are no folders; what cannot be
// unlinked here is left to the tree's deletion after.
void UnlinkFiles(const std::string& path) {
  std::unique_ptr<DIR, int (*)(DIR*)> dir(opendir(path.c_str()), closedir);
  if (!dir) return;
  std::vector<std::string> names;
  while (const dirent* entry = readdir(dir.get())) {
    const std::string name = entry->d_name;
    if (entry->d_type != DT_DIR && name != "." && name != "..") names.push_back(name);
  }
  for (const std::string& name : names) unlinkat(dirfd(dir.get()), name.c_str(), 0);  // a folder fails with EISDIR
}

// Deletes the tree. Unlinks within one folder wait for each other on the
// folder's lock, unlinks in different folders do not: the files of the
// tree's folders are unlinked on a few threads, the folders with the most
// files first, and the emptied tree is then deleted as any other.
void DeleteTree(const std::wstring& tree) {
  constexpr std::size_t kMostThreads = 4;
  std::vector<STreeFolder> folders;
  CollectFolders(pressel::pubfs::sSysPath(tree), folders);
  std::sort(folders.begin(), folders.end(),
            [](const STreeFolder& a, const STreeFolder& b) { return a.uFiles > b.uFiles; });
  while (!folders.empty() && folders.back().uFiles == 0) folders.pop_back();
  if (folders.size() > 1) {
    std::atomic<std::size_t> next{0};
    auto unlinkFolders = [&] {
      for (std::size_t i; (i = next.fetch_add(1)) < folders.size();) UnlinkFiles(folders[i].sPath);
    };
    std::vector<std::jthread> helpers;
    try {
      for (std::size_t n = 1; n < std::min(kMostThreads, folders.size()); ++n) helpers.emplace_back(unlinkFolders);
    } catch (const std::system_error&) {  // fewer helpers
    }
    unlinkFolders();
  }
  DeletePathComplete(tree, false);
}
}  // namespace

namespace pressel {
void RemoveFolderAside(const std::wstring& folder) {
  struct stat entry {};
  if (folder.empty() || lstat(pubfs::sSysPath(folder).c_str(), &entry) != 0 || !S_ISDIR(entry.st_mode)) {
    if (!folder.empty()) DeletePathComplete(folder, false);  // a link is left as the deletion leaves it
    return;
  }
  const std::wstring aside = sAsideName(folder);
  if (std::rename(pubfs::sSysPath(folder).c_str(), pubfs::sSysPath(aside).c_str()) != 0) {
    DeletePathComplete(folder, false);
    return;
  }
  SRemovals& removals = rRemovals();
  std::lock_guard lock(removals.mutex);
  try {
    removals.vThreads.emplace_back([aside] { DeleteTree(aside); });
  } catch (const std::system_error&) {
    DeleteTree(aside);
  }
}

void WaitForFolderRemovals() {
  std::vector<std::jthread> running;
  {
    SRemovals& removals = rRemovals();
    std::lock_guard lock(removals.mutex);
    running.swap(removals.vThreads);
  }
  running.clear();  // each jthread joins as it goes
}
}  // namespace pressel
