#include "zlib_buffer.h"

#include <zlib.h>

namespace {
// One deflate state per thread, reset between buffers. Setting a state up
// takes some 256 KiB, which the allocator hands back to the system at each
// teardown; a reset state compresses exactly like a fresh one.
class CThreadDeflater {
 public:
  CThreadDeflater() { Init(); }
  ~CThreadDeflater() {
    if (mStatus == Z_OK) deflateEnd(&mStream);
  }
  CThreadDeflater(const CThreadDeflater&) = delete;
  CThreadDeflater& operator=(const CThreadDeflater&) = delete;

  int iCompress(BYTE* dest, DWORD* destLen, const BYTE* source, DWORD sourceLen) {
    if (mStatus != Z_OK) Init();  // a failed set-up is tried again
    if (mStatus != Z_OK) return mStatus;
    mStream.next_in = const_cast<Bytef*>(source);
    mStream.avail_in = sourceLen;
    mStream.next_out = dest;
    mStream.avail_out = *destLen;
    const int status = deflate(&mStream, Z_FINISH);
    *destLen = static_cast<DWORD>(mStream.total_out);
    deflateReset(&mStream);
    if (status == Z_STREAM_END) return Z_OK;
    return status == Z_OK ? Z_BUF_ERROR : status;  // Z_OK: the output did not fit
  }

 private:
  void Init() {
    mStream = z_stream{};
    mStatus = deflateInit(&mStream, Z_DEFAULT_COMPRESSION);
  }

  z_stream mStream{};
  int mStatus = Z_STREAM_ERROR;
};
}  // namespace

int ZLibCompress(BYTE* dest, DWORD* destLen, const BYTE* source, DWORD sourceLen) {
  if (destLen == nullptr) return Z_STREAM_ERROR;
  thread_local CThreadDeflater deflater;
  return deflater.iCompress(dest, destLen, source, sourceLen);
}

int ZLibUncompress(BYTE* dest, DWORD* destLen, const BYTE* source, DWORD sourceLen) {
  if (destLen == nullptr) return Z_STREAM_ERROR;
  uLongf room = *destLen;
  int status = uncompress(dest, &room, source, sourceLen);
  *destLen = static_cast<DWORD>(room);
  return status;
}
