// Files that the dialogs fetch from the server to show them: the private
// folder they go into, the names accepted there, and the check before one
// is opened with the desktop's program.
#pragma once

#include <functional>
#include <string>

namespace quillon {

// This run's private folder for fetched attachments and review forms
// (mkdtemp, mode 0700), made on first use; throws CVXExceptionW 39038 when it
// cannot be made.
const std::wstring& rsAttachFolder();

// A name from the server becomes a local file name only as one path
// component: not empty, no "/" or "\", not "." or "..".
bool oIsSafeFileName(const std::wstring& name);

// False for files that must not be opened from here: the executable
// extensions of the basic library, ".sh", ".desktop", ".run", ".appimage",
// and any file whose head is ELF or "#!".
bool oMayOpenFetched(const std::wstring& path);
// Clears every execute bit of the file.
void DropExecuteBits(const std::wstring& path);

// Downloads the server file under the name into the folder (the server's
// time stamp kept), execute bits cleared; false when the name is refused
// (39018) or the download failed (the wrapper reported it).
bool oFetchFile(const std::wstring& folder, const std::wstring& name, const std::wstring& serverPath,
                std::wstring& localPath);

// Opens a fetched file with the desktop's program for it, or (browser) in
// the web browser as an application window; replaceable for tests. The
// default shows a CVXExceptionW of the start with oErrorMsg.
using FileOpener = std::function<void(const std::wstring& path, bool browser)>;
FileOpener SetFileOpener(FileOpener opener);
void OpenFetchedFile(const std::wstring& path, bool browser = false);

}  // namespace quillon
