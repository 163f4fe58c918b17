// The find with fallbacks over 50,000 registered heads against a bare
// std::map find of the exact key.
#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

#include "helpers/dm_key.h"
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

// Arg 0: direct hit; 1: other extension; 2: any issue, unknown language.
void BM_FindWithFallbacks(benchmark::State& state) {
  const SRegistry& r = rRegistry();
  const std::vector<std::wstring>* keys[] = {&r.vExact, &r.vOtherExt, &r.vDmcOnly};
  const std::vector<std::wstring>& k = *keys[state.range(0)];
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(pCFindByDMKey(r.mRegistry, k[i]));
    i = (i + 7919) % k.size();
  }
}
BENCHMARK(BM_FindWithFallbacks)->Arg(0)->Arg(1)->Arg(2);
}  // namespace dm_key_bench
