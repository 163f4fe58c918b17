// The steps every compaction shares: the copy's name beside the file, and
// the copy flushed and renamed over the file once written.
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
}  // namespace tabulo_compaction
