// The update check of the client at start-up for this process.
#pragma once

#include <string>
#include <vector>

// oCheckForUpdate for this process (/proc/self/exe, a CDlgProgress).
bool oCheckForUpdate(const std::wstring& version, const std::vector<std::wstring>& arguments);
