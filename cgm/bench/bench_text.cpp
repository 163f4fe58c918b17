// Parse of a generated 50 MiB clear-text CGM (polylines of 100 points with a
// few attribute records) against a loop that converts all its number tokens
// with strtod_l.
#include <benchmark/benchmark.h>

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <locale.h>
#include <string>

#include "metafold/file.h"

namespace {

// Times the parse of a generated clear-text CGM against a scan that only converts the numbers in
// the same text. The static fixture holds the text in memory for the scan and in a temporary file
// for the parse. Both report bytes processed from the size of that text, so their throughputs
// compare directly.
struct STextBenchFile {
  std::string Path;
  std::string Bytes;
  STextBenchFile() {
    Bytes = "BEGMF 'bench'; MFVERSION 1; BEGPIC 'p'; VDCEXT 0 0 30000 20000; BEGPICBODY;\n";
    int n = 0;
    while (Bytes.size() < 50u * 1024 * 1024) {
      Bytes += "LINEWIDTH " + std::to_string(1 + n % 5) + ".5; LINECOLR " + std::to_string(n % 200) + ";\nLINE";
      for (int k = 0; k < 100; ++k) {
        // The remainders keep every point inside the VDC extent of 30000 by 20000, while n shifts
        // the coordinates from one polyline to the next.
        Bytes += " (" + std::to_string((n + k * 7) % 30000) + ", " + std::to_string((n + k * 13) % 20000) + ")";
      }
      Bytes += ";\n";
      ++n;
    }
    Bytes += "ENDPIC; ENDMF;\n";
    Path = (std::filesystem::temp_directory_path() / "metafold-bench-text.cgm").string();
    FILE* f = std::fopen(Path.c_str(), "wb");
    std::fwrite(Bytes.data(), 1, Bytes.size(), f);
    std::fclose(f);
  }
  ~STextBenchFile() { std::filesystem::remove(Path); }
};

STextBenchFile& rTextBenchFile() {
  static STextBenchFile file;
  return file;
}

void BM_ParseText(benchmark::State& state) {
  rTextBenchFile();
  // Lives outside the loop so that the count from the last parse can be reported as a counter.
  std::size_t elements = 0;
  for (auto _ : state) {
    CFileCGM file(rTextBenchFile().Path);
    file.Parse(CStructCGM::eOutSaveSvg, nullptr);
    elements = file.rGetElements().size();
    benchmark::DoNotOptimize(elements);
  }
  state.counters["elements"] = static_cast<double>(elements);
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                          static_cast<std::int64_t>(rTextBenchFile().Bytes.size()));
}

void BM_TextNumbersReference(benchmark::State& state) {
  const std::string& bytes = rTextBenchFile().Bytes;
  // The "C" locale fixes the decimal separator as a point, so "1.5" is read whole whatever locale
  // the process runs in.
  const locale_t c = newlocale(LC_NUMERIC_MASK, "C", static_cast<locale_t>(nullptr));
  for (auto _ : state) {
    double sum = 0;
    const char* p = bytes.c_str();
    const char* end = p + bytes.size();
    while (p < end) {
      if ((*p >= '0' && *p <= '9') || *p == '-' || *p == '.') {
        char* next = nullptr;
        sum += strtod_l(p, &next, c);
        // A lone '-' or '.' converts nothing and leaves next at p; stepping on by one character
        // then keeps the loop from standing still.
        p = next > p ? next : p + 1;
      } else {
        ++p;
      }
    }
    benchmark::DoNotOptimize(sum);
  }
  freelocale(c);
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(bytes.size()));
}

}  // namespace

BENCHMARK(BM_ParseText)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TextNumbersReference)->Unit(benchmark::kMillisecond);
