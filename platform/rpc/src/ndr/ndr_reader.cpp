// NDR reader: every read checks the bytes left, counts are checked before a
// caller allocates for them.
#include "rpc/ndr.h"

#include <cstring>

const std::uint8_t* CNdrReader::pTake(std::size_t n) {
  if (n > uRemaining()) throw CRpcException(RPC_X_BAD_STUB_DATA);
  const std::uint8_t* p = mData.data() + muPos;
  muPos += n;
  return p;
}

void CNdrReader::Align(std::size_t n) {
  const std::size_t pad = (n - muPos % n) % n;
  pTake(pad);
}

std::uint8_t CNdrReader::uReadUInt8() { return *pTake(1); }

std::uint16_t CNdrReader::uReadUInt16() {
  Align(2);
  const std::uint8_t* p = pTake(2);
  return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}

std::uint32_t CNdrReader::uReadUInt32() {
  Align(4);
  const std::uint8_t* p = pTake(4);
  std::uint32_t v = 0;
  for (int i = 3; i >= 0; --i) v = (v << 8) | p[i];
  return v;
}

std::uint64_t CNdrReader::uReadUInt64() {
  Align(8);
  const std::uint8_t* p = pTake(8);
  std::uint64_t v = 0;
  for (int i = 7; i >= 0; --i) v = (v << 8) | p[i];
  return v;
}

double CNdrReader::dReadDouble() {
  const std::uint64_t bits = uReadUInt64();
  double v;
  std::memcpy(&v, &bits, sizeof v);
  return v;
}

bool CNdrReader::oReadBoolean() { return uReadUInt8() != 0; }

std::vector<std::uint8_t> CNdrReader::vReadBytes(std::size_t count) {
  const std::uint8_t* p = pTake(count);
  return std::vector<std::uint8_t>(p, p + count);
}

bool CNdrReader::oReadUniquePointer() { return uReadUInt32() != 0; }

std::uint32_t CNdrReader::uReadConformance(std::size_t elementSize) {
  const std::uint32_t count = uReadUInt32();
  if (elementSize != 0 && count > uRemaining() / elementSize) throw CRpcException(RPC_X_BAD_STUB_DATA);
  return count;
}

std::uint32_t CNdrReader::uReadVariance(std::uint32_t maxCount, std::size_t elementSize) {
  const std::uint32_t offset = uReadUInt32();
  const std::uint32_t actual = uReadUInt32();
  if (offset > maxCount || actual > maxCount - offset) throw CRpcException(RPC_X_BAD_STUB_DATA);
  if (elementSize != 0 && actual > uRemaining() / elementSize) throw CRpcException(RPC_X_BAD_STUB_DATA);
  return actual;
}

// A string starts at offset 0: a varying part elsewhere is refused.
std::uint32_t CNdrReader::uReadStringCounts(std::size_t unitSize) {
  // The conformance is not checked against the bytes left: only the actual
  // count is transmitted.
  const std::uint32_t maxCount = uReadUInt32();
  const std::uint32_t offset = uReadUInt32();
  const std::uint32_t actual = uReadUInt32();
  if (offset != 0 || actual > maxCount || actual > uRemaining() / unitSize) throw CRpcException(RPC_X_BAD_STUB_DATA);
  return actual;
}

std::string CNdrReader::sReadStringA() {
  const std::uint32_t actual = uReadStringCounts(1);
  if (actual == 0) throw CRpcException(RPC_X_BAD_STUB_DATA);
  const std::uint8_t* p = pTake(actual);
  if (p[actual - 1] != 0) throw CRpcException(RPC_X_BAD_STUB_DATA);
  return std::string(reinterpret_cast<const char*>(p), actual - 1);
}

std::wstring CNdrReader::sReadStringW() {
  const std::uint32_t actual = uReadStringCounts(2);
  if (actual == 0) throw CRpcException(RPC_X_BAD_STUB_DATA);
  std::wstring text;
  text.reserve(actual - 1);
  for (std::uint32_t i = 0; i < actual; ++i) text.push_back(static_cast<wchar_t>(uReadUInt16()));
  if (text.back() != 0) throw CRpcException(RPC_X_BAD_STUB_DATA);
  text.pop_back();
  return text;
}

SContextHandle CNdrReader::hReadContextHandle() {
  SContextHandle handle;
  handle.uAttributes = uReadUInt32();
  std::memcpy(handle.aUuid.data(), pTake(16), 16);
  return handle;
}

void CNdrReader::Defer(std::function<void(CNdrReader&)> readPointee) { mDeferred.push_back(std::move(readPointee)); }

void CNdrReader::FlushDeferred() {
  auto queue = std::move(mDeferred);
  mDeferred.clear();
  for (auto& readPointee : queue) {
    readPointee(*this);
    FlushDeferred();
  }
}
