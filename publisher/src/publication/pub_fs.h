// File-system helpers of the output steps, not exported.
#pragma once

#include <string>

namespace pressel::pubfs {
// The path as the system takes it: "\" becomes "/", UTF-16 becomes UTF-8.
std::string sSysPath(const std::wstring& path);
// Path with "/" separators (for joining and splitting).
std::wstring sSlashes(std::wstring path);
// Path with "\" separators (delta keys, DeleteFiles.txt).
std::wstring sBackslashes(std::wstring path);
// An entry that names a complete path.
bool oIsCompletePath(const std::wstring& entry);
// The file name with extension of a path.
std::wstring sFileNameOf(const std::wstring& path);
// Copies a file over the target (fundel/files.h: oCopyFile); false with
// errno set on failure.
bool oCopyFileOver(const std::wstring& source, const std::wstring& target);
// Makes an existing file readable and writable for its owner.
void MakeWritable(const std::wstring& path);
// A text that can be one folder name: not empty, no separator, not "." or "..".
bool oIsSingleFolderName(const std::wstring& name);
}  // namespace pressel::pubfs
