// Making room for 10 % of a cache of 100,000 entries (documents, graphics
// they reference, previews), beside a plain least-recently-used list with a
// hash map of the same keys and sizes that drops from its old end.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <fstream>
#include <list>
#include <memory>
#include <string>
#include <unordered_map>

#include "fenestra/messages.h"
#include "fundel/files.h"
#include "fundel/paths.h"
#include "quillon/base/globals.h"
#include "quillon/cache/index_bytes.h"
#include "quillon/cache/local_cache.h"
#include "win/utf8.h"

namespace cache_room_bench {
constexpr DWORD kDocuments = 40000, kGraphics = 40000, kPreviews = 20000;
constexpr DWORD kEntrySize = 1024;

void WriteHead(CIndexWriter& out, DWORD kind, DWORD id, DWORD extra, const std::wstring& name) {
  out.WriteU32(12 + 2 * DWORD(name.size()) + extra);
  out.WriteU8(static_cast<std::uint8_t>(kind));
  out.WriteU32(id);
  out.WriteU32(kEntrySize);
  out.WriteName(name);
}

// The usage order interleaves the kinds; document i references graphic i.
std::string sIndex(std::vector<DWORD>& usage) {
  for (DWORD id = 1; id <= kDocuments; ++id) {
    usage.push_back(0x80000000 | id);
    usage.push_back(id);
    if (id <= kPreviews) usage.push_back(0x40000000 | id);
  }
  CIndexWriter out;
  out.WriteBytes("DCCT");
  out.WriteU32(6);
  out.WriteI32(7);
  out.WriteU32(DWORD(usage.size()));
  for (DWORD key : usage) out.WriteU32(key);
  for (DWORD id = 1; id <= kGraphics; ++id) {
    WriteHead(out, 2, id, 16, L"g" + std::to_wstring(id) + L".cgm");
    out.WriteU32(0);
    out.WriteU32(0);
    out.WriteU32(1);
    out.WriteU32(0);
  }
  for (DWORD id = 1; id <= kPreviews; ++id) WriteHead(out, 0, id, 0, L"g" + std::to_wstring(id) + L".gif");
  for (DWORD id = 1; id <= kDocuments; ++id) {
    WriteHead(out, 1, id, 24, L"d" + std::to_wstring(id) + L".sgm");
    out.WriteU32(0);
    out.WriteU32(2);
    out.WriteU32(1);
    out.WriteU32(id);
    out.WriteU64(0);
  }
  return out.rsGetData();
}

int NoBox(const wchar_t*, const wchar_t*, UINT, LANGID) { return 1; }

struct SFolder {
  SFolder() {
    std::string pattern = sUtf16ToUtf8(sGetTempPathW()) + "/zeran-room-bench-XXXXXX";
    root = mkdtemp(pattern.data());
    CreatePath(root + "/P");
    index = sIndex(usage);
  }
  ~SFolder() { DeletePathComplete(root, false); }
  std::string root, index;
  std::vector<DWORD> usage;
};

SFolder& Folder() {
  static SFolder folder;
  return folder;
}

constexpr std::uint64_t kTotal = std::uint64_t(kDocuments + kGraphics + kPreviews) * kEntrySize;
constexpr std::uint64_t kNeeded = kTotal / 10;

void BM_CacheMakeRoom(benchmark::State& state) {
  SetMessageBoxFunction(&NoBox);
  gSession.miUserId = 7;
  SFolder& folder = Folder();
  std::unique_ptr<CLocalCache> cache;
  for (auto _ : state) {
    state.PauseTiming();
    std::ofstream(folder.root + "/P/Cache.dat", std::ios::binary | std::ios::trunc) << folder.index;
    cache = std::make_unique<CLocalCache>();
    cache->SetRootPath(sUtf8ToUtf16(folder.root));
    cache->SetProjectName(L"P");
    cache->oLoad();
    cache->SetSizeLimit(kTotal);
    state.ResumeTiming();
    benchmark::DoNotOptimize(cache->oMakeRoom(kNeeded, 0));
  }
}
BENCHMARK(BM_CacheMakeRoom)->Unit(benchmark::kMillisecond);

// The reference: drop from the old end of the list until the bytes fit.
void BM_PlainLruMakeRoom(benchmark::State& state) {
  SFolder& folder = Folder();
  using Entries = std::unordered_map<DWORD, std::pair<std::uint64_t, std::list<DWORD>::iterator>>;
  std::unique_ptr<std::list<DWORD>> kept;
  std::unique_ptr<Entries> keptEntries;
  for (auto _ : state) {
    state.PauseTiming();
    keptEntries = std::make_unique<Entries>();
    kept = std::make_unique<std::list<DWORD>>(folder.usage.begin(), folder.usage.end());
    std::list<DWORD>& order = *kept;
    Entries& entries = *keptEntries;
    for (auto it = order.begin(); it != order.end(); ++it) entries.emplace(*it, std::make_pair(kEntrySize, it));
    std::uint64_t bytes = kTotal;
    state.ResumeTiming();
    while (bytes + kNeeded >= kTotal && !order.empty()) {
      auto found = entries.find(order.back());
      bytes -= found->second.first;
      order.erase(found->second.second);
      entries.erase(found);
    }
    benchmark::DoNotOptimize(bytes);
  }
}
BENCHMARK(BM_PlainLruMakeRoom)->Unit(benchmark::kMillisecond);

}  // namespace cache_room_bench
