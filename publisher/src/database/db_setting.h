// Reading a server database setting "connection|user|encoded password".
#pragma once

#include <string>

#include "tabulo/db_core.h"

namespace pressel {
// Connection string, user and decoded password of the 8-bit setting; with
// fewer than three fields the first is the connection string and user and
// password are empty. Fields after the third are ignored.
SConnectionData SplitServerSetting(const std::string& setting);

// The major line of a failed set-up and the hint of an SQL Server setting
// that names an instance on a remote server ("[DBNETLIB][ConnectionOpen" in
// the text); the developer hint on the console for a failed Db2 core.
void ReportFailedCore(const std::wstring& text, eDBType type, const std::wstring& sqlSetting);
}  // namespace pressel
