// Font table, widths, style arithmetic, names, special characters, glyph
// codes, the standard font dictionaries and texts shown again.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "folivo/document.h"
#include "folivo/objects.h"
#include "fonts/font_file.h"
#include "fonts/font_programs.h"
#include "fonts/font_table.h"
#include "library/globals.h"

namespace folivo_fonts_test {

using F = CPDFObjFont;

TEST(FolivoFonts, Widths) {
  struct Case {
    F::eFontID id;
    unsigned char code;
    DWORD width;
  } cases[] = {
      // The style fonts take the widths of their system faces, which are
      // metric-compatible with the standard fonts.
      {F::eCourier, 'A', 600},      {F::eCourierBoldOblique, 'x', 600}, {F::eHelvetica, 'A', 667},
      {F::eHelveticaBold, 'A', 722}, {F::eTimesRoman, 'W', 944},         {F::eTimesBold, 'W', 1000},
      // The embedded fonts of the library keep their tables.
      {F::eArialEX, 0x2F, 749},
      {F::eArialEX, 0x30, 500},     {F::eArialMT, 0xD6, 549},        {F::eMSMincho, 0x0B, 1000},
      {F::eGulim, 0x03, 500},       {F::eSimSun, 0x02, 1000},        {F::eMSSansSerif, 0x01, 612},
  };
  for (const Case& k : cases) {
    F font(0, k.id, 0);
    EXPECT_EQ(font.uGetCharWidth(k.code), k.width) << k.id << " code " << int(k.code);
  }
  F helvetica(0, F::eHelvetica, 0);
  EXPECT_EQ(helvetica.uGetCharWidth(std::string("A\0A", 3)), 667u) << "stops at the zero byte";
  EXPECT_EQ(helvetica.uGetCharWidth(std::string("AA")), 1334u);
}

TEST(FolivoFonts, StyleArithmeticAndNames) {
  EXPECT_EQ(F::eGetFontStyleBold(F::eHelveticaOblique, true), F::eHelveticaBoldOblique);
  EXPECT_EQ(F::eGetFontStyleBold(F::eHelveticaBold, false), F::eHelvetica);
  EXPECT_EQ(F::eGetFontStyleItalic(F::eHelveticaBold, true), F::eHelveticaBoldOblique);
  EXPECT_EQ(F::eGetFontStyleItalic(F::eTimesItalic, false), F::eTimesRoman);
  EXPECT_EQ(F::eGetFontStyleBold(F::eZapfDingbats, true), F::eZapfDingbats);
  EXPECT_EQ(F::eGetFontStyleBold(F::eZapfDingbats, false), F::eZapfDingbats);
  EXPECT_EQ(F::eGetFontFrom(F::eHelveticaBoldOblique, F::eTimesRoman), F::eTimesBoldItalic);
  EXPECT_EQ(F::eGetFontFrom(F::eSymbol, F::eTimesRoman), F::eSymbol);
  EXPECT_EQ(F::eGetFontID("helvetica"), F::eFontNone);
  EXPECT_EQ(F::eGetFontID(""), F::eFontNone);
  EXPECT_EQ(F::eGetFontID("MS-Mincho"), F::eMSMincho);
  EXPECT_EQ(F::eGetFontID("MSMincho"), F::eFontNone);
  EXPECT_EQ(F::eGetFontID("Times-BoldItalic"), F::eTimesBoldItalic);
}

TEST(FolivoFonts, SpecialCharactersAndHexCodes) {
  EXPECT_EQ(rSGetFolivoGlobals().mSpecChars.size(), 181u);
  struct Case {
    wchar_t c;
    int font;
    int code;
    const char* text;
  } cases[] = {
      {L'\x0391', 12, 0x41, nullptr}, {L'\x03C5', 12, 0x75, nullptr}, {L'\x00E9', -1, 0x3F, nullptr},
      {L'\x20AC', -1, 0x80, nullptr}, {L'\x2074', 0, 0x34, nullptr},  {L'\x2013', 14, 0x96, nullptr},
      {L'\x02FD', 15, 0x01, nullptr}, {L'\x2423', 16, 0x18, nullptr}, {L'\x3009', 17, 0x02, nullptr},
      {L'\xFFFD', 18, 0x01, nullptr}, {L'\x2713', 19, 0x05, nullptr}, {L'\x2082', 20, 0x02, nullptr},
      {L'\xFB01', 21, 0, "fi"},        {L'\xFEFF', 21, 0, ""},          {L'\x2235', 21, 0, "\x60.\xB4"},
  };
  for (const Case& k : cases) {
    const SSpecChar& s = F::rSGetSpecChar(k.c);
    EXPECT_EQ(s.iFontID, k.font) << std::hex << int(k.c);
    if (k.text) {
      ASSERT_NE(s.pcText, nullptr) << std::hex << int(k.c);
      EXPECT_STREQ(s.pcText, k.text);
    } else {
      EXPECT_EQ(s.uCode, k.code) << std::hex << int(k.c);
    }
  }
  EXPECT_EQ(F::sConvertHexFont(F::eMSMincho, "\x05"), "0771");
  EXPECT_EQ(F::sConvertHexFont(F::eMSMincho, "\x0C"), "");
  EXPECT_EQ(F::sConvertHexFont(F::eGulim, "\x02x"), "100C");
  EXPECT_EQ(F::sConvertHexFont(F::eLucidaSansUnicode, "\r"), "0D");
  EXPECT_EQ(F::sConvertHexFont(F::eLucidaSansUnicode, "a"), "");
  EXPECT_EQ(F::sConvertHexFont(F::eHelvetica, "\x01"), "");
  EXPECT_EQ(F::sConvertHexFont(F::eMSMincho, ""), "");
}

TEST(FolivoFonts, StyleFontsAreOfSystemFaces) {
  // The style fonts are embedded from system faces (their dictionaries are
  // written with the file); the library's own embedded fonts take bytes.
  for (int id = 0; id <= 20; ++id) {
    F font(2, static_cast<F::eFontID>(id), 0);
    EXPECT_EQ(font.oIsUnicode(), id <= 13 && F::pCGetFaceOf(static_cast<F::eFontID>(id)) != nullptr) << id;
    EXPECT_EQ(font.oIsUtf8(), font.oIsUnicode() && id < 12) << id;
    EXPECT_EQ(font.rsGetStreamTxt(), "") << id;
  }
}

// Eight threads ask for the style fonts' faces at once, each in another
// order; exits 0 when they all got the same faces, of the styles' weight
// and slant, and one face for the symbol and dingbat fonts.
[[noreturn]] void AskForStyleFacesOnEightThreads() {
  std::array<std::array<const fonts::CFontFile*, 14>, 8> seen{};
  std::vector<std::thread> threads;
  for (std::size_t t = 0; t < seen.size(); ++t)
    threads.emplace_back([&seen, t] {
      for (std::size_t k = 0; k < 14; ++k) {
        const std::size_t id = (k * 5 + t) % 14;
        seen[t][id] = F::pCGetFaceOf(static_cast<F::eFontID>(id));
      }
    });
  for (std::thread& thread : threads) thread.join();
  for (const auto& faces : seen)
    if (faces != seen[0]) std::_Exit(1);
  for (std::size_t id = 0; id < 12; ++id) {
    const fonts::CFontFile* face = seen[0][id];
    if (face && (face->oIsBold() != (id % 4 >= 2) || face->oIsItalic() != (id % 2 == 1))) std::_Exit(2);
  }
  std::_Exit(seen[0][F::eSymbol] == seen[0][F::eZapfDingbats] ? 0 : 3);
}

TEST(FolivoFonts, StyleFacesFoundAtFirstUseAlikeOnEveryThread) {
  // In a process of its own, where no face was found before.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(AskForStyleFacesOnEightThreads(), ::testing::ExitedWithCode(0), "");
}

TEST(FolivoFonts, DocumentHandsOutOneFontPerId) {
  CPDFMain doc;
  const CPDFObjFont* symbol = doc.pCAddFont(F::eSymbol);
  const CPDFObjFont* arial = doc.pCAddFont(F::eArialMT);
  EXPECT_EQ(doc.pCAddFont(F::eSymbol), symbol);
  EXPECT_EQ(doc.pCGetPDFFont(F::eArialMT), arial);
  EXPECT_EQ(doc.pCGetPDFFont(F::eGulim), nullptr);
  EXPECT_EQ(symbol->uGetIndex(), 0u);
  EXPECT_EQ(arial->uGetIndex(), 1u);
  EXPECT_EQ(arial->uGetObjNum(), 3u);
  EXPECT_NE(dynamic_cast<const CPDFObjFontTrueType*>(arial), nullptr);
  EXPECT_EQ(dynamic_cast<const CPDFObjFontTrueType*>(symbol), nullptr);
}

// The committed tables are what the tool makes from the installed AFMs.
TEST(FolivoFonts, WidthTablesRegenerate) {
  const std::string tool = std::string(ZERAN_FOLIVO_SOURCE) + "/tools/make_width_tables.py";
  if (std::system("/usr/bin/python3 -c 'import fontTools' 2>/dev/null") != 0 ||
      !std::ifstream("/usr/share/fonts/type1/urw-base35/NimbusSans-Regular.afm"))
    GTEST_SKIP() << "python3-fonttools or fonts-urw-base35 missing";
  const std::string command = "/usr/bin/python3 " + tool;
  std::FILE* pipe = popen(command.c_str(), "r");
  ASSERT_NE(pipe, nullptr);
  std::string made;
  char buffer[4096];
  std::size_t n;
  while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) made.append(buffer, n);
  ASSERT_EQ(pclose(pipe), 0);
  std::ifstream committed(std::string(ZERAN_FOLIVO_SOURCE) + "/src/fonts/width_tables.inc", std::ios::binary);
  std::stringstream text;
  text << committed.rdbuf();
  EXPECT_EQ(made, text.str());
}

}  // namespace folivo_fonts_test

namespace folivo_fonts_test {

std::string sFolivoPrinted(CPDFObj& object, CPDFMain& doc, std::uint64_t& position) {
  std::FILE* file = std::tmpfile();
  object.Print(doc, file, position);
  std::string text(static_cast<std::size_t>(std::ftell(file)), '\0');
  std::rewind(file);
  text.resize(std::fread(text.data(), 1, text.size(), file));
  std::fclose(file);
  return text;
}

TEST(FolivoFonts, EmbeddedDictionaries) {
  CPDFMain doc;
  auto* arialEx = const_cast<CPDFObjFont*>(doc.pCAddFont(F::eArialEX));
  std::uint64_t position = 0;
  const std::string font = sFolivoPrinted(*arialEx, doc, position);
  EXPECT_EQ(position, font.size());
  ASSERT_EQ(doc.rvGetObjects().size(), 2u);
  const std::string fd = doc.rvGetObjects()[0]->sGetObjNum();
  EXPECT_EQ(font.substr(0, font.find("/Widths[")),
            "2 0 obj\r\n<<\r\n/Type/Font\r\n/Subtype/TrueType\r\n/BaseFont/LZIGAO+ArialEX\r\n/FirstChar 1\r\n"
            "/LastChar 46\r\n/FontDescriptor " + fd + " 0 R\r\n");
  EXPECT_NE(font.find("/Widths[ 397 0 667 556 500 "), std::string::npos);
  EXPECT_NE(font.find(" 510 500]\r\n>>\r\nendobj\r\n"), std::string::npos) << "ends at code 2E";
  const SFolivoProgram* own = pSFolivoFindProgram(1004);
  ASSERT_NE(own, nullptr);
  const std::string ascent = std::to_string(own->iAscent);
  EXPECT_EQ(doc.rvGetObjects()[0]->rsGetStreamTxt(),
            "<<\r\n/Type/FontDescriptor\r\n/FontName/LZIGAO+ArialEX\r\n/FontFile2 4 0 R\r\n/Ascent " + ascent +
                "\r\n/Descent " + std::to_string(own->iDescent) + "\r\n/StemV 145\r\n/CapHeight " + ascent +
                "\r\n/ItalicAngle 0\r\n/Flags 4\r\n/FontBBox[" + std::to_string(own->aiBox[0]) + " " +
                std::to_string(own->aiBox[1]) + " " + std::to_string(own->aiBox[2]) + " " +
                std::to_string(own->aiBox[3]) + "]\r\n/MissingWidth 750\r\n>>\r\n");
  auto* program = dynamic_cast<CPDFObjResourceStream*>(doc.rvGetObjects()[1]);
  ASSERT_NE(program, nullptr);
  EXPECT_EQ(program->uGetResource(), 1004u);
  EXPECT_EQ(program->uGetLength1(), own->uLength1);

  auto* gulim = const_cast<CPDFObjFont*>(doc.pCAddFont(F::eGulim));
  const std::string composite = sFolivoPrinted(*gulim, doc, position);
  EXPECT_EQ(composite,
            "5 0 obj\r\n<<\r\n/Type/Font\r\n/Subtype/Type0\r\n/BaseFont/UOWNUL+Gulim\r\n/Encoding/Identity-H\r\n"
            "/DescendantFonts [\r\n<<\r\n/Type/Font\r\n/Subtype/CIDFontType2\r\n/BaseFont/UOWNUL+Gulim\r\n"
            "/CIDSystemInfo<</Registry(Adobe)/Supplement 0/Ordering(WinCharSetFFFF)>>\r\n/FontDescriptor 6 0 R\r\n"
            "/CIDToGIDMap /Identity\r\n/W[4108[1000]]\r\n/DW 313\r\n>>\r\n]\r\n>>\r\nendobj\r\n");
  auto* arial = const_cast<CPDFObjFont*>(doc.pCAddFont(F::eArialMT));
  const std::string arialText = sFolivoPrinted(*arial, doc, position);
  EXPECT_NE(arialText.find("/LastChar 214\r\n"), std::string::npos);
  EXPECT_NE(arialText.find("/Widths[768 584 604 500 0 "), std::string::npos);
}

// Texts shown again: a font gives the operator a fresh font of its id gives
// for the same text, spacing, size and direction, and every font records the
// glyphs of what it showed, whatever other fonts showed before it (what a
// font prints names its subset, whose tag follows the glyphs it recorded).
struct SShowing {
  F::eFontID eId;
  std::string sText;
  double dWordSpacing;
  double dSize;
  eTextDirection eDirection;
};

TEST(FolivoShownText, SameOperatorsAsAFreshFontAndEveryFontRecordsItsGlyphs) {
  const F::eFontID ids[] = {F::eHelvetica, F::eHelveticaBold, F::eTimesRoman, F::eCourier};
  for (const F::eFontID id : ids)
    if (F::pCGetFaceOf(id) == nullptr) GTEST_SKIP() << "no system face for font " << id;
  // Words of several scripts (clusters of several glyphs, right-to-left
  // runs, blanks that take the word spacing), a mark alone, one text longer
  // than the texts the cache keeps.
  const std::vector<std::string> texts = {
      "Warning",
      "the ",
      "Brake pads",
      "\xCE\x95\xCE\xBB\xCE\xBB\xCE\xB7\xCE\xBD\xCE\xB9\xCE\xBA\xCE\xAC",
      "\xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D \xD7\xA2\xD7\x95\xD7\x9C\xD7\x9D (1)",
      "\xE0\xA4\x95\xE0\xA4\xBF\xE0\xA4\xA8\xE0\xA5\x8D\xE0\xA4\xA6\xE0\xA5\x80",
      "\xCC\x81",
      "a\xC3\xA9 \xE2\x82\xAC 12,5",
      std::string(150, 'w') + " " + std::string(40, 'x'),
      "\x93quoted\x94 bytes",
  };
  const double spacings[] = {0, 0.5, 1.25};
  const double sizes[] = {8, 10, 12.5};
  const eTextDirection directions[] = {eTextBidi, eTextLeftToRight, eTextRightToLeft};
  std::mt19937 random(20261220);
  auto pick = [&random](const auto& values) { return values[random() % std::size(values)]; };
  std::vector<SShowing> showings;
  for (int i = 0; i < 400; ++i)
    showings.push_back({pick(ids), pick(texts), pick(spacings), pick(sizes), pick(directions)});

  std::map<F::eFontID, std::unique_ptr<F>> fonts;
  for (const F::eFontID id : ids) fonts[id] = std::make_unique<F>(2, id, 0);
  for (const SShowing& s : showings) {
    // A new font each time, often where the last one was: it has shown
    // nothing, so it shapes the text.
    const F fresh(2, s.eId, 0);
    EXPECT_EQ(fonts[s.eId]->sShowText(s.sText, s.dWordSpacing, s.dSize, s.eDirection),
              fresh.sShowText(s.sText, s.dWordSpacing, s.dSize, s.eDirection))
        << s.eId << " '" << s.sText << "' " << s.dWordSpacing << " " << s.dSize << " " << s.eDirection;
  }
  // Fonts made after the others that show the same texts record the same
  // glyphs.
  std::map<F::eFontID, std::unique_ptr<F>> again;
  for (const F::eFontID id : ids) again[id] = std::make_unique<F>(2, id, 0);
  for (const SShowing& s : showings) (void)again[s.eId]->sShowText(s.sText, s.dWordSpacing, s.dSize, s.eDirection);
  for (const F::eFontID id : ids) {
    CPDFMain againDoc, doc;
    std::uint64_t againPosition = 0, position = 0;
    EXPECT_EQ(sFolivoPrinted(*again[id], againDoc, againPosition), sFolivoPrinted(*fonts[id], doc, position)) << id;
  }
}

// A font's subset and ToUnicode map made ahead while texts are still shown
// (the page numbers written beside the closing streams): what is printed
// names every glyph shown, as when the parts are made at the printing.
TEST(FolivoShownText, PartsMadeAheadFollowTheGlyphsShownAfterThem) {
  if (F::pCGetFaceOf(F::eHelvetica) == nullptr) GTEST_SKIP() << "no system face";
  const struct {
    const char* pcBefore;
    const char* pcAfter;
  } cases[] = {
      {"Page of", "12 345"},  // new glyphs after
      {"Page 12 of 345", "21"},  // none new
      {"", "Brake"},  // nothing shown before
      // Glyphs met first inside a cluster, then alone: their texts change.
      {"à¤à¤¿", "à¤ à¤¿"},
  };
  auto printed = [](F& font, CPDFMain& doc) {
    std::uint64_t position = 0;
    std::string text = sFolivoPrinted(font, doc, position);
    for (const CPDFObj* object : doc.rvGetObjects()) text += object->rsGetStreamTxt();
    return text;
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.pcBefore) + " | " + c.pcAfter);
    F ahead(2, F::eHelvetica, 0), atPrinting(2, F::eHelvetica, 0);
    for (F* font : {&ahead, &atPrinting}) (void)font->sShowText(c.pcBefore, 0, 10, eTextLeftToRight);
    ahead.MakePartsAhead();
    for (F* font : {&ahead, &atPrinting}) (void)font->sShowText(c.pcAfter, 0, 10, eTextLeftToRight);
    CPDFMain aheadDoc, atPrintingDoc;
    EXPECT_EQ(printed(ahead, aheadDoc), printed(atPrinting, atPrintingDoc));
  }
}

// A text is shaped as UTF-8: plain ASCII as it stands, bytes that are no
// UTF-8 as their Windows-1252 characters, so each shows as its UTF-8 twin.
TEST(FolivoShownText, BytesThatAreNoUtf8ShowAsTheirCharacters) {
  if (F::pCGetFaceOf(F::eHelvetica) == nullptr) GTEST_SKIP() << "no system face";
  const struct {
    const char* pcBytes;
    const char* pcUtf8;
  } cases[] = {
      {"Brake pads 12,5", "Brake pads 12,5"},
      {"\x93quoted\x94", "\xE2\x80\x9Cquoted\xE2\x80\x9D"},
      {"caf\xE9 \x80", "caf\xC3\xA9 \xE2\x82\xAC"},
      {"a\xC3\xA9\xE9", "a\xC3\xA9\xC3\xA9"},
      {"\xE9t\xC3\xA9", "\xC3\xA9t\xC3\xA9"},
      {"\xE2\x82\xAC 5 \xC3", "\xE2\x82\xAC 5 \xC3\x83"},
  };
  for (const auto& c : cases) {
    const F bytes(2, F::eHelvetica, 0), utf8(2, F::eHelvetica, 0);
    ASSERT_TRUE(bytes.oIsUtf8());
    const std::string shown = bytes.sShowText(c.pcBytes, 0.5, 10, eTextLeftToRight);
    EXPECT_EQ(shown, utf8.sShowText(c.pcUtf8, 0.5, 10, eTextLeftToRight)) << c.pcBytes;
    EXPECT_NE(shown.find("TJ"), std::string::npos) << shown;
  }
}

}  // namespace folivo_fonts_test
