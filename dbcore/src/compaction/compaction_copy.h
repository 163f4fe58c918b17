// The steps every compaction shares: the copy's name beside the file, the
// copy flushed and renamed over the file once written, and the file's name
// as the file driver takes it.
#pragma once

#include <functional>
#include <string>

namespace tabulo_compaction {
// The file's name with its last four characters replaced by "_.mdb", more
// "_" while such a name exists.
std::string sFreeCopyName(const std::string& path);
// Runs the writer of the copy at temp, flushes the copy and renames it over
// the file; on a failure the copy goes and the failure is raised again.
void ReplaceWithCopy(const std::string& path, const std::string& temp, const std::function<void()>& write);
// Deletes the copy: a written one in any case, else when a file is there.
void RemoveCopy(const std::string& temp, bool written);
// A file's name (Latin-1) as the file driver reads it in a connection string
// or a statement: its UTF-8 bytes, one text unit each.
std::wstring sDriverPath(const std::string& latin1);
}  // namespace tabulo_compaction
