#include "temp_file.h"

#include <fcntl.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>

#include "native_path.h"

namespace packrat {

namespace {
// A random hidden name in folder; false when no random bytes were had.
bool oTemporaryName(const std::string& folder, std::string& tempName) {
  unsigned char random[6];
  if (getrandom(random, sizeof random, 0) != static_cast<ssize_t>(sizeof random)) return false;
  char suffix[16];
  std::snprintf(suffix, sizeof suffix, ".pk%02x%02x%02x%02x%02x%02x", random[0], random[1], random[2], random[3],
                random[4], random[5]);
  tempName = folder.empty() ? std::string(suffix) : folder + '\\' + suffix;
  return true;
}
}  // namespace

int iCreateTemporary(const std::string& target, std::string& tempName) {
  const std::string folder(svParent(target));
  for (int attempt = 0; attempt < 16; ++attempt) {
    if (!oTemporaryName(folder, tempName)) return -1;
    int fd = open(sToFsPath(tempName).c_str(), O_CREAT | O_EXCL | O_WRONLY | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  return -1;
}

bool oMoveToTemporary(const std::string& from, const std::string& target, std::string& tempName) {
  const std::string folder(svParent(target));
  for (int attempt = 0; attempt < 16; ++attempt) {
    if (!oTemporaryName(folder, tempName)) return false;
    // Never over a file: a rename that replaces one makes the file system
    // write out the moved file's data first.
    if (renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, sToFsPath(tempName).c_str(), RENAME_NOREPLACE) == 0) return true;
    if (errno != EEXIST) return false;
  }
  return false;
}

namespace {
// Copies [from, to) of in to the same offsets of out.
bool oCopyRange(int in, int out, off_t from, off_t to) {
  off_t inPos = from, outPos = from;
  while (inPos < to) {
    ssize_t n = copy_file_range(in, &inPos, out, &outPos, static_cast<std::size_t>(to - inPos), 0);
    if (n > 0) continue;
    if (n == 0) return false;  // the source shrank
    if (errno == EINTR) continue;
    if (errno != EXDEV && errno != EINVAL && errno != EOPNOTSUPP && errno != ENOSYS) return false;
    char buffer[65536];
    while (inPos < to) {  // no in-kernel copy here: read and write
      ssize_t got = pread(in, buffer, static_cast<std::size_t>(std::min<off_t>(to - inPos, sizeof buffer)), inPos);
      if (got < 0 && errno == EINTR) continue;
      if (got <= 0) return false;
      for (ssize_t done = 0; done < got;) {
        ssize_t put = pwrite(out, buffer + done, static_cast<std::size_t>(got - done), outPos);
        if (put < 0 && errno == EINTR) continue;
        if (put <= 0) return false;
        done += put;
        outPos += put;
      }
      inPos += got;
    }
  }
  return true;
}
}  // namespace

bool oCopyContent(int in, int out) {
  struct stat st {};
  if (fstat(in, &st) != 0) return false;
  for (off_t pos = 0; pos < st.st_size;) {
    off_t data = lseek(in, pos, SEEK_DATA);
    if (data < 0 && errno == ENXIO) break;  // only a hole is left
    if (data < 0) data = pos;                // no hole support: copy everything
    off_t hole = lseek(in, data, SEEK_HOLE);
    if (hole < 0 || hole > st.st_size) hole = st.st_size;
    if (!oCopyRange(in, out, data, hole)) return false;
    pos = hole;
  }
  return ftruncate(out, st.st_size) == 0;
}

void StartWriteOut(int fd) {
  const int started = sync_file_range(fd, 0, 0, SYNC_FILE_RANGE_WRITE);
  static_cast<void>(started);  // only the rename's wait is shortened by it
}

}  // namespace packrat
