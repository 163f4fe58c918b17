// A copy of a finished archive, made ahead on a thread of its own, for a
// later append to it (CZipper::OpenZipToAppend): the append then only writes
// its entries and the central directory into the copy and renames it over
// the archive, which stays as it was until then. The copy can begin under
// one name of the archive and move beside another (a hard link elsewhere)
// before the append. Used by one thread at a time.
#pragma once

#include <sys/stat.h>

#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

namespace packrat {

class CAppendCopy {
 public:
  // What the caller checks of the archive before it appends to it, run on
  // the archive itself (given by its system path) on the copy's thread.
  using Check = std::function<int(const std::string& archive)>;

  // When zip (a path as CZipper::OpenZip takes it) is a regular file: runs
  // check, when given, on it and copies it into a temporary file beside it,
  // on a thread of its own.
  explicit CAppendCopy(const std::string& zip, Check check = {});
  // Waits for the copy and removes it unless it was taken.
  ~CAppendCopy();
  CAppendCopy(const CAppendCopy&) = delete;
  CAppendCopy& operator=(const CAppendCopy&) = delete;

  // The copy's system path when the copy is complete and of the archive as
  // current (its stat now) shows it: unchanged since the copy began (device,
  // inode, size, mode and modification time). The caller then owns
  // the file. Empty otherwise, and the copy is removed. Waits for the copy.
  std::string sTake(const struct stat& current);
  // The check's result, when the archive is unchanged since the copy began
  // (as sTake compares it, by its stat now); false otherwise. Waits for the
  // copy.
  bool oCheckedAhead(int& result);
  // Moves the copy beside zip, another name of the archive (a hard link;
  // a path as CZipper::OpenZip takes it), so that an append to zip can
  // rename the copy over it, and takes zip as the archive's name from here
  // on. The copy goes on; the check, when given, is waited for: it reads
  // the archive under its first name. False, and the copy removed, when zip
  // is not the archive copied or the copy could not be moved.
  bool oMoveBeside(const std::string& zip);

 private:
  void CopyAndCheck(int target);
  bool oCopy(int target);
  void Drop();

  std::string msSource;  // system paths: the archive as the copy's thread reads it,
  std::string msArchive;  // the archive's name for the append,
  std::string msCopy;     // the copy
  struct stat mSource {};
  Check mCheck;
  bool moCopied = false;
  bool moChecked = false;
  int miChecked = 0;
  std::mutex mCheckMutex;
  std::condition_variable mCheckDone;
  bool moCheckOver = false;  // the check ran (or none was given)
  std::thread mThread;
};

}  // namespace packrat
