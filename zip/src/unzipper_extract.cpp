// Extracting entries into folders of the file system.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <unzip.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

#include "entry_reader.h"
#include "native_path.h"
#include "packrat/unzipper.h"
#include "temp_file.h"

using namespace packrat;

namespace {

// Extracts the current entry, or the whole archive, into folders on disk. Unzip and UnzipTo walk
// the entries and hand the files the filter lets through to UnzipFile, which checks the name,
// creates the folders and passes the target to oUnzipFileTo. There the data flows through a 64 KiB
// buffer into a temporary file beside the target, which is renamed over it after the last check.
// The walk and the single-entry methods share the archive's cursor, so a filter or progress
// callback must not move it.
std::string sJoin(std::string_view folder, std::string_view name) {
  std::string out(folder);
  if (!out.empty() && !oIsSeparator(out.back())) out += '\\';
  out += name;
  return out;
}

// Buffered writes to a descriptor, kept open by the caller.
class CFileSink {
 public:
  // The buffer is not flushed on destruction, so oFlush must run before the descriptor is closed.
  explicit CFileSink(int fd) : mFd(fd) { mBuffer.reserve(kSize); }
  bool oWrite(const unsigned char* data, std::size_t len) {
    // With 60000 bytes waiting, 10000 more would pass 65536, so the 60000 go out first. That also
    // keeps the order when a block of 65536 or more is written directly past the buffer.
    if (mBuffer.size() + len > kSize && !oFlush()) return false;
    if (len >= kSize) return oWriteAll(data, len);
    mBuffer.insert(mBuffer.end(), data, data + len);
    return true;
  }
  bool oFlush() {
    bool ok = oWriteAll(mBuffer.data(), mBuffer.size());
    mBuffer.clear();
    return ok;
  }

 private:
  static constexpr std::size_t kSize = 65536;
  bool oWriteAll(const unsigned char* data, std::size_t len) {
    while (len > 0) {
      ssize_t written = write(mFd, data, len);
      if (written < 0 && errno == EINTR) continue;
      if (written <= 0) return false;
      data += written;
      len -= static_cast<std::size_t>(written);
    }
    return true;
  }
  int mFd;
  std::vector<unsigned char> mBuffer;
};

}  // namespace

bool CUnzipper::SetOutputFolder(const char* folder) {
  if (folder == nullptr || std::strlen(folder) > MAX_PATH) return false;
  if (oFileExist(folder)) return false;
  // Set before the folder is created, so it stays set when CreateFolder fails.
  msOutputFolder = folder;
  return CreateFolder(folder);
}

bool CUnzipper::UnzipFile(const char* folder, bool bIgnorePath, const char* password) {
  if (mpArchive == nullptr) return false;
  std::string base = folder != nullptr ? folder : msOutputFolder;
  if (!CreateFolder(base.c_str())) return false;
  UZ_FileInfo info;
  if (!GetFileInfo(info)) return false;

  if (info.oFolder) {
    // Without paths a folder entry has nothing to create and counts as done.
    if (bIgnorePath) return true;
    std::string name = info.szName;
    if (!oIsContainedName(name)) return false;
    while (!name.empty() && name.back() == '\\') name.pop_back();
    return CreateFolder(sJoin(base, name).c_str());
  }

  std::string name(bIgnorePath ? svLastComponent(info.szName) : std::string_view(info.szName));
  // Names from the archive stay inside the target folder.
  if (!oIsContainedName(name)) return false;
  std::string target = sJoin(base, name);
  if (target.size() > MAX_PATH) return false;
  // A file kept because overwriting is off counts as success, so UnzipTo goes on with the next
  // entry.
  if (!moOverwrite && oFileExist(target)) return true;
  if (!CreateFilePath(target.c_str())) return false;
  return oUnzipFileTo(target, info, password);
}

bool CUnzipper::oUnzipFileTo(const std::string& target, const UZ_FileInfo& info, const char* password) {
  unz_file_info64 raw{};
  if (unzGetCurrentFileInfo64(static_cast<unzFile>(mpArchive), &raw, nullptr, 0, nullptr, 0, nullptr, 0) != UNZ_OK)
    return false;
  // The target is replaced only once the entry was read and checked in full.
  std::string tempName;
  int fd = iCreateTemporary(target, tempName);
  if (fd < 0) return false;
  CFileSink sink(fd);
  bool ok = oReadCurrentEntry(static_cast<unzFile>(mpArchive), raw, (info.uFlags & 1) ? password : nullptr,
                              [&sink](const unsigned char* data, std::size_t len) { return sink.oWrite(data, len); });
  // The flush and the close stand left of the &&, so both run after a failed read too and the
  // descriptor is not leaked.
  ok = sink.oFlush() && ok;
  ok = close(fd) == 0 && ok;
  // Set after the last write, which would change the time again, and before the rename, so the
  // target appears with its time in place.
  ok = ok && SetFileModTime(tempName.c_str(), info.uDosDateTime);
  ok = ok && rename(sToFsPath(tempName).c_str(), sToFsPath(target).c_str()) == 0;
  if (!ok) unlink(sToFsPath(tempName).c_str());
  return ok;
}

bool CUnzipper::UnzipTo(const char* folder, bool bIgnorePath, const char* password) {
  if (mpArchive == nullptr || folder == nullptr || !CreateFolder(folder)) return false;
  int total = GetFileCount();
  if (total == 0 || unzGoToFirstFile(static_cast<unzFile>(mpArchive)) != UNZ_OK) return false;
  for (int number = 1;; ++number) {
    UZ_FileInfo info;
    std::string name = GetFileInfo(info) ? info.szName : "???";
    if (mpfnProgress != nullptr) mpfnProgress(static_cast<DWORD>(number), static_cast<DWORD>(total), name.c_str());
    if (mpfnFilter == nullptr || mpfnFilter(name.c_str())) {
      if (!name.empty() && name.back() == '\\') {
        if (!oIsContainedName(name)) return false;
        CreateFolder(sJoin(folder, name).c_str());
      } else if (!UnzipFile(folder, bIgnorePath, password)) {
        return false;
      }
    }
    int next = unzGoToNextFile(static_cast<unzFile>(mpArchive));
    if (next == UNZ_END_OF_LIST_OF_FILE) return true;
    if (next != UNZ_OK) return false;
  }
}

bool CUnzipper::Unzip(bool bIgnorePath) {
  if (mpArchive == nullptr) return false;
  std::string folder = msOutputFolder;
  return UnzipTo(folder.c_str(), bIgnorePath, msPassword.empty() ? nullptr : msPassword.c_str());
}

bool CUnzipper::Unzip(const char* zip, const char* folder, bool bIgnorePath) {
  CUnzipper reader;
  if (!reader.OpenZip(zip)) return false;
  return reader.UnzipTo(folder, bIgnorePath, nullptr);
}

bool CUnzipper::CreateFolder(const char* path) {
  if (path == nullptr || *path == '\0') return false;
  std::string fsPath = sToFsPath(path);
  struct stat st {};
  if (stat(fsPath.c_str(), &st) == 0) return S_ISDIR(st.st_mode);
  std::string_view parent = svParent(path);
  // Missing parents are made from the outside in: for a\b\c with a there, b is made, then c. The
  // parent's result is not checked, since mkdir fails without a parent.
  if (!parent.empty()) CreateFolder(std::string(parent).c_str());
  return mkdir(fsPath.c_str(), 0777) == 0;
}

bool CUnzipper::CreateFilePath(const char* path) {
  if (path == nullptr) return false;
  std::string_view text = path;
  if (text.find_last_of("\\/") == std::string_view::npos) return false;
  return CreateFolder(std::string(svParent(text)).c_str());
}

bool CUnzipper::SetFileModTime(const char* path, DWORD dosDateTime) {
  if (path == nullptr) return false;
  std::time_t when = tFromDosDateTime(dosDateTime);
  if (when == static_cast<std::time_t>(-1)) return false;
  // Linux keeps no settable creation time; the last-access time stays.
  struct timespec times[2] = {{0, UTIME_OMIT}, {when, 0}};
  return utimensat(AT_FDCWD, sToFsPath(path).c_str(), times, 0) == 0;
}
