// Writing one entry's data into an open archive. Internal only.
#pragma once

#include <zip.h>

#include <cstdint>
#include <cstdio>
#include <span>

#include "archive_writer.h"
#include "pkware_cipher.h"

namespace packrat {

struct SEntryWrite {
  const char* pcName;          // entry name as stored
  zip_fileinfo fileInfo;       // DOS date and time, attributes
  std::FILE* pSource;          // null: an entry without data
  std::uint64_t uExpectedSize; // bytes the source may deliver at most
  const char* pcPassword;      // null: unencrypted
  unsigned long uCrc;          // CRC of the whole source, for encryption
};

struct SEntryResult {
  bool oOpened = false;        // the entry was opened in the archive
  std::uint64_t uBytesRead = 0;
};

// Deflates the source into a new entry (level -1, windowBits -15, memLevel 8).
// True when every block was written and the entry closed.
bool oWriteEntry(CArchiveWriter& archive, const SEntryWrite& entry, SEntryResult& result);

struct SStoredPiece {
  const unsigned char* pData;
  std::size_t uSize;
};

// An entry whose data was deflated (plain: left as it was) and encrypted
// beforehand: the pieces' bytes stored as they are, one after the other;
// uncompressed and crc those of the source.
bool oWriteStoredEntry(CArchiveWriter& archive, const char* name, const zip_fileinfo& info,
                       std::span<const SStoredPiece> pieces, std::uint64_t uncompressed, unsigned long crc,
                       bool encrypted, bool plain);
// The same in steps, for an entry written while its later pieces are made:
// open (false: nothing is open), the pieces in order, then close.
bool oOpenStoredEntry(CArchiveWriter& archive, const char* name, const zip_fileinfo& info, bool encrypted,
                      bool plain);
bool oWriteStoredPiece(CArchiveWriter& archive, const SStoredPiece& piece);
bool oCloseStoredEntry(CArchiveWriter& archive, std::uint64_t uncompressed, unsigned long crc);

// The keys for password and the encrypted header in front of an entry's
// data (random bytes, then the CRC's two high bytes); false when no random
// bytes could be had.
bool oStartEncryption(const char* password, unsigned long crc, SPkwareKeys& keys,
                      unsigned char (&header)[PACKRAT_CRYPT_HEADER_LEN]);

// CRC-32 of the rest of a stream, read in 8192-byte blocks; false on a read
// error or more than limit bytes.
bool oStreamCrc(std::FILE* source, std::uint64_t limit, unsigned long& crc);

}  // namespace packrat
