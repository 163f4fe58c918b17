// The check-in watch list of the main view: files whose check-in by another
// user the user wants to hear of. Entries live as long as the view; they are
// not stored.
#pragma once

#include <cstdint>
#include <list>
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

class CCheckInWatchList {
 public:
  // Adds the file for the open project; 50246 when it is watched already.
  void Add(const SWatchedFile& file);
  // Asks the server which watched files others checked in; the first one
  // found raises the main window, has its row updated, may be shown (50335)
  // and leaves the list.
  void CheckCheckIns();
  const std::list<SCheckInWatch>& rGetEntries() const { return mlstEntries; }

 private:
  std::list<SCheckInWatch> mlstEntries;
};
