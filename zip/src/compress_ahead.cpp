#include "compress_ahead.h"

#include <zlib.h>

#include <cstring>

#include "entry_writer.h"

namespace packrat {

bool oCompressEntry(SAheadEntry& entry, z_stream& stream) {
  const std::size_t header = entry.oEncrypted ? PACKRAT_CRYPT_HEADER_LEN : 0;
  std::vector<unsigned char> stored(header + deflateBound(&stream, static_cast<uLong>(entry.data.size())));
  stream.next_in = entry.data.data();
  stream.avail_in = static_cast<uInt>(entry.data.size());
  stream.next_out = stored.data() + header;
  stream.avail_out = static_cast<uInt>(stored.size() - header);
  const int status = deflate(&stream, Z_FINISH);
  const std::size_t produced = stream.total_out;
  // The archive library marks the plain entries it deflates itself as text
  // when deflate found them to be text.
  if (!entry.oEncrypted && stream.data_type == Z_TEXT) entry.fileInfo.internal_fa |= 1;
  deflateReset(&stream);
  if (status != Z_STREAM_END) return false;
  stored.resize(header + produced);
  if (entry.oEncrypted) {
    SPkwareKeys keys{};
    unsigned char start[PACKRAT_CRYPT_HEADER_LEN];
    if (!oStartEncryption(entry.sPassword.c_str(), entry.uCrc, keys, start)) return false;
    std::memcpy(stored.data(), start, header);
    PackratEncrypt(&keys, stored.data() + header, produced);
  }
  entry.data = std::move(stored);
  return true;
}

CCompressAhead::CCompressAhead(unsigned workers) {
  for (unsigned i = 0; i < workers; ++i) mWorkers.emplace_back([this] { Work(); });
}

CCompressAhead::~CCompressAhead() {
  {
    std::lock_guard<std::mutex> lock(mLock);
    moStop = true;
  }
  mWork.notify_all();
  for (std::thread& worker : mWorkers) worker.join();
}

void CCompressAhead::Push(std::unique_ptr<SAheadEntry> entry) {
  {
    std::lock_guard<std::mutex> lock(mLock);
    muQueuedBytes += entry->uSize;
    mTodo.push_back(entry.get());
    mQueue.push_back(std::move(entry));
  }
  mWork.notify_one();
}

std::unique_ptr<SAheadEntry> CCompressAhead::pTakeReady(bool wait) {
  std::unique_lock<std::mutex> lock(mLock);
  if (wait) mReady.wait(lock, [this] { return mQueue.empty() || mQueue.front()->oReady; });
  if (mQueue.empty() || !mQueue.front()->oReady) return nullptr;
  std::unique_ptr<SAheadEntry> entry = std::move(mQueue.front());
  mQueue.pop_front();
  muQueuedBytes -= entry->uSize;
  return entry;
}

std::uint64_t CCompressAhead::uQueuedBytes() const {
  std::lock_guard<std::mutex> lock(mLock);
  return muQueuedBytes;
}

bool CCompressAhead::oEmpty() const {
  std::lock_guard<std::mutex> lock(mLock);
  return mQueue.empty();
}

void CCompressAhead::Work() {
  // One deflate state per worker, reset between entries.
  z_stream stream{};
  const bool ready = deflateInit2(&stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY) == Z_OK;
  std::unique_lock<std::mutex> lock(mLock);
  for (;;) {
    mWork.wait(lock, [this] { return moStop || !mTodo.empty(); });
    if (moStop) break;
    SAheadEntry* entry = mTodo.front();
    mTodo.pop_front();
    lock.unlock();
    const bool compressed = ready && oCompressEntry(*entry, stream);
    lock.lock();
    entry->oCompressed = compressed;
    entry->oReady = true;
    mReady.notify_all();
  }
  lock.unlock();
  if (ready) deflateEnd(&stream);
}

}  // namespace packrat
