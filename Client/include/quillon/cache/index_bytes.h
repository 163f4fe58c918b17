// Little-endian reading and writing of the cache index ("Cache.dat").
//
// The index is read whole into memory and parsed from there; every read is
// bounded by the bytes that are left, so a damaged file can never make the
// reader run past its end.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "win/types.h"

class CIndexReader {
 public:
  explicit CIndexReader(std::string_view data) : mData(data) {}

  std::size_t uGetRemaining() const { return mData.size() - muPos; }
  std::size_t uGetPosition() const { return muPos; }

  // Each reads one field and moves on; false (nothing consumed) when the
  // field does not fit into the rest.
  bool oReadU8(std::uint8_t& value);
  bool oReadU32(DWORD& value);
  bool oReadI32(std::int32_t& value);
  bool oReadU64(std::uint64_t& value);
  bool oReadBytes(std::size_t count, std::string_view& bytes);
  // A name: one length byte L, then L + 1 UTF-16 units; the text up to the
  // first zero unit becomes the name.
  bool oReadName(std::wstring& name);

 private:
  std::string_view mData;
  std::size_t muPos = 0;
};

class CIndexWriter {
 public:
  void WriteU8(std::uint8_t value) { msData.push_back(static_cast<char>(value)); }
  void WriteU32(DWORD value);
  void WriteI32(std::int32_t value) { WriteU32(static_cast<DWORD>(value)); }
  void WriteU64(std::uint64_t value);
  void WriteBytes(std::string_view bytes) { msData.append(bytes); }
  // The low byte of the length, then that many units and one zero unit.
  void WriteName(const std::wstring& name);

  const std::string& rsGetData() const { return msData; }
  void Reserve(std::size_t bytes) { msData.reserve(bytes); }

 private:
  std::string msData;
};
