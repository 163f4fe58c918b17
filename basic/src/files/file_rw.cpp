// Whole-file reading and writing.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "file_system.h"
#include "fundel/files.h"
#include "fundel/message_ids.h"
#include "sys_text.h"

namespace {
using fundel::sSys;

// Moves by removing the target first and renaming afterwards; an empty path reports ENOENT through
// errno like a missing file. An ENOENT from the unlink is accepted, since someone else may have
// removed the target after the lstat.
bool oMoveOverSys(const std::string& from, const std::string& to) {
  if (from.empty() || to.empty()) {
    errno = ENOENT;
    return false;
  }
  struct stat st {};
  if (::lstat(from.c_str(), &st) != 0) return false;  // the target stays when there is nothing to move
  // A target that is not there is not removed: the removal would take the
  // folder's lock all the same, which the threads writing their files into
  // one folder queue for.
  if (::lstat(to.c_str(), &st) == 0 && ::unlink(to.c_str()) != 0 && errno != ENOENT) return false;
  return std::rename(from.c_str(), to.c_str()) == 0;
}

// linkat(AT_EMPTY_PATH) needs a capability that a process may lack; the
// /proc/self/fd form serves everyone. Set once the first failed here.
std::atomic<bool> gaLinkByProc{false};

// Gives the open file a name in the folder. linkat does not overwrite, so an existing target fails
// with EEXIST, which eNameInPlace reads from errno right after this call.
bool oLinkNameless(int fd, const std::string& target) {
  if (!gaLinkByProc.load(std::memory_order_relaxed)) {
    if (::linkat(fd, "", AT_FDCWD, target.c_str(), AT_EMPTY_PATH) == 0) return true;
    if (errno != ENOENT && errno != EPERM) return false;
    // Relaxed order is enough because the flag guards no other data; threads that race here just
    // try the first form once more each.
    gaLinkByProc.store(true, std::memory_order_relaxed);
  }
  const std::string self = "/proc/self/fd/" + std::to_string(fd);
  // The /proc entry is a symbolic link, so without AT_SYMLINK_FOLLOW the call would try to link
  // that entry and not the file behind it.
  return ::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, target.c_str(), AT_SYMLINK_FOLLOW) == 0;
}

// The written nameless file named the target in place of an old one.
ENamelessReplace eNameInPlace(int fd, const std::string& target) {
  // The second round serves a target that someone made between unlink and link. If it happens
  // twice, the result is eFailed.
  for (int attempt = 0; attempt < 2; ++attempt) {
    // The old file goes first: a rename onto an existing file makes ext4
    // write the new data out at once (auto_da_alloc). A target that is not
    // there is not removed, since the removal takes the folder's lock all
    // the same.
    struct stat st {};
    if (::lstat(target.c_str(), &st) == 0 && ::unlink(target.c_str()) != 0 && errno != ENOENT)
      return ENamelessReplace::eFailed;
    if (oLinkNameless(fd, target)) return ENamelessReplace::eDone;
    // By now an old target has already been removed, so a caller that gets eNotHere from here
    // can't count on the old content still being there.
    if (errno != EEXIST) return ENamelessReplace::eNotHere;  // EEXIST: made again meanwhile
  }
  return ENamelessReplace::eFailed;
}

// Appends to lines without clearing them; a file that can't be opened adds nothing. fgets takes at
// most 2047 bytes at a time, so a longer line arrives as several entries.
void ReadLinesSys(const std::string& p, std::vector<std::string>& lines) {
  std::FILE* f = p.empty() ? nullptr : std::fopen(p.c_str(), "rb");
  if (!f) return;
  char buffer[2048];
  while (std::fgets(buffer, sizeof buffer, f)) {
    std::size_t n = std::strlen(buffer);
    auto isEnd = [](char c) { return c == '\n' || c == '\r'; };
    // Takes off up to two end characters: "ab\r\n" has n = 4, loses the "\n" and then the "\r",
    // and is stored as "ab".
    if (n > 0 && isEnd(buffer[n - 1])) {
      --n;
      if (n > 0 && isEnd(buffer[n - 1])) --n;
    }
    lines.emplace_back(buffer, n);
  }
  std::fclose(f);
}

// Decodes the file as 16-bit units, low byte first unless a byte order mark says otherwise. With
// bom false a mark is not skipped but decoded as an ordinary unit. Each unit becomes one wchar_t,
// so surrogate pairs stay two elements.
void ReadWideLinesSys(const std::string& p, std::vector<std::wstring>& lines, bool bom) {
  std::string data;
  if (p.empty() || !fundel::oReadAll(p, data)) return;
  std::size_t pos = 0;
  bool big = false;
  if (bom && data.size() >= 2) {
    auto b0 = static_cast<unsigned char>(data[0]), b1 = static_cast<unsigned char>(data[1]);
    if (b0 == 0xFF && b1 == 0xFE) pos = 2;
    if (b0 == 0xFE && b1 == 0xFF) pos = 2, big = true;
  }
  std::wstring piece;
  auto flush = [&] {
    auto isEnd = [](wchar_t c) { return c == L'\n' || c == L'\r'; };
    if (!piece.empty() && isEnd(piece.back())) {
      piece.pop_back();
      if (!piece.empty() && isEnd(piece.back())) piece.pop_back();
    }
    lines.push_back(piece);
    piece.clear();
  };
  // Needs two bytes per step, so an odd last byte is dropped.
  for (; pos + 1 < data.size(); pos += 2) {
    auto lo = static_cast<unsigned char>(data[pos + (big ? 1 : 0)]);
    auto hi = static_cast<unsigned char>(data[pos + (big ? 0 : 1)]);
    // The bytes 41 00 give lo = 0x41 and hi = 0, the unit 0x0041. In big order 00 41 gives the
    // same, since the two indexes swap.
    wchar_t unit = static_cast<wchar_t>(lo | (hi << 8));
    piece += unit;
    // The newline is still in the piece when flush runs and is cut off there. The limit of 2047
    // units splits long lines at the length that ReadLinesSys uses.
    if (unit == L'\n' || piece.size() == 2047) flush();
  }
  // The last line may have no newline; a file ending in one adds no empty entry.
  if (!piece.empty()) flush();
}

// Stores up to size characters and puts the terminator behind them, so the buffer has to hold size
// + 1. With size 3, "a\r\nb" fills "a\nb" and the terminator lands at index 3. An unreadable file
// leaves an empty string.
void ReadTextSys(const std::string& p, char* buffer, DWORD size) {
  if (!buffer) return;
  buffer[0] = '\0';
  std::string data;
  if (p.empty() || !fundel::oReadAll(p, data)) return;
  DWORD n = 0;
  for (std::size_t i = 0; i < data.size() && n < size; ++i) {
    char c = data[i];
    // Text ends at the first Ctrl-Z, as in DOS text files; a "\r" is dropped just in front of "\n"
    // and kept elsewhere.
    if (c == '\x1A') break;
    if (c == '\r' && i + 1 < data.size() && data[i + 1] == '\n') continue;
    buffer[n++] = c;
  }
  buffer[n] = '\0';
}

// Modes starting with "w" go through iReplaceFile, so a regular file is replaced as a whole; other
// modes, such as the appending ones, use a stdio stream on the file itself. Both routes turn a
// failure into the same exception, and an empty path fails in both.
template <class S>
void WriteT(const std::string& data, const S& path, const std::string& mode) {
  std::string sys = sSys(path);
  if (!mode.empty() && mode[0] == 'w') {
    if (fundel::iReplaceFile(sys, data) != 0) fundel::Throw(fundel_msg::kFileCannotSaved, path);
    return;
  }
  std::FILE* f = sys.empty() ? nullptr : std::fopen(sys.c_str(), mode.c_str());
  if (!f) fundel::Throw(fundel_msg::kFileCannotSaved, path);
  bool ok = std::fwrite(data.data(), 1, data.size(), f) == data.size();
  // fclose writes out what is still buffered, so a full disk may show only here. It stands left of
  // && to close the stream even after a short fwrite.
  ok = std::fclose(f) == 0 && ok;
  if (!ok) fundel::Throw(fundel_msg::kFileCannotSaved, path);
}

// Flushes the folder's entries to the disk; 0 or the errno.
int iSyncFolder(const std::string& folder) {
  const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return errno;
  int err = ::fsync(fd) == 0 ? 0 : errno;
  if (::close(fd) != 0 && err == 0) err = errno;
  return err;
}

// A missing mode means "wb" and so selects the replacing route of WriteT.
std::string sMode(const wchar_t* mode) { return mode ? sUtf16ToUtf8(mode) : std::string("wb"); }
std::string sMode(const char* mode) { return mode ? std::string(mode) : std::string("wb"); }
}  // namespace

// oReadAll leaves data alone when it fails, so the clear is what makes an unreadable file come
// back as empty text and not as the caller's old content.
void ReadFile(const wchar_t* p, std::string& data) {
  data.clear();
  fundel::oReadAll(sSys(p), data);
}
void ReadFile(const char* p, std::string& data) {
  data.clear();
  fundel::oReadAll(sSys(p), data);
}
std::string sReadFile(const wchar_t* p) {
  std::string data;
  ReadFile(p, data);
  return data;
}
std::string sReadFile(const char* p) {
  std::string data;
  ReadFile(p, data);
  return data;
}
void ReadFile(const wchar_t* p, std::vector<std::string>& lines) { ReadLinesSys(sSys(p), lines); }
void ReadFile(const char* p, std::vector<std::string>& lines) { ReadLinesSys(sSys(p), lines); }
void ReadFile(const wchar_t* p, std::vector<std::wstring>& lines, bool bom) { ReadWideLinesSys(sSys(p), lines, bom); }
void ReadFile(const char* p, std::vector<std::wstring>& lines, bool bom) { ReadWideLinesSys(sSys(p), lines, bom); }
void ReadFile(const wchar_t* p, char* buffer, DWORD size) { ReadTextSys(sSys(p), buffer, size); }
void ReadFile(const char* p, char* buffer, DWORD size) { ReadTextSys(sSys(p), buffer, size); }

void WriteFile(const std::string& data, const wchar_t* p, const wchar_t* mode) {
  WriteT(data, p ? std::wstring(p) : std::wstring(), sMode(mode));
}
void WriteFile(const std::string& data, const std::wstring& p, const wchar_t* mode) { WriteT(data, p, sMode(mode)); }
void WriteFile(const std::string& data, const char* p, const char* mode) {
  WriteT(data, p ? std::string(p) : std::string(), sMode(mode));
}
void WriteFile(const std::string& data, const std::string& p, const char* mode) { WriteT(data, p, sMode(mode)); }
// The leading "a" keeps WriteT on its stream route, which adds at the end and creates a missing
// file.
void AppendFile(const std::string& data, const wchar_t* p) { WriteFile(data, p, L"a+b"); }
void AppendFile(const std::string& data, const char* p) { WriteFile(data, p, "a+b"); }
bool oMoveFileOver(const std::wstring& from, const std::wstring& to) { return oMoveOverSys(sSys(from), sSys(to)); }
bool oMoveFileOver(const std::string& from, const std::string& to) { return oMoveOverSys(sSys(from), sSys(to)); }

// Writes the content before the target is touched: if the nameless file can't be opened or write
// returns false, the old file stays and the result is eNotHere. A nameless file that got no name
// vanishes when its descriptor is closed, so no cleanup of leftovers is needed.
ENamelessReplace eReplaceByNamelessFile(const std::wstring& target, const std::function<bool(int fd)>& write) {
  const std::string path = sSys(target);
  std::string folder, name;
  fundel::SplitSys(path, folder, name);
  const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
  if (fd < 0) return ENamelessReplace::eNotHere;
  ENamelessReplace result = ENamelessReplace::eNotHere;
  // write is the caller's code and may throw; the descriptor is closed before the exception goes
  // on.
  try {
    if (write(fd)) result = eNameInPlace(fd, path);
  } catch (...) {
    ::close(fd);
    throw;
  }
  ::close(fd);
  return result;
}

// The order carries the guarantee: data is synced before the rename, so that after a crash the
// name does not lead to unwritten content, and the folder is synced last to make the rename itself
// last. The file has the owner-only mode that mkostemp gives it.
void WriteFileDurable(const std::string& data, const std::string& path) {
  const std::string sys = sSys(path);
  std::string folder, last;
  fundel::SplitSys(sys, folder, last);
  std::string temp = fundel::sJoin(folder, "." + last + ".XXXXXX");
  const int fd = sys.empty() ? -1 : ::mkostemp(temp.data(), O_CLOEXEC);
  if (fd < 0) fundel::Throw(fundel_msg::kFileCannotSaved, path);
  int err = fundel::iWriteAll(fd, data);
  if (err == 0 && ::fsync(fd) != 0) err = errno;
  if (::close(fd) != 0 && err == 0) err = errno;
  if (err == 0 && std::rename(temp.c_str(), sys.c_str()) != 0) err = errno;
  if (err != 0) ::unlink(temp.c_str());
  // Runs once the rename is done, so an exception from a failed folder sync leaves the new content
  // already in place.
  if (err == 0) err = iSyncFolder(folder);
  if (err != 0) {
    // unlink and close may have changed errno, so the first failure is put back before Throw.
    errno = err;
    fundel::Throw(fundel_msg::kFileCannotSaved, path);
  }
}

bool oRemoveFileDurable(const std::string& path) {
  const std::string sys = sSys(path);
  // A file already gone counts as removed, and the folder is still synced, because an earlier
  // removal may not have reached the disk.
  if (::unlink(sys.c_str()) != 0 && errno != ENOENT) return false;
  std::string folder, last;
  fundel::SplitSys(sys, folder, last);
  const int err = iSyncFolder(folder);
  errno = err;
  return err == 0;
}
