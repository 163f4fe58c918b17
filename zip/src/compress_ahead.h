// Entries compressed ahead on worker threads and handed back in the order
// they were queued. Internal only.
#pragma once

#include <zip.h>

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace packrat {

// One entry of the archive: its source bytes when queued, the bytes to store
// (deflated; encrypted behind its header with a password) once compressed.
struct SAheadEntry {
  std::string sName;
  zip_fileinfo fileInfo{};
  bool oEncrypted = false;
  std::string sPassword;
  unsigned long uCrc = 0;     // CRC-32 of the source
  std::uint64_t uSize = 0;    // source bytes
  std::uint64_t uBound = 0;   // archive bytes the entry may take at most
  std::vector<unsigned char> data;
  bool oReady = false;        // compressed (or failed); set under the queue lock
  bool oCompressed = false;   // data holds the bytes to store
};

// Deflates (level -1, windowBits -15, memLevel 8, as the streaming writer)
// and encrypts the entry's data in place; false when that failed.
bool oCompressEntry(SAheadEntry& entry, z_stream& stream);

class CCompressAhead {
 public:
  explicit CCompressAhead(unsigned workers);
  // Stops the workers; entries not taken are dropped.
  ~CCompressAhead();
  CCompressAhead(const CCompressAhead&) = delete;
  CCompressAhead& operator=(const CCompressAhead&) = delete;

  void Push(std::unique_ptr<SAheadEntry> entry);
  // The oldest queued entry once it is ready; null when nothing is queued
  // or, without wait, the oldest is not ready yet.
  std::unique_ptr<SAheadEntry> pTakeReady(bool wait);
  // Source bytes of the entries queued and not taken.
  std::uint64_t uQueuedBytes() const;
  bool oEmpty() const;

 private:
  void Work();

  mutable std::mutex mLock;
  std::condition_variable mWork;   // an entry to compress, or the stop
  std::condition_variable mReady;  // an entry became ready
  std::deque<std::unique_ptr<SAheadEntry>> mQueue;  // in archive order
  std::deque<SAheadEntry*> mTodo;                   // not yet taken by a worker
  std::uint64_t muQueuedBytes = 0;
  bool moStop = false;
  std::vector<std::thread> mWorkers;
};

}  // namespace packrat
