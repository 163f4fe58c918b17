/*
 * Looks up finished strings by a binary key. A caller fills the key with MakeKey, tries
 * oAppendFound, and after a miss passes its own result to Keep; no lock spans these calls, so two
 * threads may both miss.
 */
#include "fonts/shown_text_cache.h"

#include <cstring>
#include <functional>
#include <mutex>

namespace {
template <class T>
void AppendBits(const T& value, std::string& key) {
  char bytes[sizeof(T)];
  std::memcpy(bytes, &value, sizeof(T));
  key.append(bytes, sizeof(T));
}
}  // namespace

void CFolivoShownTexts::MakeKey(double wordSpacing, double size, int direction, const std::string& text,
                                std::string& key) {
  key.clear();
  key.reserve(2 * sizeof(double) + sizeof(direction) + text.size());
  AppendBits(wordSpacing, key);
  AppendBits(size, key);
  AppendBits(direction, key);
  // The text goes last, after fields of fixed size, so no separator is needed.
  key += text;
}

CFolivoShownTexts::SPart& CFolivoShownTexts::rPartOf(const std::string& key) {
  return maParts[std::hash<std::string>{}(key) % kParts];
}

bool CFolivoShownTexts::oAppendFound(const std::string& key, std::string& out) {
  SPart& part = rPartOf(key);
  std::shared_lock<std::shared_mutex> guard(part.mLock);
  const auto found = part.mShown.find(key);
  if (found == part.mShown.end()) return false;
  // Copied under the lock, since Keep may clear the part.
  out += found->second;
  return true;
}

void CFolivoShownTexts::Keep(std::string key, std::string shown) {
  SPart& part = rPartOf(key);
  const std::size_t bytes = key.size() + shown.size();
  std::lock_guard<std::shared_mutex> guard(part.mLock);
  // A part's share is 262144 / 16 = 16384 bytes.
  if (part.uBytes + bytes > kFolivoShownCacheBytes / kParts) {
    part.mShown.clear();
    part.uBytes = 0;
  }
  // A key already kept adds no bytes.
  if (part.mShown.emplace(std::move(key), std::move(shown)).second) part.uBytes += bytes;
}
