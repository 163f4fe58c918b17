// Fallback faces: every script of the package lists' fonts finds a face that
// has its characters, and a face of the asked weight where one is installed.
#include <gtest/gtest.h>

#include "fonts/font_file.h"

namespace fonts_font_file_test {

struct SCase {
  const char* pcScript;
  char32_t cCode;
  bool oBothWeights;  // the installed faces have it in regular and bold
};

TEST(FontFile, FallbackFaceHasTheCharacterInTheAskedWeight) {
  if (!fonts::CFontFile::pCFindFamily("DejaVu Sans", false, false)) GTEST_SKIP() << "fonts-dejavu-core missing";
  const SCase cases[] = {
      {"Latin beyond Windows-1252", U'\u0142', true},
      {"Greek", U'\u03AC', true},
      {"Cyrillic", U'\u0451', true},
      {"Hebrew", U'\u05D0', false},
      {"Arabic", U'\u0627', false},
      {"Han", U'\u68C0', false},
      {"Kana", U'\u30AB', false},
      {"Hangul", U'\uC810', true},
      {"Devanagari", U'\u0915', false},
      {"Bengali", U'\u0995', false},
      {"Tamil", U'\u0B95', false},
      {"Thai", U'\u0E01', false},
      {"Lao", U'\u0E81', false},
      {"Khmer", U'\u1780', false},
      {"Myanmar", U'\u1000', false},
      {"Georgian", U'\u10D0', false},
      {"Armenian", U'\u0561', false},
      {"Ethiopic", U'\u1200', false},
  };
  for (const SCase& test : cases) {
    for (bool bold : {false, true}) {
      SCOPED_TRACE(std::string(test.pcScript) + (bold ? " bold" : " regular"));
      const fonts::CFontFile* face = fonts::CFontFile::pCFindFor(test.cCode, bold, false);
      ASSERT_NE(face, nullptr);
      EXPECT_TRUE(face->oHasChar(test.cCode));
      if (test.oBothWeights) {
        EXPECT_EQ(face->oIsBold(), bold) << face->rsGetFile();
      }
    }
  }
}

}  // namespace fonts_font_file_test
