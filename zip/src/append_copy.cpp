#include "packrat/append_copy.h"

#include <fcntl.h>
#include <unistd.h>

#include <system_error>
#include <utility>

#include "native_path.h"
#include "temp_file.h"

namespace packrat {

namespace {
// The archive as the copy found it: device, inode, size, mode and
// modification time. Its change time is left out: the deletion of a second
// name of the archive (a hard link) changes it without changing a byte.
bool oSameArchive(const struct stat& a, const struct stat& b) {
  return a.st_dev == b.st_dev && a.st_ino == b.st_ino && a.st_size == b.st_size && a.st_mode == b.st_mode &&
         a.st_mtim.tv_sec == b.st_mtim.tv_sec && a.st_mtim.tv_nsec == b.st_mtim.tv_nsec;
}
}  // namespace

CAppendCopy::CAppendCopy(const std::string& zip, Check check) : mCheck(std::move(check)) {
  const std::string absolute = sMakeAbsolute(zip.c_str());
  if (absolute.empty()) return;
  msArchive = msSource = sToFsPath(absolute);
  if (stat(msSource.c_str(), &mSource) != 0 || !S_ISREG(mSource.st_mode)) return;
  std::string tempName;
  const int target = iCreateTemporary(absolute, tempName);
  if (target < 0) return;
  msCopy = sToFsPath(tempName);
  try {
    mThread = std::thread([this, target] { CopyAndCheck(target); });
  } catch (const std::system_error&) {
    CopyAndCheck(target);
  }
}

CAppendCopy::~CAppendCopy() {
  if (mThread.joinable()) mThread.join();
  Drop();
}

void CAppendCopy::CopyAndCheck(int target) {
  // The check reads the archive itself, before the copy: what it finds holds
  // for the copy while the archive is unchanged, which the copy and the
  // taking of it make sure of.
  if (mCheck) {
    try {
      const int checked = mCheck(msSource);
      // What the check found holds only for the archive copied: not when
      // its name was gone or named another file meanwhile.
      struct stat after {};
      moChecked = stat(msSource.c_str(), &after) == 0 && oSameArchive(after, mSource);
      miChecked = checked;
    } catch (...) {  // the caller checks the archive itself then
    }
  }
  {
    std::lock_guard lock(mCheckMutex);
    moCheckOver = true;
  }
  mCheckDone.notify_all();
  moCopied = oCopy(target);
}

// The copy as CZipper's own append makes it: the content, the archive's
// mode and, where allowed, its owner. Its writing out to the disk is left to
// the append, which starts it for the whole file before it renames the copy
// over the archive: started here, the copy's blocks would be queued at the
// disk ahead of the run's own waits for it (the database's commit, the
// release of the work folder's blocks), and a copy that is dropped would be
// written for nothing.
bool CAppendCopy::oCopy(int target) {
  const int source = open(msSource.c_str(), O_RDONLY | O_CLOEXEC);
  struct stat before {}, after {};
  bool copied = source >= 0 && fstat(source, &before) == 0 &&
                oSameArchive(before, mSource) && oCopyContent(source, target) &&
                fstat(source, &after) == 0 && oSameArchive(after, mSource) &&
                fchmod(target, mSource.st_mode & 07777) == 0;
  if (copied && (mSource.st_uid != geteuid() || mSource.st_gid != getegid())) {
    const int owned = fchown(target, mSource.st_uid, mSource.st_gid);  // best effort: the content matters
    static_cast<void>(owned);
  }
  if (source >= 0) close(source);
  return close(target) == 0 && copied;
}

void CAppendCopy::Drop() {
  if (!msCopy.empty()) unlink(msCopy.c_str());
  msCopy.clear();
}

std::string CAppendCopy::sTake(const struct stat& current) {
  if (mThread.joinable()) mThread.join();
  std::string taken;
  if (moCopied && oSameArchive(current, mSource)) taken.swap(msCopy);
  Drop();
  return taken;
}

bool CAppendCopy::oCheckedAhead(int& result) {
  if (mThread.joinable()) mThread.join();
  struct stat current {};
  if (!moChecked || stat(msArchive.c_str(), &current) != 0 || !oSameArchive(current, mSource))
    return false;
  result = miChecked;
  return true;
}

bool CAppendCopy::oMoveBeside(const std::string& zip) {
  const std::string absolute = sMakeAbsolute(zip.c_str());
  struct stat named {};
  std::string moved;
  const bool same = !msCopy.empty() && !absolute.empty() && stat(sToFsPath(absolute).c_str(), &named) == 0 &&
                    named.st_dev == mSource.st_dev && named.st_ino == mSource.st_ino;
  if (!same || !oMoveToTemporary(msCopy, absolute, moved)) {
    if (mThread.joinable()) mThread.join();
    Drop();
    return false;
  }
  msCopy = sToFsPath(moved);
  msArchive = sToFsPath(absolute);
  std::unique_lock lock(mCheckMutex);
  mCheckDone.wait(lock, [this] { return moCheckOver; });
  return true;
}

}  // namespace packrat
