// An AddReg block of 10,000 values (parse and write, with no log open)
// against the same values through bare RegSetValueExA into one open key.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "registry/installer_registry.h"
#include "registry/registry.h"

namespace {
constexpr int giValueCount = 10000;

// A registry store of its own for the benchmark, removed at the end.
class CBenchStore {
 public:
  CBenchStore() {
    std::string pattern = std::filesystem::temp_directory_path().string() + "/addreg-bench-XXXXXX";
    msFolder = mkdtemp(pattern.data()) ? pattern : std::string();
    setenv("ZERAN_REGISTRY_DIR", msFolder.c_str(), 1);
  }
  ~CBenchStore() {
    std::error_code ignored;
    std::filesystem::remove_all(msFolder, ignored);
  }
  std::string msFolder;
};

std::string sValueName(int index) { return "Value" + std::to_string(index); }

void BM_AddRegBlock(benchmark::State& state) {
  CBenchStore store;
  std::string block = "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Bench]\n";
  for (int i = 0; i < giValueCount; ++i) block += "\"" + sValueName(i) + "\"=\"text " + std::to_string(i) + "\"\n";
  for (auto _ : state) {
    CInstCmdReg command(block);
    command.oParse(nullptr, true);
    benchmark::DoNotOptimize(command.oExecute());
  }
}
BENCHMARK(BM_AddRegBlock)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_BareRegSetValue(benchmark::State& state) {
  CBenchStore store;
  for (auto _ : state) {
    HKEY key = nullptr;
    RegCreateKeyExA(HKEY_LOCAL_MACHINE, "SOFTWARE\\Bench", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr);
    for (int i = 0; i < giValueCount; ++i) {
      const std::string name = sValueName(i), text = "text " + std::to_string(i);
      RegSetValueExA(key, name.c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
                     static_cast<DWORD>(text.size() + 1));
    }
    RegCloseKey(key);
  }
}
BENCHMARK(BM_BareRegSetValue)->Unit(benchmark::kMillisecond)->Iterations(3);
}  // namespace
