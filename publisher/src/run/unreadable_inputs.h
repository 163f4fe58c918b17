// The input files of a run that cannot be read as XML: those the analysis
// gave no kind and the module files that no entry uses.
#pragma once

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
}  // namespace pressel::steps
