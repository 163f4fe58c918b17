// Faces from bytes: a system font read into memory, and bytes that are no font.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <vector>

#include "fonts/face.h"

namespace fonts_face_test {

TEST(FontFace, FromBytesAndLookup) {
  std::ifstream in("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", std::ios::binary);
  if (!in) GTEST_SKIP() << "fonts-dejavu-core missing";
  // The extra parentheses around the first iterator keep this from being parsed as a function
  // declaration.
  std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  auto face = fonts::CFontFace::pCFromBytes(bytes.data(), bytes.size());
  ASSERT_NE(face, nullptr);
  EXPECT_EQ(face->uGetUnitsPerEm(), 2048u);
  const unsigned a = face->uGetGlyph('A', 3, 1);
  // Glyph 0 stands for a missing character.
  EXPECT_NE(a, 0u);
  EXPECT_GT(face->iGetAdvance(a), 0);
  EXPECT_GT(face->iGetOutlinePoints(a), 0);
  // A blank has a glyph but draws nothing.
  EXPECT_EQ(face->iGetOutlinePoints(face->uGetGlyph(' ', 3, 1)), 0);
  EXPECT_EQ(face->uGetGlyph('A', 7, 7), 0u) << "no such map";
  // Glyph numbers end at the count less one, so the count itself is the first invalid one and has
  // advance -1.
  EXPECT_EQ(face->iGetAdvance(face->uGetGlyphCount()), -1);
  const unsigned char junk[] = {1, 2, 3, 4};
  EXPECT_EQ(fonts::CFontFace::pCFromBytes(junk, sizeof junk), nullptr);
  // No bytes at all give null too.
  EXPECT_EQ(fonts::CFontFace::pCFromBytes(junk, 0), nullptr);
}

}  // namespace fonts_face_test
