// Zip archives of stored entries, written entry by entry, for the tests of
// the extraction (names, times and CRCs as a test wants them).
#pragma once

#include <zlib.h>

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

// A name ending in '/' makes a folder entry. The name must not be empty, because the writer looks
// at its last character.
struct SZipEntry {
  std::string sName;
  std::string sContent;
  // The upper half is the date, the lower half the time. 0x5A21 holds year 45 after 1980, month 1,
  // day 1; 0x4000 holds hour 8.
  std::uint32_t uDosTime = 0x5A214000;  // 2025-01-01 08:00:00
  bool oBadCrc = false;
};

namespace zip_writer {
// Zip numbers are little-endian: 0x1234 is written as 34 12, whatever the byte order of the
// machine.
inline void Put16(std::string& out, std::uint16_t value) {
  out += static_cast<char>(value & 0xff);
  out += static_cast<char>(value >> 8);
}
inline void Put32(std::string& out, std::uint32_t value) {
  Put16(out, static_cast<std::uint16_t>(value & 0xffff));
  Put16(out, static_cast<std::uint16_t>(value >> 16));
}
}  // namespace zip_writer

// Local headers with their contents and the central directory grow side by side in memory and are
// joined at the end. Counts and sizes use the plain 16-bit and 32-bit fields, so this suits small
// archives.
inline void WriteStoredZip(const std::string& file, const std::vector<SZipEntry>& entries) {
  using zip_writer::Put16;
  using zip_writer::Put32;
  std::string local, central;
  for (const SZipEntry& entry : entries) {
    std::uint32_t crc = static_cast<std::uint32_t>(
        crc32(0L, reinterpret_cast<const Bytef*>(entry.sContent.data()), static_cast<uInt>(entry.sContent.size())));
    // One flipped bit makes the recorded CRC disagree with the content, in both headers alike.
    if (entry.oBadCrc) crc ^= 1;
    const auto size = static_cast<std::uint32_t>(entry.sContent.size());
    // This must be read before the local header is added, as it is where the entry starts. After a
    // first entry "a" with content "xy" it is 30 + 1 + 2 = 33.
    const auto offset = static_cast<std::uint32_t>(local.size());
    // Both headers share the fields from the needed version to the name length, so one function
    // writes them and adds the extra fields of the central form.
    auto header = [&](std::string& out, bool inCentral) {
      Put32(out, inCentral ? 0x02014b50 : 0x04034b50);
      if (inCentral) Put16(out, 20);
      Put16(out, 20);
      Put16(out, 0);
      Put16(out, 0);
      Put16(out, static_cast<std::uint16_t>(entry.uDosTime & 0xffff));
      Put16(out, static_cast<std::uint16_t>(entry.uDosTime >> 16));
      Put32(out, crc);
      Put32(out, size);
      Put32(out, size);
      Put16(out, static_cast<std::uint16_t>(entry.sName.size()));
      Put16(out, 0);
      if (inCentral) {
        Put16(out, 0);
        Put16(out, 0);
        Put16(out, 0);
        // 0x10 is the DOS directory attribute.
        Put32(out, entry.sName.back() == '/' ? 0x10 : 0);
        Put32(out, offset);
      }
      out += entry.sName;
    };
    header(local, false);
    local += entry.sContent;
    header(central, true);
  }
  std::string end;
  Put32(end, 0x06054b50);
  Put16(end, 0);
  Put16(end, 0);
  Put16(end, static_cast<std::uint16_t>(entries.size()));
  Put16(end, static_cast<std::uint16_t>(entries.size()));
  Put32(end, static_cast<std::uint32_t>(central.size()));
  // The central directory follows the local part directly, so the size of that part is also the
  // directory's offset.
  Put32(end, static_cast<std::uint32_t>(local.size()));
  Put16(end, 0);
  std::ofstream(file, std::ios::binary) << local + central + end;
}
