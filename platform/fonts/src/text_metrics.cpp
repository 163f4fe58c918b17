// fontconfig picks the face file, FreeType loads it, HarfBuzz shapes the line.
#include "fonts/text_metrics.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include <hb-ft.h>
#include <hb.h>

#include <memory>
#include <mutex>

namespace fonts {

namespace {

// The configuration of this library, loaded once and freed at exit.
struct SFontConfig {
  // Null when loading fails, which both the destructor and FindFace test for.
  FcConfig* pConfig = FcInitLoadConfigAndFonts();
  ~SFontConfig() {
    if (pConfig) FcConfigDestroy(pConfig);
  }
};

// The file and face index fontconfig matches to the name.
bool FindFace(const std::string& face, std::string& file, int& index) {
  static std::mutex lock;  // one configuration for all threads
  static SFontConfig config;
  std::lock_guard<std::mutex> guard(lock);
  if (!config.pConfig) return false;
  FcPattern* pattern = FcPatternCreate();
  if (!pattern) return false;
  FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(face.c_str()));
  // Both substitutions must come before the match: they add the configuration's aliases and the
  // defaults that FcFontMatch compares. It answers the closest font, so an unknown name can still
  // find a face.
  FcConfigSubstitute(config.pConfig, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  FcPattern* match = FcFontMatch(config.pConfig, pattern, &result);
  FcPatternDestroy(pattern);
  if (!match) return false;
  FcChar8* path = nullptr;
  bool found = FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch && path;
  // The path belongs to the match, so it is copied before the match is destroyed.
  if (found) file = reinterpret_cast<const char*>(path);
  if (FcPatternGetInteger(match, FC_INDEX, 0, &index) != FcResultMatch) index = 0;
  FcPatternDestroy(match);
  return found;
}

// Takes each byte as a code point up to U+00FF, so two bytes are enough: 0xE9 gives 0xC3 0xA9. The
// unsigned loop variable keeps high bytes out of the first branch.
std::string Latin1ToUtf8(const std::string& text) {
  std::string out;
  for (unsigned char c : text) {
    if (c < 0x80) {
      out += static_cast<char>(c);
    } else {
      out += static_cast<char>(0xC0 | (c >> 6));
      out += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  return out;
}

}  // namespace

// Width and height are written only on success; empty text succeeds with width 0.
bool oMeasureLine(const std::string& text, const std::string& face, double pixelHeight, double& width,
                  double& height) {
  std::string file;
  int index = 0;
  if (!FindFace(face, file, index)) return false;
  FT_Library library = nullptr;
  if (FT_Init_FreeType(&library)) return false;
  std::unique_ptr<FT_LibraryRec_, decltype(&FT_Done_FreeType)> libraryOwner(library, &FT_Done_FreeType);
  FT_Face ftFace = nullptr;
  if (FT_New_Face(library, file.c_str(), index, &ftFace)) return false;
  // Declared after the library's owner and so freed before it, as the face belongs to the library.
  std::unique_ptr<FT_FaceRec_, decltype(&FT_Done_Face)> faceOwner(ftFace, &FT_Done_Face);
  if (FT_Set_Pixel_Sizes(ftFace, 0, static_cast<FT_UInt>(pixelHeight))) return false;
  // Holds its own reference to the face until hb_font_destroy.
  hb_font_t* font = hb_ft_font_create_referenced(ftFace);
  hb_buffer_t* buffer = hb_buffer_create();
  const std::string utf8 = Latin1ToUtf8(text);
  hb_buffer_add_utf8(buffer, utf8.c_str(), static_cast<int>(utf8.size()), 0, static_cast<int>(utf8.size()));
  hb_buffer_guess_segment_properties(buffer);
  hb_shape(font, buffer, nullptr, 0);
  unsigned count = 0;
  const hb_glyph_position_t* positions = hb_buffer_get_glyph_positions(buffer, &count);
  double advance = 0;
  for (unsigned i = 0; i < count; ++i) advance += positions[i].x_advance;
  hb_buffer_destroy(buffer);
  hb_font_destroy(font);
  // Advances are in 1/64 pixel: a sum of 1600 gives a width of 25.
  width = advance / 64.0;
  // The face's line spacing at this size, whatever the text.
  height = static_cast<double>(ftFace->size->metrics.height) / 64.0;
  return true;
}

}  // namespace fonts
