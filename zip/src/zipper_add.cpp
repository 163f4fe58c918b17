// Adding files and folders to the open archive.
#include <dirent.h>
#include <sys/stat.h>
#include <zlib.h>

#include <algorithm>
#include <memory>
#include <cstdio>
#include <mutex>
#include <vector>

#include "archive_writer.h"
#include "compress_ahead.h"
#include "entry_deflate.h"
#include "entry_writer.h"
#include "fundel/convert.h"
#include "fundel/cpu_affinity.h"
#include "native_path.h"
#include "packrat/zipper.h"

using namespace packrat;

namespace {

// Turns files and folders into archive entries. The AddFileToZip forms work out an entry name and
// end in oAddEntry, which checks the size limits and picks a way: sources over 64 MiB are
// streamed, smaller ones are compressed on this thread or, with several threads, queued for the
// workers of mpAhead. oWriteQueued moves finished entries from the front of that queue into the
// archive, and a direct write first empties it through WriteAllQueued, which keeps the order.
// CompressBeforeOpen and CompressEarly start work ahead of the add, which picks it up when file
// and password still match.
constexpr std::uint64_t kArchiveLimit = 0xFFFFFFFFu;
// Larger files are streamed; the queued sources stay below kQueueBytes
// unless one entry alone is larger.
constexpr std::uint64_t kAheadEntryLimit = 64u << 20;
constexpr std::uint64_t kQueueBytes = 256u << 20;

std::string sDropLeadingSeparators(std::string_view name) {
  while (!name.empty() && oIsSeparator(name.front())) name.remove_prefix(1);
  return std::string(name);
}

std::string sNarrow(const wchar_t* text) { return text != nullptr ? sToString(text) : std::string(); }
// The wide pointer decides, not the text: null stays null and an empty string stays one. The
// result points into narrow, which must outlive the call.
const char* pcOrNull(const wchar_t* wide, const std::string& narrow) { return wide != nullptr ? narrow.c_str() : nullptr; }

zip_fileinfo FileInfoOf(const struct stat& st) {
  zip_fileinfo info{};
  info.dosDate = uToDosDateTime(st.st_mtime);
  info.external_fa = uFileAttributes(st.st_mode);
  info.internal_fa = 0;
  return info;
}

// Null: stored without encryption.
void SetPassword(SAheadEntry& entry, const char* password) {
  // An empty password that is not null still asks for encryption, so the flag and not the string's
  // length tells the two apart.
  entry.oEncrypted = password != nullptr;
  if (password != nullptr) entry.sPassword = password;
}

}  // namespace

bool CZipper::AddFileToZip(const char* file, const char* zipFolder, const char* password) {
  if (mpArchive == nullptr || file == nullptr) return false;
  std::string folder = zipFolder != nullptr ? sWithBackslashes(zipFolder) : std::string();
  // A colon would bring a drive letter into the entry name.
  if (folder.find(':') != std::string::npos) return false;
  std::string name(svLastComponent(file));
  if (!folder.empty()) name = folder + (folder.back() == '\\' ? "" : "\\") + name;
  return oAddEntry(sWithBackslashes(file), sDropLeadingSeparators(name), password);
}

bool CZipper::AddFileToZip(const char* file, bool bIgnorePath, const char* password) {
  if (mpArchive == nullptr || file == nullptr) return false;
  std::string path = sWithBackslashes(file);
  // Such a path would give an entry name pointing out of the target folder. With bIgnorePath it is
  // allowed, as the last component alone is used.
  if (!bIgnorePath && path.rfind("..\\", 0) == 0) return false;
  std::string name;
  if (bIgnorePath) {
    name = svLastComponent(path);
  } else if (oIsAbsolute(path)) {
    // The cut below relies on this match: with the root C:\data\, C:\data\sub\a.txt becomes
    // sub\a.txt, and a file outside the root is refused.
    if (!oStartsWithNoCase(path, msRootFolder)) return false;
    name = path.substr(msRootFolder.size());
  } else {
    std::string_view rest = path;
    while (rest.rfind(".\\", 0) == 0) rest.remove_prefix(2);
    name = rest;
  }
  return oAddEntry(path, sDropLeadingSeparators(name), password);
}

bool CZipper::AddFileToZip(const std::string& file, const char* zipFolder, const char* password) {
  return AddFileToZip(file.c_str(), zipFolder, password);
}
bool CZipper::AddFileToZip(const std::string& file, const std::string& zipFolder, const char* password) {
  return AddFileToZip(file.c_str(), zipFolder.c_str(), password);
}
bool CZipper::AddFileToZip(const std::string& file, bool bIgnorePath, const char* password) {
  return AddFileToZip(file.c_str(), bIgnorePath, password);
}
bool CZipper::AddFileToZip(const wchar_t* file, const wchar_t* zipFolder, const char* password) {
  std::string narrowFile = sNarrow(file);
  std::string narrowFolder = sNarrow(zipFolder);
  return AddFileToZip(pcOrNull(file, narrowFile), pcOrNull(zipFolder, narrowFolder), password);
}
bool CZipper::AddFileToZip(const wchar_t* file, bool bIgnorePath, const char* password) {
  std::string narrowFile = sNarrow(file);
  return AddFileToZip(pcOrNull(file, narrowFile), bIgnorePath, password);
}
bool CZipper::AddFileToZip(const std::wstring& file, const std::wstring& zipFolder, const char* password) {
  return AddFileToZip(sToString(file).c_str(), sToString(zipFolder).c_str(), password);
}
bool CZipper::AddFileToZip(const std::wstring& file, bool bIgnorePath, const char* password) {
  return AddFileToZip(sToString(file).c_str(), bIgnorePath, password);
}

// True may mean no more than accepted: a queued entry is compressed and written later, and its
// failure is kept in moQueuedFailed until CloseZip.
bool CZipper::oAddEntry(const std::string& source, const std::string& entryName, const char* password) {
  std::string path = source;
  PrepareSourcePath(path);
  if (entryName.empty() || path.size() > MAX_PATH) return false;
  std::string fsPath = sToFsPath(path);
  struct stat st {};
  if (stat(fsPath.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
  // No Zip64: the entry, its headers and the central directory must stay
  // below 4 GiB, as must the archive.
  std::uint64_t size = static_cast<std::uint64_t>(st.st_size);
  const std::uint64_t position = mpArchive->uPosition();
  // Deflated in pieces, an entry may take a few bytes more per piece.
  const std::uint64_t slack = muThreads > 1 && size <= kAheadEntryLimit ? uPieceSlack(size) : 0;
  const std::uint64_t deflated = std::max<std::uint64_t>(compressBound(size), uDeflateBound(size));
  // What the entry can take before the central directory: name, header room, the 12 bytes of the
  // encryption header and the data. The same value is added to muQueuedBound and taken off again
  // when the entry leaves the queue.
  const std::uint64_t bound = entryName.size() + 46 + 12 + deflated + slack;
  // Written bytes, entries still queued, the central directory so far, then this entry's central
  // header and body, the 22-byte end record and the longest comment. For a 5-character name that
  // is bound + 51 + 22 + 65535 on top of the first three.
  std::uint64_t needed = position + muQueuedBound + muCentralBytes +
                         entryName.size() + 46 + bound + 22 + 0xFFFF;
  if (size >= kArchiveLimit || needed >= kArchiveLimit) return false;

  std::uint64_t early = 0;
  // An entry the workers have from CompressEarly or CompressBeforeOpen is claimed by stamp and
  // password, and the file is not opened again here.
  if (muThreads > 1 && size <= kAheadEntryLimit && mpAhead &&
      mpAhead->oQueueEarly(SourceStampOf(st), password, entryName, bound, early)) {
    QueuedEntryAdded(entryName, early, bound);
    return true;
  }
  UniqueFile file(std::fopen(fsPath.c_str(), "rbe"));
  if (!file) return false;
  if (size <= kAheadEntryLimit) {
    auto entry = std::make_unique<SAheadEntry>();
    entry->sName = entryName;
    entry->fileInfo = FileInfoOf(st);
    entry->uSize = size;
    entry->uBound = bound;
    if (muThreads > 1) return oQueueEntry(file.release(), std::move(entry), password);
    return oWriteWholeEntry(file.get(), *entry, password);
  }
  // A streamed entry goes straight into the archive, so those queued before it must be written
  // first.
  WriteAllQueued();
  std::setvbuf(file.get(), nullptr, _IOFBF, 65536);
  SEntryWrite entry{entryName.c_str(), FileInfoOf(st), file.get(), size, password, 0};
  // An encrypted entry needs its CRC before its data is written, so the file is read twice and
  // rewound between.
  if (password != nullptr) {
    if (!oStreamCrc(file.get(), size, entry.uCrc) || std::fseek(file.get(), 0, SEEK_SET) != 0) return false;
  }
  SEntryResult result;
  bool written = oWriteEntry(*mpArchive, entry, result);
  // Counted even when the data failed, because the opened entry already takes its place in the
  // archive.
  if (result.oOpened) {
    ++miFiles;
    muCentralBytes += entryName.size() + 46;
  }
  muUncompressed += static_cast<DWORD>(result.uBytesRead);
  return written;
}

bool CZipper::oQueueEntry(std::FILE* opened, std::unique_ptr<SAheadEntry> entry, const char* password) {
  UniqueFile source(opened);
  if (!mpAhead) mpAhead = std::make_unique<CCompressAhead>(muThreads);
  // An entry compressed whole is read by its worker, while not too many
  // sources wait open.
  if (entry->uSize <= kChunkThreshold && mpAhead->uUnreadEntries() < kMaxUnreadEntries) {
    entry->unread = std::move(source);
  } else if (!oReadSource(source.get(), *entry)) {
    return false;
  }
  SetPassword(*entry, password);
  // With 200 MiB queued and 60 MiB here, 260 passes the limit of 256, so the loop waits for the
  // front entry and writes it. The loop also ends once the queue is empty.
  const std::uint64_t got = entry->uSize;
  while (!mpAhead->oEmpty() && mpAhead->uQueuedBytes() + got > kQueueBytes) oWriteQueued(true);
  const std::string name = entry->sName;
  const std::uint64_t bound = entry->uBound;
  mpAhead->Push(std::move(entry));
  QueuedEntryAdded(name, got, bound);
  return true;
}

void CZipper::QueuedEntryAdded(const std::string& entryName, std::uint64_t size, std::uint64_t bound) {
  ++miFiles;
  muCentralBytes += entryName.size() + 46;
  muUncompressed += static_cast<DWORD>(size);
  muQueuedBound += bound;
  while (oWriteQueued(false)) {
  }
}

namespace {
// An entry pushed early for the file as it stands; null when the file is no
// regular file or over the entry limit.
std::unique_ptr<SAheadEntry> pEarlyEntry(const std::string& fsPath, const char* password) {
  struct stat st {};
  if (stat(fsPath.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return nullptr;
  if (static_cast<std::uint64_t>(st.st_size) > kAheadEntryLimit) return nullptr;
  auto entry = std::make_unique<SAheadEntry>();
  entry->fileInfo = FileInfoOf(st);
  entry->uSize = static_cast<std::uint64_t>(st.st_size);
  entry->source = SourceStampOf(st);
  entry->sSourcePath = fsPath;
  SetPassword(*entry, password);
  return entry;
}

// The compression CompressBeforeOpen started, until an archive's
// CompressEarly takes it over or drops it.
struct SBeforeOpen {
  // Guards the fields below. There is one slot for the whole process, shared by all CZipper
  // objects.
  std::mutex lock;
  std::unique_ptr<CCompressAhead> pAhead;
  SSourceStamp source;
  bool oEncrypted = false;
  std::string sPassword;
};
SBeforeOpen& rBeforeOpen() {
  static SBeforeOpen slot;
  return slot;
}

// The compression started before open when it is of that file, unchanged,
// with that password; else none, and the one started goes. Its workers
// serve the archive from then on, as many as the archive's own threads.
std::unique_ptr<CCompressAhead> pTakeBeforeOpen(const SAheadEntry& wanted) {
  SBeforeOpen& slot = rBeforeOpen();
  std::unique_ptr<CCompressAhead> ahead;
  {
    std::lock_guard<std::mutex> hold(slot.lock);
    // Taken out whether it matches or not, so the slot is empty afterwards and no second archive
    // gets the same workers.
    ahead = std::move(slot.pAhead);
    const bool same =
        slot.source == wanted.source && slot.oEncrypted == wanted.oEncrypted && slot.sPassword == wanted.sPassword;
    if (same) return ahead;
  }
  return nullptr;  // a stale one stops here, outside the lock
}

// The entry pushed early for the file named as AddFileToZip takes it; null
// when there is none to push.
std::unique_ptr<SAheadEntry> pEarlyEntryOfPath(const char* file, const char* password) {
  if (file == nullptr) return nullptr;
  const std::string path = sWithBackslashes(file);
  if (path.size() > MAX_PATH) return nullptr;
  return pEarlyEntry(sToFsPath(path), password);
}
}  // namespace

bool CZipper::CompressBeforeOpen(const char* file, const char* password, unsigned threads) {
  return CompressBeforeOpen(file, {}, password, threads);
}

bool CZipper::CompressBeforeOpen(const char* file, const std::vector<std::string>& further, const char* password,
                                 unsigned threads) {
  if (threads <= 1) return false;
  std::unique_ptr<SAheadEntry> entry = pEarlyEntryOfPath(file, password);
  if (!entry) return false;
  // The further files' sources stay within half the queue's bytes.
  std::vector<std::unique_ptr<SAheadEntry>> rest;
  std::uint64_t bytes = entry->uSize;
  for (const std::string& other : further) {
    std::unique_ptr<SAheadEntry> next = pEarlyEntryOfPath(other.c_str(), password);
    // A file that does not fit is skipped without ending the list. After a first file of 50 MiB,
    // further ones of 60, 30 and 10 give 110, then 140, which is over the 128 allowed and left
    // out, then 120.
    if (!next || bytes + next->uSize > kQueueBytes / 2) continue;
    bytes += next->uSize;
    rest.push_back(std::move(next));
  }
  auto ahead = std::make_unique<CCompressAhead>(threads);
  // The caller goes on with its own work on this thread meanwhile.
  ahead->KeepOffCpu(iCurrentCpu());
  SBeforeOpen& slot = rBeforeOpen();
  // Declared outside the locked block so that the old compression is stopped after the lock is
  // released.
  std::unique_ptr<CCompressAhead> stale;
  {
    std::lock_guard<std::mutex> hold(slot.lock);
    stale = std::move(slot.pAhead);
    // The slot remembers the first file alone, copied before the entry is moved into the list;
    // pTakeBeforeOpen compares with it.
    slot.source = entry->source;
    slot.oEncrypted = entry->oEncrypted;
    slot.sPassword = entry->sPassword;
    // The file first, then the further ones in their order.
    rest.insert(rest.begin(), std::move(entry));
    ahead->PushEarly(std::move(rest));
    slot.pAhead = std::move(ahead);
  }
  return true;
}

void CZipper::DropCompressionBeforeOpen() {
  SBeforeOpen& slot = rBeforeOpen();
  // Declared before the lock guard, so it is destroyed after it and the workers stop with the lock
  // free.
  std::unique_ptr<CCompressAhead> stale;
  std::lock_guard<std::mutex> hold(slot.lock);
  stale = std::move(slot.pAhead);
}

bool CZipper::CompressEarly(const char* file, const char* password) {
  if (mpArchive == nullptr || file == nullptr || muThreads <= 1) return false;
  std::string path = sWithBackslashes(file);
  PrepareSourcePath(path);
  if (path.size() > MAX_PATH) return false;
  std::unique_ptr<SAheadEntry> entry = pEarlyEntry(sToFsPath(path), password);
  if (!entry) return false;
  // The slot is looked at when the archive has no workers of its own yet; a match brings both the
  // workers and the file.
  if (!mpAhead) {
    mpAhead = pTakeBeforeOpen(*entry);
    if (mpAhead) {
      // Started beside other work on fewer cores: the archive has its own.
      mpAhead->AddWorkers(muThreads);
      mpAhead->KeepOffCpu(-1);
      return true;  // its workers have the file already
    }
    mpAhead = std::make_unique<CCompressAhead>(muThreads);
  }
  mpAhead->PushEarly(std::move(entry));
  return true;
}

bool CZipper::oWriteWholeEntry(std::FILE* source, SAheadEntry& entry, const char* password) {
  WriteAllQueued();
  // A failure here or in compressing leaves nothing of this entry in the archive or the counters.
  if (!oReadSource(source, entry)) return false;
  SetPassword(entry, password);
  const std::uint64_t size = entry.uSize;
  if (!oCompressEntry(entry)) return false;
  ++miFiles;
  muCentralBytes += entry.sName.size() + 46;
  muUncompressed += static_cast<DWORD>(size);
  const SStoredPiece piece{entry.data.data(), entry.data.size()};
  return oWriteStoredEntry(*mpArchive, entry.sName.c_str(), entry.fileInfo, {&piece, 1}, size,
                           entry.uCrc, entry.oEncrypted, entry.oStoredPlain);
}

void CZipper::WriteFinalPieces(bool wait) {
  CArchiveWriter& archive = *mpArchive;
  for (;;) {
    std::size_t sealed = 0;
    // Entries must go in queue order, so the front one alone can be written in pieces. sealed is
    // how many of its pieces are final: with 3 sealed and 1 written, pieces 1 and 2 follow.
    SAheadEntry* front = mpAhead->pFrontInPieces(wait, mpWriting != nullptr ? muPiecesWritten : 0, sealed);
    if (front == nullptr) return;
    if (front != mpWriting && sealed > 0) {
      mpWriting = front;
      muPiecesWritten = 0;
      moWritingOpen = oOpenStoredEntry(archive, front->sName.c_str(), front->fileInfo, front->oEncrypted, false);
      moWritingOk = moWritingOpen;
    }
    for (; front == mpWriting && muPiecesWritten < sealed; ++muPiecesWritten) {
      const std::vector<unsigned char>& piece = front->pieces[muPiecesWritten];
      // After a failure the pieces are still counted but no longer written; the entry ends as
      // failed in oWriteQueued.
      moWritingOk = moWritingOk && oWriteStoredPiece(archive, {piece.data(), piece.size()});
    }
    if (!wait) return;
  }
}

// True says that an entry left the queue, not that it was written well; the callers loop on it
// until nothing is ready or left.
bool CZipper::oWriteQueued(bool wait) {
  if (!mpAhead) return false;
  WriteFinalPieces(wait);
  std::unique_ptr<SAheadEntry> entry = mpAhead->pTakeReady(wait);
  if (!entry) return false;
  // Once the entry is written uPosition covers it, so its bound must not be counted a second time.
  muQueuedBound -= entry->uBound;
  CArchiveWriter& archive = *mpArchive;
  bool written = false;
  // The pointer is cleared at once, as the entry is freed at the end of this call.
  if (entry.get() == mpWriting) {
    // Its first pieces are in the archive already.
    mpWriting = nullptr;
    written = moWritingOk && entry->oCompressed;
    for (; written && muPiecesWritten < entry->pieces.size(); ++muPiecesWritten) {
      const std::vector<unsigned char>& piece = entry->pieces[muPiecesWritten];
      written = oWriteStoredPiece(archive, {piece.data(), piece.size()});
    }
    // An entry that was opened is closed even after a failed piece, and the failure is kept.
    if (moWritingOpen) written = oCloseStoredEntry(archive, entry->uSize, entry->uCrc) && written;
  } else {
    // A chunked entry keeps its deflated pieces apart; joined they are the entry's data.
    std::vector<SStoredPiece> pieces;
    if (entry->pieces.empty()) {
      pieces.push_back({entry->data.data(), entry->data.size()});
    } else {
      for (const std::vector<unsigned char>& piece : entry->pieces) pieces.push_back({piece.data(), piece.size()});
    }
    written = entry->oCompressed && oWriteStoredEntry(archive, entry->sName.c_str(), entry->fileInfo, pieces,
                                                      entry->uSize, entry->uCrc, entry->oEncrypted,
                                                      entry->oStoredPlain);
  }
  // Stays set until CloseZip, whose result it turns to false, so a later success cannot hide it.
  moQueuedFailed = moQueuedFailed || !written;
  return true;
}

void CZipper::WriteAllQueued() {
  while (oWriteQueued(true)) {
  }
}

bool CZipper::oAddFolderEntry(const std::string& source, const std::string& entryName, const char* password) {
  struct stat st {};
  if (stat(sToFsPath(source).c_str(), &st) != 0) return false;
  WriteAllQueued();
  SEntryWrite entry{entryName.c_str(), FileInfoOf(st), nullptr, 0, password, 0};
  SEntryResult result;
  bool written = oWriteEntry(*mpArchive, entry, result);
  if (result.oOpened) muCentralBytes += entryName.size() + 46;
  return written;
}

bool CZipper::AddFolderToZip(const char* folder, bool bIgnorePath, const char* password) {
  if (mpArchive == nullptr || folder == nullptr) return false;
  ++miFolders;
  std::string path = sWithBackslashes(folder);
  PrepareSourcePath(path);
  while (path.size() > 1 && path.back() == '\\') path.pop_back();
  if (path.size() > MAX_PATH || !oDirExist(path)) return false;

  std::string name;
  if (bIgnorePath) {
    name = svLastComponent(path);
  } else {
    if (!oStartsWithNoCase(path + '\\', msRootFolder)) return false;
    name = path.size() > msRootFolder.size() ? path.substr(msRootFolder.size()) : std::string();
  }
  name = sDropLeadingSeparators(name);
  bool allAdded = true;
  // The root folder itself gets no entry of its own, only its contents.
  if (!name.empty()) allAdded = oAddFolderEntry(path, name + '\\', password);

  DIR* listing = opendir(sToFsPath(path).c_str());
  if (listing == nullptr) return false;
  std::vector<std::string> children;
  while (const dirent* item = readdir(listing)) {
    // Leaves out . and .., which would recurse without end, and hidden files, among them the
    // temporary archive, whose name starts with .pk.
    if (item->d_name[0] != '.') children.emplace_back(item->d_name);
  }
  // Closed before the recursion, so deep trees do not hold a descriptor for each level.
  closedir(listing);
  // readdir gives no fixed order; sorting makes the entry order repeatable.
  std::sort(children.begin(), children.end());
  for (const std::string& child : children) {
    std::string narrow;
    if (!oFromFsName(child, narrow)) {
      allAdded = false;  // not representable as a narrow name
      continue;
    }
    std::string childPath = path + '\\' + narrow;
    bool added = oDirExist(childPath) ? AddFolderToZip(childPath.c_str(), bIgnorePath, password)
                                      : AddFileToZip(childPath.c_str(), bIgnorePath, password);
    allAdded = allAdded && added;
  }
  return allAdded;
}

bool CZipper::AddFolderToZip(const std::string& folder, bool bIgnorePath, const char* password) {
  return AddFolderToZip(folder.c_str(), bIgnorePath, password);
}
bool CZipper::AddFolderToZip(const wchar_t* folder, bool bIgnorePath, const char* password) {
  std::string narrow = sNarrow(folder);
  return AddFolderToZip(pcOrNull(folder, narrow), bIgnorePath, password);
}
bool CZipper::AddFolderToZip(const std::wstring& folder, bool bIgnorePath, const char* password) {
  return AddFolderToZip(sToString(folder).c_str(), bIgnorePath, password);
}
