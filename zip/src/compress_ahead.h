// Entries compressed ahead on worker threads and handed back in the order
// they were queued. Internal only.
#pragma once

#include <sched.h>
#include <sys/stat.h>
#include <zip.h>

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "deflate_join.h"
#include "fundel/threads.h"
#include "pkware_cipher.h"

namespace packrat {

// Entries of more than kChunkThreshold bytes are deflated in pieces of
// kChunkBytes on several workers at once: each piece deflated whole as the
// entries are, then (all but the last) opened at its end (CDeflateJoiner), so
// that the pieces in order form one deflate stream.
constexpr std::size_t kChunkThreshold = 1u << 20;
constexpr std::size_t kChunkBytes = 256u << 10;

// Pieces an entry of size bytes is deflated in on several threads: 0 when it
// is deflated whole.
std::size_t uPieceCount(std::uint64_t size);
// Bytes the pieces of such an entry may take beyond compressBound: the
// flush marker and the split block of each piece.
std::uint64_t uPieceSlack(std::uint64_t size);

// Tests only: the piece with this index (from 0) of every chunked entry
// fails to deflate; -1 (the start): none does.
extern std::atomic<long> giFailPieceForTests;

// A source file as it was when read: an entry compressed early is written
// only for the same file unchanged (any write changes its change time).
struct SSourceStamp {
  dev_t device = 0;
  ino_t inode = 0;
  off_t size = 0;
  mode_t mode = 0;
  timespec modified{};
  timespec changed{};
};
SSourceStamp SourceStampOf(const struct stat& st);
bool operator==(const SSourceStamp& a, const SSourceStamp& b);

struct SFileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};
using UniqueFile = std::unique_ptr<std::FILE, SFileCloser>;

// Entries whose open source a worker reads at most: beyond them the sources
// are read when added (each holds a file descriptor until read).
constexpr std::size_t kMaxUnreadEntries = 32;

// One entry of the archive: its source bytes when queued (or its open
// source, which the worker that compresses it reads first), the bytes to
// store (deflated; encrypted behind its header with a password) once
// compressed.
struct SAheadEntry {
  std::string sName;
  zip_fileinfo fileInfo{};
  bool oEncrypted = false;
  std::string sPassword;
  unsigned long uCrc = 0;     // CRC-32 of the source
  std::uint64_t uSize = 0;    // source bytes
  std::uint64_t uBound = 0;   // archive bytes the entry may take at most
  std::vector<unsigned char> data;
  // The source is compressed already (oCompressedAlready): its bytes are
  // stored as they are, whole, not deflated. Set when the source is read.
  bool oStoredPlain = false;
  // Not yet read: the source, positioned at its start, of uSize bytes.
  UniqueFile unread;
  // An entry pushed early: its source file (a system path) as it was when
  // pushed, and whether a worker is reading it (kept under the queue lock).
  SSourceStamp source;
  std::string sSourcePath;
  bool oReading = false;
  bool oReady = false;        // compressed (or failed); set under the queue lock
  bool oCompressed = false;   // data (or, chunked, the pieces) holds the bytes to store

  // A chunked entry: the bytes to store are the pieces in order, the first
  // one behind the encryption header; data keeps the source until every
  // piece is deflated. The counts and flags are kept under the queue lock.
  std::vector<std::vector<unsigned char>> pieces;
  std::vector<unsigned char> pieceDone;  // 1: deflated or failed
  std::size_t uPiecesSealed = 0;         // leading pieces encrypted (or passed) in order
  bool oSealing = false;                 // a worker is encrypting pieces
  bool oPieceFailed = false;
  SPkwareKeys keys{};                    // the cipher's state after the sealed pieces
};

// Reads the rest of the open source into the entry's data (uSize bytes
// expected: a source that grew fails), with its CRC and whether it is
// stored as it is.
bool oReadSource(std::FILE* source, SAheadEntry& entry);
// Reads the entry's unread source (closing it), which must still hold its
// uSize bytes; true when there was none.
bool oReadUnread(SAheadEntry& entry);

// Deflates the entry's data whole (oDeflateWhole; as it is when oStoredPlain),
// marks it as text when it looks like text and encrypts it, in place; false
// when that failed.
bool oCompressEntry(SAheadEntry& entry);
// Deflates piece index of a chunked entry into entry.pieces[index] (as
// oDeflateWhole does), all but the last one opened at its end by the
// worker's joiner; false when that failed.
bool oCompressPiece(SAheadEntry& entry, std::size_t index, CDeflateJoiner& joiner);

class CCompressAhead {
 public:
  explicit CCompressAhead(unsigned workers);
  // Stops the workers and waits for them; entries not taken are dropped.
  ~CCompressAhead();
  // Starts workers until there are this many (fewer when a thread cannot
  // start; none after the stop): the caller starts one, which starts the
  // others before its first job, so that the caller's thread pays for one
  // thread start only. Called by the owner only, as the others below; the
  // count asked for, not the count started, decides whether an entry is
  // deflated in pieces, so the bytes of an entry do not depend on it.
  void AddWorkers(unsigned workers);
  // Tells the workers to stop without waiting for them, so that they end
  // while the caller goes on; nothing may be pushed after it.
  void RequestStop();
  // Keeps the workers off this processor, the one the owner's thread works
  // on beside them, so that none of them takes turns with it there while
  // other processors are free; -1 lets them on every processor the process
  // had when this was made. Each worker moves at its next job.
  void KeepOffCpu(int cpu);
  CCompressAhead(const CCompressAhead&) = delete;
  CCompressAhead& operator=(const CCompressAhead&) = delete;

  // Queues the entry: whole, or with more than one worker and more than
  // kChunkThreshold bytes to deflate, as pieces.
  void Push(std::unique_ptr<SAheadEntry> entry);
  // Reads the entry's source file (sSourcePath, as stamped in source) on a
  // worker before every job waiting, then compresses it before them too,
  // with no place in the archive yet: oQueueEarly gives it one. An entry
  // whose file could not be read, or had changed, is dropped.
  void PushEarly(std::unique_ptr<SAheadEntry> entry);
  // PushEarly of each entry, read in the order given (the first one first)
  // before every job waiting, with one wake-up of the workers for all.
  void PushEarly(std::vector<std::unique_ptr<SAheadEntry>> entries);
  // Gives the entry pushed early for this source and password (null: none)
  // its place behind the entries queued so far, with its name and bound,
  // once its file is read; false when there is none. size gets its source
  // bytes.
  bool oQueueEarly(const SSourceStamp& source, const char* password, const std::string& name, std::uint64_t bound,
                   std::uint64_t& size);
  // The oldest queued entry once it is ready; null when nothing is queued
  // or, without wait, the oldest is not ready yet.
  std::unique_ptr<SAheadEntry> pTakeReady(bool wait);
  // The oldest queued entry while it is deflated in pieces and not ready,
  // none of them failed, and the count of its leading pieces that are final
  // (sealed): they may be written while the workers make the rest. With
  // wait, first waits until more than after are final or that no longer
  // holds. Null when the oldest entry is no such entry.
  SAheadEntry* pFrontInPieces(bool wait, std::size_t after, std::size_t& sealed);
  // Source bytes of the entries queued and not taken.
  std::uint64_t uQueuedBytes() const;
  // Entries queued whose source is still to be read.
  std::size_t uUnreadEntries() const;
  bool oEmpty() const;

 private:
  // A job: a whole entry (piece kWhole), one piece of it, or the read of an
  // entry pushed early (kRead).
  struct SJob {
    SAheadEntry* pEntry;
    std::size_t uPiece;
  };
  static constexpr std::size_t kWhole = static_cast<std::size_t>(-1);
  static constexpr std::size_t kRead = static_cast<std::size_t>(-2);


  // With the lock held: queues the entry's jobs behind the waiting ones, or
  // first, before them; their count.
  std::size_t uEnqueue(SAheadEntry& entry, bool first);
  // Push (early: PushEarly) and the workers told.
  void Insert(std::unique_ptr<SAheadEntry> entry, bool early);
  // With the lock held, after the read of an entry pushed early: its
  // compression queued first, or the entry dropped.
  void FinishRead(SAheadEntry& entry, bool read);
  // Starts one worker (the starter: it starts the others, StartWorkers,
  // before its first job); false when its thread could not start.
  bool oStartWorker(bool starter);
  // On the starter: starts workers until muWanted have been started.
  void StartWorkers();
  void Work();
  // With the lock held: records the piece's outcome, then (unless another
  // worker does) encrypts the pieces that are deflated, in order, and marks
  // the entry ready after its last one.
  void FinishPiece(std::unique_lock<std::mutex>& lock, SAheadEntry& entry, std::size_t index, bool deflated);

  mutable std::mutex mLock;
  std::condition_variable mWork;   // a job, or the stop
  std::condition_variable mReady;  // an entry became ready, was read or has a piece more final
  std::deque<std::unique_ptr<SAheadEntry>> mQueue;  // in archive order
  std::deque<std::unique_ptr<SAheadEntry>> mEarly;  // pushed early, not yet queued
  std::deque<SJob> mTodo;                           // not yet taken by a worker
  std::uint64_t muQueuedBytes = 0;
  std::size_t muUnread = 0;
  bool moStop = false;
  // Workers asked for, and started or starting; whether a starter is still
  // starting some (the destructor waits for it before it waits for them).
  unsigned muWanted = 0;
  unsigned muStarted = 0;
  bool moStarting = false;
  // The processor the workers keep off (-1: none) and the count of its
  // changes, which a worker compares with the one it moved for last.
  int miOffCpu = -1;
  unsigned muOffChanges = 0;
  cpu_set_t mAllowed{};  // the processors of the process when this was made
  bool moAllowedKnown = false;
  // The workers run on the basic library's threads, whose stacks are kept
  // from one thread to the next (no change of the memory map when an
  // archive's workers end).
  struct SWorker final : IRunnable {
    SWorker(CCompressAhead& ahead, bool starter) : rAhead(ahead), oStarter(starter) {}
    DWORD uRun() override {
      if (oStarter) rAhead.StartWorkers();
      rAhead.Work();
      return 0;
    }
    CCompressAhead& rAhead;
    bool oStarter;
  };
  std::vector<std::unique_ptr<SWorker>> mRunners;
  std::vector<HANDLE> mWorkers;
};

}  // namespace packrat
