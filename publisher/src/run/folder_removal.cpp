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

// The entries of the tree's folders that are no folders, each folder's
// names in one list (links to folders are such entries too).
struct SFolderFiles {
  std::string sPath;
  std::vector<std::string> vsNames;
};
void CollectFiles(const std::string& path, std::vector<SFolderFiles>& folders) {
  std::unique_ptr<DIR, int (*)(DIR*)> dir(opendir(path.c_str()), closedir);
  if (!dir) return;
  SFolderFiles files{path, {}};
  std::vector<std::string> subfolders;
  while (const dirent* entry = readdir(dir.get())) {
    const std::string name = entry->d_name;
    if (name == "." || name == "..") continue;
    unsigned char type = entry->d_type;
    if (type == DT_UNKNOWN) {
      struct stat st {};
      type = fstatat(dirfd(dir.get()), name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISDIR(st.st_mode) ? DT_DIR : DT_REG;
    }
    (type == DT_DIR ? subfolders : files.vsNames).push_back(name);
  }
  dir.reset();
  if (!files.vsNames.empty()) folders.push_back(std::move(files));
  for (const std::string& name : subfolders) CollectFiles(path + "/" + name, folders);
}

// Deletes the tree. An unlink holds its folder's lock only for the name; the
// file's release after it runs beside the next unlinks: the tree's files are
// unlinked on a few threads, in runs of names of one folder, and the emptied
// tree is then deleted as any other (with whatever could not be unlinked).
void DeleteTree(const std::wstring& tree) {
  // Helpers on one processor too: a removal that waits for a folder's blocks
  // from the disk lets the others go on.
  constexpr std::size_t kMostThreads = 4, kRun = 16;
  std::vector<SFolderFiles> folders;
  CollectFiles(pressel::pubfs::sSysPath(tree), folders);
  struct SRun {
    const SFolderFiles* pFolder;
    std::size_t uFirst;
  };
  std::vector<SRun> runs;
  for (const SFolderFiles& folder : folders)
    for (std::size_t first = 0; first < folder.vsNames.size(); first += kRun) runs.push_back({&folder, first});
  if (!runs.empty()) {
    std::atomic<std::size_t> next{0};
    auto unlinkRuns = [&] {
      for (std::size_t i; (i = next.fetch_add(1)) < runs.size();) {
        const SFolderFiles& folder = *runs[i].pFolder;
        const std::size_t end = std::min(folder.vsNames.size(), runs[i].uFirst + kRun);
        for (std::size_t n = runs[i].uFirst; n < end; ++n) unlink((folder.sPath + "/" + folder.vsNames[n]).c_str());
      }
    };
    std::vector<std::jthread> helpers;
    try {
      for (std::size_t n = 1; n < std::min(kMostThreads, runs.size()); ++n) helpers.emplace_back(unlinkRuns);
    } catch (const std::system_error&) {  // fewer helpers
    }
    unlinkRuns();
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
