// Narrow paths as the zip classes hold them, and where they meet Linux.
//
// A narrow path is Latin-1 text with "\" or "/" separators; the file
// system sees UTF-8 with "/". Internal only.
#pragma once

#include <sys/types.h>

#include <ctime>
#include <string>
#include <string_view>

#include "win/types.h"

namespace packrat {

// Narrow path to the file-system form (UTF-8, "/").
std::string sToFsPath(std::string_view narrow);
// File-system name to narrow; false when it holds characters beyond Latin-1
// or invalid UTF-8.
bool oFromFsName(std::string_view fsName, std::string& narrow);
// Every "/" turned into "\".
std::string sWithBackslashes(std::string_view path);

inline bool oIsSeparator(char c) { return c == '\\' || c == '/'; }
// Absolute here: starts with a separator.
inline bool oIsAbsolute(std::string_view path) { return !path.empty() && oIsSeparator(path.front()); }
// The path made absolute against the current directory, backslash form;
// "" when that fails or exceeds 260 characters.
std::string sMakeAbsolute(std::string_view path);
// Part after the last separator.
std::string_view svLastComponent(std::string_view path);
// Part before the last separator, "" when there is none.
std::string_view svParent(std::string_view path);
// Extension of the last component without its dot, "" when none.
std::string_view svExtension(std::string_view path);

// Latin-1 case-insensitive comparisons.
bool oEqualNoCase(std::string_view a, std::string_view b);
bool oStartsWithNoCase(std::string_view text, std::string_view prefix);

// True for a name that stays inside a target folder: not absolute, no drive
// prefix, no ".." level, not empty.
bool oIsContainedName(std::string_view name);

// The exact name exists as a file / as a folder. Unlike the shared
// oFileExist/oDirExist, "*" and "?" are plain characters here (entry names may
// hold them) and a folder written with a trailing separator still counts.
bool oFileExist(std::string_view narrow);
bool oDirExist(std::string_view narrow);

// Local time to DOS date (high 16 bits) and time, clamped to 1980..2107.
DWORD uToDosDateTime(std::time_t t);
// DOS date and time taken as local time; -1 when invalid.
std::time_t tFromDosDateTime(DWORD dosDateTime);
// Windows file attributes for a stat result: folder 16, archive 32, read-only 1.
DWORD uFileAttributes(mode_t mode);

}  // namespace packrat
