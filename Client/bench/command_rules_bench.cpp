// One idle update pass over the command rules (the state read and every
// rule evaluated) beside reading as many inputs from a flat byte array.
#include <benchmark/benchmark.h>

#include <array>
#include <cstdint>

#include "quillon/base/globals.h"
#include "quillon/shell/command_rules.h"
#include "quillon/shell/command_update.h"

namespace {

void BM_UpdatePassOverAllRules(benchmark::State& state) {
  gSession.miProjectId = 1;
  gUserRights = {true, true, 1, 3, 4, 5};
  gProject.miFlags = 0x10000;
  std::array<bool, kCommandRuleCount> results{};
  for (auto _ : state) {
    EvaluateCommandRules(ReadCommandState(nullptr, nullptr), results);
    benchmark::DoNotOptimize(results.data());
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * kCommandRuleCount));
}
BENCHMARK(BM_UpdatePassOverAllRules);

void BM_ReadTheSameNumberOfBytes(benchmark::State& state) {
  std::array<std::uint8_t, 156> inputs{};
  for (std::size_t i = 0; i < inputs.size(); ++i) inputs[i] = static_cast<std::uint8_t>(i * 7);
  for (auto _ : state) {
    benchmark::DoNotOptimize(inputs.data());
    unsigned enabled = 0;
    for (std::uint8_t value : inputs) enabled += value != 0 ? 1u : 0u;
    benchmark::DoNotOptimize(enabled);
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * inputs.size()));
}
BENCHMARK(BM_ReadTheSameNumberOfBytes);

}  // namespace
