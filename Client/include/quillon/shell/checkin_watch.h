// The check-in watch list of the main view: files whose check-in by another
// user the user wants to hear of. Entries live as long as the view; they are
// not stored.
#pragma once

#include <cstdint>
#include <string>

#include "quillon/base/watched_file.h"
#include "rpcmain/records_session.h"

// The file as a link target: kind 1 document, 2 graphic.
struct SWatchLinkTarget {
  std::uint8_t muKind = 0;
  std::int32_t miFolderId = 0, miFileId = 0, miProjectId = 0;
  std::wstring msFileName;
};

struct SCheckInWatch {
  SWatchedFile mFile;
  std::int32_t miProjectId = 0;
  std::wstring msProjectName;
  SWatchLinkTarget mTarget;  // filled when the file is shown
};
