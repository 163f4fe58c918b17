// The text operators a font made, kept for the same text shown again in the
// same spacing, size and direction (a running head, a table's repeated
// values, short words of a style): shaping it again gives the same operator,
// and the font recorded its glyphs at the first showing. Each font of a
// system face has its own, shared by the threads that show text in it, and
// freed with it.
#pragma once

#include <array>
#include <cstddef>
#include <shared_mutex>
#include <string>
#include <unordered_map>

// The operators of texts of up to kFolivoShownTextLimit bytes, up to
// kFolivoShownCacheBytes in all (each of its parts starts empty again when
// its share is full).
inline constexpr std::size_t kFolivoShownTextLimit = 128;
inline constexpr std::size_t kFolivoShownCacheBytes = 256 * 1024;

class CFolivoShownTexts {
 public:
  // The key of a showing into key: the spacing and size as their bits, the
  // direction and the text.
  static void MakeKey(double wordSpacing, double size, int direction, const std::string& text, std::string& key);
  // True with the operator kept for the key appended to out.
  bool oAppendFound(const std::string& key, std::string& out);
  void Keep(std::string key, std::string shown);

 private:
  // Parts by the key's hash, each under a lock of its own, so that threads
  // showing text at once seldom wait for each other; finding takes the lock
  // shared.
  struct SPart {
    std::shared_mutex mLock;
    std::unordered_map<std::string, std::string> mShown;
    std::size_t uBytes = 0;
  };
  static constexpr std::size_t kParts = 16;
  SPart& rPartOf(const std::string& key);
  std::array<SPart, kParts> maParts;
};
