#include "deflate_join.h"

#include <cstring>

namespace packrat {

namespace {
constexpr std::size_t kScratchBytes = 64u << 10;
// An empty stored block's length and its complement, behind its three
// header bits and the padding to the byte boundary.
constexpr unsigned char kEmptyStoredLengths[] = {0x00, 0x00, 0xFF, 0xFF};
}  // namespace

CDeflateJoiner::CDeflateJoiner() : moReady(inflateInit2(&mInflater, -MAX_WBITS) == Z_OK) {}

CDeflateJoiner::~CDeflateJoiner() {
  if (moReady) inflateEnd(&mInflater);
}

bool CDeflateJoiner::oOpenEnd(std::vector<unsigned char>& stream, std::size_t begin, const unsigned char* source,
                              std::size_t size) {
  if (!moReady || begin >= stream.size()) return false;
  if (mScratch.empty()) mScratch.resize(kScratchBytes);
  inflateReset(&mInflater);
  unsigned char* data = stream.data() + begin;
  const std::size_t length = stream.size() - begin;
  mInflater.next_in = data;
  mInflater.avail_in = static_cast<uInt>(length);
  // Where the final bit of the block being inflated is: the first bit of
  // its header (bits count from the lowest of a byte).
  std::size_t headerByte = 0;
  unsigned headerBit = 1;
  std::size_t produced = 0;
  for (;;) {
    mInflater.next_out = mScratch.data();
    mInflater.avail_out = static_cast<uInt>(mScratch.size());
    // Z_BLOCK: inflate stops after each block, before the next header.
    const int status = inflate(&mInflater, Z_BLOCK);
    const std::size_t made = mScratch.size() - mInflater.avail_out;
    if (made > size - produced || std::memcmp(mScratch.data(), source + produced, made) != 0) return false;
    produced += made;
    if (status != Z_OK) return false;  // the stream ends only after its last block was passed here
    if ((mInflater.data_type & 128) == 0) continue;
    // The bits of the last byte taken that the next header would use.
    const unsigned unused = static_cast<unsigned>(mInflater.data_type) & 7u;
    const std::size_t used = static_cast<std::size_t>(mInflater.next_in - data);
    if ((mInflater.data_type & 64) == 0) {
      headerByte = unused != 0 ? used - 1 : used;
      headerBit = unused != 0 ? 0x100u >> unused : 1u;
      continue;
    }
    // Behind the last block.
    if (produced != size || used != length) return false;
    data[headerByte] &= static_cast<unsigned char>(~headerBit);
    // The empty stored block: three zero header bits, zeros to the byte
    // boundary (in the last byte when three bits are left there, else in a
    // byte of their own), then the lengths.
    if (unused != 0) data[used - 1] &= static_cast<unsigned char>((1u << (8u - unused)) - 1u);
    if (unused < 3) stream.push_back(0);
    stream.insert(stream.end(), std::begin(kEmptyStoredLengths), std::end(kEmptyStoredLengths));
    return true;
  }
}

}  // namespace packrat
