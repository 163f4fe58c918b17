// Font files of the system for the PDF writer: a face found by family and
// style or by a character it has (fontconfig), its character map and
// advances read once, text shaped with HarfBuzz (bidi runs by FriBidi) and
// subsets of the face cut by the HarfBuzz subsetter.
//
// Faces are loaded once per process and never freed; after loading they are
// read-only, so every thread may measure and shape with them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

namespace fonts {

// One glyph of shaped text, in thousandths of the em.
struct SShapedGlyph {
  unsigned uGlyph = 0;
  std::size_t uCluster = 0;  // the byte offset in the UTF-8 text of its first character
  double dAdvance = 0;
  double dOffsetX = 0;
};

// How a text is shaped: its bidi runs found and ordered, or all of it as
// one run of that direction.
enum eShapeDirection : int { eShapeBidi = 0, eShapeLeftToRight = 1, eShapeRightToLeft = 2 };

class CFontFile {
 public:
  // The face of that family (exactly, not a substitute) and style; null
  // when none is installed or its outlines are not TrueType.
  static const CFontFile* pCFindFamily(const std::string& family, bool bold, bool italic);
  // A face that has the character, tried in the order of the fallback
  // families, then any installed face; the style is a wish. Null when no
  // installed face has it.
  static const CFontFile* pCFindFor(char32_t code, bool bold, bool italic);

  CFontFile(const CFontFile&) = delete;
  CFontFile& operator=(const CFontFile&) = delete;
  ~CFontFile();

  const std::string& rsGetPostScriptName() const { return msPostScriptName; }
  const std::string& rsGetFile() const { return msFile; }
  bool oIsBold() const { return moBold; }
  bool oIsItalic() const { return moItalic; }
  bool oIsFixedPitch() const { return moFixedPitch; }
  // Metrics in thousandths of the em.
  int iGetAscent() const { return miAscent; }
  int iGetDescent() const { return miDescent; }
  int iGetCapHeight() const { return miCapHeight; }
  const int* paiGetBox() const { return maiBox; }
  double dGetItalicAngle() const { return mdItalicAngle; }

  // 0 when the face has no glyph for the character.
  unsigned uGetGlyph(char32_t code) const;
  bool oHasChar(char32_t code) const { return uGetGlyph(code) != 0; }
  // The advance of the character's glyph (0 without one), of a glyph.
  double dGetCharAdvance(char32_t code) const;
  double dGetGlyphAdvance(unsigned glyph) const;

  // The glyphs of the UTF-8 text from left to right as they are drawn:
  // runs of right-to-left text turned (brackets mirrored), combining marks
  // placed, no kerning and no optional ligatures (so that advances match
  // the measuring).
  void Shape(const std::string& utf8, std::vector<SShapedGlyph>& glyphs,
             eShapeDirection direction = eShapeBidi) const;
  // A TrueType file of the face that keeps only the given glyphs (and those
  // they are built of), each at its number. Empty when subsetting fails.
  std::string sSubset(const std::set<unsigned>& glyphs) const;

 private:
  struct SData;
  CFontFile() = default;
  static CFontFile* pCLoad(const std::string& file, int index);

  std::string msFile;
  std::string msPostScriptName;
  bool moBold = false;
  bool moItalic = false;
  bool moFixedPitch = false;
  int miAscent = 0;
  int miDescent = 0;
  int miCapHeight = 0;
  int maiBox[4] = {0, 0, 0, 0};
  double mdItalicAngle = 0;
  double mdScale = 1;  // thousandths of the em per font unit
  std::vector<std::uint16_t> mvAdvances;
  SData* mpData = nullptr;
};

// Decodes the UTF-8 character at pos and moves pos past it; an invalid
// byte gives U+FFFD and moves one byte.
char32_t cDecodeUtf8(const std::string& text, std::size_t& pos);
void AppendUtf8(char32_t code, std::string& out);

// Line breaking: characters of the scripts written without blanks between
// words (CJK ideographs, kana, Hangul and their punctuation), characters no
// line may start with (closing punctuation, small kana, the iteration
// marks) and characters no line may end with (opening punctuation).
bool oIsBreakAnywhere(char32_t code);
bool oIsNoLineStart(char32_t code);
bool oIsNoLineEnd(char32_t code);
// A combining mark (general categories Mn, Mc and Me).
bool oIsCombining(char32_t code);
// A character of no script of its own (Unicode's scripts Common and
// Inherited: punctuation, signs, the dandas), written in the script of the
// text around it.
bool oIsOfNoScript(char32_t code);

}  // namespace fonts
