// Folder trees a run no longer needs, removed beside the run's last steps.
#pragma once

#include <string>

namespace pressel {
// Moves the folder aside at once (its name is free again when this returns)
// and deletes the moved tree on a thread of its own. A folder that cannot be
// moved aside is deleted here; a missing one is left alone.
void RemoveFolderAside(const std::wstring& folder);
// Waits until every tree moved aside so far is deleted.
void WaitForFolderRemovals();
}  // namespace pressel
