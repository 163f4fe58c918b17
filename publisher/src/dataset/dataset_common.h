// Helpers shared by the supplement and PDF sources of the data set.
#pragma once

#include <string>

#include "win/types.h"

class CThreadPoolBase;

namespace pressel_dataset {
// Inside a catch block: writes Major 39035 with the prefix and the failure's
// text (its description, "COM error", or "General: LastError=" and the
// system error); nothing for a stop of the run.
void ReportCaughtFailure(const std::wstring& prefix);
// The folder + "/" + name when the folder holds an entry whose name equals
// name without case (the exact spelling first), that is a folder
// (wantFolder) or a regular file; links are never followed. The name as
// stored goes to stored; false when there is none.
bool oFindEntryNoCase(const std::wstring& folder, const std::wstring& name, bool wantFolder, std::wstring& stored);
// The relative path ("/" or "\" between parts) below the base folder as
// spelled on disk, each part matched as oFindEntryNoCase does, the last one
// a regular file; false when a part is missing.
bool oResolveNoCase(const std::wstring& base, const std::wstring& relative, std::wstring& stored);
// An attachment's system identifier that stays below the attachment
// folder: relative, with no ".." component and no drive or scheme.
bool oIsSafeRelativePath(const std::wstring& path);
// The pool of the module phase that runs; null otherwise.
CThreadPoolBase* pCModulePool();
}  // namespace pressel_dataset
