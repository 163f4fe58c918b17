// Runs of the worker pool over small items: the cost of starting and ending
// the workers of a pool (their stacks and the wake-ups), with items that
// touch some of their stack and of the heap as the phases of a run do.
#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>
#include <vector>

#include "fundel/thread_pool.h"

namespace {
struct SItem {
  unsigned uSum = 0;
};

// Touches 32 kB of the worker's stack and a few heap blocks.
bool oWork(SItem* item) {
  volatile char buffer[32 * 1024];
  std::memset(const_cast<char*>(buffer), static_cast<int>(item->uSum & 0x7F), sizeof buffer);
  std::vector<std::unique_ptr<char[]>> blocks;
  for (int i = 0; i < 16; ++i) blocks.emplace_back(new char[512 + 64 * i]);
  item->uSum += static_cast<unsigned>(buffer[100]) + static_cast<unsigned>(blocks.size());
  return true;
}

// range(0): workers, range(1): items.
void BM_PoolRunOfSmallItems(benchmark::State& state) {
  std::vector<SItem> items(static_cast<std::size_t>(state.range(1)));
  std::vector<SItem*> pointers;
  for (SItem& item : items) pointers.push_back(&item);
  for (auto _ : state) {
    CThreadPool<SItem> pool(pointers);
    pool.SetMaxThreads(static_cast<DWORD>(state.range(0)));
    pool.Run(&oWork);
  }
  state.SetItemsProcessed(state.iterations() * state.range(1));
}
// 73 items on 15 workers and on the 6 that uWorkersForItems gives for a
// dozen each: the shape of the print edition's page-number lists.
BENCHMARK(BM_PoolRunOfSmallItems)
    ->Args({1, 100})
    ->Args({8, 100})
    ->Args({15, 100})
    ->Args({15, 1000})
    ->Args({15, 73})
    ->Args({6, 73})
    ->UseRealTime();
}  // namespace
