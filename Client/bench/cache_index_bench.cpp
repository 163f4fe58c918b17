// Loading and saving a cache index of 100,000 entries, beside reading and
// writing the same bytes with one fread and one fwrite.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "fenestra/messages.h"
#include "fundel/files.h"
#include "fundel/paths.h"
#include "quillon/base/globals.h"
#include "quillon/cache/index_bytes.h"
#include "quillon/cache/local_cache.h"
#include "win/utf8.h"

namespace {
constexpr DWORD kGraphics = 50000, kPreviews = 10000, kDocuments = 40000;

void WriteHead(CIndexWriter& out, DWORD kind, DWORD id, DWORD extra, const std::wstring& name) {
  out.WriteU32(12 + 2 * DWORD(name.size()) + extra);
  out.WriteU8(static_cast<std::uint8_t>(kind));
  out.WriteU32(id);
  out.WriteU32(1000 + id);
  out.WriteName(name);
}

// Graphics 1 to 50,000 (the first 40,000 referenced once), previews of the
// first 10,000, and documents 1 to 40,000 each referencing its graphic.
std::string sBigIndex() {
  CIndexWriter out;
  out.WriteBytes("DCCT");
  out.WriteU32(6);
  out.WriteI32(7);
  out.WriteU32(kGraphics + kPreviews + kDocuments);
  for (DWORD id = 1; id <= kDocuments; ++id) out.WriteU32(0x80000000 | id);
  for (DWORD id = 1; id <= kGraphics; ++id) out.WriteU32(id);
  for (DWORD id = 1; id <= kPreviews; ++id) out.WriteU32(0x40000000 | id);
  for (DWORD id = 1; id <= kGraphics; ++id) {
    const std::wstring name = L"ICN-AB-A-000000-A-00001-" + std::to_wstring(id) + L".cgm";
    WriteHead(out, 2, id, 16, name);
    out.WriteU32(4);
    out.WriteU32(id % 3);
    out.WriteU32(id <= kDocuments ? 1 : 0);
    out.WriteU32(0);
  }
  for (DWORD id = 1; id <= kPreviews; ++id) WriteHead(out, 0, id, 0, L"ICN-AB-A-000000-A-00001-" + std::to_wstring(id) + L".gif");
  for (DWORD id = 1; id <= kDocuments; ++id) {
    WriteHead(out, 1, id, 24, L"DMC-AB-A-00-00-00-00A-040A-A_" + std::to_wstring(id) + L".SGM");
    out.WriteU32(4);
    out.WriteU32(1 + id % 2);
    out.WriteU32(1);
    out.WriteU32(id);
    out.WriteU64(0);
  }
  return out.rsGetData();
}

int NoBox(const wchar_t*, const wchar_t*, UINT, LANGID) { return 1; }

struct SBenchFolder {
  std::string root, index, data;
  SBenchFolder() {
    std::string pattern = sUtf16ToUtf8(sGetTempPathW()) + "/zeran-cache-bench-XXXXXX";
    root = mkdtemp(pattern.data());
    index = root + "/P/Cache.dat";
    data = sBigIndex();
    CreatePath(root + "/P");
    WriteFile(data, index, "wb");
    gSession.miUserId = 7;
    SetMessageBoxFunction(&NoBox);
  }
  ~SBenchFolder() { DeletePathComplete(root, false); }
};

SBenchFolder& rFolder() {
  static SBenchFolder folder;
  return folder;
}

void BM_LoadIndex(benchmark::State& state) {
  CLocalCache cache;
  cache.SetRootPath(sUtf8ToUtf16(rFolder().root));
  cache.SetProjectName(L"P");
  for (auto _ : state) {
    bool ok = cache.oLoad();
    if (!ok) state.SkipWithError("the index did not load");
  }
  state.counters["entries"] = double(cache.rmapGetEntries().size());
}

void BM_FreadIndex(benchmark::State& state) {
  std::string buffer(rFolder().data.size(), '\0');
  for (auto _ : state) {
    std::FILE* file = std::fopen(rFolder().index.c_str(), "rb");
    benchmark::DoNotOptimize(std::fread(buffer.data(), 1, buffer.size(), file));
    std::fclose(file);
  }
  state.counters["bytes"] = double(buffer.size());
}

void BM_SaveIndex(benchmark::State& state) {
  CLocalCache cache;
  cache.SetRootPath(sUtf8ToUtf16(rFolder().root));
  cache.SetProjectName(L"S");
  CreatePath(rFolder().root + "/S");
  WriteFile(rFolder().data, rFolder().root + "/S/Cache.dat", "wb");
  if (!cache.oLoad()) state.SkipWithError("the index did not load");
  for (auto _ : state) {
    cache.SetChanged();
    benchmark::DoNotOptimize(cache.oSave());
  }
}

void BM_FwriteIndex(benchmark::State& state) {
  const std::string target = rFolder().root + "/fwrite.dat";
  for (auto _ : state) {
    std::FILE* file = std::fopen(target.c_str(), "wb");
    benchmark::DoNotOptimize(std::fwrite(rFolder().data.data(), 1, rFolder().data.size(), file));
    std::fclose(file);
  }
}
}  // namespace

BENCHMARK(BM_LoadIndex)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FreadIndex)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveIndex)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FwriteIndex)->Unit(benchmark::kMillisecond);
