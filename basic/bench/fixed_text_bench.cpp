// The compact "%.5f" text of drawing coordinates, as the SVG conversion
// appends them to a path's data, against std::to_chars' fixed text of the
// same values (which rounds alike but keeps the trailing zeros).
#include <benchmark/benchmark.h>

#include <charconv>
#include <random>
#include <string>
#include <vector>

#include "fundel/numbers.h"

namespace {

// Coordinates of an 800-unit drawing scaled from 16-bit VDC, as the figures
// hold them, with a share of whole and half values.
const std::vector<double>& rvCoordinates() {
  static const std::vector<double> values = [] {
    std::mt19937_64 random(5);
    std::uniform_int_distribution<int> vdc(-32767, 32767);
    std::vector<double> out(1u << 20);
    for (std::size_t i = 0; i < out.size(); ++i) {
      const double value = vdc(random) * (800.0 / 32767.0);
      out[i] = i % 8 == 0 ? static_cast<double>(static_cast<int>(value)) : i % 8 == 1 ? value * 0.5 : value;
    }
    return out;
  }();
  return values;
}

void BM_AppendFixedCompact(benchmark::State& state) {
  const std::vector<double>& values = rvCoordinates();
  std::string out;
  for (auto _ : state) {
    out.clear();
    for (double value : values) {
      AppendFixedCompact(out, value);
      out += ',';
    }
    benchmark::DoNotOptimize(out.data());
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * values.size()));
}

void BM_ToCharsFixed5(benchmark::State& state) {
  const std::vector<double>& values = rvCoordinates();
  std::string out;
  for (auto _ : state) {
    out.clear();
    for (double value : values) {
      char buffer[400];
      const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 5);
      out.append(buffer, static_cast<std::size_t>(result.ptr - buffer));
      out += ',';
    }
    benchmark::DoNotOptimize(out.data());
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * values.size()));
}

}  // namespace

BENCHMARK(BM_AppendFixedCompact)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ToCharsFixed5)->Unit(benchmark::kMillisecond);
