// NDR 2.0 marshalling (transfer syntax 8a885d04-1ceb-11c9-9fe8-08002b104860
// version 2), little-endian data representation. A writer fills the stub data
// of a request or response, a reader takes it apart again; the codecs of an
// interface are built only from these calls.
//
// Alignment is relative to the start of the stub data. Unique pointers are a
// 4-byte referent id (0 for null); the pointee of an embedded pointer is
// deferred: queue it with Defer() and the whole queue is written (or read) by
// FlushDeferred() after the enclosing top-level value, depth first. A
// top-level pointer's pointee simply follows its referent id.
#pragma once

#include "rpc/rpc.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <span>
#include <string>
#include <vector>

// A context handle on the wire: 4 attribute bytes and a 16-byte UUID. All zero
// is the null handle.
struct SContextHandle {
  std::uint32_t uAttributes = 0;
  std::array<std::uint8_t, 16> aUuid{};
  bool oIsNull() const;
  bool operator==(const SContextHandle&) const = default;
};

class CNdrWriter {
 public:
  // Pads with zero bytes to a multiple of n (1, 2, 4 or 8).
  void Align(std::size_t n);
  void WriteUInt8(std::uint8_t v);
  void WriteUInt16(std::uint16_t v);
  void WriteUInt32(std::uint32_t v);
  void WriteUInt64(std::uint64_t v);
  void WriteInt16(std::int16_t v) { WriteUInt16(static_cast<std::uint16_t>(v)); }
  void WriteInt32(std::int32_t v) { WriteUInt32(static_cast<std::uint32_t>(v)); }
  void WriteInt64(std::int64_t v) { WriteUInt64(static_cast<std::uint64_t>(v)); }
  void WriteDouble(double v);
  // One byte, 1 for true.
  void WriteBoolean(bool v);
  // Raw bytes without alignment (the elements of a byte array).
  void WriteBytes(std::span<const std::uint8_t> bytes);
  // A unique pointer's referent id: 0 when absent, else the next id of this
  // writer (0x00020000, 0x00020004, ...). Returns present, so a caller writes the pointee then.
  bool oWriteUniquePointer(bool present);
  // The maximum count of a conformant array (or the hoisted conformance of a
  // structure whose last member is one): aligned 4-byte count.
  void WriteConformance(std::uint32_t maxCount) { WriteUInt32(maxCount); }
  // Offset and actual count of a varying array.
  void WriteVariance(std::uint32_t offset, std::uint32_t actualCount);
  // Conformant-varying strings with their terminating zero: max = actual =
  // length + 1, offset 0. A wide string's units are written as UTF-16 (a
  // wchar_t above 0xFFFF as its surrogate pair).
  void WriteStringA(const std::string& text);
  void WriteStringW(const std::wstring& text);
  void WriteContextHandle(const SContextHandle& handle);

  // Queues the pointee of an embedded pointer; FlushDeferred writes the queue
  // in order, each pointee followed by the pointees it deferred itself.
  void Defer(std::function<void(CNdrWriter&)> writePointee);
  void FlushDeferred();

  const std::vector<std::uint8_t>& vData() const { return mvData; }
  std::vector<std::uint8_t> vTake() { return std::move(mvData); }

 private:
  void Append(const void* p, std::size_t n);
  std::vector<std::uint8_t> mvData;
  std::uint32_t muNextReferent = 0;
  std::deque<std::function<void(CNdrWriter&)>> mDeferred;
};

// Reads stub data. Every read is bounds-checked: data that ends too early,
// counts that do not fit the remaining bytes, a varying part outside its
// conformance or a string without its terminator throw
// CRpcException(RPC_X_BAD_STUB_DATA).
class CNdrReader {
 public:
  // The reader refers to the data, which must outlive it.
  explicit CNdrReader(std::span<const std::uint8_t> data) : mData(data) {}
  CNdrReader(std::vector<std::uint8_t>&&) = delete;  // a temporary would dangle
  void Align(std::size_t n);
  std::uint8_t uReadUInt8();
  std::uint16_t uReadUInt16();
  std::uint32_t uReadUInt32();
  std::uint64_t uReadUInt64();
  std::int16_t iReadInt16() { return static_cast<std::int16_t>(uReadUInt16()); }
  std::int32_t iReadInt32() { return static_cast<std::int32_t>(uReadUInt32()); }
  std::int64_t iReadInt64() { return static_cast<std::int64_t>(uReadUInt64()); }
  double dReadDouble();
  // Any non-zero byte is true.
  bool oReadBoolean();
  std::vector<std::uint8_t> vReadBytes(std::size_t count);
  // True when the referent id is not 0.
  bool oReadUniquePointer();
  // A maximum count, checked against the bytes left for elements of
  // elementSize bytes (so a huge count cannot make the caller allocate).
  std::uint32_t uReadConformance(std::size_t elementSize);
  // Offset and actual count of a varying array; offset + actual must not
  // exceed maxCount, and actual elements of elementSize must fit.
  std::uint32_t uReadVariance(std::uint32_t maxCount, std::size_t elementSize);
  // Conformant-varying strings at offset 0; the terminating zero is required
  // and dropped.
  std::string sReadStringA();
  std::wstring sReadStringW();
  SContextHandle hReadContextHandle();

  void Defer(std::function<void(CNdrReader&)> readPointee);
  void FlushDeferred();

  std::size_t uPosition() const { return muPos; }
  std::size_t uRemaining() const { return mData.size() - muPos; }

 private:
  const std::uint8_t* pTake(std::size_t n);
  std::uint32_t uReadStringCounts(std::size_t unitSize);
  std::span<const std::uint8_t> mData;
  std::size_t muPos = 0;
  std::deque<std::function<void(CNdrReader&)>> mDeferred;
};
