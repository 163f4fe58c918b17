// The embedded font programs: every code and glyph number the library
// writes has its glyph, with the tabled advance; the tool makes the same
// bytes again.
#include <gtest/gtest.h>

#include <zlib.h>

#include <cstdio>
#include <fstream>
#include <sstream>

#include "folivo/objects.h"
#include "fonts/face.h"
#include "fonts/font_programs.h"
#include "fonts/font_table.h"
#include "library/globals.h"

namespace folivo_programs_test {

// Inflates the embedded font programs and checks them against the tables used for writing. The
// helper turns a resource number into an open face, or null when the program is unknown or does
// not inflate to its recorded length. It fills the caller's buffer, which callers declare before
// the face so that it outlives it. Two tests look up glyphs through such faces, by character code
// and by glyph number, and the last reruns the generator and compares its output.
std::unique_ptr<fonts::CFontFace> pCFolivoFace(DWORD resource, std::string& bytes) {
  const SFolivoProgram* program = pSFolivoFindProgram(resource);
  if (!program) return nullptr;
  bytes.assign(program->uLength1, '\0');
  // On entry this is the buffer's capacity, on return the bytes written, so a program shorter than
  // its recorded length is refused as well as a corrupt one.
  uLongf length = bytes.size();
  if (uncompress(reinterpret_cast<Bytef*>(bytes.data()), &length, program->pData, program->uSize) != Z_OK ||
      length != bytes.size())
    return nullptr;
  return fonts::CFontFace::pCFromBytes(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
}

TEST(FolivoPrograms, GlyphsAtEveryCodeWithTabledAdvances) {
  const DWORD resources[] = {1000, 1004, 1001, 1002, 1005};  // ids 14 to 18
  for (int id = 14; id <= 18; ++id) {
    std::string bytes;
    auto face = pCFolivoFace(resources[id - 14], bytes);
    ASSERT_NE(face, nullptr) << id;
    // At 1000 units per em the advances are already in the thousandths that PDF widths use, so
    // they compare with the table unscaled.
    EXPECT_EQ(face->uGetUnitsPerEm(), 1000u);
    for (DWORD code = 1; code <= gaSFontRows[id].uLastCode; ++code) {
      const DWORD width = gaauFontWidths[id][code];
      // Both character maps must lead to the glyph: the Windows symbol map holds code 0x05 at
      // 0xF005, the Macintosh map at 0x05 itself.
      for (auto [platform, encoding, offset] : {std::tuple{3u, 0u, 0xF000u}, std::tuple{1u, 0u, 0u}}) {
        const unsigned glyph = face->uGetGlyph(offset + code, platform, encoding);
        // A width of zero exempts the code: neither map needs a glyph for it.
        if (width == 0) continue;
        ASSERT_NE(glyph, 0u) << "id " << id << " code " << code << " map " << platform;
        EXPECT_EQ(face->iGetAdvance(glyph), static_cast<long>(width == 1 ? 1 : width)) << id << " " << code;
      }
    }
  }
  // Every special character of these fonts has ink.
  for (const auto& [c, spec] : rSGetFolivoGlobals().mSpecChars) {
    if (spec.iFontID < 14 || spec.iFontID > 18 || c == L'\x2423' || c == L'\x02FD') continue;
    std::string bytes;
    auto face = pCFolivoFace(resources[spec.iFontID - 14], bytes);
    const unsigned glyph = face->uGetGlyph(0xF000u + spec.uCode, 3, 0);
    EXPECT_GT(face->iGetOutlinePoints(glyph), 0) << std::hex << int(c);
  }
}

TEST(FolivoPrograms, CompositeGlyphNumbers) {
  struct Case {
    CPDFObjFont::eFontID id;
    DWORD resource;
    int codes;
  } cases[] = {{CPDFObjFont::eMSMincho, 1003, 11}, {CPDFObjFont::eGulim, 1006, 2}};
  for (const Case& k : cases) {
    std::string bytes;
    auto face = pCFolivoFace(k.resource, bytes);
    ASSERT_NE(face, nullptr) << k.id;
    for (int code = 1; code <= k.codes; ++code) {
      const std::string hex = CPDFObjFont::sConvertHexFont(k.id, std::string(1, static_cast<char>(code)));
      // The hex digits are the glyph number itself: MS-Mincho code 5 gives 0771, so glyph 1905.
      const unsigned glyph = static_cast<unsigned>(std::stoul(hex, nullptr, 16));
      EXPECT_GT(face->iGetOutlinePoints(glyph), 0) << k.id << " code " << code;
      EXPECT_EQ(face->iGetAdvance(glyph), static_cast<long>(gaauFontWidths[k.id][code])) << k.id << " " << code;
    }
  }
}

TEST(FolivoPrograms, ToolMakesTheSameBytes) {
  if (std::system("/usr/bin/python3 -c 'import fontTools' 2>/dev/null") != 0 ||
      !std::ifstream("/usr/share/fonts/truetype/liberation2/LiberationSans-Regular.ttf") ||
      !std::ifstream("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"))
    GTEST_SKIP() << "python3-fonttools or the source fonts missing";
  const std::string command = "/usr/bin/python3 " + std::string(ZERAN_FOLIVO_SOURCE) + "/tools/make_font_programs.py";
  std::FILE* pipe = popen(command.c_str(), "r");
  ASSERT_NE(pipe, nullptr);
  std::string made;
  char buffer[65536];
  std::size_t n;
  while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) made.append(buffer, n);
  ASSERT_EQ(pclose(pipe), 0);
  std::ifstream committed(std::string(ZERAN_FOLIVO_SOURCE) + "/src/fonts/font_programs.inc", std::ios::binary);
  std::stringstream text;
  text << committed.rdbuf();
  // Comparing inside EXPECT_TRUE keeps a mismatch from printing both whole texts.
  EXPECT_TRUE(made == text.str()) << "font_programs.inc differs from what the tool makes";
}

}  // namespace folivo_programs_test
