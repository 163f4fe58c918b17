// Opening and closing archives for writing; the static one-call forms.
#include "packrat/zipper.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>

#include "archive_writer.h"
#include "compress_ahead.h"
#include "packrat/append_copy.h"
#include "fundel/convert.h"
#include "native_path.h"
#include "temp_file.h"

using namespace packrat;

namespace {

// Opens an archive for writing, as a rule under a temporary name, and puts it in place on close.
// The OpenZip forms and the constructors end in oOpen, which prepares the file, starts the writer
// on it and fixes the root folder that relative sources and entry names are measured by. CloseZip
// writes out what is still queued, closes the writer, renames the temporary file over the target
// and resets the state. oOpen calls it first, so one object can serve several archives in turn.
const char* pcOrNull(const std::string& text) { return text.empty() ? nullptr : text.c_str(); }

}  // namespace

CZipper::CZipper(const char* zip, const char* rootFolder, bool bAppend) {
  if (zip != nullptr) OpenZip(zip, rootFolder, bAppend);
}

CZipper::CZipper(const wchar_t* zip, const wchar_t* rootFolder, bool bAppend) {
  if (zip != nullptr) OpenZip(zip, rootFolder, bAppend);
}

CZipper::CZipper(const std::string& zip, const std::string& rootFolder, bool bAppend) {
  OpenZip(zip, rootFolder, bAppend);
}

CZipper::CZipper(const std::wstring& zip, const std::wstring& rootFolder, bool bAppend) {
  OpenZip(zip, rootFolder, bAppend);
}

CZipper::~CZipper() { CloseZip(); }

bool CZipper::OpenZip(const char* zip, const char* rootFolder, bool bAppend) {
  return oOpen(zip, rootFolder, bAppend, nullptr);
}

bool CZipper::OpenZipToAppend(const char* zip, const char* rootFolder, CAppendCopy& copy) {
  return oOpen(zip, rootFolder, true, &copy);
}

bool CZipper::oOpen(const char* zip, const char* rootFolder, bool bAppend, CAppendCopy* copy) {
  CloseZip();
  if (zip == nullptr || *zip == '\0') return false;
  std::string absolute = sMakeAbsolute(zip);
  if (absolute.empty()) return false;
  std::string fsPath = sToFsPath(absolute);
  struct stat existing {};
  bool exists = stat(fsPath.c_str(), &existing) == 0;
  bool append = bAppend && exists && S_ISREG(existing.st_mode);
  // A regular or new archive is written as a temporary file beside it and
  // renamed over it by CloseZip; until then the old archive stays as it was.
  std::string writePath = fsPath;
  // A non-empty path from sTake is used as the temporary file as it is, and the copying below is
  // skipped; an empty one leads to the ordinary way.
  const std::string copied = append && copy != nullptr ? copy->sTake(existing) : std::string();
  if (!copied.empty()) {
    msTempPath = writePath = copied;
    msTargetPath = fsPath;
  } else if (!exists || S_ISREG(existing.st_mode)) {
    std::string tempName;
    int fd = iCreateTemporary(absolute, tempName);
    if (fd < 0) return false;
    writePath = sToFsPath(tempName);
    bool ready = true;
    if (exists) {
      if (append) {
        int old = open(fsPath.c_str(), O_RDONLY | O_CLOEXEC);
        ready = old >= 0 && oCopyContent(old, fd);
        if (old >= 0) close(old);
      }
      // The rename puts a new file in the old one's place, so the old mode is carried over to it
      // here.
      ready = ready && fchmod(fd, existing.st_mode & 07777) == 0;
      if (ready && (existing.st_uid != geteuid() || existing.st_gid != getegid())) {
        int owned = fchown(fd, existing.st_uid, existing.st_gid);  // best effort: the content matters
        static_cast<void>(owned);
      }
    }
    ready = close(fd) == 0 && ready;
    if (!ready) {
      unlink(writePath.c_str());
      return false;
    }
    msTempPath = writePath;
    msTargetPath = fsPath;
  }

  auto archive = std::make_unique<CArchiveWriter>();
  if (!archive->oOpen(writePath, append)) {
    DropTemporary();
    return false;
  }
  mpArchive = std::move(archive);
  moAppending = append;
  moReplacing = exists && !msTempPath.empty();
  if (append) {
    // The kept central directory and end record are written again on close.
    const std::uint64_t position = mpArchive->uPosition();
    const auto size = static_cast<std::uint64_t>(existing.st_size);
    // With an old archive of 10000 bytes and the writer at 9400, 600 bytes are counted for what is
    // written again.
    muCentralBytes = position < size ? size - position : 0;
  }
  if (rootFolder == nullptr) {
    msRootFolder = std::string(svParent(absolute)) + '\\';
  } else if (*rootFolder != '\0') {
    msRootFolder = sWithBackslashes(rootFolder);
    if (msRootFolder.back() != '\\') msRootFolder += '\\';
  }
  return true;
}

bool CZipper::OpenZip(const wchar_t* zip, const wchar_t* rootFolder, bool bAppend) {
  if (zip == nullptr) return OpenZip(static_cast<const char*>(nullptr), nullptr, bAppend);
  std::string narrowZip = sToString(zip);
  std::string narrowRoot = rootFolder != nullptr ? sToString(rootFolder) : std::string();
  return OpenZip(narrowZip.c_str(), rootFolder != nullptr ? narrowRoot.c_str() : nullptr, bAppend);
}

bool CZipper::OpenZip(const std::string& zip, const std::string& rootFolder, bool bAppend) {
  // An empty string here counts as no root, so the archive's own folder is taken; the pointer form
  // keeps an empty root empty.
  return OpenZip(zip.c_str(), pcOrNull(rootFolder), bAppend);
}

bool CZipper::OpenZip(const std::wstring& zip, const std::wstring& rootFolder, bool bAppend) {
  return OpenZip(sToString(zip), sToString(rootFolder), bAppend);
}

// To be called after OpenZip, which clears the comment through CloseZip.
void CZipper::SetComment(const std::wstring& comment) { msComment = sToString(comment); }

void CZipper::DropTemporary() {
  if (!msTempPath.empty()) unlink(msTempPath.c_str());
  msTempPath.clear();
  msTargetPath.clear();
}

bool CZipper::CloseZip() {
  bool closed = true;
  if (mpArchive != nullptr) {
    WriteAllQueued();
    // The idle workers end while the archive is closed.
    if (mpAhead) mpAhead->RequestStop();
    // The end record holds the comment length in 16 bits; a write that
    // failed on the way (a full disk) fails the close.
    std::string comment = msComment.substr(0, 0xFFFF);
    // oClose stands first so the writer is closed even when a queued entry failed; that failure
    // then keeps the rename from happening.
    closed = mpArchive->oClose(pcOrNull(comment), moReplacing) && !moQueuedFailed;
    if (closed && !msTempPath.empty()) {
      closed = rename(msTempPath.c_str(), msTargetPath.c_str()) == 0;
      if (closed) msTempPath.clear();
    }
    // After a successful rename the path is empty and nothing is deleted; otherwise the temporary
    // file goes and the old archive stays.
    DropTemporary();
  }
  mpAhead.reset();
  mpArchive.reset();
  msComment.clear();
  msRootFolder.clear();
  miFiles = 0;
  miFolders = 0;
  muUncompressed = 0;
  muCentralBytes = 0;
  muQueuedBound = 0;
  moQueuedFailed = false;
  mpWriting = nullptr;
  moAppending = false;
  moReplacing = false;
  return closed;
}

// Zero means no size can be given. Waiting entries are written first, since uPosition counts what
// is in the archive. With 1000 bytes written, one entry named by 5 characters and no comment the
// result is 1000 + 51 + 22 = 1073.
std::uint64_t CZipper::uClosedSize() {
  if (mpArchive == nullptr || moAppending) return 0;
  WriteAllQueued();
  if (moQueuedFailed || mpArchive->oFailed()) return 0;
  // Each entry's central header (46 bytes and its name), then the end record.
  return mpArchive->uPosition() + muCentralBytes + 22 + std::min<std::size_t>(msComment.size(), 0xFFFF);
}

void CZipper::GetFileInfo(Z_FileInfo& info) const {
  info.iFiles = miFiles;
  info.iFolders = miFolders;
  info.uSize = muUncompressed;
}

void CZipper::PrepareSourcePath(std::string& path) const {
  if (!oIsAbsolute(path)) path = msRootFolder + path;
}

namespace {
// path with the extension of its last component replaced by "zip".
std::string sZipBeside(std::string path) {
  while (path.size() > 1 && oIsSeparator(path.back())) path.pop_back();
  std::string_view name = svLastComponent(path);
  std::size_t dot = name.rfind('.');
  // For C:\data\a.txt the path has 13 characters, the name 5 and the dot is at 1, so cut is 9 and
  // the result C:\data\a.zip.
  std::size_t cut = dot == std::string_view::npos ? path.size() : path.size() - name.size() + dot;
  return path.substr(0, cut) + ".zip";
}
}  // namespace

namespace {
// Opens <path with extension "zip">, adds path with add and closes.
template <typename Add>
bool oZipBeside(const char* path, Add add) {
  std::string source = path != nullptr ? sMakeAbsolute(path) : std::string();
  if (source.empty()) return false;
  CZipper zipper;
  if (!zipper.OpenZip(sZipBeside(source).c_str(), nullptr, false)) return false;
  bool added = add(zipper, source.c_str());
  // CloseZip stands first, so the archive is finished even when adding failed.
  return zipper.CloseZip() && added;
}
}  // namespace

bool CZipper::ZipFile(const char* path) {
  return oZipBeside(path, [](CZipper& zipper, const char* source) { return zipper.AddFileToZip(source, false, nullptr); });
}

bool CZipper::ZipFolder(const char* path, bool bIgnorePath) {
  return oZipBeside(path, [bIgnorePath](CZipper& zipper, const char* source) {
    return zipper.AddFolderToZip(source, bIgnorePath, nullptr);
  });
}
