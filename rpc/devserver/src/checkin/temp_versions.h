// Temporary versions: what a temporary check-in leaves on the server while
// the file stays checked out, and how that content becomes a version. The
// client reads a file under its storage path
// ("<project>\Docs|Imgs\<name>_<id>.<ext>"); while a temporary version
// exists, that place holds it. The file's stored versions stay where the
// check-in put them.
#pragma once

#include "store/database.h"

#include <cstdint>
#include <filesystem>
#include <string>

namespace devserver {

// The newest version of a file as the client names it (a file id, else the
// row id of one of its versions).
struct SNewestVersion {
  std::int64_t iRowId = 0;
  std::int64_t iFileId = 0;
  std::int64_t iIssue = 0;
  std::int64_t iProjectId = 0;
  std::int64_t iOwner = 0;  // the user who has it checked out, 0 for none
  bool bTemporary = false;
  std::string sName;
};

bool oFindNewestVersion(CServerDatabase& database, std::int32_t clientId, bool document, SNewestVersion& found);

// The local place below dataDir of the storage path the client asks for.
std::filesystem::path ClientStoragePlace(const std::filesystem::path& dataDir, std::int64_t projectId, bool document,
                                         const std::string& name, std::int32_t clientId);

// Marks the file's temporary version (inside the caller's transaction); the
// check-out stays. False with a text unless the user has the file checked out.
bool oMarkTemporaryVersion(CServerDatabase& database, std::int32_t clientId, bool document, std::int32_t userId,
                           std::int32_t language, SNewestVersion& file, std::wstring& refused);

}  // namespace devserver
