// The process-wide store of compiled regular expressions (ECMAScript, no
// other options). Each pattern text is compiled once, on its first use; every
// later request for the same text, from any thread, gets the same object.
//
// Thread safety: each cache has a reader/writer lock; a lookup that finds its
// pattern shares it, a compilation holds it exclusively, so a pattern is
// compiled once. A returned reference stays valid until CleanUp, which must
// not run while any thread still holds one.
#pragma once

#include <map>
#include <regex>
#include <shared_mutex>
#include <string>

class CRegexCache {
 public:
  // The compiled expression of the pattern. A pattern that does not compile
  // throws std::regex_error and stores nothing.
  static const std::regex& get(const std::string& pattern);
  static const std::wregex& get(const std::wstring& pattern);
  // Empties both caches.
  static void CleanUp();

 private:
  static std::map<std::string, const std::regex> gwRegexCacheA;
  static std::map<std::wstring, const std::wregex> gwRegexCacheW;
  static std::shared_mutex gmLockA;
  static std::shared_mutex gmLockW;
};
