// File-system helpers of the output steps, not exported.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "win/types.h"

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
// Gives the target the source's file, for a file of the run's work folder
// (which nothing writes again and the run deletes at its end): a second name
// of the same file where the target is new and on the source's file system,
// else a copy over the target (oCopyFileOver). Either way the target has the
// source's bytes, mode and times, and appears whole or not at all where it
// is linked. False with errno set on failure.
bool oLinkOrCopyFileOver(const std::wstring& source, const std::wstring& target);
// The same with the source and an existing target made readable and
// writable for their owner first, as MakeWritable makes them, from the one
// status of the source that the link needs.
bool oLinkOrCopyWritableOver(const std::wstring& source, const std::wstring& target);
// Makes an existing file readable and writable for its owner.
void MakeWritable(const std::wstring& path);
// The copy steps of publication/publication.h (CopyFileList, CopyFilePattern,
// CopyOneFile) for sources in the run's work folder: each file is given with
// oLinkOrCopyFileOver; progress, messages and results are those of the copy.
bool LinkWorkFileList(const std::wstring& source, const std::vector<std::wstring>& entries, const std::wstring& target,
                      std::uint64_t& counter, const std::wstring& total, bool createSubfolders, DWORD messageType);
void LinkWorkFilePattern(const std::wstring& source, const std::wstring& pattern, const std::wstring& target,
                         DWORD messageType);
void LinkWorkOneFile(const std::wstring& source, const std::wstring& name, const std::wstring& target,
                     DWORD messageType);
// A text that can be one folder name: not empty, no separator, not "." or "..".
bool oIsSingleFolderName(const std::wstring& name);
}  // namespace pressel::pubfs
