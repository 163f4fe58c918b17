// A font face read from bytes in memory, with glyph lookup through a
// chosen character map and the glyph's advance and outline size.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

namespace fonts {

class CFontFace {
 public:
  // Null when the bytes are not a font FreeType can read. The bytes are
  // copied.
  static std::unique_ptr<CFontFace> pCFromBytes(const unsigned char* data, std::size_t size);
  ~CFontFace();
  CFontFace(const CFontFace&) = delete;
  CFontFace& operator=(const CFontFace&) = delete;

  unsigned uGetUnitsPerEm() const;
  unsigned uGetGlyphCount() const;
  // The glyph of a code in the character map of that platform and
  // encoding; 0 when the map or the code is missing.
  unsigned uGetGlyph(std::uint32_t code, unsigned platform, unsigned encoding) const;
  // Advance width in font units; -1 for a glyph that does not exist.
  long iGetAdvance(unsigned glyph) const;
  // The number of outline points (0 for an empty glyph, -1 when missing).
  long iGetOutlinePoints(unsigned glyph) const;

 private:
  struct SData;
  explicit CFontFace(std::unique_ptr<SData> data);
  std::unique_ptr<SData> mpData;
};

}  // namespace fonts
