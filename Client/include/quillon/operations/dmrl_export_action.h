// The document list's action "Write DMRL...": the DMRL rows of the marked
// data modules exported into a workbook the user names. The list's action
// worker calls it for its DMRL action.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "win/types.h"

namespace quillon {

// The save-file dialog: title and filter are message ids; false for Cancel.
using FChooseSaveFile = std::function<bool(DWORD titleId, DWORD filterId, std::wstring& path)>;

// Asks for the target, fetches the rows of the file ids from the server and
// exports them; false when cancelled or failed (the messages were shown).
// showBook leaves the saved book open for the user.
bool oWriteDmrl(const std::vector<int>& fileIds, const FChooseSaveFile& chooseFile, bool showBook = true);

}  // namespace quillon
