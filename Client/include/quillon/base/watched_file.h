// A file of the check-in watch list of the main view.
#pragma once

#include <cstdint>
#include <string>

// The fields of a list row that the watch list keeps (the row record of the
// document lists stands in for itself once it exists).
struct SWatchedFile {
  bool mbDocument = true;
  std::int32_t miFolderId = 0;
  std::int32_t miFileId = 0;
  // The key that the server's check-in query takes.
  std::int32_t miWatchKey = 0;
  std::wstring msFileName;
};
