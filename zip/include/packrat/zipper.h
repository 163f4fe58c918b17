// Zip archive writer: files and folders with entry names relative to a root
// folder, optional traditional PKWARE encryption and a global comment.
//
// Paths are narrow (Latin-1) strings with "\" or "/" as separators; wide
// forms are narrowed with sToString. Entry names use "\" as separator; a
// folder entry ends with one. No Zip64: a source or an archive that would
// reach 4 GiB is refused. No operation throws.
#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "win/types.h"

namespace packrat {
class CAppendCopy;
class CArchiveWriter;
class CCompressAhead;
struct SAheadEntry;
}  // namespace packrat

struct Z_FileInfo {
  int iFiles;    // entries opened for files since the archive was opened
  int iFolders;  // AddFolderToZip calls, nested ones included
  DWORD uSize;   // bytes read from added files (wraps at 4 GiB)
};

// Writes one archive at a time. Used by one thread at a time; not copyable.
class CZipper {
 public:
  // Opens zip when it is not null.
  explicit CZipper(const char* zip = nullptr, const char* rootFolder = nullptr, bool bAppend = false);
  CZipper(const wchar_t* zip, const wchar_t* rootFolder, bool bAppend);
  // Always open; an empty root counts as none.
  CZipper(const std::string& zip, const std::string& rootFolder, bool bAppend);
  CZipper(const std::wstring& zip, const std::wstring& rootFolder, bool bAppend);
  virtual ~CZipper();
  CZipper(const CZipper&) = delete;
  CZipper& operator=(const CZipper&) = delete;

  // Closes the open archive, then creates zip (with bAppend: appends when it
  // exists). Root: null = the archive's folder, "" = none. True when open.
  // The new archive is built as a temporary file beside zip; an existing zip
  // stays as it was until CloseZip has written the whole archive.
  bool OpenZip(const char* zip, const char* rootFolder = nullptr, bool bAppend = false);
  bool OpenZip(const wchar_t* zip, const wchar_t* rootFolder, bool bAppend);
  bool OpenZip(const std::string& zip, const std::string& rootFolder, bool bAppend);
  bool OpenZip(const std::wstring& zip, const std::wstring& rootFolder, bool bAppend);
  // Opens zip to append to it as OpenZip(zip, rootFolder, true) does, but
  // from copy when that is a finished copy of zip as it is now (see
  // packrat::CAppendCopy); otherwise zip is copied here.
  bool OpenZipToAppend(const char* zip, const char* rootFolder, packrat::CAppendCopy& copy);

  // Adds file under its bare name in zipFolder (null or "": the top); false
  // when zipFolder holds ":". A null password stores the entry unencrypted.
  bool AddFileToZip(const char* file, const char* zipFolder, const char* password);
  // Adds file named relative to the root folder, or by its bare name with
  // bIgnorePath; false for a path outside the root or starting with "..\".
  bool AddFileToZip(const char* file, bool bIgnorePath, const char* password);
  bool AddFileToZip(const std::string& file, const char* zipFolder, const char* password);
  bool AddFileToZip(const std::string& file, const std::string& zipFolder, const char* password);
  bool AddFileToZip(const std::string& file, bool bIgnorePath, const char* password);
  bool AddFileToZip(const wchar_t* file, const wchar_t* zipFolder, const char* password);
  bool AddFileToZip(const wchar_t* file, bool bIgnorePath, const char* password);
  bool AddFileToZip(const std::wstring& file, const std::wstring& zipFolder, const char* password);
  bool AddFileToZip(const std::wstring& file, bool bIgnorePath, const char* password);

  // Adds a folder entry and the folder's contents at every depth (names
  // starting with "." are skipped); false when any entry failed.
  bool AddFolderToZip(const char* folder, bool bIgnorePath, const char* password);
  bool AddFolderToZip(const std::string& folder, bool bIgnorePath, const char* password);
  bool AddFolderToZip(const wchar_t* folder, bool bIgnorePath, const char* password);
  bool AddFolderToZip(const std::wstring& folder, bool bIgnorePath, const char* password);

  // With more than one thread, files up to 64 MiB are deflated (and
  // encrypted) on that many worker threads, then written in the order they
  // were added; files up to 1 MiB are mostly read by the worker too:
  // AddFileToZip then answers for opening the source, and an entry that
  // could not be read (or no longer had the size it had when added),
  // compressed or written makes CloseZip fail. Folder entries and larger
  // files wait for the entries before them. Files over 1 MiB are deflated in
  // pieces on all the workers at once, joined into one deflate stream (under
  // 1 % and some hundred bytes a piece larger than the one-thread writer's).
  // One thread (the start) writes each entry as it is added.
  // The setting stays for later archives.
  void SetCompressionThreads(unsigned count) { muThreads = count; }
  // With more than one thread: has a worker read file (a path as
  // AddFileToZip takes it) and compress it before every entry waiting, so
  // that a large file added late is ready by its turn. A later AddFileToZip
  // of the same file, unchanged since this call (same inode, size,
  // modification and change time) and with the same password, writes the
  // entry made here in its place in the order; else (also when the worker
  // could not read it) the file is read as ever. False when nothing was
  // started: one thread, no archive open, no such file or one over 64 MiB.
  bool CompressEarly(const char* file, const char* password);
  // With more than one thread: starts what CompressEarly does before any
  // archive is open, on threads workers, for the next CompressEarly of
  // this process. That call takes it over, workers and all (the bytes are
  // the same for any count above one), when it names the same file,
  // unchanged, with the same password; else the compression started here
  // goes. One at a time: a second call drops the first. False when nothing
  // was started (one thread, no such file or one over 64 MiB). file: a
  // path as AddFileToZip takes it, absolute.
  static bool CompressBeforeOpen(const char* file, const char* password, unsigned threads);
  // The same for file, then (read and compressed in their order, behind it)
  // the further files that exist, are no larger than 64 MiB and, with those
  // before them, no more than 128 MiB: the archive that takes file over
  // writes each of them in its place when it adds it unchanged with the same
  // password, as for file. The others are dropped when that archive closes.
  static bool CompressBeforeOpen(const char* file, const std::vector<std::string>& further, const char* password,
                                 unsigned threads);
  // Stops the compression CompressBeforeOpen started, when none took it.
  static void DropCompressionBeforeOpen();

  // Global comment written by the next CloseZip (at most 65535 bytes kept).
  void SetComment(const std::string& comment) { msComment = comment; }
  void SetComment(const std::wstring& comment);

  // Writes the central directory and comment, then puts the archive in
  // place; true when that worked or nothing was open. After any failed write
  // the archive is dropped and false returned. Clears the counts, comment and
  // root folder.
  bool CloseZip();
  void GetFileInfo(Z_FileInfo& info) const;
  bool isOpen() const { return mpArchive != nullptr; }
  // The size in bytes the archive would have if it were closed now, with the
  // entries added so far and the comment set: so a file added next can
  // name the size of the archive before it. Writes the entries compressed
  // ahead first. 0 when nothing is open, for an archive opened to append, or
  // when a write failed.
  std::uint64_t uClosedSize();
  DWORD uGetUncompressedSize() const { return muUncompressed; }

  // Archives path into the same folder as <base name>.zip.
  static bool ZipFile(const char* path);
  // Archives the folder into <folder>.zip beside it.
  static bool ZipFolder(const char* path, bool bIgnorePath);

 protected:
  // A relative path (not starting with a separator) gets the root folder
  // in front.
  void PrepareSourcePath(std::string& path) const;

 private:
  bool oOpen(const char* zip, const char* rootFolder, bool bAppend, packrat::CAppendCopy* copy);
  bool oAddEntry(const std::string& source, const std::string& entryName, const char* password);
  bool oAddFolderEntry(const std::string& source, const std::string& entryName, const char* password);
  // Queues a new entry of the open source (taken over and closed): read
  // here, or by the worker that compresses it.
  bool oQueueEntry(std::FILE* source, std::unique_ptr<packrat::SAheadEntry> entry, const char* password);
  // Reads the open source into the entry, deflates it whole and writes it.
  bool oWriteWholeEntry(std::FILE* source, packrat::SAheadEntry& entry, const char* password);
  // Counts an entry given to the workers and writes those that are ready.
  void QueuedEntryAdded(const std::string& entryName, std::uint64_t size, std::uint64_t bound);
  // Writes the oldest queued entry (waiting for it with wait); false when
  // none was written.
  bool oWriteQueued(bool wait);
  void WriteAllQueued();
  // Writes the pieces of the oldest queued entry that are final (opening
  // the entry), with wait until it is ready; see CCompressAhead.
  void WriteFinalPieces(bool wait);

  std::unique_ptr<packrat::CArchiveWriter> mpArchive;
  std::string msRootFolder;  // backslash form, ends with "\" when set
  int miFiles = 0;
  int miFolders = 0;
  DWORD muUncompressed = 0;
  std::string msComment;
  // Archive layout tally for the 4 GiB limit.
  std::uint64_t muCentralBytes = 0;
  // The archive is written to msTempPath and renamed to msTargetPath on close
  // (system paths); both empty when it is written directly (a device).
  std::string msTempPath;
  std::string msTargetPath;
  bool moReplacing = false;  // the rename replaces an existing file
  void DropTemporary();
  unsigned muThreads = 1;
  std::unique_ptr<packrat::CCompressAhead> mpAhead;  // while entries are compressed ahead
  std::uint64_t muQueuedBound = 0;  // archive bytes the queued entries may take
  // The oldest queued entry while its pieces are written as they are made:
  // the pieces written, whether it is open in the archive and all went well.
  packrat::SAheadEntry* mpWriting = nullptr;
  std::size_t muPiecesWritten = 0;
  bool moWritingOpen = false;
  bool moWritingOk = false;
  bool moQueuedFailed = false;
  bool moAppending = false;  // opened to append to an existing archive
};
