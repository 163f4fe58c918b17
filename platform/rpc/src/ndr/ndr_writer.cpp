// NDR writer: little-endian primitives, alignment from the stub start,
// referent ids and the depth-first queue of deferred pointees.
#include "rpc/ndr.h"

#include <cstring>

bool SContextHandle::oIsNull() const {
  if (uAttributes != 0) return false;
  for (std::uint8_t b : aUuid)
    if (b != 0) return false;
  return true;
}

void CNdrWriter::Append(const void* p, std::size_t n) {
  const auto* bytes = static_cast<const std::uint8_t*>(p);
  mvData.insert(mvData.end(), bytes, bytes + n);
}

void CNdrWriter::Align(std::size_t n) {
  while (mvData.size() % n != 0) mvData.push_back(0);
}

void CNdrWriter::WriteUInt8(std::uint8_t v) { mvData.push_back(v); }

void CNdrWriter::WriteUInt16(std::uint16_t v) {
  Align(2);
  const std::uint8_t b[2] = {static_cast<std::uint8_t>(v), static_cast<std::uint8_t>(v >> 8)};
  Append(b, 2);
}

void CNdrWriter::WriteUInt32(std::uint32_t v) {
  Align(4);
  std::uint8_t b[4];
  for (int i = 0; i < 4; ++i) b[i] = static_cast<std::uint8_t>(v >> (8 * i));
  Append(b, 4);
}

void CNdrWriter::WriteUInt64(std::uint64_t v) {
  Align(8);
  std::uint8_t b[8];
  for (int i = 0; i < 8; ++i) b[i] = static_cast<std::uint8_t>(v >> (8 * i));
  Append(b, 8);
}

void CNdrWriter::WriteDouble(double v) {
  std::uint64_t bits;
  std::memcpy(&bits, &v, sizeof bits);
  WriteUInt64(bits);
}

void CNdrWriter::WriteBoolean(bool v) { WriteUInt8(v ? 1 : 0); }

void CNdrWriter::WriteBytes(std::span<const std::uint8_t> bytes) { Append(bytes.data(), bytes.size()); }

// Referent ids count up from 0x00020000 by 4, as the Windows stubs number
// them.
bool CNdrWriter::oWriteUniquePointer(bool present) {
  WriteUInt32(present ? 0x00020000u + 4u * muNextReferent++ : 0);
  return present;
}

void CNdrWriter::WriteVariance(std::uint32_t offset, std::uint32_t actualCount) {
  WriteUInt32(offset);
  WriteUInt32(actualCount);
}

void CNdrWriter::WriteStringA(const std::string& text) {
  const auto count = static_cast<std::uint32_t>(text.size() + 1);
  WriteConformance(count);
  WriteVariance(0, count);
  Append(text.data(), text.size());
  mvData.push_back(0);
}

// A wchar_t above 0xFFFF (a whole code point where wchar_t has 32 bits) is
// written as its surrogate pair; one beyond Unicode as U+FFFD.
namespace {
bool oIsSupplementary(wchar_t unit) {
  const auto value = static_cast<std::uint32_t>(unit);
  return value > 0xFFFF && value <= 0x10FFFF;
}
}  // namespace

void CNdrWriter::WriteStringW(const std::wstring& text) {
  std::uint32_t count = 1;
  for (wchar_t unit : text) count += oIsSupplementary(unit) ? 2 : 1;
  WriteConformance(count);
  WriteVariance(0, count);
  for (wchar_t unit : text) {
    const auto value = static_cast<std::uint32_t>(unit);
    if (oIsSupplementary(unit)) {
      WriteUInt16(static_cast<std::uint16_t>(0xD800 + ((value - 0x10000) >> 10)));
      WriteUInt16(static_cast<std::uint16_t>(0xDC00 + ((value - 0x10000) & 0x3FF)));
    } else {
      WriteUInt16(value > 0xFFFF ? 0xFFFD : static_cast<std::uint16_t>(value));
    }
  }
  WriteUInt16(0);
}

void CNdrWriter::WriteContextHandle(const SContextHandle& handle) {
  WriteUInt32(handle.uAttributes);
  Append(handle.aUuid.data(), handle.aUuid.size());
}

void CNdrWriter::Defer(std::function<void(CNdrWriter&)> writePointee) { mDeferred.push_back(std::move(writePointee)); }

void CNdrWriter::FlushDeferred() {
  auto queue = std::move(mDeferred);
  mDeferred.clear();
  for (auto& writePointee : queue) {
    writePointee(*this);
    FlushDeferred();  // what this pointee deferred follows it
  }
}
