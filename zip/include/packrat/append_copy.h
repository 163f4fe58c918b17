// A copy of a finished archive, made ahead on a thread of its own, for a
// later append to it (CZipper::OpenZipToAppend): the append then only writes
// its entries and the central directory into the copy and renames it over
// the archive, which stays as it was until then.
#pragma once

#include <sys/stat.h>

#include <string>
#include <thread>

namespace packrat {

class CAppendCopy {
 public:
  // Starts copying zip (a path as CZipper::OpenZip takes it) into a
  // temporary file beside it, when zip is a regular file.
  explicit CAppendCopy(const std::string& zip);
  // Waits for the copy and removes it unless it was taken.
  ~CAppendCopy();
  CAppendCopy(const CAppendCopy&) = delete;
  CAppendCopy& operator=(const CAppendCopy&) = delete;

  // The copy's system path when the copy is complete and of the archive as
  // current (its stat now) shows it: unchanged since the copy began (device,
  // inode, size, mode and modification time). The caller then owns
  // the file. Empty otherwise, and the copy is removed. Waits for the copy.
  std::string sTake(const struct stat& current);

 private:
  bool oCopy(int target);
  void Drop();

  std::string msSource;  // system paths
  std::string msCopy;
  struct stat mSource {};
  bool moCopied = false;
  std::thread mThread;
};

}  // namespace packrat
