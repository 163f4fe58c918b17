/*
 * Streams the current archive entry to a sink, choosing the path by the entry's encryption bit.
 * Unencrypted data is inflated by minizip itself. Encrypted data is read raw, decrypted block by
 * block and passed to CDecodedEntry, which inflates it and checks size and CRC. The sink gets
 * blocks before the final checks have run, so a false result means that what it received must not
 * be kept.
 */
#include "entry_reader.h"

#include <zlib.h>

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "pkware_cipher.h"

namespace packrat {
namespace {

constexpr unsigned kReadBlock = 2048;

bool oReadPlain(unzFile archive, const unz_file_info64& info, const EntrySink& sink) {
  // Other methods would be handed over still compressed.
  if (info.compression_method != 0 && info.compression_method != Z_DEFLATED) return false;
  // From here on the entry is open, so failures leave the loop by break to reach the close below.
  if (unzOpenCurrentFile(archive) != UNZ_OK) return false;
  unsigned char buffer[kReadBlock];
  std::uint64_t total = 0;
  bool ok = true;
  for (;;) {
    int got = unzReadCurrentFile(archive, buffer, kReadBlock);
    if (got == 0) break;
    if (got < 0 || !sink(buffer, static_cast<std::size_t>(got))) {
      ok = false;
      break;
    }
    total += static_cast<unsigned>(got);
  }
  // The CRC is checked on close once the whole entry was read.
  int closed = unzCloseCurrentFile(archive);
  // The size is compared as well, so an entry that ends early is refused.
  return ok && closed == UNZ_OK && total == info.uncompressed_size;
}

// Decrypted data of a stored or deflated entry, inflated and checked.
class CDecodedEntry {
 public:
  // Both arguments are held by reference and must outlive this object.
  CDecodedEntry(const unz_file_info64& info, const EntrySink& sink) : mInfo(info), mSink(sink) {}
  ~CDecodedEntry() {
    if (moInflating) inflateEnd(&mStream);
  }

  bool oStart() {
    if (mInfo.compression_method == 0) return true;
    if (mInfo.compression_method != Z_DEFLATED) return false;
    std::memset(&mStream, 0, sizeof mStream);
    // Negative window bits select raw deflate: zip entries carry no zlib header or trailer. The
    // flag tells the destructor whether there is an inflater to end.
    moInflating = inflateInit2(&mStream, -MAX_WBITS) == Z_OK;
    return moInflating;
  }

  // Takes the entry's decrypted bytes in order, in blocks of any size. Once the deflate stream has
  // ended, further input is ignored.
  bool oFeed(unsigned char* data, std::size_t len) {
    if (mInfo.compression_method == 0) return oEmit(data, len);
    mStream.next_in = data;
    mStream.avail_in = static_cast<uInt>(len);
    while (mStream.avail_in > 0 && !moEnded) {
      unsigned char out[16384];
      mStream.next_out = out;
      mStream.avail_out = sizeof out;
      int status = inflate(&mStream, Z_NO_FLUSH);
      if (status != Z_OK && status != Z_STREAM_END) return false;
      if (!oEmit(out, sizeof out - mStream.avail_out)) return false;
      if (status == Z_STREAM_END) moEnded = true;
    }
    return true;
  }

  // To be called once after the last oFeed. With no input left, inflate can only hand out pending
  // output; a stream cut short makes no progress and fails here instead of looping.
  bool oFinish() {
    if (mInfo.compression_method != 0) {
      // Drain what inflate still holds.
      while (!moEnded) {
        unsigned char out[16384];
        mStream.next_in = nullptr;
        mStream.avail_in = 0;
        mStream.next_out = out;
        mStream.avail_out = sizeof out;
        int status = inflate(&mStream, Z_NO_FLUSH);
        if (status != Z_OK && status != Z_STREAM_END) return false;
        std::size_t produced = sizeof out - mStream.avail_out;
        if (!oEmit(out, produced)) return false;
        if (status == Z_STREAM_END) moEnded = true;
        else if (produced == 0) return false;
      }
    }
    bool complete = mInfo.compression_method == 0 || moEnded;
    return complete && mTotal == mInfo.uncompressed_size && mCrc == mInfo.crc;
  }

 private:
  bool oEmit(const unsigned char* data, std::size_t len) {
    if (len == 0) return true;
    mTotal += len;
    // Checked before the sink is called: with 100 bytes declared and 90 delivered, a block of 20
    // makes 110 and is refused whole.
    if (mTotal > mInfo.uncompressed_size) return false;
    mCrc = crc32(mCrc, data, static_cast<uInt>(len));
    return mSink(data, len);
  }

  const unz_file_info64& mInfo;
  const EntrySink& mSink;
  z_stream mStream{};
  bool moInflating = false;
  bool moEnded = false;
  std::uint64_t mTotal = 0;
  uLong mCrc = crc32(0, nullptr, 0);
};

// Reads the stored bytes as they are and decrypts them here.
bool oReadEncrypted(unzFile archive, const unz_file_info64& info, const char* password, const EntrySink& sink) {
  if (password == nullptr) return false;
  // The compressed size includes the encryption header, so a smaller entry cannot be valid.
  if (info.compressed_size < PACKRAT_CRYPT_HEADER_LEN) return false;
  CDecodedEntry decoded(info, sink);
  if (!decoded.oStart()) return false;
  int method = 0;
  int level = 0;
  // The 1 asks for raw reading: the bytes must be decrypted before they can be inflated. minizip
  // checks no CRC in this mode, which is why oFinish does.
  if (unzOpenCurrentFile3(archive, &method, &level, 1, nullptr) != UNZ_OK) return false;

  SPkwareKeys keys;
  PackratInitKeys(&keys, password);
  // With a data descriptor the check byte is the high byte of the DOS time.
  unsigned char check = (info.flag & 8) ? static_cast<unsigned char>((info.dosDate >> 8) & 0xFF)
                                        : static_cast<unsigned char>((info.crc >> 24) & 0xFF);
  unsigned char header[PACKRAT_CRYPT_HEADER_LEN];
  std::size_t headerHave = 0;
  unsigned char buffer[kReadBlock];
  bool ok = true;
  for (;;) {
    int got = unzReadCurrentFile(archive, buffer, kReadBlock);
    if (got == 0) break;
    if (got < 0) {
      ok = false;
      break;
    }
    unsigned char* data = buffer;
    std::size_t len = static_cast<std::size_t>(got);
    // The header may be spread over several reads; it is gathered first, and what follows it in
    // the same block is data.
    if (headerHave < PACKRAT_CRYPT_HEADER_LEN) {
      std::size_t take = std::min<std::size_t>(len, PACKRAT_CRYPT_HEADER_LEN - headerHave);
      std::memcpy(header + headerHave, data, take);
      headerHave += take;
      data += take;
      len -= take;
      if (headerHave == PACKRAT_CRYPT_HEADER_LEN) {
        // The whole header is decrypted although only its last byte is compared, because each
        // plain byte moves the keys on and the data continues from that state.
        PackratDecrypt(&keys, header, PACKRAT_CRYPT_HEADER_LEN);
        // One byte lets about one wrong password in 256 through; those then fail while inflating
        // or in oFinish.
        if (header[PACKRAT_CRYPT_HEADER_LEN - 1] != check) {
          ok = false;  // wrong password
          break;
        }
      }
    }
    PackratDecrypt(&keys, data, len);
    if (len > 0 && !decoded.oFeed(data, len)) {
      ok = false;
      break;
    }
  }
  unzCloseCurrentFile(archive);
  return ok && headerHave == PACKRAT_CRYPT_HEADER_LEN && decoded.oFinish();
}

}  // namespace

bool oReadCurrentEntry(unzFile archive, const unz_file_info64& info, const char* password, const EntrySink& sink) {
  // Without the bit the password is ignored.
  if (info.flag & 1) return oReadEncrypted(archive, info, password, sink);
  return oReadPlain(archive, info, sink);
}

}  // namespace packrat
