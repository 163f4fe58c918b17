// Reading bits, most significant bit of each byte first.
#include "fundel/exception.h"
#include "metafold/element.h"

std::uint64_t CBitStreamer::iReadBits(int count) {
  if (count > 64) throw CVXExceptionA(MsgId{0xFFFFFFFF}, nullptr, nullptr, nullptr, nullptr, eLogError);
  std::uint64_t value = 0;
  for (int i = 0; i < count; ++i) value = (value << 1) | (oReadBit() ? 1 : 0);
  return value;
}

bool CBitStreamer::oReadBit() {
  const bool bit = (static_cast<unsigned char>(*mpcByte) >> (7 - miBit)) & 1;
  if (++miBit == 8) {
    miBit = 0;
    ++mpcByte;
  }
  return bit;
}

void CBitStreamer::Skip(int count) {
  long long position = (mpcByte - mpcStart) * 8LL + miBit + count;
  mpcByte = mpcStart + (position >> 3);
  miBit = static_cast<int>(position & 7);
}

void CBitStreamer::Align(unsigned bytes) {
  if (bytes == 0) return;
  const long long position = (mpcByte - mpcStart) * 8LL + miBit;
  const long long unit = 8LL * bytes;
  const long long rest = position % unit;
  if (rest) Skip(static_cast<int>(unit - rest));
}
