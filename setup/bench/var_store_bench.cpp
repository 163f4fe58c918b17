// CSetupVarStore::sGetVar over 500 variables against an unordered_map lookup
// of the same names, both returning a copy of the value.
#include <benchmark/benchmark.h>

#include <string>
#include <unordered_map>
#include <vector>

#include "vars/vars.h"

namespace {
constexpr int giVarCount = 500;

std::vector<std::string> vNames() {
  std::vector<std::string> names;
  // 7919 shares no factor with 100000, so the 500 numbers are distinct but out of order: index 13
  // gives 102947 and thus "SetupVariable2947".
  for (int i = 0; i < giVarCount; ++i) names.push_back("SetupVariable" + std::to_string(i * 7919 % 100000));
  return names;
}

void BM_SetupVarStoreGet(benchmark::State& state) {
  std::vector<std::string> names = vNames();
  CSetupVarStore store;
  for (const std::string& name : names) store.SetVar(name, "value of " + name, false, false);
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(store.sGetVar(names[i]));
    // The index wraps from 499 to 0, so the lookups cycle through all names and each one is a hit.
    i = (i + 1) % names.size();
  }
}
BENCHMARK(BM_SetupVarStoreGet);

void BM_UnorderedMapGet(benchmark::State& state) {
  std::vector<std::string> names = vNames();
  std::unordered_map<std::string, std::string> map;
  for (const std::string& name : names) map[name] = "value of " + name;
  std::size_t i = 0;
  for (auto _ : state) {
    auto found = map.find(names[i]);
    // The conditional yields a std::string by value, so a found value is copied.
    benchmark::DoNotOptimize(found == map.end() ? std::string() : found->second);
    i = (i + 1) % names.size();
  }
}
BENCHMARK(BM_UnorderedMapGet);
}  // namespace
