// Arbitrary bytes as the cache index: loading never crashes, a refused file
// leaves an empty cache, and an accepted one is consistent.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "fenestra/messages.h"
#include "fundel/files.h"
#include "fundel/paths.h"
#include "quillon/cache/local_cache.h"
#include "win/utf8.h"

namespace {
int NoBox(const wchar_t*, const wchar_t*, UINT, LANGID) { return 1; }

// A folder of its own for the whole run, removed at exit (never destroyed
// before that handler runs).
const std::string& rsCacheFolder();

std::string sMakeFolder() {
  std::string pattern = sUtf16ToUtf8(sGetTempPathW()) + "/zeran-fuzz-cache-XXXXXX";
  const char* made = mkdtemp(pattern.data());
  if (!made) std::abort();
  SetMessageBoxFunction(&NoBox);
  std::atexit([] { DeletePathComplete(rsCacheFolder(), false); });
  return made;
}

const std::string& rsCacheFolder() {
  static const std::string& folder = *new std::string(sMakeFolder());
  return folder;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string& root = rsCacheFolder();
  CreatePath(root + "/P");
  const std::string index = root + "/P/Cache.dat";
  std::remove(index.c_str());
  std::FILE* file = std::fopen(index.c_str(), "wb");
  if (!file) std::abort();
  if (size > 0 && std::fwrite(data, 1, size, file) != size) std::abort();
  std::fclose(file);

  CLocalCache cache;
  cache.SetRootPath(sUtf8ToUtf16(root));
  cache.SetProjectName(L"P");
  const bool bLoaded = cache.oLoad();
  const bool bEmpty = cache.rmapGetEntries().empty() && cache.rlstGetUsage().empty() && cache.qGetBytes() == 0;
  if (!bLoaded && !bEmpty) std::abort();
  if (bLoaded) {
    if (cache.rlstGetUsage().size() != cache.rmapGetEntries().size()) std::abort();
    for (DWORD key : cache.rlstGetUsage())
      if (!cache.pCGetEntry(key)) std::abort();
  }
  return 0;
}
