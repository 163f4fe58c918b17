/*
 * Reads and writes the little-endian fields of the cache index. The reader moves a position
 * through the data and checks the remaining length before each read, so a short buffer gives false
 * and leaves the position unchanged. The writer appends the same layout to a string, and a change
 * on one side needs the same change on the other.
 */
#include "quillon/cache/index_bytes.h"

bool CIndexReader::oReadU8(std::uint8_t& value) {
  if (uGetRemaining() < 1) return false;
  value = static_cast<std::uint8_t>(mData[muPos++]);
  return true;
}

bool CIndexReader::oReadU32(DWORD& value) {
  if (uGetRemaining() < 4) return false;
  // Unsigned bytes matter here: a signed 0x80 would be sign-extended and spoil the upper bits.
  const auto* p = reinterpret_cast<const unsigned char*>(mData.data() + muPos);
  value = DWORD(p[0]) | DWORD(p[1]) << 8 | DWORD(p[2]) << 16 | DWORD(p[3]) << 24;
  muPos += 4;
  return true;
}

bool CIndexReader::oReadI32(std::int32_t& value) {
  DWORD raw = 0;
  if (!oReadU32(raw)) return false;
  value = static_cast<std::int32_t>(raw);
  return true;
}

bool CIndexReader::oReadU64(std::uint64_t& value) {
  if (uGetRemaining() < 8) return false;
  DWORD low = 0, high = 0;
  // The length check above covers both halves, so their results need no test.
  oReadU32(low);
  oReadU32(high);
  value = std::uint64_t(high) << 32 | low;
  return true;
}

bool CIndexReader::oReadBytes(std::size_t count, std::string_view& bytes) {
  if (uGetRemaining() < count) return false;
  bytes = mData.substr(muPos, count);
  muPos += count;
  return true;
}

bool CIndexReader::oReadName(std::wstring& name) {
  const std::size_t start = muPos;
  std::uint8_t length = 0;
  std::string_view units;
  // The extra unit is the terminator, so length 3 takes 8 bytes after the length byte. On failure
  // the length byte may already be consumed, hence the reset.
  if (!oReadU8(length) || !oReadBytes((std::size_t(length) + 1) * 2, units)) {
    muPos = start;
    return false;
  }
  name.clear();
  name.reserve(length);
  for (std::size_t i = 0; i + 1 < units.size(); i += 2) {
    auto unit = static_cast<wchar_t>(static_cast<unsigned char>(units[i]) |
                                     static_cast<unsigned char>(units[i + 1]) << 8);
    if (unit == 0) break;
    name.push_back(unit);
  }
  return true;
}

void CIndexWriter::WriteU32(DWORD value) {
  const char bytes[4] = {static_cast<char>(value), static_cast<char>(value >> 8), static_cast<char>(value >> 16),
                         static_cast<char>(value >> 24)};
  msData.append(bytes, 4);
}

void CIndexWriter::WriteU64(std::uint64_t value) {
  WriteU32(static_cast<DWORD>(value));
  WriteU32(static_cast<DWORD>(value >> 32));
}

void CIndexWriter::WriteName(const std::wstring& name) {
  const std::size_t length = name.size() & 0xFF;
  WriteU8(static_cast<std::uint8_t>(length));
  for (std::size_t i = 0; i < length; ++i) {
    const auto unit = static_cast<DWORD>(name[i]);
    WriteU8(static_cast<std::uint8_t>(unit));
    WriteU8(static_cast<std::uint8_t>(unit >> 8));
  }
  // The terminator is not counted in the length: "ab" is stored as 02 61 00 62 00 00 00.
  WriteU8(0);
  WriteU8(0);
}
