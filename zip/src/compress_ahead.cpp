/*
 * Compresses archive entries on worker threads and gives them back in queue order, with one mutex
 * over the queues and counters. mQueue (archive order) and mEarly (read or compressed before
 * having a place) own the entries, while the jobs in mTodo only point at them. A worker pops a job
 * in Work, reads, deflates and encrypts without the lock, then records the outcome under it. The
 * owner's thread takes the front entry with pTakeReady, or writes the leading pieces of a big one
 * as pFrontInPieces reports them sealed. mWork wakes workers; mReady wakes whoever waits for an
 * entry, a read or the starter.
 */
#include "compress_ahead.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <new>
#include <system_error>

#include "compressed_formats.h"
#include "entry_deflate.h"
#include "fundel/cpu_affinity.h"
#include "entry_writer.h"

namespace packrat {

namespace {
// Room beyond deflateBound for a piece's open end and its restart.
constexpr std::size_t kPieceSlack = 64;
}  // namespace

std::atomic<long> giFailPieceForTests{-1};

std::size_t uPieceCount(std::uint64_t size) {
  // Rounds up, and the threshold itself still counts as whole: 1048576 bytes give 0, 1048577 give
  // 5, the fifth piece holding a single byte.
  return size > kChunkThreshold ? static_cast<std::size_t>((size + kChunkBytes - 1) / kChunkBytes) : 0;
}

std::uint64_t uPieceSlack(std::uint64_t size) { return uPieceCount(size) * kPieceSlack; }

bool oReadSource(std::FILE* source, SAheadEntry& entry) {
  // One byte more than expected tells a source that grew since its size was
  // taken; the room of an encryption header lets an entry stored as it is be
  // encrypted where it was read.
  entry.data.reserve(entry.uSize + 1 + PACKRAT_CRYPT_HEADER_LEN);
  entry.data.resize(entry.uSize + 1);
  const std::size_t got = std::fread(entry.data.data(), 1, entry.data.size(), source);
  // A source that grew fills the extra byte, so got is uSize + 1 and the read fails. A source that
  // shrank passes here; the callers compare the size.
  if (std::ferror(source) || got > entry.uSize) return false;
  entry.data.resize(got);
  entry.uSize = got;
  entry.uCrc = uCrc32(0, entry.data.data(), got);
  entry.oStoredPlain = oCompressedAlready(entry.data.data(), got);
  return true;
}

bool oReadUnread(SAheadEntry& entry) {
  if (!entry.unread) return true;
  // Kept aside because oReadSource overwrites uSize with the count it read; without this copy a
  // shortened file would go unnoticed.
  const std::uint64_t expected = entry.uSize;
  const bool read = oReadSource(entry.unread.get(), entry) && entry.uSize == expected;
  entry.unread.reset();
  return read;
}

namespace {
// Reads the file of an entry pushed early: false when it cannot be read or
// is no longer the file stamped.
bool oReadEarlySource(SAheadEntry& entry) {
  // The "e" sets close-on-exec, so a child process started meanwhile does not inherit the
  // descriptor.
  std::FILE* file = std::fopen(entry.sSourcePath.c_str(), "rbe");
  if (file == nullptr) return false;
  struct stat st {};
  // The stamp is taken from the open descriptor, not the path, so it describes the very file whose
  // bytes are read next, even if the path is replaced.
  bool read = fstat(fileno(file), &st) == 0 && SourceStampOf(st) == entry.source;
  read = read && oReadSource(file, entry);
  std::fclose(file);
  return read && static_cast<off_t>(entry.uSize) == entry.source.size;
}
}  // namespace

bool oCompressEntry(SAheadEntry& entry) {
  const std::size_t header = entry.oEncrypted ? PACKRAT_CRYPT_HEADER_LEN : 0;
  // Must be asked before the data is moved or replaced below. An encrypted entry is never marked
  // as text.
  const bool text = !entry.oEncrypted && oLooksLikeText(entry.data.data(), entry.data.size());
  std::vector<unsigned char> stored;
  if (entry.oStoredPlain) {
    // The source's bytes stay where they were read, behind the header.
    stored = std::move(entry.data);
    // Shifts the bytes back by the header's length; without a password the length is 0 and nothing
    // moves.
    stored.insert(stored.begin(), header, 0);
  } else if (!oDeflateWhole(entry.data.data(), entry.data.size(), header, stored)) {
    return false;
  }
  if (text) entry.fileInfo.internal_fa |= 1;
  if (entry.oEncrypted) {
    SPkwareKeys keys{};
    unsigned char start[PACKRAT_CRYPT_HEADER_LEN];
    if (!oStartEncryption(entry.sPassword.c_str(), entry.uCrc, keys, start)) return false;
    // Fills the room left at the front of the buffer. The cipher's keys then continue over the
    // body, so the header has to be made first.
    std::memcpy(stored.data(), start, header);
    PackratEncrypt(&keys, stored.data() + header, stored.size() - header);
  }
  // From here data holds the bytes to store, while uCrc and uSize go on describing the source.
  entry.data = std::move(stored);
  return true;
}

// Several workers run this on one entry at once without the lock. Each only reads data and writes
// its own element of pieces, and the text flag is touched by piece 0 alone.
bool oCompressPiece(SAheadEntry& entry, std::size_t index, CDeflateJoiner& joiner) {
  if (giFailPieceForTests.load(std::memory_order_relaxed) == static_cast<long>(index)) return false;
  const std::size_t size = entry.data.size();
  const std::size_t begin = index * kChunkBytes;
  // For 1048577 bytes, index 4 spans 1048576 to 1048577 and is the last piece.
  const std::size_t end = std::min(begin + kChunkBytes, size);
  if (begin >= end) return false;
  const bool last = end == size;
  // Only room is left here; FinishPiece writes the header and encrypts, since the keys depend on
  // all pieces before.
  const std::size_t header = index == 0 && entry.oEncrypted ? PACKRAT_CRYPT_HEADER_LEN : 0;
  const unsigned char* source = entry.data.data() + begin;
  std::vector<unsigned char>& out = entry.pieces[index];
  if (!oDeflateWhole(source, end - begin, header, out)) return false;
  // Not the last piece: its end is opened so that the next piece's blocks follow it.
  if (!last && !joiner.oOpenEnd(out, header, source, end - begin)) return false;
  // The whole source decides, as for an entry deflated whole.
  if (index == 0 && !entry.oEncrypted && oLooksLikeText(entry.data.data(), size)) entry.fileInfo.internal_fa |= 1;
  return true;
}

CCompressAhead::CCompressAhead(unsigned workers) {
  // Taken before any worker exists. Workers move relative to this mask, so a later KeepOffCpu(-1)
  // can give them every processor back.
  moAllowedKnown = sched_getaffinity(0, sizeof mAllowed, &mAllowed) == 0;
  AddWorkers(std::max(workers, 1u));
  // Queued entries wait for a worker: without one none would be written.
  std::unique_lock<std::mutex> lock(mLock);
  if (mWorkers.empty()) throw std::system_error(std::make_error_code(std::errc::resource_unavailable_try_again));
}

void CCompressAhead::AddWorkers(unsigned workers) {
  {
    // The workers read the count (under the lock) when they queue pieces.
    std::lock_guard<std::mutex> lock(mLock);
    // The count only grows; asking for fewer or as many workers changes nothing.
    if (moStop || workers <= muWanted) return;
    muWanted = workers;
    // A starter still at work starts these too.
    if (moStarting || muStarted >= muWanted) return;
    moStarting = true;
  }
  // On success the starter clears moStarting itself, at the end of StartWorkers. On failure there
  // is no starter, so it is cleared below, or the destructor would wait forever.
  if (oStartWorker(true)) return;
  std::lock_guard<std::mutex> lock(mLock);
  moStarting = false;
  mReady.notify_all();
}

bool CCompressAhead::oStartWorker(bool starter) {
  {
    std::lock_guard<std::mutex> lock(mLock);
    // Counted before the thread runs: a starter may reach StartWorkers before hStart returns here,
    // and must find itself in the count or it would start one too many.
    ++muStarted;
  }
  auto runner = std::make_unique<SWorker>(*this, starter);
  HANDLE worker = CThread(runner.get()).hStart();
  std::lock_guard<std::mutex> lock(mLock);
  if (worker == nullptr) {
    --muStarted;
    return false;
  }
  mWorkers.push_back(worker);
  // Moving the pointer leaves the SWorker where it is, so the running thread's reference to it
  // holds.
  mRunners.push_back(std::move(runner));
  return true;
}

void CCompressAhead::StartWorkers() {
  // One failed start ends the loop, with no retry; the workers already running carry on.
  for (bool started = true;;) {
    std::unique_lock<std::mutex> lock(mLock);
    // Ends under the same lock as the check, so that workers asked for
    // meanwhile are started by the caller of AddWorkers instead.
    if (!started || moStop || muStarted >= muWanted) {
      moStarting = false;
      mReady.notify_all();
      return;
    }
    // oStartWorker takes the same mutex, which is not recursive.
    lock.unlock();
    started = oStartWorker(false);
  }
}

CCompressAhead::~CCompressAhead() {
  RequestStop();
  {
    // No worker is started any more once the starter is done.
    std::unique_lock<std::mutex> lock(mLock);
    // After this wait nothing adds to mWorkers, so it can be read below without the lock.
    mReady.wait(lock, [this] { return !moStarting; });
  }
  // A worker in the middle of a job finishes it first. The entries must outlive that, which holds
  // as the members are destroyed after this body.
  WaitForThreads(mWorkers.size(), mWorkers.data(), true, INFINITE_WAIT);
  for (HANDLE worker : mWorkers) CloseThreadHandle(worker);
}

void CCompressAhead::KeepOffCpu(int cpu) {
  std::lock_guard<std::mutex> lock(mLock);
  if (cpu == miOffCpu) return;
  miOffCpu = cpu;
  // A count rather than a flag, so that each worker can tell for itself whether it has followed
  // the latest change.
  ++muOffChanges;
}

void CCompressAhead::RequestStop() {
  {
    // Setting the flag under the lock keeps a worker that has just found no job from going to
    // sleep after the notification and missing it.
    std::lock_guard<std::mutex> lock(mLock);
    moStop = true;
  }
  mWork.notify_all();
}

SSourceStamp SourceStampOf(const struct stat& st) {
  SSourceStamp stamp;
  stamp.device = st.st_dev;
  stamp.inode = st.st_ino;
  stamp.size = st.st_size;
  stamp.mode = st.st_mode;
  stamp.modified = st.st_mtim;
  stamp.changed = st.st_ctim;
  return stamp;
}

bool operator==(const SSourceStamp& a, const SSourceStamp& b) {
  auto same = [](const timespec& x, const timespec& y) { return x.tv_sec == y.tv_sec && x.tv_nsec == y.tv_nsec; };
  return a.device == b.device && a.inode == b.inode && a.size == b.size && a.mode == b.mode &&
         same(a.modified, b.modified) && same(a.changed, b.changed);
}

std::size_t CCompressAhead::uEnqueue(SAheadEntry& entry, bool first) {
  // An unread entry is compressed whole (its size is not known to be its
  // data's), and one stored as it is needs no pieces.
  const bool chunked = muWanted > 1 && !entry.unread && !entry.oStoredPlain;
  const std::size_t pieces = chunked ? uPieceCount(entry.data.size()) : 0;
  muQueuedBytes += entry.uSize;
  if (entry.unread) ++muUnread;
  std::vector<SJob> jobs;
  if (pieces > 0) {
    // Sized before any job is visible, since workers write to the elements without the lock and a
    // later resize would move them.
    entry.pieces.resize(pieces);
    entry.pieceDone.assign(pieces, 0);
    for (std::size_t i = 0; i < pieces; ++i) jobs.push_back({&entry, i});
  } else {
    jobs.push_back({&entry, kWhole});
  }
  // Inserted as one block, so the pieces keep their order at either end of the queue.
  mTodo.insert(first ? mTodo.begin() : mTodo.end(), jobs.begin(), jobs.end());
  return jobs.size();
}

void CCompressAhead::Push(std::unique_ptr<SAheadEntry> entry) { Insert(std::move(entry), false); }

void CCompressAhead::PushEarly(std::unique_ptr<SAheadEntry> entry) { Insert(std::move(entry), true); }

void CCompressAhead::Insert(std::unique_ptr<SAheadEntry> entry, bool early) {
  std::size_t jobs = 1;
  {
    std::lock_guard<std::mutex> lock(mLock);
    if (early) {
      entry->oReading = true;
      mTodo.push_front({entry.get(), kRead});
      mEarly.push_back(std::move(entry));
    } else {
      jobs = uEnqueue(*entry, false);
      mQueue.push_back(std::move(entry));
    }
  }
  if (jobs > 1) {
    mWork.notify_all();
  } else {
    mWork.notify_one();
  }
}

void CCompressAhead::PushEarly(std::vector<std::unique_ptr<SAheadEntry>> entries) {
  {
    std::lock_guard<std::mutex> lock(mLock);
    // Walked backwards because each job goes to the front: C, B, A pushed in turn leave A, B, C.
    for (auto entry = entries.rbegin(); entry != entries.rend(); ++entry) {
      (*entry)->oReading = true;
      mTodo.push_front({entry->get(), kRead});
    }
    for (std::unique_ptr<SAheadEntry>& entry : entries) mEarly.push_back(std::move(entry));
  }
  mWork.notify_all();
}

void CCompressAhead::FinishRead(SAheadEntry& entry, bool read) {
  entry.oReading = false;
  if (read) {
    // A single job needs no wake-up: this worker is about to look for its next job itself.
    if (uEnqueue(entry, true) > 1) mWork.notify_all();
  } else {
    // Destroys the entry, so neither this method nor its caller may touch it afterwards.
    mEarly.erase(std::find_if(mEarly.begin(), mEarly.end(),
                              [&](const std::unique_ptr<SAheadEntry>& early) { return early.get() == &entry; }));
  }
  mReady.notify_all();
}

bool CCompressAhead::oQueueEarly(const SSourceStamp& source, const char* password, const std::string& name,
                                 std::uint64_t bound, std::uint64_t& size) {
  std::unique_lock<std::mutex> lock(mLock);
  auto find = [&] {
    return std::find_if(mEarly.begin(), mEarly.end(), [&](const std::unique_ptr<SAheadEntry>& entry) {
      return entry->source == source && entry->oEncrypted == (password != nullptr) &&
             (password == nullptr || entry->sPassword == password);
    });
  };
  // The search is repeated at each wake-up, as the lock was released meanwhile: the entry may have
  // been dropped and iterators into mEarly may be invalid.
  mReady.wait(lock, [&] {
    auto early = find();
    return early == mEarly.end() || !(*early)->oReading;
  });
  auto early = find();
  if (early == mEarly.end()) return false;
  (*early)->sName = name;
  (*early)->uBound = bound;
  size = (*early)->uSize;
  // Only ownership moves. Jobs of this entry may be waiting, running or done, and their pointers
  // stay valid.
  mQueue.push_back(std::move(*early));
  mEarly.erase(early);
  return true;
}

std::unique_ptr<SAheadEntry> CCompressAhead::pTakeReady(bool wait) {
  std::unique_lock<std::mutex> lock(mLock);
  if (wait) mReady.wait(lock, [this] { return mQueue.empty() || mQueue.front()->oReady; });
  // A failed entry is ready too, with oCompressed false. A later entry that is ready still waits
  // behind an unready front.
  if (mQueue.empty() || !mQueue.front()->oReady) return nullptr;
  std::unique_ptr<SAheadEntry> entry = std::move(mQueue.front());
  mQueue.pop_front();
  muQueuedBytes -= entry->uSize;
  return entry;
}

SAheadEntry* CCompressAhead::pFrontInPieces(bool wait, std::size_t after, std::size_t& sealed) {
  std::unique_lock<std::mutex> lock(mLock);
  auto inPieces = [this] {
    if (mQueue.empty()) return false;
    const SAheadEntry& front = *mQueue.front();
    return !front.pieces.empty() && !front.oReady && !front.oPieceFailed;
  };
  // With after 2, wakes once 3 pieces are sealed. It also ends when the entry fails or becomes
  // ready, and then null sends the caller to pTakeReady.
  if (wait) mReady.wait(lock, [&] { return !inPieces() || mQueue.front()->uPiecesSealed > after; });
  if (!inPieces()) return nullptr;
  sealed = mQueue.front()->uPiecesSealed;
  return mQueue.front().get();
}

std::uint64_t CCompressAhead::uQueuedBytes() const {
  std::lock_guard<std::mutex> lock(mLock);
  return muQueuedBytes;
}

std::size_t CCompressAhead::uUnreadEntries() const {
  std::lock_guard<std::mutex> lock(mLock);
  return muUnread;
}

bool CCompressAhead::oEmpty() const {
  std::lock_guard<std::mutex> lock(mLock);
  return mQueue.empty();
}

void CCompressAhead::FinishPiece(std::unique_lock<std::mutex>& lock, SAheadEntry& entry, std::size_t index,
                                 bool deflated) {
  entry.pieceDone[index] = 1;
  entry.oPieceFailed = entry.oPieceFailed || !deflated;
  // One worker at a time encrypts, piece after piece as they are deflated:
  // the cipher runs over the joined stream.
  if (entry.oSealing) return;
  entry.oSealing = true;
  const std::size_t count = entry.pieces.size();
  // Pieces may finish in any order: if 1 and 2 are done first, nothing is sealed until 0 is, and
  // then that worker seals all three. Pieces finished during the encryption are picked up by this
  // check.
  while (entry.uPiecesSealed < count && entry.pieceDone[entry.uPiecesSealed] != 0) {
    const std::size_t next = entry.uPiecesSealed;
    // After a failure the remaining pieces are passed unencrypted, so the count still reaches the
    // end and the owner is not left waiting.
    bool sealed = !entry.oPieceFailed;
    if (sealed && entry.oEncrypted) {
      // The other workers can go on meanwhile; oSealing keeps them away from the keys and the
      // sealed count.
      lock.unlock();
      std::vector<unsigned char>& piece = entry.pieces[next];
      std::size_t skip = 0;
      if (next == 0) {
        unsigned char start[PACKRAT_CRYPT_HEADER_LEN];
        sealed = oStartEncryption(entry.sPassword.c_str(), entry.uCrc, entry.keys, start);
        std::memcpy(piece.data(), start, sizeof start);
        skip = sizeof start;
      }
      if (sealed) PackratEncrypt(&entry.keys, piece.data() + skip, piece.size() - skip);
      lock.lock();
    }
    entry.oPieceFailed = entry.oPieceFailed || !sealed;
    ++entry.uPiecesSealed;
    mReady.notify_all();
  }
  entry.oSealing = false;
  // Later pieces are still being deflated; the worker that finishes the next one resumes the
  // sealing.
  if (entry.uPiecesSealed < count) return;
  // Every piece is deflated: no worker reads the source any more.
  std::vector<unsigned char>().swap(entry.data);
  entry.oCompressed = !entry.oPieceFailed;
  entry.oReady = true;
  mReady.notify_all();
}

void CCompressAhead::Work() {
  // One joiner per worker, for the pieces' ends.
  CDeflateJoiner joiner;
  unsigned offChanges = 0;
  std::unique_lock<std::mutex> lock(mLock);
  for (;;) {
    mWork.wait(lock, [this] { return moStop || !mTodo.empty(); });
    // Jobs still waiting are left undone at the stop.
    if (moStop) break;
    const SJob job = mTodo.front();
    mTodo.pop_front();
    // Checked while the lock is held and before the read, which closes the source and clears
    // unread.
    if (job.uPiece == kWhole && job.pEntry->unread) --muUnread;
    // A worker started after a change has seen count 0 and so moves at its first job.
    const bool move = moAllowedKnown && offChanges != muOffChanges;
    offChanges = muOffChanges;
    const int off = miOffCpu;
    lock.unlock();
    if (move) oMoveThreadOffCpu(mAllowed, off);
    // Stays false when memory runs out, so the job is recorded as failed below.
    bool compressed = false;
    try {
      if (job.uPiece == kRead) {
        compressed = oReadEarlySource(*job.pEntry);
      } else {
        compressed = job.uPiece == kWhole ? oReadUnread(*job.pEntry) && oCompressEntry(*job.pEntry)
                                          : oCompressPiece(*job.pEntry, job.uPiece, joiner);
      }
    } catch (const std::bad_alloc&) {
      // The entry or piece fails; the worker goes on.
    }
    lock.lock();
    if (job.uPiece == kRead) {
      FinishRead(*job.pEntry, compressed);
    } else if (job.uPiece == kWhole) {
      job.pEntry->oCompressed = compressed;
      // Set whether or not it succeeded, as the owner waits for this flag and then looks at
      // oCompressed.
      job.pEntry->oReady = true;
      mReady.notify_all();
    } else {
      FinishPiece(lock, *job.pEntry, job.uPiece, compressed);
    }
  }
}

}  // namespace packrat
