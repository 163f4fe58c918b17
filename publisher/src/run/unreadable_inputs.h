// The input files of a run that cannot be published: those the analysis
// gave no kind (they cannot be read as XML, or their schema is one the run
// lacks) and the module files that no entry uses.
#pragma once

#include <memory>
#include <string>

#include "input/unreadable.h"

class CFileList;

namespace pressel::steps {
// The unused file of no kind of the module code (its name holds it, without
// regard to case, or its head gives it) that cannot be read or whose schema
// the run lacks: true, the file then used and a major saying why (39042, or
// the fault the analysis kept).
bool oReportBadCited(const CFileList& list, const std::wstring& dmc);
// A warning for every unused file of no kind or module file that cannot be
// read (39042), and for each module file whose schema the run lacks.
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
