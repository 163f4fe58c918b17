// The find with fallbacks over 50,000 registered heads against a bare
// std::map find of the exact key.
#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

#include "pressel/dm_key.h"
#include "../tests/helpers/key_test_heads.h"

namespace dm_key_bench {
constexpr int kHeads = 50000;

struct SRegistry {
  std::vector<std::unique_ptr<key_test_heads::CKeyHead>> vHeads;
  std::map<std::wstring, CFileHead*> mRegistry;
  std::map<std::wstring, CFileHead*> mPlain;  // exact keys only
  std::vector<std::wstring> vExact, vOtherExt, vDmcOnly;
  SRegistry() {
    for (int i = 0; i < kHeads; ++i) {
      const std::wstring dmc = L"BIKE-AAA-D00-00-" + std::to_wstring(100000 + i) + L"-041A-D";
      vHeads.push_back(std::make_unique<key_test_heads::CKeyHead>(dmc, L"", L"", L"00" + std::to_wstring(i % 9 + 1),
                                                                  i % 2 == 0 ? L"de" : L"en"));
      InsertByDMKey(mRegistry, vHeads.back().get());
      vExact.push_back(sMakeDMKey(*vHeads.back()));
      mPlain[vExact.back()] = vHeads.back().get();
      // Another extension, same issue: found by the fourth fallback.
      vOtherExt.push_back(L"QQQ-Z9_" + dmc + L"_00" + std::to_wstring(i % 9 + 1) + L"_fr");
      // Any issue, unknown language: found by the fourth fallback.
      vDmcOnly.push_back(L"*_" + dmc + L"_*_fr");
    }
  }
};

const SRegistry& rRegistry() {
  static const SRegistry registry;
  return registry;
}

void BM_BareMapFind(benchmark::State& state) {
  const SRegistry& r = rRegistry();
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(r.mPlain.find(r.vExact[i]));
    i = (i + 7919) % r.vExact.size();
  }
}
BENCHMARK(BM_BareMapFind);

void BM_FindDirectHit(benchmark::State& state) {
  const SRegistry& r = rRegistry();
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(pCFindByDMKey(r.mRegistry, r.vExact[i]));
    i = (i + 7919) % r.vExact.size();
  }
}
BENCHMARK(BM_FindDirectHit);

void BM_FindOtherExtension(benchmark::State& state) {
  const SRegistry& r = rRegistry();
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(pCFindByDMKey(r.mRegistry, r.vOtherExt[i]));
    i = (i + 7919) % r.vOtherExt.size();
  }
}
BENCHMARK(BM_FindOtherExtension);

void BM_FindDmcOnly(benchmark::State& state) {
  const SRegistry& r = rRegistry();
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(pCFindByDMKey(r.mRegistry, r.vDmcOnly[i]));
    i = (i + 7919) % r.vDmcOnly.size();
  }
}
BENCHMARK(BM_FindDmcOnly);
}  // namespace dm_key_bench
