#include "quillon/server/file_transfer.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "fenestra/messages.h"
#include "fundel/files.h"
#include "fundel/message_ids.h"
#include "quillon/base/globals.h"
#include "quillon/base/session_snapshot.h"
#include "quillon/server/wrapper.h"
#include "rpcmain/free.h"
#include "rpcmain/wire.h"
#include "win/utf8.h"

namespace {

constexpr std::size_t kLocalPathLimit = 256;

STransferContext TransferContext() { return {rSession().miUserId, rSession().miProjectId, rSession().miLanguage}; }

// The wrappers of the four transfer procedures: a failure (the server's
// text or an exception's banner) is reported.
bool oRpcFileOpen(SContextHandle& handle, const wchar_t* serverPath, std::int32_t mode) {
  const STransferContext context = TransferContext();
  return oRpcCallOn(ZERAN_FileOpen, &handle, &context, serverPath, mode);
}
bool oRpcFileRead(SContextHandle handle, SByteBlock*& block) { return oRpcCallOn(ZERAN_FileRead, handle, &block); }
bool oRpcFileWrite(SContextHandle handle, const SByteBlock& block) {
  return oRpcCallOn(ZERAN_FileWrite, handle, &block);
}
void RpcFileClose(SContextHandle& handle) {
  bool closed = false;
  oRpcCallBare(closed, ZERAN_FileClose, &handle);
}

// The folder part of a system path ("." for a bare name).
std::string sFolderOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
}

// The temporary file of a download: a hidden name in the target's folder
// (so that the rename stays in one file system and a long target name still
// leaves room), removed unless it was moved over the target.
class CDownloadFile {
 public:
  explicit CDownloadFile(const std::string& target) : msTarget(target), msTemp(sFolderOf(target) + "/.download-XXXXXX") {
    miFd = ::mkstemp(msTemp.data());
    if (miFd < 0) msTemp.clear();
  }
  ~CDownloadFile() {
    if (miFd >= 0) ::close(miFd);
    if (!msTemp.empty()) ::unlink(msTemp.c_str());
  }
  CDownloadFile(const CDownloadFile&) = delete;
  CDownloadFile& operator=(const CDownloadFile&) = delete;

  bool oIsOpen() const { return miFd >= 0; }
  bool oWrite(const std::uint8_t* data, std::size_t count) {
    while (count > 0) {
      const ssize_t written = ::write(miFd, data, count);
      if (written <= 0) return false;
      data += written;
      count -= static_cast<std::size_t>(written);
    }
    return true;
  }
  // Closes the file (a failed close loses written data too) and renames it
  // over the target; made with mode 0600, it gets the mode of a new file.
  bool oCommit() {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    const bool ok = ::fchmod(miFd, 0666 & ~mask) == 0 && ::close(miFd) == 0;
    miFd = -1;
    if (!ok || std::rename(msTemp.c_str(), msTarget.c_str()) != 0) return false;
    msTemp.clear();
    return true;
  }

 private:
  std::string msTarget, msTemp;
  int miFd = -1;
};

struct SCloseFile {
  void operator()(std::FILE* file) const { std::fclose(file); }
};

}  // namespace

bool oRpcDownloadFile(const wchar_t* localPath, const wchar_t* serverPath, std::int32_t mode, bool bFileTime) {
  const std::wstring local = localPath != nullptr ? localPath : L"";
  if (local.size() >= kLocalPathLimit) return oErrorMsg(fundel_msg::kFilenameTooLong, local);
  std::int32_t time = -1;
  if (bFileTime) {
    bool found = false;
    if (!oRpcCallBare(found, ZERAN_GetFileTime, serverPath, &time)) return false;
    if (!found) return oErrorMsg(fundel_msg::kFileNotFoundServer, serverPath != nullptr ? serverPath : L"");
  }
  SContextHandle handle{};
  if (!oRpcFileOpen(handle, serverPath, mode)) return false;
  // Every failure from here on leaves the target as it was: the temporary
  // file goes with its guard.
  CDownloadFile file(sUtf16ToUtf8(local));
  auto cannotSave = [&] {
    RpcFileClose(handle);
    ReportMessageError(fundel_msg::kFileCannotSaved, local);
    return false;
  };
  if (!file.oIsOpen()) return cannotSave();
  for (;;) {
    SByteBlock* chunk = nullptr;
    const bool ok = oRpcFileRead(handle, chunk);
    DeleteRpcPlainList<std::uint8_t> freeChunk(chunk);
    if (!ok) return false;  // the server's handle is abandoned
    if (chunk == nullptr) break;
    if (!file.oWrite(chunk->pItems(), static_cast<std::size_t>(chunk->miCount))) return cannotSave();
  }
  if (!file.oCommit()) return cannotSave();
  if (bFileTime && time != -1) oSetFileTime(local, time);
  RpcFileClose(handle);
  return true;
}

bool oRpcUploadFile(const wchar_t* localPath, const wchar_t* serverPath) {
  const std::wstring local = localPath != nullptr ? localPath : L"";
  const std::int64_t size = iGetFileSize(local);
  std::unique_ptr<std::FILE, SCloseFile> file(std::fopen(sUtf16ToUtf8(local).c_str(), "rb"));
  if (file == nullptr || size < 0) return oErrorMsg(fundel_msg::kFileNotFound, local);
  SContextHandle handle{};
  if (!oRpcFileOpen(handle, serverPath, kTransferUpload)) return false;
  // One block for every chunk: memory stays at 64 KiB whatever the size.
  auto* chunk = static_cast<SByteBlock*>(std::malloc(RpcListBytes<std::uint8_t>(kUploadChunkBytes)));
  DeleteRpcPlainList<std::uint8_t> freeChunk(chunk);
  for (std::int64_t sent = 0; sent < size;) {
    const auto count = static_cast<std::size_t>(std::min<std::int64_t>(size - sent, kUploadChunkBytes));
    chunk->miCount = static_cast<std::int32_t>(count);
    // A file that shrank since its size was taken: the server's handle is
    // abandoned, as closing it would store the part sent so far.
    if (std::fread(chunk->pItems(), 1, count, file.get()) != count) return oErrorMsg(fundel_msg::kFileNotFound, local);
    if (!oRpcFileWrite(handle, *chunk)) return false;
    sent += static_cast<std::int64_t>(count);
  }
  file.reset();
  RpcFileClose(handle);
  return true;
}
