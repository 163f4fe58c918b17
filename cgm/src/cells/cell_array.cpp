// Decoding of the cells of CELL ARRAY: run-length and packed streams.
#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>

#include "cells/partitions.h"
#include "elements/primitives.h"
#include "metafold/message_ids.h"
#include "metafold/messages.h"
#include "metafold/state.h"

namespace metafold_cell_array {

// Cells held at most: 64 Mi (a picture of 8192 x 8192 cells).
constexpr std::uint64_t kMaxCells = std::uint64_t{1} << 26;

// A bit reader that knows the end of its stream.
struct SBoundedBits {
  CBitStreamer Reader;
  // Counts the bits taken from Reader and must move with it; the end check relies on this count
  // alone.
  std::uint64_t uPos = 0;
  std::uint64_t uTotal;
  SBoundedBits(const unsigned char* data, std::uint64_t length)
      : Reader(reinterpret_cast<const char*>(data)), uTotal(length * 8) {}
  // uRead does not check the end itself, so callers ask here first.
  bool oHas(std::uint64_t bits) const { return uPos + bits <= uTotal; }
  std::uint64_t uRead(int bits) {
    uPos += static_cast<std::uint64_t>(bits);
    return Reader.iReadBits(bits);
  }
  // To the next 16-bit boundary of the stream.
  void Align16() {
    // Rounds up to a multiple of 16: position 40 gives 48, position 48 stays.
    const std::uint64_t next = (uPos + 15) / 16 * 16;
    if (next == uPos) return;
    if (next > uTotal) {
      // The boundary lies past the data, so the position is set to the end and oHas refuses
      // further bits; Reader is left where it is.
      uPos = uTotal;
      return;
    }
    Reader.Skip(static_cast<int>(next - uPos));
    uPos = next;
  }
};

std::string sUnsupported(DWORD bits, bool direct) {
  return "CELLARRAY, LocalColorPrecision=" + std::to_string(bits) + " is not supported (" +
         (direct ? "direct" : "indexed") + " color selection mode)";
}

}  // namespace metafold_cell_array

// Bytes before the cells: three corner points (six coordinates), then nx, ny and the local
// precision as integers, then a two-byte enumeration. With 2-byte coordinates and integers that is
// 12 + 6 + 2 = 20.
DWORD CStrctCellArr::uGetStrmOffset() const {
  const SGlobalParams& state = rState();
  return 6 * state.uGetVdcSize() + 3 * state.uGetIntSize() + 2;
}

DWORD CStrctCellArr::uGetStrmLen() const {
  const std::uint64_t total = metafold_cells::uJoinedParamLen(SElemInfo);
  const DWORD offset = uGetStrmOffset();
  // The comparison keeps the unsigned subtraction from wrapping when the element ends before its
  // cells.
  return total > offset ? static_cast<DWORD>(total - offset) : 0;
}

// The caller owns the array and frees it with delete[]. At least one byte is allocated even for an
// empty stream, and length ends up as the number of bytes really copied.
char* CStrctCellArr::pcGetStream(DWORD& length) const {
  length = uGetStrmLen();
  auto* stream = new char[length ? length : 1];
  length = static_cast<DWORD>(metafold_cells::uCopyJoinedParams(SElemInfo, uGetStrmOffset(), length, stream));
  return stream;
}

void CStrctCellArr::InitCellVector() {
  using namespace metafold_cell_array;
  const SGlobalParams& state = rState();
  const bool direct = state.oDirectColor;
  // A positive local precision wins, 0 falls back to the precision of the state, and a negative
  // one leaves 0 bits, which is rejected below.
  DWORD bits = miLocalPrec > 0 ? static_cast<DWORD>(miLocalPrec) : 0;
  if (miLocalPrec == 0) bits = direct ? state.uColorPrec : state.uColorIndexPrec;
  if (miLocalPrec < 0) bits = 0;
  // A direct colour has three components, so a precision of 8 means 24 bits per cell.
  if (direct) bits *= 3;
  if (bits == 0 || bits > 32) ThrowCgm(metafold_msg::kInvalidParameter, sUnsupported(bits, direct));
  if (!moPacked && direct && bits != 12 && bits != 24) ThrowCgm(metafold_msg::kInvalidParameter, sUnsupported(bits, direct));
  // The 16 extra cells per row leave room for the filler cells of DecodePacked, at most 15 with
  // 1-bit cells. The limit is tested before anything is reserved.
  const std::uint64_t cells = (static_cast<std::uint64_t>(muNx) + 16) * muNy;
  if (cells > kMaxCells)
    ThrowCgm(metafold_msg::kInvalidParameter, "CELLARRAY, Width=" + std::to_string(muNx) + ", Height=" + std::to_string(muNy) +
                        ": too many cells");
  mviCells.clear();
  miPadCells = 0;
  mviCells.reserve(static_cast<std::size_t>(muNx) * muNy);
  if (moPacked && bits % 8 == 0) {
    DecodePackedBytes(bits / 8);
  } else {
    DWORD length = 0;
    std::unique_ptr<char[]> stream(pcGetStream(length));
    const auto* data = reinterpret_cast<const unsigned char*>(stream.get());
    if (!moPacked) {
      // Run-length data fill their own missing cells with 0, so this branch returns before the
      // padding at the end.
      DecodeRunLength(data, length, bits, direct);
      moPacked = true;
      return;
    }
    DecodePacked(data, length, bits);
  }
  // A short packed stream is filled up to full rows, filler cells included, so that indexing by
  // row stays within the vector: direct cells get 0xFFFFFF, indexed ones 0.
  const std::size_t wanted = static_cast<std::size_t>(muNx + static_cast<DWORD>(miPadCells)) * muNy;
  if (mviCells.size() < wanted) mviCells.resize(wanted, direct ? 0xFFFFFF : 0);
}

void CStrctCellArr::DecodeRunLength(const unsigned char* stream, DWORD length, DWORD bits, bool direct) {
  metafold_cell_array::SBoundedBits reader(stream, length);
  const int countBits = static_cast<int>(8 * rState().uGetIntSize());
  // Both count from 1; column is the place where the next run starts.
  std::uint64_t column = 1, row = 1;
  while (row <= muNy && reader.oHas(static_cast<std::uint64_t>(countBits) + bits)) {
    const std::uint64_t count = reader.uRead(countBits);
    auto colour = static_cast<std::uint32_t>(reader.uRead(static_cast<int>(bits)));
    if (direct && bits == 24) {
      // Swaps the first and last component so that the first ends in the low byte: 0xFF8000
      // becomes 0x0080FF. The 12-bit case does the same with nibbles, 0xF80 becoming 0x08F.
      colour = ((colour >> 16) & 0xFF) | (colour & 0xFF00) | ((colour & 0xFF) << 16);
    } else if (direct && bits == 12) {
      colour = ((colour & 0xF) << 8) | (colour & 0xF0) | ((colour >> 8) & 0xF);
    }
    // A run may end exactly at the row end but not cross it. With a width of 10 and column 8, a
    // count of 3 is accepted and 4 throws.
    if (column + count > static_cast<std::uint64_t>(muNx) + 1)
      ThrowCgm(metafold_msg::kInvalidParameter, "CELLARRAY, Width=" + std::to_string(muNx) + ", at cell(x=" + std::to_string(column) +
                          ", y=" + std::to_string(row) + "): runlength of '" + std::to_string(count));
    mviCells.insert(mviCells.end(), static_cast<std::size_t>(count), static_cast<int>(colour));
    column += count;
    if (column > muNx) {
      column = 1;
      ++row;
      reader.Align16();
    }
  }
  const std::size_t wanted = static_cast<std::size_t>(muNx) * muNy;
  if (mviCells.size() < wanted) mviCells.resize(wanted, 0);
}

void CStrctCellArr::DecodePackedBytes(DWORD size) {
  // Cells of whole bytes are read from the partitions in place. After every
  // row one byte is skipped when the stream position is odd.
  const std::uint64_t offset = uGetStrmOffset();
  // base counts parameter bytes of earlier partitions, pos the cell bytes consumed. These and the
  // variables below live outside the lambda because a row, or even a single cell, can continue in
  // the next partition.
  std::uint64_t base = 0, pos = 0;
  DWORD x = 0, y = 0, have = 0;
  unsigned char cell[4] = {0, 0, 0, 0};
  bool skip = false;
  metafold_cells::ForEachPartition(SElemInfo, [&](const char* data, std::uint64_t length) {
    // Skips the parameters before the cells, even if they span partitions: with offset 20 and a
    // first partition of 12 bytes, 12 are skipped there and 8 in the next.
    const std::uint64_t start = base >= offset ? 0 : std::min(length, offset - base);
    base += length;
    const auto* p = reinterpret_cast<const unsigned char*>(data) + start;
    const auto* end = reinterpret_cast<const unsigned char*>(data) + length;
    while (p < end && y < muNy) {
      if (skip) {
        ++p;
        ++pos;
        skip = false;
        continue;
      }
      if (size == 1) {
        // Copies up to the end of the row or of the partition, whichever comes first.
        const auto run = static_cast<DWORD>(std::min<std::uint64_t>(muNx - x, static_cast<std::uint64_t>(end - p)));
        mviCells.insert(mviCells.end(), p, p + run);
        p += run;
        pos += run;
        x += run;
      } else if (x < muNx) {
        cell[have++] = *p++;
        ++pos;
        if (have == size) {
          have = 0;
          ++x;
          switch (size) {
            case 2: mviCells.push_back(static_cast<short>((cell[0] << 8) | cell[1])); break;
            // The first byte goes to the low end, the same layout DecodeRunLength gives 24-bit
            // colours; the 2- and 4-byte cells are read high byte first.
            case 3: mviCells.push_back(cell[0] | (cell[1] << 8) | (cell[2] << 16)); break;
            default:
              mviCells.push_back(static_cast<int>((static_cast<std::uint32_t>(cell[0]) << 24) |
                                                  (static_cast<std::uint32_t>(cell[1]) << 16) |
                                                  (static_cast<std::uint32_t>(cell[2]) << 8) | cell[3]));
          }
        }
      }
      if (x == muNx) {
        x = 0;
        ++y;
        // The filler byte is only noted here, as it may be the first byte of the next partition. A
        // row of 5 one-byte cells leaves pos at 5, so one byte is dropped.
        skip = (pos & 1) != 0;
      }
    }
  });
}

void CStrctCellArr::DecodePacked(const unsigned char* stream, DWORD length, DWORD bits) {
  // Rows start on 16-bit boundaries; whole filler cells where bits divide 16.
  const DWORD padBits = (16 - static_cast<DWORD>((static_cast<std::uint64_t>(muNx) * bits) % 16)) % 16;
  // Ten 4-bit cells take 40 bits, leaving 8 bits or 2 filler cells. They are stored too, so a row
  // in mviCells is muNx + miPadCells long. With 12-bit cells the count is 0 and Align16 skips the
  // padding instead.
  miPadCells = 16 % bits == 0 ? static_cast<int>(padBits / bits) : 0;
  metafold_cell_array::SBoundedBits reader(stream, length);
  const DWORD perRow = muNx + static_cast<DWORD>(miPadCells);
  for (DWORD y = 0; y < muNy && reader.oHas(bits); ++y) {
    for (DWORD x = 0; x < perRow && reader.oHas(bits); ++x)
      mviCells.push_back(static_cast<int>(reader.uRead(static_cast<int>(bits))));
    reader.Align16();
  }
}
