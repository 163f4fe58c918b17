#include "run/folder_removal.h"

#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <mutex>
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
    removals.vThreads.emplace_back([aside] { DeletePathComplete(aside, false); });
  } catch (const std::system_error&) {
    DeletePathComplete(aside, false);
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
