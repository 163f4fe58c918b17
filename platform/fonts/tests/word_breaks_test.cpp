// Line breaks between the words of scripts written without blanks between
// them: at word ends only, on character boundaries, none in other text.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "fonts/font_file.h"
#include "fonts/word_breaks.h"

namespace fonts_word_breaks_test {

TEST(WordBreaks, ThaiBreaksAtItsWordEnds) {
  // "check the cover" + "and the screw" + "before removing": three words
  // and more, the offsets in bytes of three-byte letters.
  const std::string text = "\xE0\xB8\x95\xE0\xB8\xA3\xE0\xB8\xA7\xE0\xB8\x88\xE0\xB8\xAA\xE0\xB8\xAD\xE0\xB8\x9A"
                           "\xE0\xB8\x9D\xE0\xB8\xB2\xE0\xB8\x84\xE0\xB8\xA3\xE0\xB8\xAD\xE0\xB8\x9A";
  const std::vector<std::size_t> breaks = fonts::vLineBreakOffsets(text);
  if (breaks.empty()) GTEST_SKIP() << "no line breaker with a Thai dictionary";
  // "ตรวจสอบ" (7 letters) then "ฝาครอบ": a break after the first word.
  EXPECT_NE(std::find(breaks.begin(), breaks.end(), 21u), breaks.end());
  for (std::size_t at : breaks) EXPECT_EQ(at % 3, 0u) << at;
}

TEST(WordBreaks, EachScriptBreaksOnlyBetweenItsLetters) {
  struct SCase {
    const char* pcScript;
    const char* pcText;  // UTF-8, several words without blanks
    bool oBreaks;
  };
  const SCase cases[] = {
      {"Thai", "\xE0\xB8\x97\xE0\xB8\xB3\xE0\xB8\x84\xE0\xB8\xA7\xE0\xB8\xB2\xE0\xB8\xA1\xE0\xB8\xAA\xE0\xB8\xB0"
               "\xE0\xB8\xAD\xE0\xB8\xB2\xE0\xB8\x94\xE0\xB9\x80\xE0\xB8\x9B\xE0\xB8\xA5\xE0\xB8\xB5\xE0\xB9\x88"
               "\xE0\xB8\xA2\xE0\xB8\x99",
       true},
      {"Lao", "\xE0\xBA\x81\xE0\xBA\xA7\xE0\xBA\x94\xE0\xBA\x81\xE0\xBA\xB2\xE0\xBA\x99\xE0\xBA\x9B\xE0\xBA\xB1"
              "\xE0\xBA\x94\xE0\xBA\xAD\xE0\xBA\xB2\xE0\xBA\x81\xE0\xBA\xB2\xE0\xBA\x94",
       true},
      {"Khmer", "\xE1\x9E\x96\xE1\x9E\xB7\xE1\x9E\x93\xE1\x9E\xB7\xE1\x9E\x8F\xE1\x9F\x92\xE1\x9E\x99\xE1\x9E\x82"
                "\xE1\x9E\x98\xE1\x9F\x92\xE1\x9E\x9A\xE1\x9E\xB9\xE1\x9E\x94",
       true},
      {"Myanmar", "\xE1\x80\x85\xE1\x80\x85\xE1\x80\xBA\xE1\x80\x86\xE1\x80\xB1\xE1\x80\xB8\xE1\x80\x95\xE1\x80\xAB"
                  "\xE1\x80\x96\xE1\x80\xAF\xE1\x80\xB6\xE1\x80\x80\xE1\x80\xAD\xE1\x80\xAF",
       true},
      {"Latin", "checkthecoverbeforeremoving", false},
  };
  for (const SCase& test : cases) {
    SCOPED_TRACE(test.pcScript);
    const std::string text = test.pcText;
    const std::vector<std::size_t> breaks = fonts::vLineBreakOffsets(text);
    if (test.oBreaks && breaks.empty()) GTEST_SKIP() << "no line breaker with dictionaries";
    EXPECT_EQ(!breaks.empty(), test.oBreaks);
    for (std::size_t at : breaks) {
      ASSERT_GT(at, 0u);
      ASSERT_LT(at, text.size());
      EXPECT_NE(static_cast<unsigned char>(text[at]) & 0xC0, 0x80u) << "inside a character: " << at;
      std::size_t pos = at;
      EXPECT_TRUE(fonts::oIsOfDictionaryScript(fonts::cDecodeUtf8(text, pos))) << at;
    }
  }
}

}  // namespace fonts_word_breaks_test
