// The preview a client asks the server to prepare.
#pragma once

#include <filesystem>
#include <string>

#include "store/database.h"

namespace devserver {

// Makes the preview "<project>\Prvw\<stem>_<id>.gif" exist at local: when
// it is not there, it is drawn for the graphic of the project with that
// stem whose list id (the id the document lists give) or file id is <id>.
// False when the name is not of that form or names no graphic.
bool oPreparePreviewFile(CServerDatabase& database, const std::wstring& serverPath, const std::filesystem::path& local);

}  // namespace devserver
