// Font faces from memory over FreeType.
#include "fonts/face.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <vector>

namespace fonts {

struct CFontFace::SData {
  FT_Library library = nullptr;
  FT_Face face = nullptr;
  // FreeType reads from this buffer as long as the face is open and makes no copy of it. The
  // destructor's body runs before the members are destroyed, so the face is closed while the bytes
  // still exist.
  std::vector<unsigned char> bytes;
  ~SData() {
    if (face) FT_Done_Face(face);
    if (library) FT_Done_FreeType(library);
  }
};

CFontFace::CFontFace(std::unique_ptr<SData> data) : mpData(std::move(data)) {}
// Defined here because SData is an incomplete type in the header, where the unique_ptr could not
// delete it.
CFontFace::~CFontFace() = default;

std::unique_ptr<CFontFace> CFontFace::pCFromBytes(const unsigned char* data, std::size_t size) {
  auto d = std::make_unique<SData>();
  d->bytes.assign(data, data + size);
  if (FT_Init_FreeType(&d->library) != 0) return nullptr;
  if (d->bytes.empty() ||
      FT_New_Memory_Face(d->library, d->bytes.data(), static_cast<FT_Long>(d->bytes.size()), 0, &d->face) != 0)
    return nullptr;
  return std::unique_ptr<CFontFace>(new CFontFace(std::move(d)));
}

unsigned CFontFace::uGetUnitsPerEm() const { return mpData->face->units_per_EM; }
unsigned CFontFace::uGetGlyphCount() const { return static_cast<unsigned>(mpData->face->num_glyphs); }

// The first map with both ids decides. Selecting it changes the FreeType face, although the method
// is const, so calls on one face must not overlap.
unsigned CFontFace::uGetGlyph(std::uint32_t code, unsigned platform, unsigned encoding) const {
  FT_Face face = mpData->face;
  for (int i = 0; i < face->num_charmaps; ++i) {
    FT_CharMap map = face->charmaps[i];
    if (map->platform_id != platform || map->encoding_id != encoding) continue;
    if (FT_Set_Charmap(face, map) != 0) return 0;
    return FT_Get_Char_Index(face, code);
  }
  return 0;
}

long CFontFace::iGetAdvance(unsigned glyph) const {
  // Unscaled loading gives font units and needs no size set beforehand. Each load overwrites the
  // face's single glyph slot.
  if (glyph >= uGetGlyphCount() || FT_Load_Glyph(mpData->face, glyph, FT_LOAD_NO_SCALE) != 0) return -1;
  return mpData->face->glyph->metrics.horiAdvance;
}

long CFontFace::iGetOutlinePoints(unsigned glyph) const {
  if (glyph >= uGetGlyphCount() || FT_Load_Glyph(mpData->face, glyph, FT_LOAD_NO_SCALE) != 0) return -1;
  return mpData->face->glyph->outline.n_points;
}

}  // namespace fonts
