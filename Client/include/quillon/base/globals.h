// Process-wide values of the client. They live for the whole process and are
// read and written on the user-interface thread unless a comment says
// otherwise. The session values (gSession, gProject, gUserRights,
// giDocLanguage, gOptions, gsCacheRoot, gActiveLabel) are read through
// quillon/base/session_snapshot.h, which gives a worker its own copy.
#pragma once

#include <atomic>
#include <cstdint>
#include <set>
#include <string>

#include "rpcmain/records_basic.h"
#include "win/types.h"

// The open project.
struct SOpenProject {
  std::wstring msName;
  std::int32_t miFlags = 0;
  std::int32_t miOptions1 = 0;
  std::int32_t miOptions2 = 0;
};

// The label whose view is shown: kind 0 project, 1 document, 2 graphic, 4 TOC.
struct SActiveLabel {
  std::int32_t miId = 0;
  std::wstring msName;
  std::int32_t miKind = 0;
};

// The text that lookups return when they find nothing; never written.
extern const std::wstring gsEmpty;
// Caption prefixes: the references and versions lists, the documents and
// graphics lists and folder trees, the preview pane.
extern const std::wstring gsSymbolRefs, gsSymbolVersions, gsSymbolDocs, gsSymbolImgs, gsSymbolPreview;
// The separator between the entries of a TOC path.
extern const std::wstring gsArrow;
// Host part of the server argument, shown in the status bar. Written once
// at the start, before the first worker, and read on the user-interface
// thread only.
extern std::wstring gsServerHost;
extern SOpenProject gProject;
extern SActiveLabel gActiveLabel;
// The working folders of the settings section "Path" (the cache root read
// through rsCacheRoot). The others are read on the user-interface thread
// only, where the dialogs offer them; a worker gets the folders it works in
// from its caller.
extern std::wstring gsCacheRoot, gsExportFolder, gsPublishFolder, gsImportDocFolder, gsImportImgFolder;
// The call context of every server call; zeros until the log-on. Its
// language is the user-interface language (1 German, 2 English).
extern SSessionContext gSession;
// The session user's rights; zeros until they are read.
extern SUserRights gUserRights;
extern bool gbDeveloperMode;
// A project was opened in this run.
extern bool gbProjectOpened;
// Database kind of the server.
extern std::int32_t giDatabaseKind;
// Current document language, 0 to 6.
extern std::int32_t giDocLanguage;
// The first log-on of the process succeeded.
extern bool gbLoggedOn;
// The user asked to cancel the running worker; set by the user-interface
// thread, polled by workers.
extern std::atomic<bool> gbCancelRequested;
// Message ids the user asked not to be shown again.
extern std::set<DWORD> gsetDontAskAgain;

// The options of the settings section "Settings".
struct SClientOptions {
  bool mbAutoCheckIn = false;
  bool mbProjReopen = false;
  bool mbCloseOnFilesCO = false;
  bool mbZeranLinkOn = false;
  bool mbForceDocSplit = false;
  std::int32_t miDocListDBLCLK = 0;
  std::uint32_t muZeranLinkPort = 0;
};
extern SClientOptions gOptions;

// The status text of a document's status value (bits 4, 8, 16) in the
// user-interface language; empty for 32 or more and for other languages.
const std::wstring& sGetStatusText(std::uint32_t status);

// The elements as SQL string literals, in order, the separator between two.
std::wstring sJoinQuoted(const std::set<std::wstring>& values, const std::wstring& separator);

// The heartbeat's connection state: 1 reached, 0 failed, 255 none yet.
void SetConnectionState(std::uint8_t state);
std::uint8_t iGetConnectionState();
