/*
 * Carries out whole-file reads, writes, folder listings and wildcard matches directly on POSIX
 * calls. oFindFirst splits its path with SplitSys and lists the folder only if the last component
 * holds a wildcard, with oListFolder filtering names through oMatchWild. iReplaceFile looks at
 * what stands at the path and then creates it, swaps in a temporary file, writes to a device or
 * rewrites in place. Those ways of writing share iWriteAll and report an errno value, while the
 * bool functions just return false. No state is kept between calls, and a function that opens a
 * descriptor also closes it.
 */
#include "file_system.h"

#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <memory>

namespace fundel {
namespace {
// Length of a UTF-8 sequence by its first byte: 0xC3 gives 2, 0xE2 gives 3. A stray continuation
// byte (0x80 to 0xBF) counts as 1, so matching still moves on.
std::size_t uSeqLen(unsigned char c) {
  if (c < 0xC0) return 1;
  if (c < 0xE0) return 2;
  if (c < 0xF0) return 3;
  return 4;
}

// Matches without recursion by remembering the last "*" and the place in the name where its run
// ends. For "*b" and "abb", the star first gives up "a", "b" matches the first b, then the mask is
// used up with one character left; the star takes that b in too and "b" matches the last one.
bool oMatchAt(std::string_view m, std::string_view n) {
  std::size_t mi = 0, ni = 0, starM = std::string_view::npos, starN = 0;
  while (ni < n.size()) {
    if (mi < m.size() && m[mi] == '*') {
      starM = mi++;
      starN = ni;
    } else if (mi < m.size() && m[mi] == '?') {
      ++mi;
      ni += uSeqLen(static_cast<unsigned char>(n[ni]));
    } else if (mi < m.size() && m[mi] == n[ni]) {
      ++mi;
      ++ni;
    } else if (starM != std::string_view::npos) {
      // Mismatch after a star: the star swallows one more whole character and the mask restarts
      // behind it. Going back to the last star is enough, as an earlier one could gain nothing by
      // taking more.
      mi = starM + 1;
      ni = starN += uSeqLen(static_cast<unsigned char>(n[starN]));
    } else {
      return false;
    }
  }
  while (mi < m.size() && m[mi] == '*') ++mi;
  // A length byte may promise more bytes than the name has and carry ni past the end, hence the
  // test for equality.
  return mi == m.size() && ni == n.size();
}
}  // namespace

bool oHasWildcard(std::string_view text) { return text.find_first_of("*?") != std::string_view::npos; }

bool oMatchWild(std::string_view mask, std::string_view name) {
  if (mask == "*" || mask == "*.*") return true;
  return oMatchAt(mask, name);
}

bool oListFolder(const std::string& folder, std::string_view mask, bool bFollow, std::vector<SDirEntry>& out) {
  const std::string dirPath = folder.empty() ? std::string(".") : folder;
  int dfd = open(dirPath.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dfd < 0) return false;
  // A mask without wildcards is looked up directly. A name that is not there still returns true
  // with nothing added, since false is kept for an unreadable folder.
  if (!mask.empty() && !oHasWildcard(mask)) {  // one name: no listing needed
    struct stat st {};
    std::string name(mask);
    bool found = name != "." && name != ".." && fstatat(dfd, name.c_str(), &st, bFollow ? 0 : AT_SYMLINK_NOFOLLOW) == 0;
    if (found) out.push_back({name, S_ISDIR(st.st_mode)});
    close(dfd);
    return true;
  }
  // From here closedir also closes dfd. Only when fdopendir fails does the descriptor remain ours
  // to close.
  std::unique_ptr<DIR, int (*)(DIR*)> dir(fdopendir(dfd), closedir);
  if (!dir) {
    close(dfd);
    return false;
  }
  while (dirent* e = readdir(dir.get())) {
    std::string_view name = e->d_name;
    if (name == "." || name == "..") continue;
    if (!mask.empty() && !oMatchWild(mask, name)) continue;
    bool isDir = e->d_type == DT_DIR;
    // d_type spares a stat for most entries; it is needed where the file system gives no type, or
    // for a link that has to be followed. A dangling link fails that stat and is left out.
    if (e->d_type == DT_UNKNOWN || (bFollow && e->d_type == DT_LNK)) {
      struct stat st {};
      if (fstatat(dirfd(dir.get()), e->d_name, &st, bFollow ? 0 : AT_SYMLINK_NOFOLLOW) != 0) continue;
      isDir = S_ISDIR(st.st_mode);
    }
    out.push_back({std::string(name), isDir});
  }
  return true;
}

void SplitSys(const std::string& path, std::string& folder, std::string& last) {
  std::size_t cut = path.rfind('/');
  if (cut == std::string::npos) {
    folder.clear();
    last = path;
    return;
  }
  // A cut at 0 keeps the "/": "/a" gives "/" and "a", while "b/a" gives "b" and "a". A path ending
  // in "/" gives an empty last part.
  folder = path.substr(0, cut == 0 ? 1 : cut);
  last = path.substr(cut + 1);
}

bool oFindFirst(const std::string& path, struct stat& st, std::string* name) {
  std::string folder, last;
  SplitSys(path, folder, last);
  if (!oHasWildcard(last)) {
    if (path.empty() || stat(path.c_str(), &st) != 0) return false;
    if (name) *name = last;
    return true;
  }
  // The first entry is the first in the order readdir delivers, not by name.
  std::vector<SDirEntry> entries;
  if (!oListFolder(folder, last, true, entries) || entries.empty()) return false;
  std::string full = folder.empty() ? entries[0].sName : sJoin(folder, entries[0].sName);
  if (stat(full.c_str(), &st) != 0) return false;
  if (name) *name = entries[0].sName;
  return true;
}

bool oReadAll(const std::string& path, std::string& data) {
  int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat st {};
  std::string out;
  // The size is only a hint for the reservation. The loop reads to the end whatever it says, so
  // files that grow or report 0 are read too.
  if (fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) out.reserve(static_cast<std::size_t>(st.st_size));
  char buffer[65536];
  for (;;) {
    ssize_t n = read(fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      close(fd);
      return false;
    }
    if (n == 0) break;
    out.append(buffer, static_cast<std::size_t>(n));
  }
  close(fd);
  // data changes only here, after the whole read succeeded.
  data.swap(out);
  return true;
}

int iWriteAll(int fd, std::string_view data) {
  while (!data.empty()) {
    ssize_t n = write(fd, data.data(), data.size());
    if (n < 0 && errno == EINTR) continue;
    // A write of 0 bytes becomes EIO, as repeating it could loop forever.
    if (n <= 0) return n < 0 ? errno : EIO;
    data.remove_prefix(static_cast<std::size_t>(n));
  }
  return 0;
}

namespace {
// Closes in every case and keeps the earlier error; a close error counts only if nothing failed
// before.
int iFinish(int fd, int err) {
  if (close(fd) != 0 && err == 0) err = errno;
  return err;
}

// O_EXCL makes sure that the file was created here, so removing it after a failed write can't hit
// someone else's file.
int iWriteNew(const std::string& path, std::string_view data) {
  int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
  if (fd < 0) return errno;
  int err = iFinish(fd, iWriteAll(fd, data));
  if (err != 0) unlink(path.c_str());
  return err;
}

int iWriteDirect(const std::string& path, std::string_view data) {
  int fd = open(path.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
  if (fd < 0) return errno;
  return iFinish(fd, iWriteAll(fd, data));
}

// Rewrites a regular file over its old bytes. The whole new size is reserved
// before the first old byte is overwritten, so a full disk or a file-size
// limit fails with the old content intact; the file is cut to length last.
int iWriteInPlace(const std::string& path, std::string_view data) {
  int fd = open(path.c_str(), O_WRONLY | O_CLOEXEC);
  if (fd < 0) return errno;
  struct stat st {};
  if (fstat(fd, &st) != 0) return iFinish(fd, errno);
  const off_t size = static_cast<off_t>(data.size());
  // posix_fallocate refuses a length of 0, so empty data skips it and the final ftruncate does the
  // work. It returns its error and does not set errno.
  if (size > 0) {
    int err = posix_fallocate(fd, 0, size);
    if (err != 0) {
      // The reservation may have grown the file: give it back its old length.
      int cut = ftruncate(fd, st.st_size);
      static_cast<void>(cut);
      return iFinish(fd, err);
    }
  }
  int err = iWriteAll(fd, data);
  // Old 100 bytes, new 40: the reservation leaves the length at 100, the write covers 40 and this
  // cut removes the old tail.
  if (err == 0 && ftruncate(fd, size) != 0) err = errno;
  return iFinish(fd, err);
}
}  // namespace

int iReplaceFile(const std::string& path, std::string_view data) {
  if (path.empty()) return ENOENT;
  struct stat st {};
  if (stat(path.c_str(), &st) != 0) {
    if (errno != ENOENT) return errno;
    struct stat lst {};
    if (lstat(path.c_str(), &lst) == 0) return ENOENT;  // a dangling link is not followed
    int err = iWriteNew(path, data);
    // EEXIST means that someone created the file after the first stat; it is then looked at again
    // and replaced like any existing one.
    if (err != EEXIST) return err;
    if (stat(path.c_str(), &st) != 0) return errno;
  }
  if (S_ISDIR(st.st_mode)) return EISDIR;
  if (!S_ISREG(st.st_mode)) return iWriteDirect(path, data);
  // The rename needs rights on the folder only, so without this test a write-protected file would
  // be replaced.
  if (access(path.c_str(), W_OK) != 0) return errno;
  std::string target = path;
  struct stat lst {};
  if (lstat(path.c_str(), &lst) == 0 && S_ISLNK(lst.st_mode)) {
    // Resolves the link so that the temporary file lies beside the real file and the rename
    // replaces that file, leaving the link in place.
    std::unique_ptr<char, void (*)(void*)> real(realpath(path.c_str(), nullptr), std::free);
    if (!real) return errno;
    target = real.get();
  }
  std::string folder, last;
  SplitSys(target, folder, last);
  std::string temp = sJoin(folder, "." + last + ".XXXXXX");
  // The temporary file is in the target's folder because rename can't cross file systems. mkostemp
  // creates it for the owner only, hence the fchmod below.
  int fd = mkostemp(temp.data(), O_CLOEXEC);
  if (fd < 0) {
    // A folder we may not write into: the file itself is writable, so write it in place.
    return (errno == EACCES || errno == EPERM || errno == EROFS) ? iWriteInPlace(target, data) : errno;
  }
  int err = iWriteAll(fd, data);
  if (err == 0 && fchmod(fd, st.st_mode & 07777) != 0) err = errno;
  if (err == 0 && (st.st_uid != geteuid() || st.st_gid != getegid())) {
    if (fchown(fd, st.st_uid, st.st_gid) != 0) err = 0;  // best effort: the content matters
  }
  err = iFinish(fd, err);
  if (err == 0 && rename(temp.c_str(), target.c_str()) != 0) err = errno;
  if (err != 0) unlink(temp.c_str());
  return err;
}

}  // namespace fundel
