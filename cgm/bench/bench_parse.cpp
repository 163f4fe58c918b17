// Parse of a generated 50 MiB binary CGM (polylines of 100 points) against a
// loop that walks the same buffer with GetHeader / SInfo::MoveNext and
// decodes every point list into one reused vector.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "layouts/layouts.h"
#include "metafold/file.h"

namespace {

// Times two full parses of one generated binary CGM, under different output choices, against a
// bare walk that reads headers and decodes point lists. A static fixture builds the bytes once,
// keeps them in memory and writes them to a temporary file; the parses open that file by path,
// while the walk reads the memory copy. Words go out high byte first, and a header word is
// composed as class << 12, id << 5 and a five-bit length.
std::string ParseBenchWord(int v) { return {static_cast<char>((v >> 8) & 0xFF), static_cast<char>(v & 0xFF)}; }

struct SParseBenchFile {
  std::string Path;
  std::string Bytes;
  SParseBenchFile() {
    // A length field of 31 marks the long form, where the next word holds the real length. The 100
    // points take 400 bytes, too many for the short form, which ends at 30.
    auto elem = [](int cls, int id, const std::string& params) {
      std::string out = ParseBenchWord((cls << 12) | (id << 5) | 31) + ParseBenchWord(static_cast<int>(params.size()));
      return out + params;
    };
    std::string points;
    for (int k = 0; k < 100; ++k) points += ParseBenchWord(k * 7 % 30000) + ParseBenchWord(k * 13 % 20000);
    const std::string line = elem(4, 1, points);
    // The parameters here are two bytes each ("\1m" is a length byte and one letter), so no
    // padding byte is needed.
    Bytes = ParseBenchWord((0 << 12) | (1 << 5) | 2) + std::string("\1m") + ParseBenchWord((1 << 12) | (1 << 5) | 2) +
            ParseBenchWord(1) + ParseBenchWord((0 << 12) | (3 << 5) | 2) + std::string("\1p") +
            ParseBenchWord((0 << 12) | (4 << 5));
    while (Bytes.size() < 50u * 1024 * 1024) Bytes += line;
    Bytes += ParseBenchWord((0 << 12) | (5 << 5)) + ParseBenchWord((0 << 12) | (2 << 5));
    Path = (std::filesystem::temp_directory_path() / "metafold-bench-parse.cgm").string();
    FILE* f = std::fopen(Path.c_str(), "wb");
    std::fwrite(Bytes.data(), 1, Bytes.size(), f);
    std::fclose(f);
  }
  ~SParseBenchFile() { std::filesystem::remove(Path); }
};

SParseBenchFile& rParseBenchFile() {
  static SParseBenchFile file;
  return file;
}

void BM_ParseFlags32(benchmark::State& state) {
  // Builds the fixture before the timed loop, so that generating and writing the file is not
  // measured.
  rParseBenchFile();
  for (auto _ : state) {
    CFileCGM file(rParseBenchFile().Path);
    file.Parse(CStructCGM::eOutSaveSvg, nullptr);
    benchmark::DoNotOptimize(file.rGetElements().size());
  }
}

void BM_ParseFlags0(benchmark::State& state) {
  rParseBenchFile();
  for (auto _ : state) {
    CFileCGM file(rParseBenchFile().Path);
    file.Parse(CStructCGM::eOutParseHotspots, nullptr);
    benchmark::DoNotOptimize(file.rGetElements().size());
  }
}

void BM_WalkReference(benchmark::State& state) {
  const std::string& bytes = rParseBenchFile().Bytes;
  SGlobalParams params;
  params.SetDefaults(nullptr, false, false);
  std::vector<SPoint> points;
  for (auto _ : state) {
    SInfo info;
    info.pcData = bytes.data();
    info.pSGlobalParams = &params;
    const char* end = bytes.data() + bytes.size();
    std::size_t total = 0;
    while (info.pcData < end) {
      CStructCGM::GetHeader(end, info);
      if ((info.iClass == 4 && info.uID == 1)) {
        points.clear();
        const char* p = info.pcData + info.uHeaderLen;
        // uLen counts from behind the first header word, hence the 2. Reading straight on to q
        // works because each polyline here has a single partition.
        const char* q = info.pcData + 2 + info.uLen;
        for (; p + 4 <= q; p += 4) CStructPoint::Read(points.emplace_back(), p, params);
        total += points.size();
      }
      info.MoveNext();
    }
    benchmark::DoNotOptimize(total);
  }
}

}  // namespace

BENCHMARK(BM_ParseFlags32)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ParseFlags0)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WalkReference)->Unit(benchmark::kMillisecond);
