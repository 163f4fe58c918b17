/*
 * Builds a zip archive through one file descriptor: entry bytes gather in a memory buffer that is
 * flushed to the file, while the central directory grows in a second vector that is written at
 * close. Opening an entry puts headers with zero CRC and sizes in both; writing adds deflated or
 * ready-made data; closing the entry fills in the headers. Flushed plus buffered bytes give the
 * current offset, so sequential output has to pass through oWriteOut, which keeps that count. A
 * failed write sets a flag that lasts until Abandon resets the state. To append, the old directory
 * is loaded first and then overwritten in the file.
 */
#include "archive_writer.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "temp_file.h"

namespace packrat {
namespace {

constexpr std::uint32_t kLocalSignature = 0x04034b50;
constexpr std::uint32_t kCentralSignature = 0x02014b50;
constexpr std::uint32_t kEndSignature = 0x06054b50;
constexpr std::uint32_t kZip64LocatorSignature = 0x07064b50;
constexpr unsigned kVersionNeeded = 20;
constexpr unsigned kVersionMadeBy = 0;
constexpr std::size_t kLocalHeaderBytes = 30;
// An end record without a comment, hence also the smallest file accepted for appending.
constexpr std::size_t kEndBytes = 22;
// Bytes kept before a write; data of at least half of it goes to the file
// directly.
constexpr std::size_t kBufferBytes = 256u << 10;

// Lowest byte first: 50 4b 03 04 gives 0x04034b50. The casts come before the shifts so that a high
// top byte is not shifted into the sign of an int.
std::uint32_t uRead32(const unsigned char* at) {
  return static_cast<std::uint32_t>(at[0]) | static_cast<std::uint32_t>(at[1]) << 8 |
         static_cast<std::uint32_t>(at[2]) << 16 | static_cast<std::uint32_t>(at[3]) << 24;
}
unsigned uRead16(const unsigned char* at) { return static_cast<unsigned>(at[0]) | static_cast<unsigned>(at[1]) << 8; }

// Overwrites four bytes that exist already, where Put32 appends new ones.
void Set32(unsigned char* at, std::uint32_t value) {
  for (int i = 0; i < 4; ++i) at[i] = static_cast<unsigned char>(value >> (8 * i));
}

// The DOS date of an entry: the one given, else (0) that of a zeroed
// calendar time, as minizip takes it.
std::uint32_t uDosDate(const zip_fileinfo& info) { return info.dosDate != 0 ? info.dosDate : 0x00200000u; }

// All of size or failure: partial reads are continued, and reaching the end of the file early
// counts as an error. pread leaves the descriptor's own position alone.
bool oReadAt(int fd, unsigned char* data, std::size_t size, off_t at) {
  while (size > 0) {
    const ssize_t got = pread(fd, data, size, at);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) return false;
    data += got;
    size -= static_cast<std::size_t>(got);
    at += got;
  }
  return true;
}

}  // namespace

CArchiveWriter::~CArchiveWriter() { Abandon(); }

void CArchiveWriter::Put16(std::vector<unsigned char>& out, unsigned value) {
  out.push_back(static_cast<unsigned char>(value));
  out.push_back(static_cast<unsigned char>(value >> 8));
}

void CArchiveWriter::Put32(std::vector<unsigned char>& out, std::uint32_t value) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<unsigned char>(value >> (8 * i)));
}

// An archive still open is dropped without its directory. Appending needs read access too, because
// the old directory is loaded, and it does not create a file that is not there.
bool CArchiveWriter::oOpen(const std::string& path, bool append) {
  Abandon();
  mFd = open(path.c_str(), (append ? O_RDWR : O_WRONLY | O_CREAT) | O_CLOEXEC, 0666);
  if (mFd < 0) return false;
  // A file emptied by a truncation is written back by ext4 when it is
  // closed (as a file rewritten in place); a new or empty one is left to
  // the ordinary write-back.
  struct stat st {};
  if (!append && fstat(mFd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size > 0 && ftruncate(mFd, 0) != 0) {
    Abandon();
    return false;
  }
  mBuffer.reserve(kBufferBytes);
  moAppended = append;
  if (append && !oReadArchiveEnd()) {
    Abandon();
    return false;
  }
  return true;
}

// Searches backwards for the end record, then loads the directory and comment and sets the
// position where new entries go. On false the members may be half set; oOpen then calls Abandon.
bool CArchiveWriter::oReadArchiveEnd() {
  struct stat st {};
  if (fstat(mFd, &st) != 0 || st.st_size < static_cast<off_t>(kEndBytes)) return false;
  const std::uint64_t size = static_cast<std::uint64_t>(st.st_size);
  // The end record is among the last bytes: it and a comment of at most 65535.
  const std::uint64_t tail = std::min<std::uint64_t>(size, kEndBytes + 0xFFFF);
  std::vector<unsigned char> end(tail);
  if (!oReadAt(mFd, end.data(), end.size(), static_cast<off_t>(size - tail))) return false;
  // One past the last place where a whole record fits, as the loop steps down before it tests. For
  // a 100-byte file this is 79, so the first test is at 78, whose 22 bytes end the file.
  std::size_t at = tail - kEndBytes + 1;
  do {
    --at;
  } while (at > 0 && uRead32(&end[at]) != kEndSignature);
  // The loop also stops at 0 without a match.
  if (uRead32(&end[at]) != kEndSignature) return false;
  const unsigned char* record = &end[at];
  const std::uint64_t endPosition = size - tail + at;
  // Zip64 archives are not written here, nor appended to.
  if (at >= 20 && uRead32(record - 20) == kZip64LocatorSignature) return false;
  const unsigned disk = uRead16(record + 4), centralDisk = uRead16(record + 6);
  const unsigned entriesHere = uRead16(record + 8), entries = uRead16(record + 10);
  const std::uint32_t centralSize = uRead32(record + 12), centralOffset = uRead32(record + 16);
  const unsigned commentSize = uRead16(record + 20);
  if (disk != 0 || centralDisk != 0 || entriesHere != entries) return false;
  // The directory has to fit in front of the end record; this also keeps the subtraction below
  // from wrapping.
  if (endPosition < static_cast<std::uint64_t>(centralOffset) + centralSize) return false;
  // Stored offsets count from the archive's start, which may lie behind other data. With the end
  // record at 1500, a directory of 200 bytes and a stated offset of 1000, muBase is 300 and the
  // directory is read at 1300.
  muBase = endPosition - centralOffset - centralSize;
  // Kept up to a zero byte, as a comment given to oClose is.
  msOldComment.assign(reinterpret_cast<const char*>(record + kEndBytes),
                      std::min<std::size_t>(commentSize, tail - at - kEndBytes));
  msOldComment.resize(std::strlen(msOldComment.c_str()));
  mCentral.resize(centralSize);
  if (centralSize > 0 && !oReadAt(mFd, mCentral.data(), centralSize, static_cast<off_t>(muBase + centralOffset)))
    return false;
  muEntries = entries;
  // New entries overwrite the old central directory.
  muFlushed = muBase + centralOffset;
  // The reads above did not move the descriptor's position, but write uses it, so it is set to
  // match muFlushed.
  return lseek(mFd, static_cast<off_t>(muFlushed), SEEK_SET) == static_cast<off_t>(muFlushed);
}

// Adds each partial write to muFlushed, which thus stays the file offset of the next byte written.
// Once moFailed is set nothing more is written, and even a call with size 0 returns false.
bool CArchiveWriter::oWriteOut(const unsigned char* data, std::size_t size) {
  while (size > 0 && !moFailed) {
    const ssize_t put = write(mFd, data, size);
    if (put < 0 && errno == EINTR) continue;
    if (put <= 0) {
      moFailed = true;
      break;
    }
    data += put;
    size -= static_cast<std::size_t>(put);
    muFlushed += static_cast<std::uint64_t>(put);
  }
  return !moFailed;
}

bool CArchiveWriter::oFlush() {
  const bool written = oWriteOut(mBuffer.data(), mBuffer.size());
  mBuffer.clear();
  return written;
}

bool CArchiveWriter::oOpenEntry(const char* name, const zip_fileinfo& info, bool raw, bool encrypted, int method) {
  if (mFd < 0 || name == nullptr) return false;
  // A raw entry's source size and CRC are known only to the caller of oCloseRawEntry; closed from
  // here, it gets the zeros set when it was opened.
  if (moEntryOpen && !(moRaw ? oCloseRawEntry(muUncompressed, muCrc) : oCloseEntry())) return false;
  // The name's length field has 16 bits.
  const std::size_t nameSize = std::min<std::size_t>(std::strlen(name), 0xFFFF);
  const unsigned flag = encrypted ? 1 : 0;
  const std::uint32_t date = uDosDate(info);
  const unsigned stored = raw ? static_cast<unsigned>(method) : Z_DEFLATED;
  moRaw = raw;
  // Taken before any header byte enters the buffer, since oFinishEntry finds the fields to fill in
  // from it.
  muLocalHeader = uPosition();
  muStored = 0;
  muUncompressed = 0;
  muCrc = 0;
  // The central header; its CRC and sizes follow when the entry closes.
  muCentralHeader = mCentral.size();
  // The header's start is kept as an index, because mCentral may move in memory as it grows.
  Put32(mCentral, kCentralSignature);
  Put16(mCentral, kVersionMadeBy);
  Put16(mCentral, kVersionNeeded);
  Put16(mCentral, flag);
  Put16(mCentral, stored);
  Put32(mCentral, date);
  // Room for the CRC, stored size and source size, 12 bytes from offset 16 of this header. In the
  // local header they start at offset 14.
  for (int i = 0; i < 3; ++i) Put32(mCentral, 0);
  Put16(mCentral, static_cast<unsigned>(nameSize));
  for (int i = 0; i < 4; ++i) Put16(mCentral, 0);  // extra field, comment, disk, internal attributes
  Put32(mCentral, static_cast<std::uint32_t>(info.external_fa));
  Put32(mCentral, static_cast<std::uint32_t>(muLocalHeader - muBase));
  mCentral.insert(mCentral.end(), name, name + nameSize);
  // The internal attributes as given.
  mCentral[muCentralHeader + 36] = static_cast<unsigned char>(info.internal_fa);
  mCentral[muCentralHeader + 37] = static_cast<unsigned char>(info.internal_fa >> 8);

  Put32(mBuffer, kLocalSignature);
  Put16(mBuffer, kVersionNeeded);
  Put16(mBuffer, flag);
  Put16(mBuffer, stored);
  Put32(mBuffer, date);
  for (int i = 0; i < 3; ++i) Put32(mBuffer, 0);
  Put16(mBuffer, static_cast<unsigned>(nameSize));
  Put16(mBuffer, 0);
  mBuffer.insert(mBuffer.end(), name, name + nameSize);
  ++muEntries;
  moEntryOpen = true;
  if (!raw) {
    std::memset(&mStream, 0, sizeof mStream);
    // Negative window bits make zlib write a raw deflate stream, without its own header and
    // checksum, as zip entries hold it.
    if (deflateInit2(&mStream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY) != Z_OK) {
      moFailed = true;
      return false;
    }
    // Set only after a successful init, so that Abandon ends no stream that was never started.
    moDeflating = true;
  }
  if (mBuffer.size() >= kBufferBytes) oFlush();
  return !moFailed;
}

// Runs the input set in mStream through deflate in 64 KiB pieces and appends the output to the
// buffer.
bool CArchiveWriter::oDeflate(int flush) {
  int status = Z_OK;
  do {
    unsigned char out[65536];
    mStream.next_out = out;
    mStream.avail_out = sizeof out;
    status = deflate(&mStream, flush);
    // Other statuses are no failure here. If pending output fills a piece exactly, the next round
    // may produce nothing and report a buffer error; avail_out then stays at 65536, which ends a
    // loop without Z_FINISH.
    if (status == Z_STREAM_ERROR) {
      moFailed = true;
      return false;
    }
    const std::size_t produced = sizeof out - mStream.avail_out;
    mBuffer.insert(mBuffer.end(), out, out + produced);
    muStored += produced;
    if (mBuffer.size() >= kBufferBytes && !oFlush()) return false;
  } while (mStream.avail_out == 0 || (flush == Z_FINISH && status != Z_STREAM_END));
  return true;
}

bool CArchiveWriter::oWrite(const void* data, std::size_t size) {
  if (!moEntryOpen || moFailed) return false;
  const auto* bytes = static_cast<const unsigned char*>(data);
  if (!moRaw) {
    muCrc = crc32_z(muCrc, bytes, size);
    muUncompressed += size;
    mStream.next_in = const_cast<unsigned char*>(bytes);
    mStream.avail_in = static_cast<uInt>(size);  // the callers give less than 4 GiB
    return oDeflate(Z_NO_FLUSH);
  }
  muStored += size;
  // With 200 KiB buffered, 40 KiB more is just appended, 100 KiB is appended and flushed, and 150
  // KiB goes to the file without a copy.
  if (mBuffer.size() + size <= kBufferBytes) {
    mBuffer.insert(mBuffer.end(), bytes, bytes + size);
    return true;
  }
  if (size < kBufferBytes / 2) {
    mBuffer.insert(mBuffer.end(), bytes, bytes + size);
    return oFlush();
  }
  // The buffer goes first to keep the bytes in order.
  return oFlush() && oWriteOut(bytes, size);
}

bool CArchiveWriter::oCloseEntry() {
  if (!moEntryOpen || moRaw) return false;
  mStream.next_in = nullptr;
  mStream.avail_in = 0;
  // Without new input, Z_FINISH drains what deflate still holds back.
  const bool finished = oDeflate(Z_FINISH);
  // zlib's guess of text or binary is the entry's internal attribute.
  if (finished && mStream.data_type == Z_TEXT) {
    mCentral[muCentralHeader + 36] = 1;
    mCentral[muCentralHeader + 37] = 0;
  }
  deflateEnd(&mStream);
  moDeflating = false;
  // oFinishEntry stands first so that it runs even when deflating failed.
  return oFinishEntry(muUncompressed, muCrc) && finished;
}

bool CArchiveWriter::oCloseRawEntry(std::uint64_t uncompressed, unsigned long crc) {
  if (!moEntryOpen || !moRaw) return false;
  return oFinishEntry(uncompressed, crc);
}

bool CArchiveWriter::oFinishEntry(std::uint64_t uncompressed, unsigned long crc) {
  moEntryOpen = false;
  unsigned char sizes[12];
  Set32(sizes, static_cast<std::uint32_t>(crc));
  Set32(sizes + 4, static_cast<std::uint32_t>(muStored));
  Set32(sizes + 8, static_cast<std::uint32_t>(uncompressed));
  std::memcpy(&mCentral[muCentralHeader + 16], sizes, sizeof sizes);
  // The local header's fields, in the buffer still or in the file.
  const std::uint64_t at = muLocalHeader + 14;
  // For a header at 1000 the fields start at 1014: with muFlushed at 900 they are at mBuffer[114],
  // with 5000 they are in the file. pwrite changes them there without moving the position for
  // later writes.
  if (at >= muFlushed) {
    std::memcpy(&mBuffer[at - muFlushed], sizes, sizeof sizes);
  } else if (pwrite(mFd, sizes, sizeof sizes, static_cast<off_t>(at)) != static_cast<ssize_t>(sizeof sizes)) {
    moFailed = true;
  }
  return !moFailed;
}

bool CArchiveWriter::oClose(const char* comment, bool writeOut) {
  // Nothing open counts as success.
  if (mFd < 0) return true;
  if (moEntryOpen) {
    if (moRaw) {
      oCloseRawEntry(muUncompressed, muCrc);
    } else {
      oCloseEntry();
    }
  }
  // The directory's offset: read after the last entry is closed, which may add data, and before
  // the directory is written.
  const std::uint64_t central = uPosition();
  // Null keeps the old comment, while an empty string removes it.
  const std::string text = comment != nullptr ? std::string(comment) : msOldComment;
  const std::size_t commentSize = std::min<std::size_t>(text.size(), 0xFFFF);
  bool written = oFlush() && oWriteOut(mCentral.data(), mCentral.size());
  std::vector<unsigned char> end;
  Put32(end, kEndSignature);
  Put16(end, 0);
  Put16(end, 0);
  const unsigned entries = static_cast<unsigned>(std::min<std::uint64_t>(muEntries, 0xFFFF));
  Put16(end, entries);
  Put16(end, entries);
  Put32(end, static_cast<std::uint32_t>(mCentral.size()));
  Put32(end, static_cast<std::uint32_t>(central - muBase));
  Put16(end, static_cast<unsigned>(commentSize));
  end.insert(end.end(), text.begin(), text.begin() + static_cast<std::ptrdiff_t>(commentSize));
  written = written && oWriteOut(end.data(), end.size());
  // An archive appended to with a shorter comment keeps no stale end.
  if (moAppended) written = written && ftruncate(mFd, static_cast<off_t>(muFlushed)) == 0;
  if (written && writeOut) StartWriteOut(mFd);
  // close comes first in the expression so that it runs after a failed write too.
  written = close(mFd) == 0 && written && !moFailed;
  // Cleared so that Abandon does not close the descriptor a second time. Abandon also resets
  // moFailed, which is why the result is computed before.
  mFd = -1;
  Abandon();
  return written;
}

// Drops buffered bytes unwritten and leaves the file with whatever was flushed. It may be called
// when nothing is open, as the destructor and oOpen do.
void CArchiveWriter::Abandon() {
  if (moDeflating) deflateEnd(&mStream);
  moDeflating = false;
  if (mFd >= 0) close(mFd);
  mFd = -1;
  moFailed = false;
  moAppended = false;
  moEntryOpen = false;
  muFlushed = 0;
  muBase = 0;
  muEntries = 0;
  mBuffer.clear();
  mCentral.clear();
  msOldComment.clear();
}

}  // namespace packrat
