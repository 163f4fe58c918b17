/*
 * Wraps POSIX and std::filesystem calls for the cache's files, converting each wide path to UTF-8
 * on the way. Copying and replacing report success, because callers decide by it; mode changes,
 * renames and removals are best effort. None of the functions takes the cache's lock or updates
 * its entries, so bookkeeping stays with the caller.
 */
#include "cache/cache_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <system_error>

#include "fundel/files.h"
#include "win/utf8.h"

namespace cache {

// An existing read-only target has to be made writable first, since copying opens it for writing.
bool oCopyFile(const std::wstring& source, const std::wstring& target) {
  if (source.empty() || target.empty()) return false;
  const std::string from = sUtf16ToUtf8(source), to = sUtf16ToUtf8(target);
  struct stat st {};
  if (stat(from.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
  std::error_code error;
  std::filesystem::copy_file(from, to, std::filesystem::copy_options::overwrite_existing, error);
  if (error) return false;
  if (chmod(to.c_str(), st.st_mode & 07777) != 0) return false;
  // The time is set last, because writing the bytes would change it again.
  return oSetFileTime(target, iGetFileTime(source, 0));
}

void SetReadOnly(const std::wstring& path, bool bReadOnly) {
  if (path.empty()) return;
  int ignored = chmod(sUtf16ToUtf8(path).c_str(), bReadOnly ? 0444 : 0644);
  static_cast<void>(ignored);
}

void RenameQuietly(const std::wstring& from, const std::wstring& to) {
  int ignored = std::rename(sUtf16ToUtf8(from).c_str(), sUtf16ToUtf8(to).c_str());
  static_cast<void>(ignored);
}

bool oReplaceFile(const std::wstring& path, const std::string& data) {
  if (path.empty()) return false;
  const std::string target = sUtf16ToUtf8(path);
  const std::string temp = target + ".new";
  unlink(temp.c_str());  // a leftover of an interrupted write, whatever its mode
  int fd = open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0644);
  if (fd < 0) return false;
  bool ok = true;
  // A write may take only part of the data: if 4096 of 10000 bytes are taken, the next round
  // starts at offset 4096 with 5904 left.
  for (std::size_t done = 0; ok && done < data.size();) {
    ssize_t written = write(fd, data.data() + done, data.size() - done);
    if (written <= 0) ok = false;
    else done += static_cast<std::size_t>(written);
  }
  // Calling close first in the expression releases the descriptor even after a failed write.
  ok = close(fd) == 0 && ok;
  ok = ok && std::rename(temp.c_str(), target.c_str()) == 0;
  if (!ok) unlink(temp.c_str());
  return ok;
}

void RemoveCacheFile(const std::wstring& path, bool bDelete) {
  if (!bDelete || path.empty()) return;
  // The read-only mode of a copy does not keep unlink from removing it, so
  // there is nothing to make writable first.
  const int ignored = unlink(sUtf16ToUtf8(path).c_str());
  static_cast<void>(ignored);
}

}  // namespace cache
