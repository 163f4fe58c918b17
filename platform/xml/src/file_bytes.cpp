// Whole files read for a load into a buffer that the thread keeps for its
// next load, so that a load allocates no buffer of the file's size.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

#include "doc_impl.h"

namespace {
// The buffer a finished load gave back on this thread (empty while lent out).
thread_local std::string gtsSpare;
// Larger buffers are not kept: one huge file should not hold its memory.
constexpr std::size_t kMaxKeptBytes = 16u * 1024u * 1024u;
}  // namespace

// The spare keeps the length of its last file: a file no longer than that
// is read over the old bytes without clearing them first; of a longer one
// only the part beyond them is cleared before the read.
CLoadBytes::CLoadBytes() : msBytes(std::move(gtsSpare)) {}

CLoadBytes::~CLoadBytes() {
  if (msBytes.capacity() <= kMaxKeptBytes && msBytes.capacity() > gtsSpare.capacity()) gtsSpare = std::move(msBytes);
}

bool CLoadBytes::oRead(const std::string& file) {
  const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    msBytes.clear();
    return false;
  }
  struct stat info {};
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {  // a folder opens too
    ::close(fd);
    msBytes.clear();
    return false;
  }
  // The size is a hint: a file that grows or shrinks meanwhile is read to its end.
  std::size_t size = static_cast<std::size_t>(info.st_size > 0 ? info.st_size : 0);
  msBytes.resize(size + 1);
  std::size_t done = 0;
  while (true) {
    if (done == msBytes.size()) msBytes.resize(msBytes.size() * 2 + 4096);
    const ssize_t got = ::read(fd, msBytes.data() + done, msBytes.size() - done);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) break;
    done += static_cast<std::size_t>(got);
  }
  ::close(fd);
  msBytes.resize(done);
  return true;
}
