// The file operations of the cache on Linux: read-only is mode 0444 and
// writable 0644 (hidden and archive attributes have no equivalent here); a
// copy takes the bytes, the permission mode and the last-write time of its
// source. Paths hold "/" only.
#pragma once

#include <string>

namespace cache {

// Copies the source over the target (replacing it); false when it fails.
bool oCopyFile(const std::wstring& source, const std::wstring& target);
// Makes an existing file read-only or writable; errors are ignored.
void SetReadOnly(const std::wstring& path, bool bReadOnly);
// Renames a file or folder; errors (such as a missing source) are ignored.
void RenameQuietly(const std::wstring& from, const std::wstring& to);
// Writes the bytes into a temporary file beside the path and renames it
// over the path, so the path holds either the old or the new bytes; false
// when it fails (the temporary file is removed).
bool oReplaceFile(const std::wstring& path, const std::string& data);
// With bDelete, deletes the file (read-only or not); errors are ignored.
void RemoveCacheFile(const std::wstring& path, bool bDelete);

}  // namespace cache
