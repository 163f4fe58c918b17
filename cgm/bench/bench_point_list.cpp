// Decoding of a long point list through CStructPointN against a hand-written
// big-endian load of the same bytes (16-bit integer VDC, partitions of
// 32766 bytes as SetHeader lays them out).
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "layouts/layouts.h"
#include "metafold/state.h"

namespace {

// Times the decoding of one list of ten million points, once by constructing a CStructPointN from
// an element's SInfo and once by a loop that loads the bytes itself. Both read the same encoded
// element, which a static fixture makes once from generated points. Both also build a new point
// vector in each iteration, so allocation counts on either side.
constexpr DWORD kPoints = 10'000'000;

struct SPointListFixture {
  // Declared before pList and so destroyed after it, which keeps the state alive as long as the
  // list built with it.
  SGlobalParams State;
  std::unique_ptr<CStructPointN> pList;
  SPointListFixture() {
    State.SetDefaults(nullptr, false, false);
    std::vector<SPoint> points;
    points.reserve(kPoints);
    // x stays in 0..29999 and y in -19999..0, so both fit a signed 16-bit integer.
    for (DWORD i = 0; i < kPoints; ++i) points.emplace_back(static_cast<int>(i % 30000), -static_cast<int>(i % 20000));
    pList = std::make_unique<CStructPointN>(eCGMPolyline, points, State, 0);
  }
};

SPointListFixture& rFixture() {
  static SPointListFixture fixture;
  return fixture;
}

void BM_PointListDecode(benchmark::State& bench) {
  SPointListFixture& fixture = rFixture();
  for (auto _ : bench) {
    CStructPointN decoded(fixture.pList->rSGetInfo(), 0);
    benchmark::DoNotOptimize(decoded.rvGetPoints().data());
  }
  bench.SetItemsProcessed(bench.iterations() * kPoints);
}

// The reference: big-endian 16-bit loads, stepping over the partition words.
void BM_HandWrittenLoad(benchmark::State& bench) {
  SPointListFixture& fixture = rFixture();
  const SInfo& info = fixture.pList->rSGetInfo();
  const auto* bytes = reinterpret_cast<const std::uint8_t*>(info.pcData);
  const std::size_t total = info.uLen + 2;
  for (auto _ : bench) {
    std::vector<SPoint> points;
    points.reserve(kPoints);
    std::size_t pos = 2;
    std::uint8_t pending[4];
    int have = 0;
    while (pos + 2 <= total) {
      const unsigned word = (bytes[pos] << 8) | bytes[pos + 1];
      // The low 15 bits give the partition's length; the top bit, tested at the end of the loop,
      // says that another partition follows.
      std::size_t left = word & 0x7FFF;
      pos += 2;
      const std::uint8_t* p = bytes + pos;
      pos += left;
      // Completes a point split between partitions. 32766 is 4 * 8191 + 2, so the first partition
      // leaves two bytes, the x, in pending; the next supplies the y here and then holds exactly
      // 8191 whole points.
      while (have && left) {
        pending[have++ & 3] = *p++;
        --left;
        if (have == 4) {
          points.emplace_back(static_cast<std::int16_t>((pending[0] << 8) | pending[1]),
                              static_cast<std::int16_t>((pending[2] << 8) | pending[3]));
          have = 0;
        }
      }
      for (; left >= 4; left -= 4, p += 4)
        points.emplace_back(static_cast<std::int16_t>((p[0] << 8) | p[1]), static_cast<std::int16_t>((p[2] << 8) | p[3]));
      while (left--) pending[have++ & 3] = *p++;
      if (!(word & 0x8000)) break;
    }
    benchmark::DoNotOptimize(points.data());
  }
  bench.SetItemsProcessed(bench.iterations() * kPoints);
}

}  // namespace

BENCHMARK(BM_PointListDecode)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HandWrittenLoad)->Unit(benchmark::kMillisecond);
