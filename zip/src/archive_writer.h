// The archive file as it is written: local headers, entry data, the central
// directory and the end record, without Zip64. Internal only.
//
// The layout is that of minizip's writer for the calls it has (version 2.0
// needed, made by 0, no extra fields, sizes and CRC in the local header, no
// data descriptor), so that archives written here and those of earlier
// versions compare equal. Data given as it is to store goes into the file
// without a copy when it is large, and without a CRC of its own.
#pragma once

#include <zip.h>
#include <zlib.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace packrat {

class CArchiveWriter {
 public:
  CArchiveWriter() = default;
  ~CArchiveWriter();
  CArchiveWriter(const CArchiveWriter&) = delete;
  CArchiveWriter& operator=(const CArchiveWriter&) = delete;

  // Creates the archive at path (a system path), or with append opens the
  // archive there to add entries behind its last one (its central directory
  // and comment are kept and written again by oClose). False when the file
  // could not be opened or, to append, holds no archive without Zip64.
  bool oOpen(const std::string& path, bool append);
  bool oIsOpen() const { return mFd >= 0; }
  // The offset of the next byte written, from the file's start.
  std::uint64_t uPosition() const { return muFlushed + mBuffer.size(); }
  // A write failed since the open.
  bool oFailed() const { return moFailed; }

  // Opens an entry (closing the one open). Raw: the bytes written are
  // stored as they are (compressed beforehand by method: Z_DEFLATED, or 0
  // for none), flag bit 0 marks them encrypted; else they are deflated here
  // (zlib's default level, raw stream) and their CRC taken. False when a
  // write failed.
  bool oOpenEntry(const char* name, const zip_fileinfo& info, bool raw, bool encrypted, int method = Z_DEFLATED);
  bool oWrite(const void* data, std::size_t size);
  // Closes a deflated entry: its CRC and sizes are those of the bytes given.
  bool oCloseEntry();
  // Closes a raw entry with the source's size and CRC.
  bool oCloseRawEntry(std::uint64_t uncompressed, unsigned long crc);

  // Writes the central directory and the end record with comment (null:
  // the comment of the archive appended to, else none) and closes the file;
  // true when every write worked. An open entry is closed first. With
  // writeOut the file's writing out to the disk is started before it is
  // closed: a file whose data is all on its way to the disk is renamed over
  // another without the file system writing it out (and waiting for the
  // disk) inside the rename.
  bool oClose(const char* comment, bool writeOut = false);
  // Closes the file without the central directory.
  void Abandon();

 private:
  bool oFlush();
  bool oWriteOut(const unsigned char* data, std::size_t size);
  void Put16(std::vector<unsigned char>& out, unsigned value);
  void Put32(std::vector<unsigned char>& out, std::uint32_t value);
  bool oFinishEntry(std::uint64_t uncompressed, unsigned long crc);
  bool oDeflate(int flush);
  bool oReadArchiveEnd();

  int mFd = -1;
  bool moFailed = false;
  bool moAppended = false;
  std::uint64_t muFlushed = 0;           // bytes in the file before the buffer
  std::vector<unsigned char> mBuffer;    // bytes not yet in the file
  std::uint64_t muBase = 0;              // bytes in front of an archive appended to
  std::vector<unsigned char> mCentral;   // the central directory so far
  std::uint64_t muEntries = 0;
  std::string msOldComment;              // of the archive appended to

  // The open entry.
  bool moEntryOpen = false;
  bool moRaw = false;
  std::uint64_t muLocalHeader = 0;       // the offset of its local header
  std::size_t muCentralHeader = 0;       // where its central header starts in mCentral
  std::uint64_t muStored = 0;            // bytes of data written
  std::uint64_t muUncompressed = 0;      // source bytes given (deflated entries)
  unsigned long muCrc = 0;
  z_stream mStream{};
  bool moDeflating = false;
};

}  // namespace packrat
