// Existence, sizes, times, comparison, locks and volume space.
#include <fcntl.h>
#include <sys/file.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "file_system.h"
#include "fundel/files.h"
#include "fundel/paths.h"
#include "sys_text.h"

using fundel::sSys;

namespace {
// Whatever is found and is not a folder counts as a file, so devices and pipes do too.
bool oFileExistSys(const std::string& p) {
  struct stat st {};
  return fundel::oFindFirst(p, st) && !S_ISDIR(st.st_mode);
}

// A trailing slash is refused unless the path is nothing but slashes: "/tmp/" gives false, "/" can
// give true.
bool oDirExistSys(const std::string& p) {
  if (p.empty()) return false;
  bool rootOnly = p.find_first_not_of('/') == std::string::npos;
  if (p.back() == '/' && !rootOnly) return false;
  struct stat st {};
  return fundel::oFindFirst(p, st) && S_ISDIR(st.st_mode);
}

// Gives -1 when nothing is found and 0 for a folder, so callers can tell a missing file from an
// empty one.
std::int64_t iSizeSys(const std::string& p) {
  struct stat st {};
  if (!fundel::oFindFirst(p, st)) return -1;
  return S_ISDIR(st.st_mode) ? 0 : static_cast<std::int64_t>(st.st_size);
}

// Whole seconds since the epoch, with the fraction dropped. stat follows links, so a link reports
// its target's time; folders and missing files give def.
std::int64_t iTimeSys(const std::string& p, std::int64_t def) {
  struct stat st {};
  if (p.empty() || stat(p.c_str(), &st) != 0 || S_ISDIR(st.st_mode)) return def;
  return static_cast<std::int64_t>(st.st_mtim.tv_sec);
}

bool oSetTimeSys(const std::string& p, std::int64_t seconds) {
  struct stat st {};
  if (p.empty() || stat(p.c_str(), &st) != 0 || S_ISDIR(st.st_mode)) return false;
  // The first entry is the access time and the second the modification time; both are set to the
  // same full second.
  timespec times[2] = {{static_cast<time_t>(seconds), 0}, {static_cast<time_t>(seconds), 0}};
  return utimensat(AT_FDCWD, p.c_str(), times, 0) == 0;
}

// Sizes are compared first, which settles most differing pairs without opening them. Two folders
// pass that test with 0 each but end unequal, because read fails on a folder.
bool oEqualSys(const std::string& a, const std::string& b) {
  std::int64_t sa = iSizeSys(a), sb = iSizeSys(b);
  if (sa < 0 || sb < 0 || sa != sb) return false;
  int fa = open(a.c_str(), O_RDONLY | O_CLOEXEC);
  int fb = open(b.c_str(), O_RDONLY | O_CLOEXEC);
  bool equal = fa >= 0 && fb >= 0;
  char ba[65536], bb[65536];
  while (equal) {
    ssize_t na = read(fa, ba, sizeof ba);
    if (na < 0) {
      equal = false;
      break;
    }
    // read may return fewer bytes than asked for. If the first file gave 65536 and the second
    // gives 4096, the loop asks for the other 61440, so memcmp compares the same stretch of both.
    ssize_t got = 0;
    while (got < na) {  // read exactly as many bytes from the second file
      ssize_t nb = read(fb, bb + got, static_cast<std::size_t>(na - got));
      if (nb <= 0) break;
      got += nb;
    }
    if (got != na || std::memcmp(ba, bb, static_cast<std::size_t>(na)) != 0) equal = false;
    // The first file has ended; one more read makes sure the second has too, as it may have grown
    // since the sizes were taken.
    if (na == 0) {
      char extra;
      equal = equal && read(fb, &extra, 1) == 0;
      break;
    }
  }
  if (fa >= 0) close(fa);
  if (fb >= 0) close(fb);
  return equal;
}

bool oLockedSys(const std::string& p) {
  // O_NONBLOCK keeps the open from hanging on a pipe without a writer, and O_NOCTTY keeps a
  // terminal from becoming the controlling one.
  int fd = open(p.c_str(), O_RDONLY | O_NOCTTY | O_CLOEXEC | O_NONBLOCK);
  // A file that exists but cannot be opened is reported as locked, a missing one as not locked.
  if (fd < 0) return oFileExistSys(p);
  bool locked = false;
  // Asks about a write lock because it conflicts with read locks as well as write locks. The
  // zeroed start and length cover the whole file, and the zeroed l_pid is required for
  // F_OFD_GETLK. Nothing is locked: the call sets l_type to F_UNLCK if the lock could be had.
  struct flock probe {};
  probe.l_type = F_WRLCK;
  probe.l_whence = SEEK_SET;
  if (fcntl(fd, F_OFD_GETLK, &probe) == 0 && probe.l_type != F_UNLCK) locked = true;
  if (!locked) {
    // flock locks are separate from fcntl locks on local Linux file systems and have no query, so
    // the lock is taken without waiting and released at once. Only EWOULDBLOCK means another
    // holder; other errors count as not locked.
    if (flock(fd, LOCK_EX | LOCK_NB) == 0)
      flock(fd, LOCK_UN);
    else
      locked = errno == EWOULDBLOCK;
  }
  close(fd);
  return locked;
}

bool oWriteableSys(const std::string& p) {
  if (!oFileExistSys(p)) return false;
  // Opens without O_CREAT or O_TRUNC and writes nothing, so the check leaves the content as it is.
  int fd = open(p.c_str(), O_RDWR | O_APPEND | O_NOCTTY | O_CLOEXEC | O_NONBLOCK);
  // Only refused rights, a read-only volume or a running program count as not writeable; a failure
  // such as too many open files says nothing about the file and gives true.
  if (fd < 0) return errno != EACCES && errno != EPERM && errno != EROFS && errno != ETXTBSY;
  close(fd);
  return true;
}

// With 1000 blocks of 4096 bytes and 250 free, total is 4096000 and used is 3072000. On failure
// both outputs keep their old values.
bool oDiskSys(const std::string& p, std::uint64_t& used, std::uint64_t& total) {
  struct statvfs vs {};
  if (p.empty() || statvfs(p.c_str(), &vs) != 0) return false;
  total = static_cast<std::uint64_t>(vs.f_blocks) * vs.f_frsize;
  used = total - static_cast<std::uint64_t>(vs.f_bfree) * vs.f_frsize;
  return true;
}

// An existing folder comes back unchanged; otherwise SplitPath supplies the folder part. Null is
// treated as an empty path.
template <class C>
std::basic_string<C> SelectT(const C* path) {
  std::basic_string<C> p = path ? path : std::basic_string<C>();
  if (oDirExistSys(sSys(p))) return p;
  std::basic_string<C> folder;
  SplitPath(p, &folder);
  return folder;
}

// The result is a share from 0 to 1, not a number up to 100: 3072000 of 4096000 gives 0.75. A
// failed query or a volume of size 0 gives 0.0, which also avoids dividing by zero.
template <class C>
double dPercentT(const C* folder) {
  std::uint64_t used = 0, total = 0;
  if (!oDiskSys(sSys(folder), used, total) || total == 0) return 0.0;
  return static_cast<double>(used) / static_cast<double>(total);
}
}  // namespace

bool oFileExist(const wchar_t* p) { return oFileExistSys(sSys(p)); }
bool oFileExist(const std::wstring& p) { return oFileExistSys(sSys(p)); }
bool oFileExist(const char* p) { return oFileExistSys(sSys(p)); }
bool oFileExist(const std::string& p) { return oFileExistSys(sSys(p)); }
bool oDirExist(const wchar_t* p) { return oDirExistSys(sSys(p)); }
bool oDirExist(const std::wstring& p) { return oDirExistSys(sSys(p)); }
bool oDirExist(const char* p) { return oDirExistSys(sSys(p)); }
bool oDirExist(const std::string& p) { return oDirExistSys(sSys(p)); }
std::wstring sSelectPath(const wchar_t* p) { return SelectT(p); }
std::string sSelectPath(const char* p) { return SelectT(p); }

std::int64_t iGetFileSize(const wchar_t* p) { return iSizeSys(sSys(p)); }
std::int64_t iGetFileSize(const std::wstring& p) { return iSizeSys(sSys(p)); }
std::int64_t iGetFileSize(const char* p) { return iSizeSys(sSys(p)); }
std::int64_t iGetFileSize(const std::string& p) { return iSizeSys(sSys(p)); }
// The cast turns the -1 for a missing file into 18446744073709551615, so test for that value
// before using the size.
std::uint64_t qGetFileSize(const wchar_t* p) { return static_cast<std::uint64_t>(iSizeSys(sSys(p))); }
std::uint64_t qGetFileSize(const std::wstring& p) { return static_cast<std::uint64_t>(iSizeSys(sSys(p))); }
std::uint64_t qGetFileSize(const char* p) { return static_cast<std::uint64_t>(iSizeSys(sSys(p))); }
std::uint64_t qGetFileSize(const std::string& p) { return static_cast<std::uint64_t>(iSizeSys(sSys(p))); }

std::int64_t iGetFileTime(const wchar_t* p, std::int64_t d) { return iTimeSys(sSys(p), d); }
std::int64_t iGetFileTime(const std::wstring& p, std::int64_t d) { return iTimeSys(sSys(p), d); }
std::int64_t iGetFileTime(const char* p, std::int64_t d) { return iTimeSys(sSys(p), d); }
std::int64_t iGetFileTime(const std::string& p, std::int64_t d) { return iTimeSys(sSys(p), d); }
// Milliseconds, made from whole seconds. The default is multiplied too, so pass d in seconds: -1
// comes back as -1000.
std::int64_t tGetFileTime(const wchar_t* p, std::int64_t d) { return iTimeSys(sSys(p), d) * 1000; }
std::int64_t tGetFileTime(const char* p, std::int64_t d) { return iTimeSys(sSys(p), d) * 1000; }
bool oSetFileTime(const wchar_t* p, std::int64_t s) { return oSetTimeSys(sSys(p), s); }
bool oSetFileTime(const std::wstring& p, std::int64_t s) { return oSetTimeSys(sSys(p), s); }
bool oSetFileTime(const char* p, std::int64_t s) { return oSetTimeSys(sSys(p), s); }
bool oSetFileTime(const std::string& p, std::int64_t s) { return oSetTimeSys(sSys(p), s); }

bool oFilesAreEqual(const wchar_t* a, const wchar_t* b) { return oEqualSys(sSys(a), sSys(b)); }
bool oFilesAreEqual(const char* a, const char* b) { return oEqualSys(sSys(a), sSys(b)); }
bool oIsFileLocked(const wchar_t* p) { return oLockedSys(sSys(p)); }
bool oIsFileLocked(const char* p) { return oLockedSys(sSys(p)); }
bool oIsFileWriteable(const wchar_t* p) { return oWriteableSys(sSys(p)); }
bool oIsFileWriteable(const char* p) { return oWriteableSys(sSys(p)); }

// Failure is not reported, so set used and total beforehand to recognise it.
void GetDiskSpaceSize(const wchar_t* f, std::uint64_t& used, std::uint64_t& total) { oDiskSys(sSys(f), used, total); }
void GetDiskSpaceSize(const char* f, std::uint64_t& used, std::uint64_t& total) { oDiskSys(sSys(f), used, total); }
double dGetDiskSpacePercentage(const wchar_t* f) { return dPercentT(f); }
double dGetDiskSpacePercentage(const char* f) { return dPercentT(f); }
