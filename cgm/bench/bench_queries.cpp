// The publishing library's hotspot read of a CGM with 5,000 hotspots against
// the parse alone; decoding a 4000 x 4000 packed 8-bit cell array against
// copying its bytes into an int vector.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "../tests/file/cgm_writer.h"
#include "elements/primitives.h"
#include "metafold/file.h"
#include "metafold/state.h"

namespace metafold_query_bench {

// Times hotspot queries on a generated CGM and the unpacking of a cell array, each beside a
// simpler baseline. The hotspot pair opens and parses the same temporary file in every iteration,
// so the difference between the two is the cost of the queries. The cell pair works on static data
// made from the same values: an encoded element that is unpacked again and again, and a plain byte
// string that is widened to ints.
struct SHotspotFile {
  std::string Path;
  SHotspotFile() {
    using namespace cgmw;
    std::string bytes = BegMf("m") + MfVersion(4) + BegPic("p") + VdcExt(0, 0, 30000, 20000) + BegPicBody();
    for (int i = 0; i < 5000; ++i) {
      const std::string id = "hs" + std::to_string(i);
      // The ids are all different, but the names repeat after 4000: hotspots 0 and 4000 are both
      // "Name 0". The 5000 hotspots therefore share 4000 distinct names.
      bytes += BegAps(id, "grobject") + ApsAttrStr("name", "Name " + std::to_string(i % 4000)) +
               ApsAttrRegion(1, {i % 30000, i % 20000, i % 30000 + 50, i % 20000 + 50}) +
               Text(i % 30000, i % 20000, std::to_string(i)) + Polyline({0, 0, 10, 10, 20, 0}) + EndAps();
    }
    bytes += EndPic() + EndMf();
    Path = (std::filesystem::temp_directory_path() / "metafold-bench-hotspots.cgm").string();
    FILE* f = std::fopen(Path.c_str(), "wb");
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
  }
  ~SHotspotFile() { std::filesystem::remove(Path); }
};

const std::string& rsHotspotPath() {
  // The static object keeps the returned reference valid and the file on disk until the program
  // ends, when its destructor removes the file.
  static SHotspotFile file;
  return file.Path;
}

void BM_HotspotRead(benchmark::State& state) {
  const std::wstring path(rsHotspotPath().begin(), rsHotspotPath().end());
  for (auto _ : state) {
    // A new object for each iteration, so that nothing an earlier parse or query left behind can
    // shorten this one. The result containers are new as well and start empty.
    CFileCGM file(path);
    file.Parse(CStructCGM::eOutParseHotspots, nullptr);
    std::set<std::wstring> names;
    std::map<std::wstring, std::wstring> ids;
    file.GetHotspotNames(names);
    file.GetHotspotIdNames(ids);
    double width = 0, height = 0;
    file.GetSize(width, height);
    DWORD layers = 0;
    file.GetLayerCnt(layers);
    auto info = std::make_unique<CCgmInfo>();
    file.GetCgmInfo(*info);
    benchmark::DoNotOptimize(info->vHSInfo.size() + names.size() + ids.size() + layers);
  }
}

void BM_HotspotParseOnly(benchmark::State& state) {
  const std::wstring path(rsHotspotPath().begin(), rsHotspotPath().end());
  for (auto _ : state) {
    CFileCGM file(path);
    file.Parse(CStructCGM::eOutParseHotspots, nullptr);
    benchmark::DoNotOptimize(file.rGetElements().size());
  }
}

constexpr DWORD kSide = 4000;

struct SCellFixture {
  SGlobalParams State;
  std::unique_ptr<CStrctCellArr> pCells;
  std::string Stream;
  SCellFixture() {
    State.SetDefaults(nullptr, false, false);
    std::vector<int> cells(static_cast<std::size_t>(kSide) * kSide);
    // Values run through 0..250 and so fit the 8-bit cells; for example, i = 36 gives 252 % 251 =
    // 1.
    for (std::size_t i = 0; i < cells.size(); ++i) cells[i] = static_cast<int>(i * 7 % 251);
    pCells = std::make_unique<CStrctCellArr>(SPoint(0, 0), SPoint(kSide, 0), SPoint(0, kSide), kSide, kSide, 8, cells,
                                             State);
    Stream.assign(cells.size(), '\0');
    // Where char is signed, a value above 127 is stored as negative: 200 becomes -56. The copy
    // loop goes through unsigned char to get 200 back.
    for (std::size_t i = 0; i < cells.size(); ++i) Stream[i] = static_cast<char>(cells[i]);
  }
};

SCellFixture& rCells() {
  static SCellFixture fixture;
  return fixture;
}

void BM_InitCellVector(benchmark::State& state) {
  SCellFixture& f = rCells();
  for (auto _ : state) {
    f.pCells->InitCellVector();
    benchmark::DoNotOptimize(f.pCells->rviGetCells().data());
  }
}

// The vector is sized once, as the element's cells keep their capacity.
void BM_CopyBytesToInts(benchmark::State& state) {
  SCellFixture& f = rCells();
  std::vector<int> cells(f.Stream.size());
  for (auto _ : state) {
    for (std::size_t i = 0; i < f.Stream.size(); ++i) cells[i] = static_cast<unsigned char>(f.Stream[i]);
    benchmark::DoNotOptimize(cells.data());
    // Makes the compiler treat the written ints as read, so that it cannot drop the stores of an
    // iteration whose results the next one overwrites.
    benchmark::ClobberMemory();
  }
}

}  // namespace metafold_query_bench

BENCHMARK(metafold_query_bench::BM_HotspotRead)->Unit(benchmark::kMillisecond);
BENCHMARK(metafold_query_bench::BM_HotspotParseOnly)->Unit(benchmark::kMillisecond);
BENCHMARK(metafold_query_bench::BM_InitCellVector)->Unit(benchmark::kMillisecond);
BENCHMARK(metafold_query_bench::BM_CopyBytesToInts)->Unit(benchmark::kMillisecond);
