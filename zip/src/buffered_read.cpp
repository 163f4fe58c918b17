/*
 * Gives minizip read-only file access through a table of callbacks that share a buffered state
 * object per open file. Seeks only move a position; the next read copies from the buffer if the
 * position lies in it, and otherwise refills it with pread or, for large requests, bypasses it.
 * Open creates the object and Close deletes it, so the stream must not be used after Close.
 */
#include "buffered_read.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <limits>
#include <memory>

namespace packrat {
namespace {

constexpr std::size_t kReadBufferBytes = 64u << 10;

// Deleting this does not close fd; Open's error path and Close do so themselves. With buffered at
// 0 the first small read fills the buffer.
struct SBufferedFile {
  int fd = -1;
  std::uint64_t size = 0;      // at the open, for seeks from the end
  std::uint64_t position = 0;  // of the next read
  std::uint64_t bufferStart = 0;
  std::size_t buffered = 0;    // valid bytes in buffer from bufferStart
  bool failed = false;
  std::unique_ptr<unsigned char[]> buffer{new unsigned char[kReadBufferBytes]};
};

// Up to size bytes at offset at; fewer only at the file's end or on an error.
std::size_t uReadAt(SBufferedFile& file, unsigned char* data, std::size_t size, std::uint64_t at) {
  std::size_t done = 0;
  while (done < size) {
    const ssize_t got = pread(file.fd, data + done, size - done, static_cast<off_t>(at + done));
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) file.failed = true;
    if (got <= 0) break;
    done += static_cast<std::size_t>(got);
  }
  return done;
}

voidpf Open(voidpf, const void* path, int mode) {
  // A mode that includes writing is refused.
  if (path == nullptr || (mode & ZLIB_FILEFUNC_MODE_READWRITEFILTER) != ZLIB_FILEFUNC_MODE_READ) return nullptr;
  auto file = std::make_unique<SBufferedFile>();
  file->fd = open(static_cast<const char*>(path), O_RDONLY | O_CLOEXEC);
  struct stat st {};
  if (file->fd < 0) return nullptr;
  if (fstat(file->fd, &st) != 0) {
    close(file->fd);
    return nullptr;
  }
  file->size = static_cast<std::uint64_t>(st.st_size);
  // The caller owns the object until it passes it to Close.
  return file.release();
}

uLong Read(voidpf, voidpf stream, void* data, uLong size) {
  auto& file = *static_cast<SBufferedFile*>(stream);
  auto* out = static_cast<unsigned char*>(data);
  std::size_t done = 0;
  while (done < size) {
    // With 500 bytes buffered from 1000 and the position at 1400, a read of 200 copies 100 here,
    // then refills from 1500 for the rest.
    if (file.position >= file.bufferStart && file.position < file.bufferStart + file.buffered) {
      const std::size_t offset = static_cast<std::size_t>(file.position - file.bufferStart);
      const std::size_t part = std::min<std::size_t>(size - done, file.buffered - offset);
      std::memcpy(out + done, file.buffer.get() + offset, part);
      done += part;
      file.position += part;
      continue;
    }
    const std::size_t left = size - done;
    // The buffer keeps its old range, which stays usable after a seek back. No further round is
    // needed, as uReadAt stops short only at the file's end or on an error.
    if (left >= kReadBufferBytes) {  // large reads go to the caller directly
      const std::size_t got = uReadAt(file, out + done, left, file.position);
      done += got;
      file.position += got;
      break;
    }
    file.bufferStart = file.position;
    file.buffered = uReadAt(file, file.buffer.get(), kReadBufferBytes, file.position);
    if (file.buffered == 0) break;
  }
  return static_cast<uLong>(done);
}

uLong Write(voidpf, voidpf, const void*, uLong) { return 0; }

ZPOS64_T Tell(voidpf, voidpf stream) { return static_cast<SBufferedFile*>(stream)->position; }

long Seek(voidpf, voidpf stream, ZPOS64_T offset, int origin) {
  auto& file = *static_cast<SBufferedFile*>(stream);
  std::uint64_t base = 0;
  switch (origin) {
    case ZLIB_FILEFUNC_SEEK_SET: base = 0; break;
    case ZLIB_FILEFUNC_SEEK_CUR: base = file.position; break;
    case ZLIB_FILEFUNC_SEEK_END: base = file.size; break;
    default: return -1;
  }
  // Written as a subtraction so that the sum cannot overflow. A position past the file's end is
  // accepted; reads there return 0.
  if (offset > std::numeric_limits<std::int64_t>::max() - base) return -1;
  file.position = base + offset;
  return 0;
}

int Close(voidpf, voidpf stream) {
  auto* file = static_cast<SBufferedFile*>(stream);
  const int closed = close(file->fd);
  delete file;
  return closed;
}

// Tells a read error from the file's end, since both give a short count. The flag stays set until
// Close.
int TestError(voidpf, voidpf stream) { return static_cast<SBufferedFile*>(stream)->failed ? 1 : 0; }

}  // namespace

zlib_filefunc64_def BufferedReadAccess() {
  zlib_filefunc64_def access{};
  access.zopen64_file = Open;
  access.zread_file = Read;
  access.zwrite_file = Write;
  access.ztell64_file = Tell;
  access.zseek64_file = Seek;
  access.zclose_file = Close;
  access.zerror_file = TestError;
  // The callbacks ignore their first argument, so there is nothing to pass.
  access.opaque = nullptr;
  return access;
}

}  // namespace packrat
