// The input files of a run that cannot be read as XML: those the analysis
// gave no kind and the module files that no entry uses.
#pragma once

#include <memory>
#include <string>

#include "pressel/unreadable.h"

class CFileList;

namespace pressel::steps {
// The unused file of no kind whose name holds the module code (without
// regard to case) and cannot be read: true with why, the file then used.
bool oFindUnreadableCited(const CFileList& list, const std::wstring& dmc, SUnreadableFile& why);
// Warning 39042 for every unused file of no kind or module file that
// cannot be read.
void WarnUnreadableUnused(const CFileList& list);

// WarnUnreadableUnused begun beside the module parse: the files unused
// before it are read on a thread of their own (with a pool of a quarter of
// the run's cores) while the modules parse; Warn, once the parse is done, writes the
// warnings of the files still unused then, reading those not read yet. The
// destructor waits for the read.
class CUnreadableUnusedAhead {
 public:
  explicit CUnreadableUnusedAhead(const CFileList& list);
  ~CUnreadableUnusedAhead();
  CUnreadableUnusedAhead(const CUnreadableUnusedAhead&) = delete;
  CUnreadableUnusedAhead& operator=(const CUnreadableUnusedAhead&) = delete;
  void Warn();

 private:
  struct SRead;
  const CFileList& mrList;
  std::unique_ptr<SRead> mpRead;
};
}  // namespace pressel::steps
