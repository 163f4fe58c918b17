#include "publication/pub_fs.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "win/utf8.h"

namespace pressel::pubfs {
std::string sSysPath(const std::wstring& path) { return sUtf16ToUtf8(sSlashes(path)); }

std::wstring sSlashes(std::wstring path) {
  for (wchar_t& c : path)
    if (c == L'\\') c = L'/';
  return path;
}

std::wstring sBackslashes(std::wstring path) {
  for (wchar_t& c : path)
    if (c == L'/') c = L'\\';
  return path;
}

bool oIsCompletePath(const std::wstring& entry) { return !entry.empty() && (entry[0] == L'/' || entry[0] == L'\\'); }

std::wstring sFileNameOf(const std::wstring& path) {
  std::size_t slash = path.find_last_of(L"/\\");
  return slash == std::wstring::npos ? path : path.substr(slash + 1);
}

bool oCopyFileOver(const std::wstring& source, const std::wstring& target) {
  // Non-blocking, so that a pipe in the source fails at once instead of waiting.
  int in = open(sSysPath(source).c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (in < 0) return false;
  struct stat st {};
  if (fstat(in, &st) != 0 || !S_ISREG(st.st_mode)) {
    int error = S_ISREG(st.st_mode) ? errno : EINVAL;
    close(in);
    errno = error;
    return false;
  }
  const std::string to = sSysPath(target);
  struct stat old {};
  if (stat(to.c_str(), &old) == 0 && old.st_dev == st.st_dev && old.st_ino == st.st_ino) {
    close(in);  // the file itself: nothing to copy
    return true;
  }
  int out = open(to.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, st.st_mode & 0777);
  if (out < 0) {
    int error = errno;
    close(in);
    errno = error;
    return false;
  }
  bool ok = true;
  bool fallback = false;
  for (;;) {
    ssize_t n = copy_file_range(in, nullptr, out, nullptr, 1 << 30, 0);
    if (n == 0) break;
    if (n < 0) {
      if (errno == EINTR) continue;
      fallback = errno == EXDEV || errno == ENOSYS || errno == EINVAL || errno == EOPNOTSUPP;
      ok = fallback;
      break;
    }
  }
  if (fallback) {
    // Filesystems without in-kernel copies: plain reads and writes from the start.
    ok = ftruncate(out, 0) == 0 && lseek(in, 0, SEEK_SET) == 0;
    char buffer[1 << 16];
    while (ok) {
      ssize_t n = read(in, buffer, sizeof buffer);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) {
        ok = n == 0;
        break;
      }
      for (ssize_t done = 0; ok && done < n;) {
        ssize_t w = write(out, buffer + done, static_cast<std::size_t>(n - done));
        if (w < 0 && errno == EINTR) continue;
        ok = w > 0;
        done += w > 0 ? w : 0;
      }
    }
  }
  int error = ok ? 0 : errno;
  if (close(out) != 0 && ok) {
    ok = false;
    error = errno;
  }
  close(in);
  errno = error;
  return ok;
}

void MakeWritable(const std::wstring& path) {
  const std::string sys = sSysPath(path);
  struct stat st {};
  if (lstat(sys.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return;
  if ((st.st_mode & (S_IRUSR | S_IWUSR)) != (S_IRUSR | S_IWUSR)) chmod(sys.c_str(), st.st_mode | S_IRUSR | S_IWUSR);
}

bool oIsSingleFolderName(const std::wstring& name) {
  return !name.empty() && name.find_first_of(L"/\\") == std::wstring::npos && name != L"." && name != L"..";
}
}  // namespace pressel::pubfs
