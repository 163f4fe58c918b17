#include "input/folder_listing.h"

#include <dirent.h>
#include <sys/stat.h>
#include <time.h>

#include <algorithm>
#include <mutex>
#include <shared_mutex>

#include "fundel/strings.h"
#include "win/utf8.h"

namespace pressel_input {
namespace folder_listing_detail {
// Beyond this many folders the kept listings are dropped all at once: a run
// reads a few folders, a long-lived process (a test program) many.
constexpr std::size_t kMaxKeptFolders = 256;

struct SFolderState {
  dev_t device = 0;
  ino_t inode = 0;
  timespec modified{};
  timespec changed{};
};

bool oSameTime(const timespec& a, const timespec& b) { return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec; }
bool oBefore(const timespec& a, const timespec& b) {
  return a.tv_sec != b.tv_sec ? a.tv_sec < b.tv_sec : a.tv_nsec < b.tv_nsec;
}

bool oSameState(const SFolderState& a, const SFolderState& b) {
  return a.device == b.device && a.inode == b.inode && oSameTime(a.modified, b.modified) &&
         oSameTime(a.changed, b.changed);
}

bool oGetState(const std::string& folder, SFolderState& state) {
  struct stat info {};
  if (stat(folder.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) return false;
  state = {info.st_dev, info.st_ino, info.st_mtim, info.st_ctim};
  return true;
}

// The kind of the entry from the listing, asking the file system only when
// the listing does not tell: 1 a regular file, 2 a folder, 0 anything else
// (links included).
int iEntryKind(const std::string& folder, const dirent& entry) {
  if (entry.d_type == DT_REG) return 1;
  if (entry.d_type == DT_DIR) return 2;
  if (entry.d_type != DT_UNKNOWN) return 0;
  struct stat info {};
  if (lstat((folder + "/" + entry.d_name).c_str(), &info) != 0) return 0;
  return S_ISREG(info.st_mode) ? 1 : S_ISDIR(info.st_mode) ? 2 : 0;
}

std::shared_ptr<SFolderListing> pReadListing(const std::string& folder) {
  DIR* stream = opendir(folder.c_str());
  if (stream == nullptr) return nullptr;
  auto listing = std::make_shared<SFolderListing>();
  while (const dirent* entry = readdir(stream)) {
    const std::string raw = entry->d_name;
    if (raw == "." || raw == "..") continue;
    const int kind = iEntryKind(folder, *entry);
    if (kind == 1) {
      std::wstring name = sUtf8ToUtf16(raw);
      listing->mFilesByLowerName[sToLower(name)].push_back(std::move(name));
    } else if (kind == 2) {
      listing->mvFolders.push_back(raw);
    }
  }
  closedir(stream);
  for (auto& [lower, names] : listing->mFilesByLowerName) std::sort(names.begin(), names.end());
  std::sort(listing->mvFolders.begin(), listing->mvFolders.end());
  return listing;
}

struct SKept {
  SFolderState state;
  std::shared_ptr<const SFolderListing> listing;
};

class CKeptListings {
 public:
  std::shared_ptr<const SFolderListing> pFind(const std::string& folder, const SFolderState& state) const {
    std::shared_lock lock(mMutex);
    const auto found = mKept.find(folder);
    return found != mKept.end() && oSameState(found->second.state, state) ? found->second.listing : nullptr;
  }
  void Keep(const std::string& folder, const SFolderState& state, std::shared_ptr<const SFolderListing> listing) {
    std::unique_lock lock(mMutex);
    if (mKept.size() >= kMaxKeptFolders && mKept.find(folder) == mKept.end()) mKept.clear();
    mKept[folder] = {state, std::move(listing)};
  }

 private:
  mutable std::shared_mutex mMutex;
  std::unordered_map<std::string, SKept> mKept;
};

CKeptListings& rKeptListings() {
  static CKeptListings* kept = new CKeptListings;  // used by threads until the process ends
  return *kept;
}
}  // namespace folder_listing_detail

std::shared_ptr<const SFolderListing> pFolderListing(const std::string& folder) {
  using namespace folder_listing_detail;
  // Read before the folder's times: a change from here on stamps the folder
  // with this time or a later one.
  timespec started{};
  clock_gettime(CLOCK_REALTIME_COARSE, &started);
  SFolderState state;
  if (!oGetState(folder, state)) return pReadListing(folder);
  CKeptListings& kept = rKeptListings();
  if (std::shared_ptr<const SFolderListing> listing = kept.pFind(folder, state)) return listing;
  std::shared_ptr<const SFolderListing> listing = pReadListing(folder);
  if (listing && oBefore(state.modified, started) && oBefore(state.changed, started)) kept.Keep(folder, state, listing);
  return listing;
}
}  // namespace pressel_input
