// The MD5 hashes of output files: each file read once, and ahead.
#include "helpers/file_hashes.h"

#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <mutex>
#include <unordered_map>

#include "fundel/cpu_affinity.h"
#include "fundel/digests.h"
#include "win/utf8.h"

namespace pressel_file_hashes {
// What tells one state of a file from another without reading it.
struct SFileStamp {
  std::int64_t iSize = 0, iModified = 0, iChanged = 0;
  std::uint64_t uDevice = 0, uNumber = 0;
  bool operator==(const SFileStamp&) const = default;
};

bool oStampOf(const std::string& path, SFileStamp& stamp) {
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return false;
  constexpr std::int64_t kNano = 1000000000;
  stamp.iSize = info.st_size;
  stamp.iModified = info.st_mtim.tv_sec * kNano + info.st_mtim.tv_nsec;
  stamp.iChanged = info.st_ctim.tv_sec * kNano + info.st_ctim.tv_nsec;
  stamp.uDevice = info.st_dev;
  stamp.uNumber = info.st_ino;
  return true;
}

// The hashes made so far by the file's path (lexically normal), each with
// the state of the file it was made of; one being made is there already.
struct SHashMemo {
  struct SEntry {
    SFileStamp stamp;
    std::uint64_t uTicket = 0;  // tells the entry from a later one for the path
    std::shared_future<std::wstring> hash;
  };
  // Past this many files the finished hashes are dropped (a process that
  // publishes one publication after the other keeps no more).
  static constexpr std::size_t kMaxFiles = 1u << 16;
  std::mutex lock;
  std::unordered_map<std::string, SEntry> byPath;
  std::uint64_t uTickets = 0;

  void DropFinished() {
    for (auto entry = byPath.begin(); entry != byPath.end();)
      if (entry->second.hash.wait_for(std::chrono::seconds(0)) == std::future_status::ready)
        entry = byPath.erase(entry);
      else
        ++entry;
  }
  void Forget(const std::string& path, std::uint64_t ticket) {
    const std::lock_guard<std::mutex> guard(lock);
    const auto found = byPath.find(path);
    if (found != byPath.end() && found->second.uTicket == ticket) byPath.erase(found);
  }
};

SHashMemo& rHashMemo() {
  static SHashMemo memo;
  return memo;
}
}  // namespace pressel_file_hashes

std::wstring sFileMD5Once(const std::wstring& fullPath) {
  using namespace pressel_file_hashes;
  const std::string path = std::filesystem::path(sUtf16ToUtf8(fullPath)).lexically_normal().string();
  SFileStamp before;
  std::wstring hash;
  if (!oStampOf(path, before)) return CalcMD5HashFromBigFile(fullPath, hash) ? hash : std::wstring();
  SHashMemo& memo = rHashMemo();
  std::promise<std::wstring> made;
  std::uint64_t ticket = 0;
  std::unique_lock<std::mutex> guard(memo.lock);
  const auto found = memo.byPath.find(path);
  if (found != memo.byPath.end() && found->second.stamp == before) {
    const std::shared_future<std::wstring> known = found->second.hash;
    guard.unlock();
    return known.get();
  }
  if (memo.byPath.size() >= SHashMemo::kMaxFiles) memo.DropFinished();
  ticket = ++memo.uTickets;
  memo.byPath.insert_or_assign(path, SHashMemo::SEntry{before, ticket, made.get_future().share()});
  guard.unlock();
  try {
    if (!CalcMD5HashFromBigFile(fullPath, hash)) hash.clear();
  } catch (...) {
    memo.Forget(path, ticket);
    made.set_exception(std::current_exception());
    throw;
  }
  // A file that could not be read, or changed while it was read, is read
  // again the next time.
  SFileStamp after;
  if (hash.empty() || !oStampOf(path, after) || !(after == before)) memo.Forget(path, ticket);
  made.set_value(hash);
  return hash;
}

std::wstring sMakeFileHashPath(const std::wstring& folder, const std::wstring& name, const std::wstring& ext) {
  auto backslashed = [](std::wstring text) {
    for (wchar_t& c : text)
      if (c == L'/') c = L'\\';
    return text;
  };
  std::wstring path = backslashed(folder);
  if (!path.empty()) path += L'\\';
  path += backslashed(name);
  if (!ext.empty()) path += L"." + ext;
  return path;
}

std::wstring sGetFileHashMD5(const std::wstring& fullPath, const std::wstring& folder, const std::wstring& name,
                             const std::wstring& ext, TFileHashPair& hashes) {
  if (hashes.oDraft) return std::wstring();
  const std::wstring key = sMakeFileHashPath(folder, name, ext);
  auto found = hashes.second.find(key);
  if (found != hashes.second.end()) return found->second;
  const std::wstring hash = sFileMD5Once(fullPath);
  if (hash.empty()) return std::wstring();
  hashes.second.emplace(key, hash);
  return hash;
}

CFileHashAhead::CFileHashAhead(const std::vector<std::wstring>& fullPaths) {
  if (fullPaths.empty()) return;
  mvPaths = fullPaths;
  mvPromises.resize(fullPaths.size());
  for (std::promise<std::wstring>& promise : mvPromises) mvHashes.push_back(promise.get_future());
  // The thread keeps off the processor of the fill, which goes on beside it.
  const int fillCpu = iCurrentCpu();
  mThread = std::thread([this, fillCpu] {
    oMoveThreadOffCpu(fillCpu);
    std::size_t i = 0;
    try {
      for (; i < mvPaths.size(); ++i) mvPromises[i].set_value(sFileMD5Once(mvPaths[i]));
    } catch (...) {  // (no digest library, no memory): each Take meets it
      for (; i < mvPromises.size(); ++i) mvPromises[i].set_exception(std::current_exception());
    }
  });
}

CFileHashAhead::~CFileHashAhead() {
  if (mThread.joinable()) mThread.join();
}

void CFileHashAhead::Take(const std::wstring& fullPath, const std::wstring& folder, const std::wstring& name,
                          const std::wstring& ext, TFileHashPair& hashes) {
  if (hashes.oDraft) return;
  const auto listed = std::find(mvPaths.begin(), mvPaths.end(), fullPath);
  const auto index = static_cast<std::size_t>(listed - mvPaths.begin());
  if (index >= mvHashes.size() || !mvHashes[index].valid()) return;
  const std::wstring hash = mvHashes[index].get();
  if (!hash.empty()) hashes.second.emplace(sMakeFileHashPath(folder, name, ext), hash);
}
