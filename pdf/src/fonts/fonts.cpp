// Font objects: construction from the font table, widths, style
// arithmetic, names, special characters and glyph codes.
#include <cstring>

#include "folivo/document.h"
#include "folivo/objects.h"
#include "fonts/font_file.h"
#include "fonts/font_table.h"
#include "fonts/shown_text_cache.h"
#include "library/globals.h"
#include "library/messages.h"

// A font with a face takes its widths from there and returns early; the others take them from the
// font table.
CPDFObjFont::CPDFObjFont(std::uint64_t objNum, eFontID id, std::uint64_t index)
    : CPDFObj(objNum), meFontID(id), muIndex(index) {
  if (const fonts::CFontFile* face = pCGetFaceOf(id)) {
    // Widths from the face; the text it takes is UTF-8 (a stray byte read
    // as Windows-1252) or symbol or dingbat bytes.
    mpCFace = face;
    // Remains 0 for text fonts, and the loop below uses that to choose between the font's own
    // encoding and eFontNone.
    miInput = id == eSymbol || id == eZapfDingbats ? id : 0;
    mpSUsed = std::make_unique<SUsed>();
    mpShown = std::make_unique<CFolivoShownTexts>();
    mpuFaceMeasure = std::make_unique<DWORD[]>(256);
    // All 256 advances are measured once. Adding 0.5 before the cast rounds to the nearest whole:
    // 556.4 gives 556, 556.5 gives 557.
    for (int code = 0; code < 256; ++code)
      mpuFaceMeasure[code] = static_cast<DWORD>(
          face->dGetCharAdvance(cDecodeByte(miInput ? id : eFontNone, static_cast<unsigned char>(code))) + 0.5);
    mpuMeasure = mpuFaceMeasure.get();
    return;
  }
  // An id outside the table must leave before it is used as an index.
  if (id < 0 || id >= giFontCount) return;
  const SFontRow& row = gaSFontRows[id];
  if (row.uLastCode != 0) {
    mpuWidths = gaauFontWidths[id];
    muFirstCode = 0;
    muLastCode = row.uLastCode;
  }
  muDefaultWidth = row.uDefaultWidth;
  // Points into the library's globals and is not owned, so those must outlive the font.
  mpuMeasure = rSGetFolivoGlobals().aauMeasure[id];
  // These fonts need no descriptor or font file, so their dictionary is complete here;
  // CPDFObjFontTrueType::Print writes the one for the embedded fonts.
  if (id <= eZapfDingbats) {
    // Symbol and ZapfDingbats keep their built-in encodings.
    msStreamTxt = "<</Type/Font /Subtype/Type1 /BaseFont/";
    msStreamTxt += row.pcName;
    msStreamTxt += (id == eSymbol || id == eZapfDingbats) ? ">>\r\n" : " /Encoding/WinAnsiEncoding>>\r\n";
  }
}

// Settles the default widths beforehand, so that measuring needs no range test. ArialEX has widths
// up to code 47, so code 48 gets 500; Courier has no width table and gets 600 throughout.
void FolivoBuildMeasureTables(DWORD (&tables)[21][256]) {
  for (int id = 0; id < giFontCount; ++id) {
    const SFontRow& row = gaSFontRows[id];
    for (DWORD code = 0; code < 256; ++code)
      tables[id][code] = row.uLastCode != 0 && code <= row.uLastCode ? gaauFontWidths[id][code] : row.uDefaultWidth;
  }
}

DWORD CPDFObjFont::uGetCharWidth(const std::string& text) const {
  DWORD sum = 0;
  // The loop has no step of its own: uGetCodeWidth must move pos past the character it measured. A
  // zero byte ends the text early.
  for (std::size_t pos = 0; pos < text.size() && text[pos] != '\0';) sum += uGetCodeWidth(text, pos);
  return sum;
}

// The comparison is exact, including case, and an unknown name gives eFontNone.
CPDFObjFont::eFontID CPDFObjFont::eGetFontID(const std::string& name) {
  if (name.empty()) return eFontNone;
  for (int id = 0; id < giFontCount; ++id)
    if (name == gaSFontRows[id].pcName) return static_cast<eFontID>(id);
  return eFontNone;
}

// Takes the group of four from family and the place within it from style: style 2 with family 5
// gives 4 * 1 + 2 = 6, Times-Bold. A style from eSymbol on has no variants and is returned as it
// is.
CPDFObjFont::eFontID CPDFObjFont::eGetFontFrom(eFontID style, eFontID family) {
  if (style >= eSymbol) return style;
  return static_cast<eFontID>(4 * (family / 4) + style % 4);
}

// Within a group, places 2 and 3 are the bold ones, so bold is a step of 2 that keeps italic: 5,
// Times-Italic, becomes 7, Times-BoldItalic. Ids without variants come back unchanged.
CPDFObjFont::eFontID CPDFObjFont::eGetFontStyleBold(eFontID id, bool bold) {
  if (id < 0 || id >= eSymbol) return id;
  const int style = id % 4;
  if (bold) return style < 2 ? static_cast<eFontID>(id + 2) : id;
  return style >= 2 ? static_cast<eFontID>(id - 2) : id;
}

// Odd places are the italic ones, so the step is 1 and bold is kept: 2 becomes 3.
CPDFObjFont::eFontID CPDFObjFont::eGetFontStyleItalic(eFontID id, bool italic) {
  if (id < 0 || id >= eSymbol) return id;
  const int style = id % 4;
  if (italic) return style % 2 == 0 ? static_cast<eFontID>(id + 1) : id;
  return style % 2 == 1 ? static_cast<eFontID>(id - 1) : id;
}

const SSpecChar& CPDFObjFont::rSGetSpecChar(wchar_t c) {
  const auto& map = rSGetFolivoGlobals().mSpecChars;
  auto found = map.find(c);
  // The entry for the null character stands in for unknown ones and must exist, as at throws
  // without it.
  return found != map.end() ? found->second : map.at(L'\0');
}

// Only the first byte of text counts. It is a small code of the library's own, turned into the
// hexadecimal digits to show: code 1 in MSMincho gives 06BA. A code without a glyph gives an empty
// string.
std::string CPDFObjFont::sConvertHexFont(eFontID id, const std::string& text) {
  if (text.empty()) return "";
  const unsigned char code = static_cast<unsigned char>(text[0]);
  static const char* const kMincho[] = {"06BA", "06BE", "06C4", "06C8", "0771", "036C",
                                        "06B9", "06BC", "06BF", "06C6", "06FB"};
  static const char* const kGulim[] = {"020B", "100C"};
  switch (id) {
    case eLucidaSansUnicode:
      return code == 0x0D ? "0D" : "";
    case eMSMincho:
      return code >= 1 && code <= 11 ? kMincho[code - 1] : "";
    case eGulim:
      return code >= 1 && code <= 2 ? kGulim[code - 1] : "";
    default:
      return "";
  }
}

namespace {
// The slot of a font id; a number past the slots for an id outside them.
std::size_t uFolivoFontSlot(CPDFObjFont::eFontID id, std::size_t slots) {
  // Returning slots itself means "no slot"; callers test for it before they touch the array.
  return id >= 0 && static_cast<std::size_t>(id) < slots ? static_cast<std::size_t>(id) : slots;
}
}  // namespace

// Text measuring asks for its font at every run of text; a registered font
// is found without the document lock.
const CPDFObjFont* CPDFMain::pCAddFont(CPDFObjFont::eFontID id) {
  const std::size_t slot = uFolivoFontSlot(id, kFontSlots);
  if (slot < kFontSlots)
    if (const CPDFObjFont* font = maFontSlots[slot].load(std::memory_order_acquire)) return font;
  CCritSect lock(&rSGetFolivoGlobals().mCSDocument);
  // Searched again under the lock, since another thread may have entered the font after the slot
  // was read.
  auto found = mFonts.find(id);
  if (found != mFonts.end()) return found->second;
  // The index is the font's position in mvFonts, so it is read before the push and under the same
  // lock.
  const std::uint64_t num = uGetNextObjNum();
  const std::uint64_t index = mvFonts.size();
  CPDFObjFont* font = id >= CPDFObjFont::eArialMT && id <= CPDFObjFont::eGulim
                          ? new CPDFObjFontTrueType(num, id, index)
                                                  : new CPDFObjFont(num, id, index);
  mvFonts.push_back(font);
  mFonts[id] = font;
  // Stored last and with release order, so a thread that loads the pointer with acquire sees a
  // fully built font. An id without a slot is found through mFonts only.
  if (slot < kFontSlots) maFontSlots[slot].store(font, std::memory_order_release);
  return font;
}

// Searches like pCAddFont but never creates: a font not yet entered gives null.
const CPDFObjFont* CPDFMain::pCGetPDFFont(CPDFObjFont::eFontID id) const {
  const std::size_t slot = uFolivoFontSlot(id, kFontSlots);
  if (slot < kFontSlots)
    if (const CPDFObjFont* font = maFontSlots[slot].load(std::memory_order_acquire)) return font;
  CCritSect lock(&rSGetFolivoGlobals().mCSDocument);
  auto found = mFonts.find(id);
  return found != mFonts.end() ? found->second : nullptr;
}
