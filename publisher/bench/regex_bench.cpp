// CRegexCache::get on 8 threads against compiling the pattern per call.
#include <benchmark/benchmark.h>

#include <regex>
#include <string>

#include "settings/regex_cache.h"

namespace {
// Group 1 takes the whole digits, group 2 the optional decimals: "12,5 h" gives 12 and 5, while
// "7" leaves group 2 unmatched.
const std::string kHoursPattern = "^(\\d+)(?:[,.](\\d*))?\\s*[hH]?$";

void BM_RegexCacheGet(benchmark::State& state) {
  // The address is consumed so that the lookup is not optimised away.
  for (auto _ : state) benchmark::DoNotOptimize(&CRegexCache::get(kHoursPattern));
}
BENCHMARK(BM_RegexCacheGet)->Threads(8)->UseRealTime();

void BM_RegexCompilePerCall(benchmark::State& state) {
  for (auto _ : state) {
    std::regex compiled(kHoursPattern, std::regex_constants::ECMAScript);
    benchmark::DoNotOptimize(&compiled);
  }
}
BENCHMARK(BM_RegexCompilePerCall)->Threads(8)->UseRealTime();
}  // namespace
