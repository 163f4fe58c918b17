// Find and replace in files, and the trace file.
//
// Byte forms (narrow texts) edit the file's bytes and leave an unchanged
// file untouched; decoding forms (wide texts) decode the file by its
// encoding and write it back in the same encoding and mark. Either way the
// file is replaced whole through a temporary file, so a failed write
// (full disk, no permission) returns false and leaves the old content.
// An invalid regular expression throws std::regex_error before anything
// is written.
#pragma once

#include <string>

#include "win/types.h"

bool oFindReplFile(const char* path, const std::string& search, const std::string& replace);
bool oFindReplFile(const wchar_t* path, const std::string& search, const std::string& replace);
bool oFindReplFile(const char* path, const std::wstring& search, const std::wstring& replace);
bool oFindReplFile(const wchar_t* path, const std::wstring& search, const std::wstring& replace);
// ECMAScript pattern, format with $n references.
bool oFindReplFileRegEx(const char* path, const std::string& pattern, const std::string& format);
bool oFindReplFileRegEx(const wchar_t* path, const std::string& pattern, const std::string& format);
bool oFindReplFileRegEx(const char* path, const std::wstring& pattern, const std::wstring& format);
bool oFindReplFileRegEx(const wchar_t* path, const std::wstring& pattern, const std::wstring& format);

// Appends "source(line)" [TAB text] to the file of that name in the user's
// private folder (see sGetTraceFolder): the narrow form as 8-bit text with
// CR LF, the wide form as UTF-16LE with LF and a mark in a new file. The
// name must be a single file name; links are not followed. Silent on failure.
void TestLogFile(const char* fileName, const char* source, DWORD line, const char* text);
void TestLogFile(const char* fileName, const char* source, DWORD line, const wchar_t* text);
// The folder of the trace files: $XDG_RUNTIME_DIR/zeran, else
// <temp>/zeran-<uid> (mode 0700); "" when it cannot be had.
std::string sGetTraceFolder();
