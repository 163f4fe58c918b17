// Where the store keeps the content of a file row: the path the client
// builds for the row, "<project id>\Docs\<stem>_<row id>.<ext>" for
// documents and "...\Imgs\..." for graphics, below the data folder's Files.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

#include "store/database.h"

namespace devserver {

// The store path of a row of the project and kind with the file name (UTF-8;
// only its stem and extension count).
std::string sRowStorePath(std::int64_t projectId, bool document, const std::string& name, std::int64_t rowId);

// The local file of a store path below dataDir.
std::filesystem::path StoreFile(const std::filesystem::path& dataDir, const std::string& storePath);

// Gives the stored row its store path and its content: the file content is
// copied there (moved when bMove). Returns the local file written; throws
// CDatabaseError (so that the transaction rolls back) when the row is
// missing or the content cannot be placed.
std::filesystem::path PlaceRowContent(CServerDatabase& database, const std::filesystem::path& dataDir,
                                      std::int64_t rowId, const std::filesystem::path& content, bool bMove = false);

// Gives a row copied from another (a new issue, a language version) content
// of its own: a copy of what the store path it was copied with holds.
void CopyRowContent(CServerDatabase& database, const std::filesystem::path& dataDir, std::int64_t rowId);

}  // namespace devserver
