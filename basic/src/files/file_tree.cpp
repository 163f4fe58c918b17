// Deleting folder trees and files by pattern, and copying folder trees.
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <memory>

#include "file_find.h"
#include "file_system.h"
#include "fundel/files.h"
#include "fundel/message_ids.h"
#include "fundel/paths.h"
#include "sys_text.h"

namespace {
// Deletes the content of an open folder; links are removed, never followed.
bool oDeleteContents(int dfd) {
  // Names are gathered before anything is deleted, so that removals don't disturb the running
  // readdir.
  std::vector<std::string> names;
  {
    // closedir closes the descriptor it was given; the copy keeps dfd open for the calls below,
    // which work relative to it.
    int copy = dup(dfd);
    if (copy < 0) return false;
    std::unique_ptr<DIR, int (*)(DIR*)> dir(fdopendir(copy), closedir);
    if (!dir) {
      close(copy);
      return false;
    }
    while (dirent* e = readdir(dir.get())) {
      std::string n = e->d_name;
      if (n != "." && n != "..") names.push_back(std::move(n));
    }
  }
  // A failure is remembered but doesn't stop the loop: as much as possible is deleted, and the
  // result is false if anything stayed.
  bool ok = true;
  for (const auto& name : names) {
    struct stat st {};
    if (fstatat(dfd, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) {
      ok = false;
      continue;
    }
    if (!S_ISDIR(st.st_mode)) {
      ok = unlinkat(dfd, name.c_str(), 0) == 0 && ok;
      continue;
    }
    // O_NOFOLLOW makes the open fail if the entry was swapped for a link since fstatat, so the
    // deletion doesn't leave the tree.
    int sub = openat(dfd, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    // A folder that its owner may not read is given mode 0700 and opened once more.
    if (sub < 0 && errno == EACCES && fchmodat(dfd, name.c_str(), 0700, 0) == 0)
      sub = openat(dfd, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (sub < 0) {
      ok = false;
      continue;
    }
    // Removing entries takes write and search rights on the folder holding them, so they are added
    // before going down.
    if (faccessat(dfd, name.c_str(), W_OK | X_OK, AT_EACCESS) != 0) fchmod(sub, (st.st_mode & 07777) | 0700);
    ok = oDeleteContents(sub) && ok;
    close(sub);
    // Comes after the recursion, since only an empty folder can be removed. The call stands left
    // of && to be tried even after earlier failures.
    ok = unlinkat(dfd, name.c_str(), AT_REMOVEDIR) == 0 && ok;
  }
  return ok;
}

// With keep only the content goes and a missing folder counts as success; without keep a missing
// folder is a failure. A folder path that is itself a link is refused by O_NOFOLLOW. An empty path
// returns false before anything is opened.
template <class S>
bool oDeleteTreeT(const S& folder, bool keep) {
  if (folder.empty()) return false;
  std::string sys = fundel::sSys(folder);
  int dfd = open(sys.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (dfd < 0) return keep && errno == ENOENT;
  bool ok = oDeleteContents(dfd);
  close(dfd);
  if (!keep) ok = rmdir(sys.c_str()) == 0 && ok;
  return ok;
}

// Links are followed in the search, so a link to a folder counts as a folder and is passed over,
// while for a link to a file unlink removes the link and not the file. A pattern that finds
// nothing returns true.
template <class S>
bool oDeleteFilesT(const S& pattern) {
  if (pattern.empty()) return false;
  std::vector<S> files;
  fundel::FindT(pattern, true, false, true, files, true);
  bool ok = true;
  for (const S& f : files) ok = unlink(fundel::sSys(f).c_str()) == 0 && ok;
  return ok;
}

// Copies one entry of the tree: a file with its mode and times, a link as a
// link; other kinds (pipes, devices) are left out.
bool oCopyEntry(const std::string& src, const std::string& dst) {
  struct stat st {};
  if (lstat(src.c_str(), &st) != 0) return false;
  struct stat old {};
  // The old target goes when either side is a link: symlink refuses an existing name, and
  // oCopyFile refuses to open a link as its target.
  if (lstat(dst.c_str(), &old) == 0 && (S_ISLNK(old.st_mode) || S_ISLNK(st.st_mode)) && unlink(dst.c_str()) != 0)
    return false;
  if (S_ISLNK(st.st_mode)) {
    std::string target(PATH_MAX, '\0');
    ssize_t n = readlink(src.c_str(), target.data(), target.size());
    if (n < 0) return false;
    // readlink writes no terminator, so the string is cut to the returned length.
    target.resize(static_cast<std::size_t>(n));
    return symlink(target.c_str(), dst.c_str()) == 0;
  }
  if (!S_ISREG(st.st_mode)) return true;
  return oCopyFile(src, dst);
}

// Device and inode numbers identify the folder, so two spellings or a link to the same place are
// recognised; if either can't be read, they count as different.
bool oSameFolder(const std::string& a, const std::string& b) {
  struct stat sa {}, sb {};
  return stat(a.c_str(), &sa) == 0 && stat(b.c_str(), &sb) == 0 && sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
}

// Collects the complete file list before the first copy, so files created in a target inside the
// source are not picked up again. Folders come into being only through CreatePathForFile, so an
// empty source folder has no counterpart in the target. Links are not followed and reach
// oCopyEntry as files.
template <class S>
void CopyFolderT(const S& source, const S& target, bool overwrite) {
  using C = typename S::value_type;
  using V = std::basic_string_view<C>;
  if (fundel::oEqualNoCase(V(source), V(target)) || oSameFolder(fundel::sSys(source), fundel::sSys(target)))
    fundel::Throw(fundel_msg::kFileCannotCopied, source, target);
  if (!oDirExist(source)) fundel::Throw(fundel_msg::kDirectoryNotFound, source);
  S mask, base;
  S pattern = fundel::sJoin(source, S(1, C('*')));
  std::vector<S> files;
  for (const S& folder : fundel::TreeFolders(pattern, mask)) fundel::FindT(fundel::sJoin(folder, mask), true, false, false, files, true);
  SplitPath(pattern, &base);
  // Length of the part to cut from each found path. With base "a/b" skip is 3 + 1 = 4 and
  // "a/b/c/d.txt" leaves "c/d.txt"; with base "/" the separator is already counted and skip is 1.
  std::size_t skip = base.size() + (fundel::oIsSep(base.back()) ? 0 : 1);
  std::vector<S> targets;
  targets.reserve(files.size());
  for (const S& f : files) targets.push_back(fundel::sJoin(target, f.substr(skip)));
  // All targets are checked before anything is written, so a conflict found here throws with no
  // file copied.
  if (!overwrite) {
    for (std::size_t i = 0; i < files.size(); ++i) {
      struct stat st {};
      if (lstat(fundel::sSys(targets[i]).c_str(), &st) == 0) fundel::Throw(fundel_msg::kFileCannotCopied, files[i], targets[i]);
    }
  }
  for (std::size_t i = 0; i < files.size(); ++i) {
    CreatePathForFile(targets[i]);
    if (!oCopyEntry(fundel::sSys(files[i]), fundel::sSys(targets[i]))) fundel::Throw(fundel_msg::kFileCannotCopied, files[i], targets[i]);
  }
}
}  // namespace

bool oCopyFile(const std::string& source, const std::string& target) {
  // Non-blocking, so that a pipe planted in the source's place fails at once.
  int in = open(source.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (in < 0) return false;
  struct stat st {};
  if (fstat(in, &st) != 0 || !S_ISREG(st.st_mode)) {
    const int error = S_ISREG(st.st_mode) ? errno : EINVAL;
    close(in);
    // close may change errno, so the reason is kept across it, here and on the later exits.
    errno = error;
    return false;
  }
  struct stat old {};
  // Has to come before the open below, whose O_TRUNC would empty the source if both names lead to
  // one file.
  if (stat(target.c_str(), &old) == 0 && old.st_dev == st.st_dev && old.st_ino == st.st_ino) {
    close(in);  // the file itself: nothing to copy
    return true;
  }
  int out = open(target.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, st.st_mode & 07777);
  if (out < 0) {
    const int error = errno;
    close(in);
    errno = error;
    return false;
  }
  bool ok = true;
  bool fallback = false;
  for (;;) {
    // Null offsets make the kernel use and advance both file positions, so each round continues
    // where the last one stopped; 0 means the end of the source.
    ssize_t n = copy_file_range(in, nullptr, out, nullptr, 1 << 30, 0);
    if (n == 0) break;
    if (n < 0) {
      if (errno == EINTR) continue;
      // These errors say that this kind of copy isn't available for the pair of files; any other
      // error ends the copy as failed.
      fallback = errno == EXDEV || errno == ENOSYS || errno == EINVAL || errno == EOPNOTSUPP;
      ok = fallback;
      break;
    }
  }
  if (fallback) {
    // File systems without in-kernel copies: plain reads and writes from the start.
    ok = ftruncate(out, 0) == 0 && lseek(in, 0, SEEK_SET) == 0;
    char buffer[1 << 16];
    while (ok) {
      ssize_t n = read(in, buffer, sizeof buffer);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) {
        ok = n == 0;
        break;
      }
      // iWriteAll deals with short writes, so a block is either written in full or ends the loop.
      ok = fundel::iWriteAll(out, std::string_view(buffer, static_cast<std::size_t>(n))) == 0;
    }
  }
  timespec times[2] = {st.st_atim, st.st_mtim};
  // The mode is set again because the umask may have reduced it at creation, and the times come
  // after the last write, which would change them.
  ok = ok && fchmod(out, st.st_mode & 07777) == 0 && futimens(out, times) == 0;
  int error = ok ? 0 : errno;
  // An error reported by close counts as a failed copy, unless an earlier error already holds the
  // place in errno.
  if (close(out) != 0 && ok) {
    ok = false;
    error = errno;
  }
  close(in);
  errno = error;
  return ok;
}

bool DeletePathComplete(const std::wstring& f, bool keep) { return oDeleteTreeT(f, keep); }
bool DeletePathComplete(const std::string& f, bool keep) { return oDeleteTreeT(f, keep); }
bool DeleteFilesFilter(const std::wstring& p) { return oDeleteFilesT(p); }
bool DeleteFilesFilter(const std::string& p) { return oDeleteFilesT(p); }
void CopyFolder(const std::wstring& s, const std::wstring& t, bool o) { CopyFolderT(s, t, o); }
void CopyFolder(const std::string& s, const std::string& t, bool o) { CopyFolderT(s, t, o); }
