/*
 * Writes entries into an open archive in one of three ways. Unencrypted sources are streamed to
 * the archive, which deflates them; sources with a password are deflated and encrypted here and
 * handed over raw; pieces prepared beforehand are passed through unchanged. An encrypted entry
 * needs the source's CRC before its first byte is written, since the header in front of the data
 * holds part of it. oStreamCrc can compute it but leaves the source at its end, so the source has
 * to be rewound before oWriteEntry reads it.
 */
#include "entry_writer.h"

#include <sys/random.h>
#include <zlib.h>

#include <algorithm>
#include <cstring>

#include "entry_deflate.h"
#include "pkware_cipher.h"

namespace packrat {
namespace {

constexpr std::size_t kWriteBlock = 2048;

// Reads the next block; -1 on a read error.
long iReadBlock(std::FILE* source, unsigned char* buffer) {
  // An entry without data looks like a source that is at its end already.
  if (source == nullptr) return 0;
  std::size_t got = std::fread(buffer, 1, kWriteBlock, source);
  if (got == 0 && std::ferror(source)) return -1;
  return static_cast<long>(got);
}

// Fails as soon as the source delivers more than expected, before the surplus block is written; a
// shorter source is accepted.
bool oWritePlain(CArchiveWriter& archive, const SEntryWrite& entry, SEntryResult& result) {
  unsigned char buffer[kWriteBlock];
  for (;;) {
    long got = iReadBlock(entry.pSource, buffer);
    if (got < 0) return false;
    if (got == 0) return true;
    result.uBytesRead += static_cast<std::uint64_t>(got);
    if (result.uBytesRead > entry.uExpectedSize) return false;
    if (!archive.oWrite(buffer, static_cast<std::size_t>(got))) return false;
  }
}

// Serves one oWrite call: the header starts the keys, and the deflated data continues them in the
// order it is written. Archive and entry are held by reference.
class CEncryptedWriter {
 public:
  CEncryptedWriter(CArchiveWriter& archive, const SEntryWrite& entry) : mArchive(archive), mEntry(entry) {}
  ~CEncryptedWriter() {
    if (moDeflating) deflateEnd(&mStream);
  }

  bool oWrite(SEntryResult& result) {
    if (!oWriteHeader()) return false;
    std::memset(&mStream, 0, sizeof mStream);
    if (deflateInit2(&mStream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY) != Z_OK)
      return false;
    // Set only after deflateInit2 succeeded, so the destructor never ends a stream that was not
    // set up.
    moDeflating = true;
    unsigned long crc = 0;
    unsigned char buffer[kWriteBlock];
    for (;;) {
      long got = iReadBlock(mEntry.pSource, buffer);
      if (got < 0) return false;
      result.uBytesRead += static_cast<std::uint64_t>(got);
      if (result.uBytesRead > mEntry.uExpectedSize) return false;
      crc = uCrc32(crc, buffer, static_cast<std::size_t>(got));
      // The empty read at the end finishes the stream, so even an empty source yields a complete
      // deflate stream.
      if (!oDeflate(buffer, static_cast<std::size_t>(got), got == 0 ? Z_FINISH : Z_NO_FLUSH)) return false;
      if (got == 0) break;
    }
    mUncompressed = result.uBytesRead;
    // A source that changed since its CRC was taken would not decrypt.
    return crc == mEntry.uCrc;
  }

  std::uint64_t uUncompressed() const { return mUncompressed; }

 private:
  bool oWriteHeader() {
    unsigned char header[PACKRAT_CRYPT_HEADER_LEN];
    if (!oStartEncryption(mEntry.pcPassword, mEntry.uCrc, mKeys, header)) return false;
    return mArchive.oWrite(header, sizeof header);
  }

  // Repeats while the output buffer comes back full, as deflate may hold more, and when finishing
  // until the stream's end is reported. Only Z_STREAM_ERROR is fatal: a round that finds nothing
  // left to do reports Z_BUF_ERROR, which is harmless.
  bool oDeflate(unsigned char* data, std::size_t len, int flush) {
    mStream.next_in = data;
    mStream.avail_in = static_cast<uInt>(len);
    int status = Z_OK;
    do {
      unsigned char out[16384];
      mStream.next_out = out;
      mStream.avail_out = sizeof out;
      status = deflate(&mStream, flush);
      if (status == Z_STREAM_ERROR) return false;
      std::size_t produced = sizeof out - mStream.avail_out;
      // Encrypted in place after deflating; each block must pass here once and in order, since the
      // keys depend on all plain bytes before it.
      PackratEncrypt(&mKeys, out, produced);
      if (produced > 0 && !mArchive.oWrite(out, produced)) return false;
    } while (mStream.avail_out == 0 || (flush == Z_FINISH && status != Z_STREAM_END));
    return true;
  }

  CArchiveWriter& mArchive;
  const SEntryWrite& mEntry;
  SPkwareKeys mKeys{};
  z_stream mStream{};
  bool moDeflating = false;
  std::uint64_t mUncompressed = 0;
};

}  // namespace

bool oStartEncryption(const char* password, unsigned long crc, SPkwareKeys& keys,
                      unsigned char (&header)[PACKRAT_CRYPT_HEADER_LEN]) {
  if (getrandom(header, PACKRAT_CRYPT_HEADER_LEN - 2, 0) != PACKRAT_CRYPT_HEADER_LEN - 2) return false;
  // For a CRC of 0x12345678 the last two bytes are 0x34 and 0x12; oReadEncrypted compares the last
  // one to recognise a wrong password.
  header[PACKRAT_CRYPT_HEADER_LEN - 2] = static_cast<unsigned char>((crc >> 16) & 0xFF);
  header[PACKRAT_CRYPT_HEADER_LEN - 1] = static_cast<unsigned char>((crc >> 24) & 0xFF);
  PackratInitKeys(&keys, password);
  // This leaves the keys advanced past the header; the entry's data must be encrypted with them as
  // they are now.
  PackratEncrypt(&keys, header, PACKRAT_CRYPT_HEADER_LEN);
  return true;
}

bool oWriteEntry(CArchiveWriter& archive, const SEntryWrite& entry, SEntryResult& result) {
  // Encrypted entries are deflated and encrypted here, the others by the archive.
  bool encrypted = entry.pcPassword != nullptr;
  if (!archive.oOpenEntry(entry.pcName, entry.fileInfo, encrypted, encrypted)) return false;
  // Lets the caller tell a failed open from a failure after the entry was begun.
  result.oOpened = true;
  if (!encrypted) {
    bool written = oWritePlain(archive, entry, result);
    // The close comes first in the expression so that it also runs after a failed write.
    return archive.oCloseEntry() && written;
  }
  CEncryptedWriter writer(archive, entry);
  bool written = writer.oWrite(result);
  // The archive saw only encrypted bytes, so the source's size and CRC have to be given to it.
  return archive.oCloseRawEntry(writer.uUncompressed(), entry.uCrc) && written;
}

bool oOpenStoredEntry(CArchiveWriter& archive, const char* name, const zip_fileinfo& info, bool encrypted,
                      bool plain) {
  // Opened raw, so the method is only recorded: 0 for plain data, deflate otherwise.
  return archive.oOpenEntry(name, info, true, encrypted, plain ? 0 : Z_DEFLATED);
}

bool oWriteStoredPiece(CArchiveWriter& archive, const SStoredPiece& piece) {
  return archive.oWrite(piece.pData, piece.uSize);
}

bool oCloseStoredEntry(CArchiveWriter& archive, std::uint64_t uncompressed, unsigned long crc) {
  return archive.oCloseRawEntry(uncompressed, crc);
}

bool oWriteStoredEntry(CArchiveWriter& archive, const char* name, const zip_fileinfo& info,
                       std::span<const SStoredPiece> pieces, std::uint64_t uncompressed, unsigned long crc,
                       bool encrypted, bool plain) {
  if (!oOpenStoredEntry(archive, name, info, encrypted, plain)) return false;
  bool written = true;
  // After the first failure the remaining pieces are skipped, but the entry is still closed below.
  for (const SStoredPiece& piece : pieces) written = written && oWriteStoredPiece(archive, piece);
  return oCloseStoredEntry(archive, uncompressed, crc) && written;
}

bool oStreamCrc(std::FILE* source, std::uint64_t limit, unsigned long& crc) {
  crc = 0;
  if (source == nullptr) return true;
  unsigned char buffer[8192];
  std::uint64_t total = 0;
  for (;;) {
    std::size_t got = std::fread(buffer, 1, sizeof buffer, source);
    // A read of nothing is either the end or an error; only ferror tells them apart.
    if (got == 0) return !std::ferror(source);
    total += got;
    if (total > limit) return false;
    crc = uCrc32(crc, buffer, got);
  }
}

}  // namespace packrat
