// Fonts of system faces: the faces of the style fonts and of the fallback
// fonts, widths of UTF-8 text, text shown as glyph numbers, and the
// composite font written with its subset and ToUnicode map.
#include <algorithm>
#include <array>
#include <atomic>
#include <cstdio>
#include <mutex>
#include <set>
#include <unordered_map>
#include <vector>

#include "folivo/document.h"
#include "folivo/objects.h"
#include "fonts/bidi.h"
#include "fonts/font_file.h"
#include "fonts/shown_text_cache.h"
#include "objects/flate.h"

namespace {

// The face of a style font: sans serif, serif and monospaced in four
// styles each, then the symbol and dingbat fonts (one face for both).
const fonts::CFontFile* pCFindStyleFace(std::size_t slot) {
  static const char* const kFamilies[] = {"Liberation Sans", "Liberation Serif", "Liberation Mono"};
  if (slot >= CPDFObjFont::eSymbol) return fonts::CFontFile::pCFindFamily("DejaVu Sans", false, false);
  return fonts::CFontFile::pCFindFamily(kFamilies[slot / 4], slot % 4 >= 2, slot % 2 == 1);
}

// The faces of the style fonts, each found at its first use, once per
// process (a document seldom uses every style); text measuring asks at
// every character, so a face found is read without the lock.
constexpr std::size_t kStyleSlots = CPDFObjFont::eSymbol + 1;
struct SStyleFaces {
  std::mutex mLock;
  std::array<std::atomic<bool>, kStyleSlots> aFound{};
  std::array<const fonts::CFontFile*, kStyleSlots> aFaces{};
};

const fonts::CFontFile* pCStyleFace(int id) {
  if (id < 0 || id > CPDFObjFont::eZapfDingbats) return nullptr;
  static SStyleFaces faces;
  const std::size_t slot = std::min<std::size_t>(static_cast<std::size_t>(id), CPDFObjFont::eSymbol);
  if (faces.aFound[slot].load(std::memory_order_acquire)) return faces.aFaces[slot];
  std::lock_guard<std::mutex> guard(faces.mLock);
  if (!faces.aFound[slot].load(std::memory_order_relaxed)) {
    faces.aFaces[slot] = pCFindStyleFace(slot);
    faces.aFound[slot].store(true, std::memory_order_release);
  }
  return faces.aFaces[slot];
}

// The fallback faces met so far, numbered from kFallbackBase; a slot is set
// once, under the lock, and read without it.
struct SFallbacks {
  std::mutex mLock;
  std::array<std::atomic<const fonts::CFontFile*>, 64> aFaces{};
  std::size_t uCount = 0;
};

SFallbacks& rSFallbacks() {
  static SFallbacks* fallbacks = new SFallbacks;  // read by every document of the process
  return *fallbacks;
}

// Four capital hex digits of the low 16 bits, appended in place (a glyph
// code of each glyph shown, a UTF-16 unit of each mapped text).
void AppendHex4(unsigned value, std::string& out) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  const char digits[4] = {kDigits[(value >> 12) & 0xFu], kDigits[(value >> 8) & 0xFu], kDigits[(value >> 4) & 0xFu],
                          kDigits[value & 0xFu]};
  out.append(digits, sizeof digits);
}

// The text as UTF-16BE hex digits.
std::string sUtf16Hex(const std::string& utf8) {
  std::string out;
  for (std::size_t pos = 0; pos < utf8.size();) {
    char32_t c = fonts::cDecodeUtf8(utf8, pos);
    if (c >= 0x10000) {
      c -= 0x10000;
      AppendHex4(0xD800 + static_cast<unsigned>(c >> 10), out);
      AppendHex4(0xDC00 + static_cast<unsigned>(c & 0x3FF), out);
    } else {
      AppendHex4(static_cast<unsigned>(c), out);
    }
  }
  return out;
}

std::string sRound(double value) { return std::to_string(static_cast<long>(value + (value >= 0 ? 0.5 : -0.5))); }

// The subset tag: six capitals from the glyphs used, so that two subsets
// of one face in a document differ.
std::string sSubsetTag(const std::map<unsigned, std::string>& glyphs, std::uint64_t salt) {
  std::uint64_t hash = 1469598103934665603ull ^ salt;
  for (const auto& glyph : glyphs) hash = (hash ^ glyph.first) * 1099511628211ull;
  std::string tag;
  for (int i = 0; i < 6; ++i, hash /= 26) tag += static_cast<char>('A' + hash % 26);
  return tag;
}

// The text a glyph stands for: its cluster's, or the mirror of a bracket
// that right-to-left text draws mirrored, so that the map gives each glyph
// the character it shows.
std::string sGlyphText(const fonts::CFontFile& face, unsigned glyph, const std::string& cluster) {
  std::size_t pos = 0;
  const char32_t code = fonts::cDecodeUtf8(cluster, pos);
  if (pos != cluster.size()) return cluster;
  const char32_t mirror = fonts::cGetMirror(code);
  if (mirror == code || face.uGetGlyph(code) == glyph || face.uGetGlyph(mirror) != glyph) return cluster;
  std::string shown;
  fonts::AppendUtf8(mirror, shown);
  return shown;
}

// The character of the cluster whose glyph in the face is this one, or none.
std::string sCharOfGlyph(const fonts::CFontFile& face, unsigned glyph, const std::string& cluster) {
  for (std::size_t pos = 0; pos < cluster.size();) {
    const std::size_t start = pos;
    if (face.uGetGlyph(fonts::cDecodeUtf8(cluster, pos)) == glyph) return cluster.substr(start, pos - start);
  }
  return std::string();
}

// The length of the text's start that is sound UTF-8: up to the first byte
// that begins no character.
std::size_t uSoundUtf8Prefix(const std::string& text) {
  std::size_t pos = 0;
  while (pos < text.size()) {
    if (static_cast<unsigned char>(text[pos]) < 0x80) {
      ++pos;
      continue;
    }
    const std::size_t start = pos;
    if (fonts::cDecodeUtf8(text, pos) == 0xFFFD && pos == start + 1) return start;
  }
  return pos;
}

}  // namespace

const fonts::CFontFile* CPDFObjFont::pCGetFaceOf(eFontID id) {
  if (id <= eZapfDingbats) return pCStyleFace(id);
  if (id < kFallbackBase) return nullptr;
  const auto index = static_cast<std::size_t>(id - kFallbackBase);
  return index < 64 ? rSFallbacks().aFaces[index].load(std::memory_order_acquire) : nullptr;
}

void CPDFObjFont::LoadStyleFaces() {
  for (int id = 0; id <= eSymbol; ++id) pCStyleFace(id);
}

CPDFObjFont::eFontID CPDFObjFont::eGetFontFor(char32_t code, eFontID id) {
  const fonts::CFontFile* face = pCGetFaceOf(id);
  if (face && face->oHasChar(code)) return id;
  const bool bold = face ? face->oIsBold() : id >= 0 && id < eSymbol && id % 4 >= 2;
  const bool italic = face ? face->oIsItalic() : id >= 0 && id < eSymbol && id % 2 == 1;
  // Each thread keeps the answers it had (the faces stay for the process).
  thread_local std::unordered_map<std::uint64_t, eFontID> known;
  const std::uint64_t key = (static_cast<std::uint64_t>(code) << 2) | (bold ? 2u : 0u) | (italic ? 1u : 0u);
  if (auto found = known.find(key); found != known.end()) return found->second;
  const fonts::CFontFile* fallback = fonts::CFontFile::pCFindFor(code, bold, italic);
  eFontID chosen = eFontNone;
  for (int style = 0; fallback && style < eSymbol && chosen == eFontNone; ++style)
    if (pCStyleFace(style) == fallback) chosen = static_cast<eFontID>(style);
  if (fallback && chosen == eFontNone) {
    SFallbacks& fallbacks = rSFallbacks();
    std::lock_guard<std::mutex> guard(fallbacks.mLock);
    for (std::size_t i = 0; i < fallbacks.uCount && chosen == eFontNone; ++i)
      if (fallbacks.aFaces[i].load(std::memory_order_relaxed) == fallback)
        chosen = static_cast<eFontID>(kFallbackBase + static_cast<std::int32_t>(i));
    if (chosen == eFontNone && fallbacks.uCount < fallbacks.aFaces.size()) {
      fallbacks.aFaces[fallbacks.uCount].store(fallback, std::memory_order_release);
      chosen = static_cast<eFontID>(kFallbackBase + static_cast<std::int32_t>(fallbacks.uCount++));
    }
  }
  known.emplace(key, chosen);
  return chosen;
}

bool CPDFObjFont::oNeedsSyntheticBold(eFontID style, eFontID chosen) {
  if (chosen == style) return false;
  const fonts::CFontFile* styleFace = pCGetFaceOf(style);
  const bool bold = styleFace ? styleFace->oIsBold() : style >= 0 && style < eSymbol && style % 4 >= 2;
  const fonts::CFontFile* face = pCGetFaceOf(chosen);
  return bold && face != nullptr && !face->oIsBold();
}

char32_t CPDFObjFont::cDecodeByte(eFontID id, unsigned char code) {
  if (id == eZapfDingbats) {
    switch (code) {
      case 0x6C:
        return U'\u25CF';
      case 0x6D:
        return U'\u274D';
      case 0x6E:
        return U'\u25A0';
      case 0x75:
        return U'\u25C6';
      case 0x6F:
        return U'\u25A1';
      default:
        return code;
    }
  }
  if (id == eSymbol) {
    // The Greek letters of the symbol encoding; the rest as ASCII.
    static const char32_t kUpper[26] = {0x391, 0x392, 0x3A7, 0x394, 0x395, 0x3A6, 0x393, 0x397, 0x399,
                                        0x3D1, 0x39A, 0x39B, 0x39C, 0x39D, 0x39F, 0x3A0, 0x398, 0x3A1,
                                        0x3A3, 0x3A4, 0x3A5, 0x3C2, 0x3A9, 0x39E, 0x3A8, 0x396};
    static const char32_t kLower[26] = {0x3B1, 0x3B2, 0x3C7, 0x3B4, 0x3B5, 0x3C6, 0x3B3, 0x3B7, 0x3B9,
                                        0x3D5, 0x3BA, 0x3BB, 0x3BC, 0x3BD, 0x3BF, 0x3C0, 0x3B8, 0x3C1,
                                        0x3C3, 0x3C4, 0x3C5, 0x3D6, 0x3C9, 0x3BE, 0x3C8, 0x3B6};
    if (code >= 'A' && code <= 'Z') return kUpper[code - 'A'];
    if (code >= 'a' && code <= 'z') return kLower[code - 'a'];
    switch (code) {
      case 0xA3:
        return U'\u2264';
      case 0xB3:
        return U'\u2265';
      case 0xB1:
        return U'\u00B1';
      case 0xB7:
        return U'\u2022';
      case 0xB9:
        return U'\u2260';
      case 0xBB:
        return U'\u2248';
      case 0xB0:
        return U'\u00B0';
      case 0xD6:
        return U'\u221A';
      case 0xA5:
        return U'\u221E';
      default:
        return code;
    }
  }
  // Text fonts read a stray byte as Windows-1252.
  static const char32_t k1252[32] = {0x20AC, 0x81,   0x201A, 0x192,  0x201E, 0x2026, 0x2020, 0x2021,
                                     0x2C6,  0x2030, 0x160,  0x2039, 0x152,  0x8D,   0x17D,  0x8F,
                                     0x90,   0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                     0x2DC,  0x2122, 0x161,  0x203A, 0x153,  0x9D,   0x17E,  0x178};
  return code >= 0x80 && code < 0xA0 ? k1252[code - 0x80] : code;
}

CPDFObjFont::~CPDFObjFont() = default;

DWORD CPDFObjFont::uGetCodeWidth(const std::string& text, std::size_t& pos) const {
  const auto lead = static_cast<unsigned char>(text[pos]);
  if (!oIsUtf8() || lead < 0x80) {
    ++pos;
    return uGetCharWidth(lead);
  }
  const std::size_t start = pos;
  const char32_t code = fonts::cDecodeUtf8(text, pos);
  if (code == 0xFFFD && pos == start + 1) return uGetCharWidth(lead);
  return static_cast<DWORD>(mpCFace->dGetCharAdvance(code) + 0.5);
}

std::string CPDFObjFont::sGetShapingText(const std::string& text) const {
  std::string utf8;
  if (oIsUtf8()) {
    // Sound UTF-8 (plain ASCII too) is its own text; bytes that are no
    // UTF-8 are read as Windows-1252.
    std::size_t pos = uSoundUtf8Prefix(text);
    if (pos == text.size()) return text;
    utf8.reserve(text.size() + 8);
    utf8.assign(text, 0, pos);
    while (pos < text.size()) {
      const std::size_t start = pos;
      const char32_t code = fonts::cDecodeUtf8(text, pos);
      if (code == 0xFFFD && pos == start + 1)
        fonts::AppendUtf8(cDecodeByte(eFontNone, static_cast<unsigned char>(text[start])), utf8);
      else
        utf8.append(text, start, pos - start);
    }
  } else {
    for (unsigned char c : text) fonts::AppendUtf8(cDecodeByte(meFontID, c), utf8);
  }
  return utf8;
}

double CPDFObjFont::dGetShownWidth(const std::string& text, double size, double wordSpacing, double charSpacing,
                                   eTextDirection direction) const {
  double advance = 0;
  std::size_t glyphCount = 0;
  std::size_t blanks = 0;
  if (!oIsUnicode()) {
    for (unsigned char c : text) advance += uGetCharWidth(c);
    glyphCount = text.size();
    blanks = static_cast<std::size_t>(std::count(text.begin(), text.end(), ' '));
  } else {
    const std::string utf8 = sGetShapingText(text);
    std::vector<fonts::SShapedGlyph> glyphs;
    mpCFace->Shape(utf8, glyphs, static_cast<fonts::eShapeDirection>(direction));
    for (std::size_t i = 0; i < glyphs.size(); ++i) {
      advance += glyphs[i].dAdvance;
      if ((i == 0 || glyphs[i - 1].uCluster != glyphs[i].uCluster) && utf8[glyphs[i].uCluster] == ' ') ++blanks;
    }
    glyphCount = glyphs.size();
  }
  return advance * size / 1000 + wordSpacing * static_cast<double>(blanks) +
         charSpacing * static_cast<double>(glyphCount);
}

std::string CPDFObjFont::sShowText(const std::string& text, double wordSpacing, double size,
                                   eTextDirection direction) const {
  std::string shown;
  AppendShownText(text, wordSpacing, size, direction, shown);
  return shown;
}

void CPDFObjFont::AppendShownText(const std::string& text, double wordSpacing, double size, eTextDirection direction,
                                  std::string& out) const {
  if (text.size() > kFolivoShownTextLimit) {
    out += sShapeAndShow(text, wordSpacing, size, direction);
    return;
  }
  // The key of each look-up is made in the thread's own string: a text found
  // allocates nothing.
  thread_local std::string key;
  CFolivoShownTexts::MakeKey(wordSpacing, size, static_cast<int>(direction), text, key);
  if (mpShown->oAppendFound(key, out)) return;
  std::string shown = sShapeAndShow(text, wordSpacing, size, direction);
  out += shown;
  mpShown->Keep(key, std::move(shown));
}

std::string CPDFObjFont::sShapeAndShow(const std::string& text, double wordSpacing, double size,
                                       eTextDirection direction) const {
  // Sound UTF-8 is shaped as it stands, without a copy.
  std::string converted;
  const bool asItStands = oIsUtf8() && uSoundUtf8Prefix(text) == text.size();
  if (!asItStands) converted = sGetShapingText(text);
  const std::string& utf8 = asItStands ? text : converted;
  // Room for about one glyph a byte, and for its code and an adjustment.
  std::vector<fonts::SShapedGlyph> glyphs;
  glyphs.reserve(utf8.size());
  mpCFace->Shape(utf8, glyphs, static_cast<fonts::eShapeDirection>(direction));
  const double spacing = size > 0 ? wordSpacing * 1000.0 / size : 0;
  std::string out;
  out.reserve(16 + 8 * glyphs.size());
  out += "[<";
  bool open = true;
  auto adjust = [&](double amount) {
    const long rounded = static_cast<long>(amount + (amount >= 0 ? 0.5 : -0.5));
    if (rounded == 0) return;
    out += open ? "> " : " ";
    out += std::to_string(rounded);
    open = false;
  };
  // The clusters' starts in order, made when a cluster's text is first
  // asked for (a cluster of several glyphs, a glyph not recorded yet).
  std::vector<std::size_t> clusters;
  auto rvClusters = [&]() -> const std::vector<std::size_t>& {
    if (!clusters.empty() || glyphs.empty()) return clusters;
    clusters.reserve(glyphs.size());
    for (const fonts::SShapedGlyph& g : glyphs) clusters.push_back(g.uCluster);
    // Left-to-right text comes in the order already.
    if (!std::is_sorted(clusters.begin(), clusters.end())) std::sort(clusters.begin(), clusters.end());
    clusters.erase(std::unique(clusters.begin(), clusters.end()), clusters.end());
    return clusters;
  };
  // A cluster of several glyphs (a consonant with its vowel signs, a vowel
  // drawn in two parts) stands in its own array, marked with its text: its
  // glyphs are in drawing order, which need not be the order of its
  // characters, and one glyph's text in the ToUnicode map cannot tell it.
  std::size_t arrayStart = 0;
  auto endArray = [&]() {
    if (out.compare(arrayStart, std::string::npos, "[<") == 0)
      out.resize(arrayStart);
    else
      out += open ? ">] TJ\r\n" : "] TJ\r\n";
  };
  auto startArray = [&]() {
    arrayStart = out.size();
    out += "[<";
    open = true;
  };
  for (std::size_t i = 0; i < glyphs.size(); ++i) {
    const fonts::SShapedGlyph& g = glyphs[i];
    const bool first = i == 0 || glyphs[i - 1].uCluster != g.uCluster;
    const bool last = i + 1 == glyphs.size() || glyphs[i + 1].uCluster != g.uCluster;
    auto clusterText = [&]() {
      const std::vector<std::size_t>& starts = rvClusters();
      const auto next = std::upper_bound(starts.begin(), starts.end(), g.uCluster);
      const std::size_t end = next != starts.end() ? *next : utf8.size();
      return utf8.substr(g.uCluster, end - g.uCluster);
    };
    if (first && !last) {
      endArray();
      out += "/Span<</ActualText<FEFF" + sUtf16Hex(clusterText()) + ">>>BDC\r\n";
      startArray();
    }
    // A glyph met the first time alone in its cluster is recorded with the
    // cluster's text; one met inside a cluster of several (marked with its
    // text above) with the character it is the glyph of, until it is met
    // alone. Glyphs already recorded take no lock.
    std::atomic<std::uint64_t>& bits = mpSUsed->aSeen[(g.uGlyph >> 6) & 1023];
    std::atomic<std::uint64_t>& inCluster = mpSUsed->aInCluster[(g.uGlyph >> 6) & 1023];
    const std::uint64_t bit = std::uint64_t{1} << (g.uGlyph & 63);
    if (!(bits.load(std::memory_order_acquire) & bit)) {
      if (first && last) {
        std::lock_guard<std::mutex> guard(mpSUsed->mLock);
        if (!(bits.load(std::memory_order_relaxed) & bit)) {
          mpSUsed->mGlyphs[g.uGlyph] = sGlyphText(*mpCFace, g.uGlyph, clusterText());
          ++mpSUsed->uChanges;
          bits.fetch_or(bit, std::memory_order_release);
        }
      } else if (!(inCluster.load(std::memory_order_acquire) & bit)) {
        std::lock_guard<std::mutex> guard(mpSUsed->mLock);
        if (mpSUsed->mGlyphs.emplace(g.uGlyph, sCharOfGlyph(*mpCFace, g.uGlyph, clusterText())).second)
          ++mpSUsed->uChanges;
        inCluster.fetch_or(bit, std::memory_order_release);
      }
    }
    adjust(-g.dOffsetX);
    if (!open) out += " <";
    open = true;
    AppendHex4(g.uGlyph, out);
    // The advance of the glyph as the width array gives it.
    const double drawn = static_cast<double>(static_cast<long>(mpCFace->dGetGlyphAdvance(g.uGlyph) + 0.5));
    double extra = g.dAdvance - g.dOffsetX - drawn;
    if (spacing != 0 && first && utf8[g.uCluster] == ' ') extra += spacing;
    adjust(-extra);
    if (last && !first) {
      endArray();
      out += "EMC\r\n";
      startArray();
    }
  }
  if (arrayStart > 0 && out.compare(arrayStart, std::string::npos, "[<") == 0)
    out.resize(arrayStart);
  else
    out += open ? ">] TJ\r\n" : "] TJ\r\n";
  return out;
}

void CPDFObjFont::Print(CPDFMain& doc, std::FILE* file, std::uint64_t& position) {
  if (oIsUnicode()) {
    PrintUnicode(doc, file, position);
    return;
  }
  CPDFObj::Print(doc, file, position);
}

namespace {
// A stream of the bytes: compressed when that makes them shorter; extra
// entries of its dictionary after the length.
std::string sFolivoFontStream(const std::string& bytes, const std::string& extra) {
  std::string packed;
  const bool compressed = oFolivoDeflate(bytes.data(), bytes.size(), bytes.size(), packed);
  return "<</Length " + std::to_string(compressed ? packed.size() : bytes.size()) + extra +
         (compressed ? " /Filter/FlateDecode" : "") + ">>\r\nstream\r\n" + (compressed ? packed : bytes) +
         "\r\nendstream\r\n";
}
}  // namespace

CPDFObjFont::SUnicodeParts CPDFObjFont::SMakeUnicodeParts() const {
  std::map<unsigned, std::string> used;
  SUnicodeParts parts;
  {
    std::lock_guard<std::mutex> guard(mpSUsed->mLock);
    used = mpSUsed->mGlyphs;
    parts.uChanges = mpSUsed->uChanges;
  }
  std::set<unsigned> glyphs{0};
  for (const auto& glyph : used) glyphs.insert(glyph.first);
  const fonts::CFontFile& face = *mpCFace;
  parts.sName = sSubsetTag(used, muIndex) + "+" + face.rsGetPostScriptName();

  const std::string program = face.sSubset(glyphs);
  parts.sProgram = sFolivoFontStream(program, " /Length1 " + std::to_string(program.size()));

  parts.sWidths = "/W[";
  for (unsigned glyph : glyphs)
    parts.sWidths += std::to_string(glyph) + "[" + sRound(face.dGetGlyphAdvance(glyph)) + "]";
  parts.sWidths += "]";

  std::string cmap =
      "/CIDInit /ProcSet findresource begin\n12 dict begin\nbegincmap\n/CIDSystemInfo <</Registry (Adobe) "
      "/Ordering (UCS) /Supplement 0>> def\n/CMapName /Adobe-Identity-UCS def\n/CMapType 2 def\n"
      "1 begincodespacerange\n<0000> <FFFF>\nendcodespacerange\n";
  std::vector<std::pair<unsigned, std::string>> mapped;
  for (const auto& glyph : used)
    if (!glyph.second.empty()) mapped.emplace_back(glyph.first, glyph.second);
  for (std::size_t start = 0; start < mapped.size(); start += 100) {
    const std::size_t end = std::min(mapped.size(), start + 100);
    cmap += std::to_string(end - start) + " beginbfchar\n";
    for (std::size_t i = start; i < end; ++i) {
      std::string code;
      AppendHex4(mapped[i].first, code);
      cmap += "<" + code + "> <" + sUtf16Hex(mapped[i].second) + ">\n";
    }
    cmap += "endbfchar\n";
  }
  cmap += "endcmap\nCMapName currentdict /CMap defineresource pop\nend\nend\n";
  parts.sToUnicode = sFolivoFontStream(cmap, "");
  return parts;
}

bool CPDFObjFont::oPartsAheadCurrent() const {
  if (!mpSPartsAhead) return false;
  std::lock_guard<std::mutex> guard(mpSUsed->mLock);
  return mpSPartsAhead->uChanges == mpSUsed->uChanges;
}

void CPDFObjFont::MakePartsAhead() {
  if (oIsUnicode() && !oPartsAheadCurrent()) mpSPartsAhead = std::make_unique<SUnicodeParts>(SMakeUnicodeParts());
}

void CPDFObjFont::PrintUnicode(CPDFMain& doc, std::FILE* file, std::uint64_t& position) {
  const SUnicodeParts parts = oPartsAheadCurrent() ? std::move(*mpSPartsAhead) : SMakeUnicodeParts();
  mpSPartsAhead.reset();
  const fonts::CFontFile& face = *mpCFace;
  CPDFObj* fontFile = doc.pCAddObj();
  fontFile->AddStreamTxt(parts.sProgram);

  const int* box = face.paiGetBox();
  // Bits of the descriptor's Flags.
  constexpr int kFixedPitch = 1, kSymbolic = 4, kItalic = 64;
  int flags = face.oIsFixedPitch() ? kFixedPitch : 0;
  flags |= kSymbolic;  // the glyphs are chosen by number
  if (face.dGetItalicAngle() != 0 || face.oIsItalic()) flags |= kItalic;
  CPDFObj* descriptor = doc.pCAddObj();
  descriptor->AddStreamTxt("<</Type/FontDescriptor /FontName/" + parts.sName + " /Flags " + std::to_string(flags) +
                           " /FontBBox[" + std::to_string(box[0]) + " " + std::to_string(box[1]) + " " +
                           std::to_string(box[2]) + " " + std::to_string(box[3]) + "] /ItalicAngle " +
                           sRound(face.dGetItalicAngle()) + " /Ascent " + std::to_string(face.iGetAscent()) +
                           " /Descent " + std::to_string(face.iGetDescent()) + " /CapHeight " +
                           std::to_string(face.iGetCapHeight()) + " /StemV " + (face.oIsBold() ? "120" : "80") +
                           " /FontFile2 " + fontFile->sGetObjNum() + " 0 R>>\r\n");

  CPDFObj* descendant = doc.pCAddObj();
  descendant->AddStreamTxt("<</Type/Font /Subtype/CIDFontType2 /BaseFont/" + parts.sName +
                           " /CIDSystemInfo<</Registry(Adobe)/Ordering(Identity)/Supplement 0>> /FontDescriptor " +
                           descriptor->sGetObjNum() + " 0 R /CIDToGIDMap/Identity /DW 1000 " + parts.sWidths + ">>\r\n");

  CPDFObj* toUnicode = doc.pCAddObj();
  toUnicode->AddStreamTxt(parts.sToUnicode);

  ReleaseStreams();
  AddStreamTxt("<</Type/Font /Subtype/Type0 /BaseFont/" + parts.sName + " /Encoding/Identity-H /DescendantFonts[" +
               descendant->sGetObjNum() + " 0 R] /ToUnicode " + toUnicode->sGetObjNum() + " 0 R>>\r\n");
  CPDFObj::Print(doc, file, position);
}

