#include "run/folder_removal.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "fundel/files.h"
#include "fundel/threads.h"
#include "publication/pub_fs.h"

namespace {
// Work on a thread of the basic library, joined by the destructor. Its stack
// is one kept for the process's threads: no mapping at the start, and no
// unmapping at the end, which interrupts every processor the process ran on.
class CWorkThread final : public IRunnable {
 public:
  explicit CWorkThread(std::function<void()> work) : mWork(std::move(work)) {}
  ~CWorkThread() {
    if (mhThread == nullptr) return;
    WaitForThread(mhThread, INFINITE_WAIT);
    CloseThreadHandle(mhThread);
  }
  CWorkThread(const CWorkThread&) = delete;
  CWorkThread& operator=(const CWorkThread&) = delete;
  // Starts the work; false when no thread could start (the work did not run).
  bool oStart() {
    mhThread = CThread(this).hStart();
    return mhThread != nullptr;
  }
  DWORD uRun() override {
    mWork();
    return 0;
  }

 private:
  std::function<void()> mWork;
  HANDLE mhThread = nullptr;
};

struct SRemovals {
  std::mutex mutex;
  std::vector<std::unique_ptr<CWorkThread>> vThreads;  // joined at the latest when the process ends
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

// The tree's folders, each before the folders it holds, with their entries
// that are no folders (links to folders are such entries too).
struct STreeFolder {
  std::string sPath;
  std::vector<std::string> vsNames;
  std::size_t uParent;  // kNoParent for the tree itself
  std::size_t uSubfolders = 0;
};
constexpr std::size_t kNoParent = static_cast<std::size_t>(-1);
void CollectFolders(const std::string& path, std::size_t parent, std::vector<STreeFolder>& folders) {
  std::unique_ptr<DIR, int (*)(DIR*)> dir(opendir(path.c_str()), closedir);
  if (!dir) return;
  const std::size_t index = folders.size();
  folders.push_back({path, {}, parent});
  if (parent != kNoParent) ++folders[parent].uSubfolders;
  std::vector<std::string> subfolders;
  while (const dirent* entry = readdir(dir.get())) {
    const std::string name = entry->d_name;
    if (name == "." || name == "..") continue;
    unsigned char type = entry->d_type;
    if (type == DT_UNKNOWN) {
      struct stat st {};
      type = fstatat(dirfd(dir.get()), name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISDIR(st.st_mode) ? DT_DIR : DT_REG;
    }
    (type == DT_DIR ? subfolders : folders[index].vsNames).push_back(name);
  }
  dir.reset();
  for (const std::string& name : subfolders) CollectFolders(path + "/" + name, index, folders);
}

// Deletes an emptied folder. Its blocks are released when its last
// reference goes, which can wait for the disk (where the file system
// discards freed blocks at once, one request per extent); released by the
// deletion itself, that wait would hold the parent folder's lock, and the
// parent's other names with it. The folder is held open over its deletion
// and released by the close.
void DeleteEmptyFolder(const std::string& folder) {
  const int held = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  rmdir(folder.c_str());
  if (held >= 0) close(held);
}

// Deletes the tree. An unlink holds its folder's lock only for the name; the
// file's release after it runs beside the next unlinks: the tree's files are
// unlinked on a few threads, in runs of names of one folder, deepest folders
// first, and each folder is deleted as soon as its files and subfolders are
// gone, so that the release of its blocks runs beside the other folders'
// unlinks. What is left (whatever could not be unlinked) is then deleted as
// any other tree.
void DeleteTree(const std::wstring& tree) {
  // Helpers on one processor too: a removal that waits for a folder's blocks
  // from the disk lets the others go on.
  constexpr std::size_t kMostThreads = 4, kRun = 16;
  std::vector<STreeFolder> folders;
  CollectFolders(pressel::pubfs::sSysPath(tree), kNoParent, folders);
  struct SRun {
    std::size_t uFolder;
    std::size_t uFirst;
  };
  // Each folder waits for its runs and its subfolders; a folder with no
  // files has one empty run.
  std::vector<SRun> runs;
  std::vector<std::atomic<std::size_t>> waiting(folders.size());
  for (std::size_t folder = folders.size(); folder-- > 0;) {
    const std::size_t folderRuns = std::max<std::size_t>(1, (folders[folder].vsNames.size() + kRun - 1) / kRun);
    for (std::size_t run = 0; run < folderRuns; ++run) runs.push_back({folder, run * kRun});
    waiting[folder] = folders[folder].uSubfolders + folderRuns;
  }
  std::atomic<std::size_t> next{0};
  auto work = [&] {
    for (std::size_t i; (i = next.fetch_add(1)) < runs.size();) {
      const STreeFolder& folder = folders[runs[i].uFolder];
      const std::size_t end = std::min(folder.vsNames.size(), runs[i].uFirst + kRun);
      for (std::size_t n = runs[i].uFirst; n < end; ++n) unlink((folder.sPath + "/" + folder.vsNames[n]).c_str());
      for (std::size_t done = runs[i].uFolder; done != kNoParent && waiting[done].fetch_sub(1) == 1;
           done = folders[done].uParent)
        DeleteEmptyFolder(folders[done].sPath);
    }
  };
  {
    std::vector<std::unique_ptr<CWorkThread>> helpers;
    for (std::size_t n = 1; n < std::min(kMostThreads, runs.size()); ++n) {
      auto helper = std::make_unique<CWorkThread>(work);
      if (!helper->oStart()) break;  // fewer helpers
      helpers.push_back(std::move(helper));
    }
    work();
  }
  if (folders.empty() || access(folders.front().sPath.c_str(), F_OK) == 0) DeletePathComplete(tree, false);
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
  auto removal = std::make_unique<CWorkThread>([aside] { DeleteTree(aside); });
  if (!removal->oStart()) {
    DeleteTree(aside);
    return;
  }
  SRemovals& removals = rRemovals();
  std::lock_guard lock(removals.mutex);
  removals.vThreads.push_back(std::move(removal));
}

void WaitForFolderRemovals() {
  std::vector<std::unique_ptr<CWorkThread>> running;
  {
    SRemovals& removals = rRemovals();
    std::lock_guard lock(removals.mutex);
    running.swap(removals.vThreads);
  }
  running.clear();  // each joins as it goes
}
}  // namespace pressel
