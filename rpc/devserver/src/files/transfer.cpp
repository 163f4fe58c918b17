// Chunked transfers: mode 0 downloads from the file store, mode 2 from the
// temporary folder (the file goes when its transfer closes after the end),
// mode 1 uploads into a temporary file that is moved into place on close.
// Everything but the client updates in "..\Modules" needs a log-on over the
// caller's association; an upload or deletion outside "..\Temp" (where the
// begin procedures put a transaction's files) needs server administration.
#include <algorithm>

#include "files/preview_prepare.h"
#include "paths/private_files.h"
#include "paths/server_paths.h"
#include "server/contexts.h"
#include "server/handler.h"
#include "store/texts.h"

#include "fundel/files.h"
#include "fundel/versions.h"

#include <atomic>
#include <fstream>

namespace devserver {

namespace rows = rpcmain::rows;

namespace {

// The largest chunk one read returns, 65536 bytes.
constexpr std::size_t kChunkBytes = 0x10000;

// The process id keeps server processes apart and the atomic counter keeps transfers within one
// process apart, so two uploads to the same target never write into one temporary file.
std::filesystem::path UploadFile(const std::filesystem::path& dataDir) {
  static std::atomic<unsigned> next{0};
  return dataDir / kUploadFolder / (std::to_string(::getpid()) + "-" + std::to_string(next.fetch_add(1)) + ".part");
}

// Removes an upload's temporary file, if there is one. The path is cleared afterwards, so a second
// call does nothing. Callers hold the transfer's mutex.
void DiscardUpload(STransferState& transfer) {
  if (transfer.mUpload.empty()) return;
  std::error_code ignored;
  std::filesystem::remove(transfer.mUpload, ignored);
  transfer.mUpload.clear();
}

// Whether a resolved path lies in the folder (both below the data folder).
bool oIsBelow(const std::filesystem::path& local, const std::filesystem::path& folder) {
  // Compares whole path steps instead of characters, so "Temp2/a" does not count as below "Temp".
  auto step = local.begin();
  for (auto part = folder.begin(); part != folder.end(); ++part, ++step)
    if (step == local.end() || *step != *part) return false;
  // A step must be left over: the folder itself is not below itself.
  return step != local.end();
}

std::wstring sNoReadRight(std::int32_t language) {
  return sInLanguage(language, L"You do not have the rights for this in the project.",
                     L"Dazu fehlen Ihnen die Rechte in diesem Projekt.");
}

}  // namespace

// Opens a transfer in this order: mode, path, rights, file, context. The context handle is written
// last, so each refusal leaves it untouched and sets an error text. The transaction covers the
// rights checks only; the files are touched after it.
bool CDevServerHandler::oHandle(rows::ZERAN_FileOpen, SContextHandle* handle, const STransferContext* context,
                                const wchar_t* path, std::int32_t mode, wchar_t** error) {
  if (mode < 0 || mode > 2) {
    SetError(error, L"Unknown transfer mode " + std::to_wstring(mode) + L".");
    return false;
  }
  // The state is shared by the later read, write and close calls through the context. A non-empty
  // mUpload marks it as an upload; a download leaves it empty.
  auto transfer = std::make_shared<STransferState>();
  transfer->miMode = mode;
  std::wstring refused;
  // Mode 2 paths are resolved from the temporary folder, the paths of modes 0 and 1 from the file
  // store.
  if (!oResolveCallerPath(path, mode == 2 ? EPathBase::eTemp : EPathBase::eFiles,
                          transfer->mTarget, refused)) {
    SetError(error, refused);
    return false;
  }
  const SSessionContext session{context->miUserId, context->miProjectId, context->miLanguage, 0};
  // Only downloads get the exception for "Modules"; an upload there falls under the administration
  // rule below.
  const bool update = mode == 0 && oIsBelow(transfer->mTarget, mDataDir / "Modules");
  const bool temporary = oIsBelow(transfer->mTarget, mDataDir / "Temp");
  if (!oInTransaction(error, [&](CTransaction&) {
        if (update) return true;  // the self-update runs before the log-on
        // This must come before the ownership test: an administrator's upload into the store lies
        // in no temporary store of the session, and would be refused there.
        if (mode == 1 && !temporary) return oAdministers(&session, error);
        if (!oLoggedOn(&session, error)) return false;
        // Below "..\Temp" a session writes only into a store it made.
        if (mode == 1 && !mTempStores.oOwns(Call().uAssociation(), transfer->mTarget)) {
          SetError(error, L"The server path \"" + rpcmain::sTextOf(path) + L"\" is not allowed.");
          return false;
        }
        // An upload has passed the ownership test by now, so the read right is asked for downloads
        // only.
        if (mode == 1 || oMayReadPath({session.miUserId}, transfer->mTarget)) return true;
        SetError(error, sNoReadRight(session.miLanguage));
        return false;
      }))
    return false;
  if (mode == 1) {
    transfer->mUpload = UploadFile(mDataDir);
    // Creating the empty file now reports an unwritable upload folder at open instead of at the
    // first chunk. It also means that an upload closed without any chunk puts an empty file in
    // place. Clearing the path makes the check below fail.
    if (!std::ofstream(transfer->mUpload, std::ios::binary | std::ios::trunc)) transfer->mUpload.clear();
  }
  std::error_code unreadable;
  // A download is opened once as a trial and closed again at once; each read opens the file anew.
  // The test for a regular file comes first because some systems let a stream open a folder.
  const bool openable = mode == 1 ? !transfer->mUpload.empty()
                                  : std::filesystem::is_regular_file(transfer->mTarget, unreadable) &&
                                        std::ifstream(transfer->mTarget, std::ios::binary).is_open();
  if (!openable) {
    SetError(error, L"The file \"" + rpcmain::sTextOf(path) + L"\" cannot be opened.");
    return false;
  }
  *handle = hNewContext(Call(), transfer, [](std::shared_ptr<void>& state) {
    // Cleanup for a context that goes away without a regular close: an unfinished upload loses its
    // temporary file and its target is never touched. The lock waits for a read or write still
    // running on the same transfer.
    auto* open = static_cast<STransferState*>(std::static_pointer_cast<SContextState>(state).get());
    std::lock_guard lock(open->mMutex);
    DiscardUpload(*open);
  });
  return true;
}

// Returns the next chunk and moves the offset on by its size. A file of 70000 bytes comes as 65536
// bytes, then 4464, and the third call returns no block. Only that third call marks the end, so a
// client must read until the null chunk.
bool CDevServerHandler::oHandle(rows::ZERAN_FileRead, SContextHandle handle, SByteBlock** block, wchar_t** error) {
  auto transfer = pContextOf<STransferState>(Call(), handle, EContextKind::eTransfer);
  std::lock_guard lock(transfer->mMutex);
  if (!transfer->mUpload.empty()) {
    SetError(error, L"The transfer is an upload.");
    return false;
  }
  std::ifstream file(transfer->mTarget, std::ios::binary);
  // No stream is kept between calls; the position lives in muOffset alone.
  if (!file.is_open() || !file.seekg(static_cast<std::streamoff>(transfer->muOffset))) {
    SetError(error, L"The file cannot be read.");
    return false;
  }
  std::vector<char> buffer(kChunkBytes);
  file.read(buffer.data(), static_cast<std::streamsize>(buffer.size()));
  // A short last chunk puts the stream into a failed state although its bytes are good, so the
  // count decides here and not the stream's state.
  const auto count = static_cast<std::size_t>(file.gcount());
  if (count == 0) {
    transfer->mbAtEnd = true;
    return true;  // the end: a null chunk
  }
  transfer->muOffset += count;
  *block = pNewList<std::uint8_t>(count);
  std::memcpy((*block)->pItems(), buffer.data(), count);
  return true;
}

// Appends one block to the temporary file. Blocks carry no offset, so the order of the calls is
// the order of the content.
bool CDevServerHandler::oHandle(rows::ZERAN_FileWrite, SContextHandle handle, const SByteBlock* block, wchar_t** error) {
  auto transfer = pContextOf<STransferState>(Call(), handle, EContextKind::eTransfer);
  std::lock_guard lock(transfer->mMutex);
  if (transfer->mUpload.empty()) {
    SetError(error, L"The transfer is a download.");
    return false;
  }
  std::ofstream file(transfer->mUpload, std::ios::binary | std::ios::app);
  file.write(reinterpret_cast<const char*>(block->pItems()), block->miCount);
  // Written bytes may still sit in the stream's buffer; flushing brings a full disk to light while
  // the client can still be told.
  if (!file.flush()) {
    SetError(error, L"The file cannot be written.");
    return false;
  }
  return true;
}

bool CDevServerHandler::oHandle(rows::ZERAN_FileClose, SContextHandle* handle) {
  // This shared pointer keeps the state alive after the context is closed on the next line.
  auto transfer = pContextOf<STransferState>(Call(), *handle, EContextKind::eTransfer);
  Call().CloseContext(*handle);
  *handle = SContextHandle{};
  std::lock_guard lock(transfer->mMutex);
  std::error_code failure;
  if (!transfer->mUpload.empty()) {
    std::filesystem::create_directories(transfer->mTarget.parent_path(), failure);
    // Moving the finished file into place means that readers of the target never see a
    // half-written upload. An existing target is replaced. The rename sets the error code anew, so
    // a folder that could not be made shows up as a failed rename.
    std::filesystem::rename(transfer->mUpload, transfer->mTarget, failure);
    if (failure) DiscardUpload(*transfer);
    // After a successful move the temporary name no longer belongs to this transfer.
    transfer->mUpload.clear();
    return !failure;
  }
  // The file goes only once a read has returned the null chunk; a download broken off earlier
  // leaves it there for another try. A failed removal does not fail the close.
  if (transfer->miMode == 2 && transfer->mbAtEnd) std::filesystem::remove(transfer->mTarget, failure);
  return true;
}

// There is no error text here: a refused path, a missing right and a missing file all return false
// with the time at -1.
bool CDevServerHandler::oHandle(rows::ZERAN_GetFileTime, const wchar_t* path, std::int32_t* time) {
  std::filesystem::path local;
  std::wstring refused;
  *time = -1;
  if (!oResolveCallerPath(path, EPathBase::eFiles, local, refused)) return false;
  // For files below "Modules" the condition stops at its first half, so neither a transaction nor
  // a log-on is needed.
  if (!oIsBelow(local, mDataDir / "Modules") && !oInTransaction(nullptr, [&](CTransaction&) {
        return oCallerLoggedOn(0, false, nullptr) && oMayReadPath(vCallerUsers(), local);
      }))
    return false;
  std::error_code unreadable;
  if (!std::filesystem::is_regular_file(local, unreadable)) return false;
  *time = static_cast<std::int32_t>(iGetFileTime(local.string(), -1));
  return true;
}

bool CDevServerHandler::oHandle(rows::ZERAN_ListServerFiles, std::int32_t language, const wchar_t* folder,
                                SStringList** names, wchar_t** error) {
  std::filesystem::path local;
  std::wstring refused;
  // Before the log-on the client lists nothing (its folders are the DTDs').
  if (!oInTransaction(error, [&](CTransaction&) {
        if (!oCallerLoggedOn(language, false, error)) return false;
        // The path is resolved inside the transaction, after the log-on check, so a caller without
        // a log-on gets the log-on error whatever folder was named.
        if (!oResolveCallerPath(folder, EPathBase::eFiles, local, refused)) {
          SetError(error, refused);
          return false;
        }
        if (oMayReadPath(vCallerUsers(), local)) return true;
        SetError(error, sNoReadRight(language));
        return false;
      }))
    return false;
  std::error_code unreadable;
  if (!std::filesystem::is_directory(local, unreadable)) {
    // The folder as this server's file system spells it.
    std::wstring shown = rpcmain::sTextOf(folder);
    std::replace(shown.begin(), shown.end(), L'\\', L'/');
    SetError(error, sInLanguage(language, L"The folder \"", L"Der Ordner \"") + shown +
                        sInLanguage(language, L"\" does not exist.", L"\" existiert nicht."));
    return false;
  }
  std::vector<std::string> found;
  // The files of its sub folders too, by their path below it with "\" steps
  // (a DTD folder holds its schemas by version).
  for (const auto& entry : std::filesystem::recursive_directory_iterator(local, unreadable)) {
    if (!entry.is_regular_file(unreadable)) continue;
    std::string relative = entry.path().lexically_relative(local).string();
    std::replace(relative.begin(), relative.end(), '/', '\\');
    found.push_back(relative);
  }
  // The directory iterator gives no fixed order. Sorting follows the exchange of the slashes, so
  // the order is that of the names as sent.
  std::sort(found.begin(), found.end());
  *names = pNewList<wchar_t*>(found.size());
  for (std::size_t i = 0; i < found.size(); ++i) (*names)->pItems()[i] = pWire(found[i]);
  return true;
}

// Follows the access rule of the file time request: free below "Modules", otherwise log-on and
// read right. A file whose version cannot be read returns false without a text.
bool CDevServerHandler::oHandle(rows::ZERAN_GetServerFileVersion, const wchar_t* file, wchar_t** version) {
  std::filesystem::path local;
  std::wstring refused;
  char text[64] = {};
  if (!oResolveCallerPath(file, EPathBase::eFiles, local, refused)) return false;
  // The plug-in's version is asked before the log-on.
  if (!oIsBelow(local, mDataDir / "Modules") && !oInTransaction(nullptr, [&](CTransaction&) {
        return oCallerLoggedOn(0, false, nullptr) && oMayReadPath(vCallerUsers(), local);
      }))
    return false;
  if (!oGetFileVersion(local.string().c_str(), text)) return false;
  *version = pWire(text);
  return true;
}

bool CDevServerHandler::oHandle(rows::ZERAN_DeleteServerFile, SessionRef session, const wchar_t* path, bool,
                                wchar_t** error) {
  std::filesystem::path local;
  std::wstring refused;
  // Resolved before the rights are checked, because the place of the file decides which right is
  // needed.
  if (!oResolveCallerPath(path, EPathBase::eFiles, local, refused)) {
    SetError(error, refused);
    return false;
  }
  // Publishing input in "..\Temp" goes with a log-on; the store's files are
  // the discrepancy list's, which is server administration.
  const bool temporary = oIsBelow(local, mDataDir / "Temp");
  if (!oInTransaction(error, [&](CTransaction&) {
        return temporary ? oLoggedOn(session, error) : oAdministers(session, error);
      }))
    return false;
  std::error_code failure;
  // Folders are refused, even empty ones. A file that vanished in the meantime makes remove return
  // false, which is reported in the same way.
  if (!std::filesystem::is_regular_file(local, failure) || !std::filesystem::remove(local, failure)) {
    SetError(error, L"The file \"" + rpcmain::sTextOf(path) + L"\" cannot be deleted.");
    return false;
  }
  return true;
}

// The order of the three conditions matters: the path must resolve before the read right can be
// asked for it, and the picture is drawn only after both. The path goes on twice, as text to be
// taken apart and as the local file to write.
bool CDevServerHandler::oHandle(rows::ZERAN_PreparePreview, const wchar_t* path) {
  std::filesystem::path local;
  std::wstring refused;
  return oResolveCallerPath(path, EPathBase::eFiles, local, refused) &&
         oInTransaction(nullptr, [&](CTransaction&) {
           return oCallerLoggedOn(0, false, nullptr) && oMayReadPath(vCallerUsers(), local);
         }) &&
         oPreparePreviewFile(mDatabase, rpcmain::sTextOf(path), local);
}

}  // namespace devserver
