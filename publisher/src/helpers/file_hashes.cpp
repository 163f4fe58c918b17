// The MD5 hashes of output files: each file read once, and ahead.
#include "helpers/file_hashes.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <exception>
#include <filesystem>
#include <memory>
#include <mutex>
#include <unordered_map>

#include "fundel/convert.h"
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
  // The entry of a hash about to be made of the file in that state (the
  // lock held); its ticket.
  std::uint64_t uMaking(const std::string& path, const SFileStamp& stamp, std::shared_future<std::wstring> hash) {
    if (byPath.size() >= kMaxFiles) DropFinished();
    const std::uint64_t ticket = ++uTickets;
    byPath.insert_or_assign(path, SEntry{stamp, ticket, std::move(hash)});
    return ticket;
  }
  void Forget(const std::string& path, std::uint64_t ticket) {
    const std::lock_guard<std::mutex> guard(lock);
    const auto found = byPath.find(path);
    if (found != byPath.end() && found->second.uTicket == ticket) byPath.erase(found);
  }
  // A hash made of the file in the state before: a file that could not be
  // read, or changed while it was read, is read again the next time.
  void Settle(const std::string& path, std::uint64_t ticket, const SFileStamp& before, const std::wstring& hash) {
    SFileStamp after;
    if (hash.empty() || !oStampOf(path, after) || !(after == before)) Forget(path, ticket);
  }
};

std::string sMemoPath(const std::wstring& fullPath) {
  return std::filesystem::path(sUtf16ToUtf8(fullPath)).lexically_normal().string();
}

SHashMemo& rHashMemo() {
  static SHashMemo memo;
  return memo;
}
}  // namespace pressel_file_hashes

std::wstring sFileMD5Once(const std::wstring& fullPath) {
  using namespace pressel_file_hashes;
  const std::string path = sMemoPath(fullPath);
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
  ticket = memo.uMaking(path, before, made.get_future().share());
  guard.unlock();
  try {
    if (!CalcMD5HashFromBigFile(fullPath, hash)) hash.clear();
  } catch (...) {
    memo.Forget(path, ticket);
    made.set_exception(std::current_exception());
    throw;
  }
  memo.Settle(path, ticket, before, hash);
  made.set_value(hash);
  return hash;
}

// What the thread of a CFileMD5AsWritten shares with its owner.
struct CFileMD5AsWritten::SShared {
  std::string sPath;  // as the hashes made once know it
  std::wstring sFullPath;
  int iFile = -1;  // opened once the writer had opened the file
  std::mutex lock;
  std::condition_variable wake;
  bool oFinished = false, oStopped = false;
  pressel_file_hashes::SFileStamp closed;  // the file's state once its writer closed it
  std::uint64_t uTicket = 0;
  std::promise<std::wstring> made;

  // Waits until the writer closed the file (true) or failed (false), at most
  // a while before the file is read again.
  bool oWaitForMore(bool& finished) {
    std::unique_lock<std::mutex> guard(lock);
    wake.wait_for(guard, std::chrono::milliseconds(2), [this] { return oFinished || oStopped; });
    finished = oFinished;
    return !oStopped;
  }
  // The hash of the file as it is on disk, hashed as it was written: empty
  // when the file read is not the file as its writer closed it.
  std::wstring sHashAsWritten() {
    CMD5Digest digest;
    constexpr std::size_t kBlock = 256u << 10;
    const auto block = std::make_unique<char[]>(kBlock);
    std::uint64_t hashed = 0;
    bool finished = false;
    for (;;) {
      const ssize_t got = ::read(iFile, block.get(), kBlock);
      if (got > 0) {
        digest.Add(block.get(), static_cast<std::size_t>(got));
        hashed += static_cast<std::uint64_t>(got);
        continue;
      }
      if (got < 0 && errno == EINTR) continue;
      if (got < 0) return std::wstring();
      if (finished) break;
      // What the file holds so far is hashed: once the writer closed it, it
      // is read to its end once more.
      if (!oWaitForMore(finished)) return std::wstring();
    }
    struct stat info {};
    const bool whole = ::fstat(iFile, &info) == 0 && static_cast<std::uint64_t>(info.st_size) == hashed &&
                       static_cast<std::int64_t>(hashed) == closed.iSize && info.st_ino == closed.uNumber &&
                       info.st_dev == closed.uDevice;
    return whole ? sToWString(digest.sDigest()) : std::wstring();
  }
};

CFileMD5AsWritten::CFileMD5AsWritten(const std::wstring& fullPath) : mpShared(std::make_unique<SShared>()) {
  SShared& shared = *mpShared;
  shared.sPath = pressel_file_hashes::sMemoPath(fullPath);
  shared.sFullPath = fullPath;
  shared.iFile = ::open(shared.sPath.c_str(), O_RDONLY | O_CLOEXEC);
  if (shared.iFile < 0) return;
  mThread = std::thread([&shared] {
    using namespace pressel_file_hashes;
    std::wstring hash;
    std::exception_ptr failure;
    try {
      hash = shared.sHashAsWritten();
    } catch (...) {  // (no digest library, no memory)
      failure = std::current_exception();
    }
    std::unique_lock<std::mutex> guard(shared.lock);
    shared.wake.wait(guard, [&shared] { return shared.oFinished || shared.oStopped; });
    if (!shared.oFinished) return;
    guard.unlock();
    // The file read as written was not the one closed: it is read again.
    try {
      if (!failure && hash.empty() && !CalcMD5HashFromBigFile(shared.sFullPath, hash)) hash.clear();
    } catch (...) {
      failure = std::current_exception();
    }
    if (failure) {
      rHashMemo().Forget(shared.sPath, shared.uTicket);
      shared.made.set_exception(failure);
      return;
    }
    rHashMemo().Settle(shared.sPath, shared.uTicket, shared.closed, hash);
    shared.made.set_value(hash);
  });
}

CFileMD5AsWritten::~CFileMD5AsWritten() {
  if (mThread.joinable()) {
    {
      const std::lock_guard<std::mutex> guard(mpShared->lock);
      mpShared->oStopped = !mpShared->oFinished;
    }
    mpShared->wake.notify_all();
    mThread.join();
  }
  if (mpShared->iFile >= 0) ::close(mpShared->iFile);
}

void CFileMD5AsWritten::Finish() {
  using namespace pressel_file_hashes;
  SShared& shared = *mpShared;
  if (!mThread.joinable()) return;
  SFileStamp closed;
  {
    const std::lock_guard<std::mutex> guard(shared.lock);
    if (shared.oFinished || shared.oStopped) return;
    if (oStampOf(shared.sPath, closed)) {
      shared.closed = closed;
      SHashMemo& memo = rHashMemo();
      const std::lock_guard<std::mutex> memoGuard(memo.lock);
      shared.uTicket = memo.uMaking(shared.sPath, closed, shared.made.get_future().share());
      shared.oFinished = true;
    } else {
      shared.oStopped = true;
    }
  }
  shared.wake.notify_all();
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
