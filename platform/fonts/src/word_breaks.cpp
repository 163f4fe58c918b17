#include "fonts/word_breaks.h"

#include <unicode/ubrk.h>

#include <memory>

#include "fonts/font_file.h"

namespace fonts {

bool oIsOfDictionaryScript(char32_t c) {
  return (c >= 0x0E00 && c <= 0x0EFF) ||  // Thai, Lao
         (c >= 0x1000 && c <= 0x109F) ||  // Myanmar
         (c >= 0x1780 && c <= 0x17FF) ||  // Khmer
         (c >= 0x19E0 && c <= 0x19FF) ||  // Khmer symbols
         (c >= 0xA9E0 && c <= 0xA9FF) ||  // Myanmar extended B
         (c >= 0xAA60 && c <= 0xAA7F);    // Myanmar extended A
}

namespace {

struct SCloseBreaker {
  void operator()(UBreakIterator* breaker) const { ubrk_close(breaker); }
};

// One line breaker per thread, opened once: the dictionaries load with it.
UBreakIterator* pThreadBreaker() {
  thread_local std::unique_ptr<UBreakIterator, SCloseBreaker> breaker = [] {
    UErrorCode status = U_ZERO_ERROR;
    UBreakIterator* opened = ubrk_open(UBRK_LINE, "", nullptr, 0, &status);
    return std::unique_ptr<UBreakIterator, SCloseBreaker>(U_SUCCESS(status) ? opened : nullptr);
  }();
  return breaker.get();
}

}  // namespace

std::vector<std::size_t> vLineBreakOffsets(const std::string& utf8) {
  std::vector<std::size_t> breaks;
  UBreakIterator* breaker = pThreadBreaker();
  if (!breaker || utf8.empty()) return breaks;
  // The text in UTF-16 (bytes that are no UTF-8 as U+FFFD), with the byte
  // offset of each unit.
  std::u16string units;
  std::vector<std::size_t> offsets;
  for (std::size_t pos = 0; pos < utf8.size();) {
    const std::size_t start = pos;
    char32_t c = cDecodeUtf8(utf8, pos);
    if (c >= 0x10000) {
      c -= 0x10000;
      units += static_cast<char16_t>(0xD800 + (c >> 10));
      units += static_cast<char16_t>(0xDC00 + (c & 0x3FF));
      offsets.push_back(start);
      offsets.push_back(start);
    } else {
      units += static_cast<char16_t>(c);
      offsets.push_back(start);
    }
  }
  UErrorCode status = U_ZERO_ERROR;
  ubrk_setText(breaker, reinterpret_cast<const UChar*>(units.data()), static_cast<int32_t>(units.size()), &status);
  if (U_FAILURE(status)) return breaks;
  for (int32_t at = ubrk_next(breaker); at != UBRK_DONE && static_cast<std::size_t>(at) < units.size();
       at = ubrk_next(breaker))
    breaks.push_back(offsets[static_cast<std::size_t>(at)]);
  // The breaker keeps no pointer to the text past this call.
  static const UChar kNoText[1] = {0};
  ubrk_setText(breaker, kNoText, 0, &status);
  return breaks;
}

}  // namespace fonts
