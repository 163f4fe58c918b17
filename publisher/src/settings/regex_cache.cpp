// The regular-expression cache: node-based maps, so stored entries stay in
// place while others are added.
#include <mutex>

#include "settings/regex_cache.h"

std::map<std::string, const std::regex> CRegexCache::gwRegexCacheA;
std::map<std::wstring, const std::wregex> CRegexCache::gwRegexCacheW;
std::shared_mutex CRegexCache::gmLockA;
std::shared_mutex CRegexCache::gmLockW;

namespace {
template <typename Text, typename Regex>
const Regex& rRegexLookup(std::map<Text, const Regex>& cache, std::shared_mutex& lock, const Text& pattern) {
  {
    std::shared_lock<std::shared_mutex> reading(lock);
    auto it = cache.find(pattern);
    if (it != cache.end()) return it->second;
  }
  std::unique_lock<std::shared_mutex> writing(lock);
  auto it = cache.find(pattern);  // another thread may have stored it meanwhile
  if (it != cache.end()) return it->second;
  Regex compiled(pattern, std::regex_constants::ECMAScript);  // throws before anything is stored
  return cache.emplace(pattern, std::move(compiled)).first->second;
}
}  // namespace

const std::regex& CRegexCache::get(const std::string& pattern) {
  return rRegexLookup(gwRegexCacheA, gmLockA, pattern);
}

const std::wregex& CRegexCache::get(const std::wstring& pattern) {
  return rRegexLookup(gwRegexCacheW, gmLockW, pattern);
}

void CRegexCache::CleanUp() {
  {
    std::unique_lock<std::shared_mutex> writing(gmLockA);
    gwRegexCacheA.clear();
  }
  std::unique_lock<std::shared_mutex> writing(gmLockW);
  gwRegexCacheW.clear();
}
