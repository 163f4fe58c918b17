// The private folder of fetched files, their names and the open check.
#include "fundel/message_ids.h"
#include "quillon/dialogs/attached_files.h"

#include <stdlib.h>
#include <sys/stat.h>

#include <cstdio>

#include "fenestra/messages.h"
#include "fundel/exception.h"
#include "fundel/paths.h"
#include "fundel/shell.h"
#include "fundel/strings.h"
#include "quillon/server/file_transfer.h"
#include "win/utf8.h"

namespace quillon {

namespace {

// One opener shared by the whole process, created on first use and exchanged by SetFileOpener. The
// default turns an exception from starting the application into a message, so callers don't see
// it.
FileOpener& rOpener() {
  static FileOpener opener = [](const std::wstring& path, bool browser) {
    if (browser) {
      oOpenWithBrowser(path, true);
      return;
    }
    try {
      OpenAppWithFile(path);
    } catch (const CVXExceptionW& error) {
      oErrorMsg(error);
    }
  };
  return opener;
}

bool oEndsWith(const std::wstring& text, const wchar_t* ending) {
  const std::wstring tail(ending);
  // The length test comes first because the unsigned subtraction would wrap for a text shorter
  // than the ending.
  return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

}  // namespace

// The folder is made on the first call and reused afterwards. mkdtemp fills in the X characters in
// place and gives access to the current user only. If it fails, the variable stays empty, so a
// later call tries again.
const std::wstring& rsAttachFolder() {
  static std::wstring folder;
  if (folder.empty()) {
    std::string pattern = sUtf16ToUtf8(sGetTempPathW()) + "/quillon-attach-XXXXXX";
    if (mkdtemp(pattern.data()) == nullptr) throw CVXExceptionW(MsgId{fundel_msg::kPathCannotCreated}, sUtf8ToUtf16(pattern));
    folder = sUtf8ToUtf16(pattern);
  }
  return folder;
}

// The name must be a single path component, since oFetchFile appends it to a folder: "a/b" and
// ".." are refused. An embedded null would cut the path short once it is passed on as a C string.
bool oIsSafeFileName(const std::wstring& name) {
  return !name.empty() && name != L"." && name != L".." && name.find_first_of(L"/\\") == std::wstring::npos &&
         name.find(L'\0') == std::wstring::npos;
}

bool oMayOpenFetched(const std::wstring& path) {
  if (oIsExecutable(path)) return false;
  const std::wstring lower = sToLower(path);
  for (const wchar_t* ending : {L".sh", L".desktop", L".run", L".appimage"})
    if (oEndsWith(lower, ending)) return false;
  char head[4] = {};
  if (std::FILE* file = std::fopen(sUtf16ToUtf8(path).c_str(), "rb")) {
    const std::size_t read = std::fread(head, 1, sizeof head, file);
    std::fclose(file);
    // The number of bytes read guards the comparisons: two are enough for a script's "#!", four
    // are needed for the ELF mark.
    if (read >= 2 && head[0] == '#' && head[1] == '!') return false;
    if (read == 4 && head[0] == '\x7f' && head[1] == 'E' && head[2] == 'L' && head[3] == 'F') return false;
  }
  return true;
}

// Other permission bits are kept, so mode 0755 becomes 0644. A file whose state cannot be read is
// left as it is.
void DropExecuteBits(const std::wstring& path) {
  const std::string local = sUtf16ToUtf8(path);
  struct stat info {};
  if (::stat(local.c_str(), &info) == 0) ::chmod(local.c_str(), info.st_mode & ~mode_t{S_IXUSR | S_IXGRP | S_IXOTH});
}

// The name is checked before it becomes part of a path. localPath is set before the transfer, so
// it holds a value even when the download fails; only the return value tells whether the file is
// there.
bool oFetchFile(const std::wstring& folder, const std::wstring& name, const std::wstring& serverPath,
                std::wstring& localPath) {
  if (!oIsSafeFileName(name)) {
    oErrorMsg(fundel_msg::kFileCannotSaved, name);
    return false;
  }
  localPath = folder + L"/" + name;
  if (!oRpcDownloadFile(localPath.c_str(), serverPath.c_str(), 0, true)) return false;
  DropExecuteBits(localPath);
  return true;
}

FileOpener SetFileOpener(FileOpener opener) {
  // The moved-from opener has no defined content, so the new one is assigned at once. The previous
  // one is returned so that the caller can put it back.
  FileOpener previous = std::move(rOpener());
  rOpener() = std::move(opener);
  return previous;
}

void OpenFetchedFile(const std::wstring& path, bool browser) { rOpener()(path, browser); }

}  // namespace quillon
