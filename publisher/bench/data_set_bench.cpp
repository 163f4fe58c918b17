// The data set's registries: 8 threads registering ICNs and CSNs through the
// data set (under the published pool's lock), against a bare std::map under
// one std::recursive_mutex; and the module find by key (direct hit) on
// 50,000 modules, against a bare map find.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "../tests/helpers/key_test_heads.h"
#include "dataset/data_set.h"
#include "fundel/thread_pool.h"
#include "helpers/dm_key.h"
#include "pressel/messages.h"

namespace data_set_bench {
// Times registration, module lookup and parsing in the data set, each beside a baseline doing
// comparable work on bare containers or the bare pool. In the registration pair thread 0 prepares
// and tears down the shared state outside the timed loop, while the benchmark library holds the
// other threads at the loop's start and end. The find pair shares one static setup, so both sides
// look up the same keys in the same order. The parse pair gives both sides modules with the same
// synthetic load, so their figures differ by the handling around it.
constexpr int kPerThread = 1000000 / 8 / 2;  // ICN and CSN per iteration

std::unique_ptr<CPubDataSet> gpSet;
std::unique_ptr<CThreadPool<int>> gpPool;
// Stays empty: the pool built on it is never run here and only has to exist while CMod::gmpCPool
// points to it.
std::vector<int*> gvNoItems;
std::map<std::wstring, std::wstring> gmBare;
std::map<std::wstring, std::wstring> gmBareCsn;
std::recursive_mutex gBareLock;

void BM_DataSetRegister(benchmark::State& state) {
  if (state.thread_index() == 0) {
    gpSet = std::make_unique<CPubDataSet>();
    gpPool = std::make_unique<CThreadPool<int>>(gvNoItems);
    CMod::gmpCPool = gpPool.get();
  }
  // Thread index and round keep the keys of all threads distinct, so no insert meets a duplicate:
  // thread 3 in its first round registers ICN-3-0-5 at i = 5.
  const std::wstring prefix = std::to_wstring(state.thread_index()) + L"-";
  int round = 0;
  for (auto _ : state) {
    const std::wstring base = prefix + std::to_wstring(round++) + L"-";
    // 62,500 passes with two registrations each on 8 threads make 1,000,000 registrations per
    // iteration.
    for (int i = 0; i < kPerThread; ++i) {
      const std::wstring n = base + std::to_wstring(i);
      gpSet->AddICN(L"ICN-" + n, L"ICN-" + n + L".tif");
      gpSet->AddCSNIPP(n, L"A", nullptr);
    }
  }
  if (state.thread_index() == 0) {
    // The published pointer is cleared before the pool it points to is destroyed. No thread is
    // still registering, because all of them have to finish the loop first.
    CMod::gmpCPool = nullptr;
    gpSet.reset();
    gpPool.reset();
  }
}
BENCHMARK(BM_DataSetRegister)->Threads(8)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_BareMapRegister(benchmark::State& state) {
  if (state.thread_index() == 0) {
    gmBare.clear();
    gmBareCsn.clear();
  }
  const std::wstring prefix = std::to_wstring(state.thread_index()) + L"-";
  int round = 0;
  for (auto _ : state) {
    const std::wstring base = prefix + std::to_wstring(round++) + L"-";
    for (int i = 0; i < kPerThread; ++i) {
      const std::wstring n = base + std::to_wstring(i);
      {
        // The inner block gives the lock back before the CSN insert takes it again, so each insert
        // pays for its own locking and other threads can get in between.
        std::lock_guard<std::recursive_mutex> lock(gBareLock);
        gmBare.emplace(L"ICN-" + n, L"ICN-" + n + L".tif");
      }
      std::lock_guard<std::recursive_mutex> lock(gBareLock);
      gmBareCsn.emplace(n + L"_A", L"A");
    }
  }
}
BENCHMARK(BM_BareMapRegister)->Threads(8)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

constexpr int kModules = 50000;

struct SFindSetup {
  SFindSetup() {
    for (int i = 0; i < kModules; ++i) {
      const std::wstring dmc = L"DMC" + std::to_wstring(i);
      heads.push_back(std::make_unique<CBenchHead>(dmc));
      keys.push_back(sMakeDMKey(*heads.back()));
      CMod* module = set.pCAddModule(heads.back().get(), nullptr);
      bare.emplace(keys.back(), module);
    }
  }
  class CBenchHead : public key_test_heads::CKeyHead {
   public:
    explicit CBenchHead(const std::wstring& dmc) : CKeyHead(dmc, L"P", L"E", L"001", L"en") {
      msFile = dmc + L".xml";
      meModType = DESCRIPT;
    }
  };
  std::vector<std::unique_ptr<CBenchHead>> heads;
  std::vector<std::wstring> keys;
  std::map<std::wstring, CMod*> bare;
  // Declared last and therefore destroyed first, while the heads handed to pCAddModule still
  // exist.
  CPubDataSet set;
};

SFindSetup& rFind() {
  static SFindSetup setup;
  return setup;
}

void BM_DataSetFindModule(benchmark::State& state) {
  SFindSetup& setup = rFind();
  size_t i = 0;
  for (auto _ : state) benchmark::DoNotOptimize(setup.set.pCFindModuleByDMC(setup.keys[i++ % kModules]));
}
BENCHMARK(BM_DataSetFindModule);

void BM_BareMapFindModule(benchmark::State& state) {
  SFindSetup& setup = rFind();
  size_t i = 0;
  // The iterator is dereferenced unchecked because the setup put every one of these keys into the
  // map.
  for (auto _ : state) benchmark::DoNotOptimize(setup.bare.find(setup.keys[i++ % kModules])->second);
}
BENCHMARK(BM_BareMapFindModule);
}  // namespace data_set_bench

namespace data_set_bench {
// ParseModules over 2,000 modules whose parse is a fixed amount of work,
// against the worker pool run directly with the same operation.
class CBenchMod : public CMod {
 public:
  const std::wstring& rsGetTypeTag() const override { return gsPubEmpty; }
  CTag::eRelPath eGetTypeTag() const override { return static_cast<CTag::eRelPath>(0); }
  bool oParse(CMessage::CBlock&) override {
    std::uint64_t h = 1469598103934665603ull;
    // Each step needs the result of the one before, so the loop cannot be split up, and
    // DoNotOptimize below keeps its result in use.
    for (int i = 0; i < 20000; ++i) h = (h ^ static_cast<std::uint64_t>(i)) * 1099511628211ull;
    benchmark::DoNotOptimize(h);
    return true;
  }
};
constexpr int kParseModules = 2000;

void BM_DataSetParseModules(benchmark::State& state) {
  CPubDataSet set;
  for (int i = 0; i < kParseModules; ++i) set.rvGetModsNotConst().push_back(new CBenchMod);
  for (auto _ : state) set.ParseModules();
}
BENCHMARK(BM_DataSetParseModules)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_PoolParseModules(benchmark::State& state) {
  std::vector<std::unique_ptr<CBenchMod>> owned;
  std::vector<CMod*> mods;
  for (int i = 0; i < kParseModules; ++i) {
    owned.push_back(std::make_unique<CBenchMod>());
    mods.push_back(owned.back().get());
  }
  for (auto _ : state) {
    // Built anew in every iteration, so the pool's setup and teardown are timed as well. The call
    // through CMod's member pointer is virtual and reaches CBenchMod::oParse.
    CThreadPool<CMod> pool(mods);
    pool.Run(&CMod::oParse);
  }
}
BENCHMARK(BM_PoolParseModules)->Unit(benchmark::kMillisecond)->UseRealTime();
}  // namespace data_set_bench
