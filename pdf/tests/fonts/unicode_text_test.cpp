// Text of every script: embedded subset fonts only, the text given back by
// pdftotext, right-to-left runs in reading order, CJK lines broken inside
// the frame, and characters no installed face has.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <map>
#include <regex>
#include <set>
#include <sstream>

#include "fonts/font_file.h"
#include "fonts/word_breaks.h"
#include "layout/commands.h"
#include "layout/folivo_layout_run.h"

namespace folivo_unicode_text_test {

bool oHas(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// pdftotext of the file, without layout and with white space folded.
std::string sPdfText(const std::string& path) {
  std::string text;
  EXPECT_EQ(iFolivoRun("pdftotext -enc UTF-8 " + path + " -", &text), 0) << text;
  std::string folded;
  for (char c : text) {
    const bool blank = c == ' ' || c == '\n' || c == '\r' || c == '\f';
    if (blank && (folded.empty() || folded.back() == ' ')) continue;
    folded += blank ? ' ' : c;
  }
  return folded;
}

bool oHaveFonts() {
  return fonts::CFontFile::pCFindFamily("Liberation Sans", false, false) &&
         fonts::CFontFile::pCFindFamily("DejaVu Sans", false, false) && fonts::CFontFile::pCFindFor(U'\u65E5', false, false);
}

struct SScript {
  const char* pcName;
  const char* pcText;  // UTF-8
};

// A paragraph of each script; pdftotext must give each back as written
// (also where a cluster's glyphs are drawn in another order than its
// characters: the vowel sign before its consonant, a vowel in two parts).
const SScript kScripts[] = {
    {"Japanese", "\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E\xE3\x81\xAE\xE6\x96\x87\xE7\xAB\xA0\xE3\x81\xA7\xE3\x81\x99"},
    {"Chinese", "\xE4\xB8\xAD\xE6\x96\x87\xE6\xAE\xB5\xE8\x90\xBD\xE6\xB5\x8B\xE8\xAF\x95"},
    {"Greek", "\xCE\x95\xCE\xBB\xCE\xBB\xCE\xB7\xCE\xBD\xCE\xB9\xCE\xBA\xCE\xAC \xCE\xAC\xCE\xAD\xCF\x8C"},
    {"Cyrillic", "\xD0\xA0\xD1\x83\xD1\x81\xD1\x81\xD0\xBA\xD0\xB8\xD0\xB9 \xD1\x82\xD0\xB5\xD0\xBA\xD1\x81\xD1\x82"},
    {"Hebrew", "\xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D \xD7\xA2\xD7\x95\xD7\x9C\xD7\x9D"},
    {"Symbols", "\xE2\x89\xA4 \xCE\xA9 \xE2\x82\xAC \xC3\xA9\xC3\xA0\xC3\xBC"},
    {"Devanagari", "\xE0\xA4\x95\xE0\xA4\xAE\xE0\xA4\xB2\x20\xE0\xA4\xB8\xE0\xA4\xBE\xE0\xA4\xB5\xE0\xA4\xA7\xE0\xA4\xBE\xE0\xA4\xA8\xE0\xA5\x80\x20\xE0\xA4\xB9\xE0\xA4\xBF\xE0\xA4\xA8\xE0\xA5\x8D\xE0\xA4\xA6\xE0\xA5\x80"},
    {"Thai", "\xE0\xB8\xA0\xE0\xB8\xB2\xE0\xB8\xA9\xE0\xB8\xB2\xE0\xB9\x84\xE0\xB8\x97\xE0\xB8\xA2\x20\xE0\xB8\x97\xE0\xB8\xB3\xE0\xB8\x84\xE0\xB8\xA7\xE0\xB8\xB2\xE0\xB8\xA1\xE0\xB8\xAA\xE0\xB8\xB0\xE0\xB8\xAD\xE0\xB8\xB2\xE0\xB8\x94"},
    {"Georgian", "\xE1\x83\xA5\xE1\x83\x90\xE1\x83\xA0\xE1\x83\x97\xE1\x83\xA3\xE1\x83\x9A\xE1\x83\x98"},
    {"Armenian", "\xD5\xB0\xD5\xA1\xD5\xB5\xD5\xA5\xD6\x80\xD5\xA5\xD5\xB6"},
    {"Ethiopic", "\xE1\x8A\xA0\xE1\x88\x9B\xE1\x88\xAD\xE1\x8A\x9B"},
};

TEST(FolivoUnicodeText, EveryScriptInEmbeddedSubsets) {
  if (!oFolivoHaveTools() || !oHaveFonts()) GTEST_SKIP() << "PDF tools or fonts missing";
  CTempDir dir;
  std::string body;
  for (const SScript& script : kScripts) body += std::string("<p>") + script.pcText + "</p>";
  body += "<p><b>\xCE\x95\xCE\xBB\xCE\xBB\xCE\xB7\xCE\xBD\xCE\xB9\xCE\xBA\xCE\xAC bold</b> <i>\xE6\x97\xA5\xE6\x9C\xAC</i></p>";
  const SFolivoLayoutRun run = FolivoLayout(dir, sFolivoHtml(body));
  ASSERT_TRUE(run.sError.empty()) << run.sError;
  const std::string text = sPdfText(run.sPath);
  for (const SScript& script : kScripts) EXPECT_TRUE(oHas(text, script.pcText)) << script.pcName << ": " << text;
  EXPECT_FALSE(oHas(text, "?")) << text;

  std::string fonts;
  ASSERT_EQ(iFolivoRun("pdffonts " + run.sPath, &fonts), 0) << fonts;
  // Every font line says: embedded, subset, with a ToUnicode map.
  const std::regex line(R"(\n(\S+)\s+CID TrueType\s+Identity-H\s+yes\s+yes\s+yes)");
  std::size_t listed = 0, embedded = 0;
  std::istringstream lines(fonts);
  std::string each;
  for (int i = 0; std::getline(lines, each); ++i)
    if (i >= 2 && !each.empty()) ++listed;
  for (auto it = std::sregex_iterator(fonts.begin(), fonts.end(), line); it != std::sregex_iterator(); ++it)
    ++embedded;
  EXPECT_GE(listed, 3u) << fonts;
  EXPECT_EQ(embedded, listed) << fonts;
  // Subsets: a page of text in several scripts stays small.
  EXPECT_LT(run.sFile.size(), 120000u);
}

TEST(FolivoUnicodeText, RightToLeftInReadingOrder) {
  if (!oFolivoHaveTools() || !oHaveFonts()) GTEST_SKIP() << "PDF tools or fonts missing";
  CTempDir dir;
  // Arabic "salam" then a Latin word: pdftotext gives the Arabic in logical
  // order; the words are drawn with the Arabic on the right of the line's
  // run when the paragraph starts with it.
  const std::string arabic = "\xD8\xB3\xD9\x84\xD8\xA7\xD9\x85";
  const SFolivoLayoutRun run = FolivoLayout(dir, sFolivoHtml("<p>" + arabic + " 123 ok</p><p>\xD9\x85\xD8\xB1\xD8\xAD\xD8\xA8\xD8\xA7 \xD8\xA8\xD8\xA7\xD9\x84\xD8\xB9\xD8\xA7\xD9\x84\xD9\x85</p><p>e\xCC\x81 a\xCC\x88</p>"));
  ASSERT_TRUE(run.sError.empty()) << run.sError;
  std::string boxes;
  ASSERT_EQ(iFolivoRun("pdftotext -bbox -enc UTF-8 " + run.sPath + " -", &boxes), 0);
  const std::regex word(R"re(<word xMin="([0-9.]+)"[^>]*>([^<]*)</word>)re");
  double arabicX = -1, okX = -1;
  for (auto it = std::sregex_iterator(boxes.begin(), boxes.end(), word); it != std::sregex_iterator(); ++it) {
    const std::string w = (*it)[2];
    if (oHas(w, "\xD8\xB3") || oHas(w, "\xD9\x85")) arabicX = std::stod((*it)[1]);
    if (w == "ok") okX = std::stod((*it)[1]);
  }
  ASSERT_GE(arabicX, 0) << boxes;
  ASSERT_GE(okX, 0) << boxes;
  EXPECT_GT(arabicX, okX) << "a right-to-left paragraph puts its first word on the right\n" << boxes;
}

TEST(FolivoUnicodeText, CombiningMarksSitOnTheirBase) {
  if (!oFolivoHaveTools() || !oHaveFonts()) GTEST_SKIP() << "PDF tools or fonts missing";
  CTempDir dir;
  // Each base letter with marks above and below: the word is as wide as
  // its base letters alone, and the text comes back with its marks.
  const std::string marked = "e\xCC\x81" "a\xCC\x88\xCC\xA3" "o\xCC\x83";
  const SFolivoLayoutRun run = FolivoLayout(dir, sFolivoHtml("<p>" + marked + "</p><p>eao</p>"));
  ASSERT_TRUE(run.sError.empty()) << run.sError;
  std::string boxes;
  ASSERT_EQ(iFolivoRun("pdftotext -bbox -enc UTF-8 " + run.sPath + " -", &boxes), 0);
  // The extent of each line (a mark of another face may stand as a word
  // of its own).
  const std::regex word(R"re(<word xMin="([0-9.]+)" yMin="([0-9.]+)" xMax="([0-9.]+)"[^>]*>([^<]*)</word>)re");
  std::map<std::string, std::pair<double, double>> lines;
  for (auto it = std::sregex_iterator(boxes.begin(), boxes.end(), word); it != std::sregex_iterator(); ++it) {
    auto [line, fresh] = lines.try_emplace((*it)[2], std::stod((*it)[1]), std::stod((*it)[3]));
    line->second.first = std::min(line->second.first, std::stod((*it)[1]));
    line->second.second = std::max(line->second.second, std::stod((*it)[3]));
  }
  ASSERT_EQ(lines.size(), 2u) << boxes;
  const auto& first = lines.begin()->second;
  const auto& second = std::next(lines.begin())->second;
  EXPECT_NEAR(first.second - first.first, second.second - second.first, 0.6) << boxes;
  EXPECT_TRUE(oHas(sPdfText(run.sPath), "e\xCC\x81")) << sPdfText(run.sPath);
}

TEST(FolivoUnicodeText, CjkLinesBreakInsideTheFrame) {
  if (!oFolivoHaveTools() || !oHaveFonts()) GTEST_SKIP() << "PDF tools or fonts missing";
  CTempDir dir;
  // A long run of ideographs without blanks, with punctuation that may not
  // start a line, in lines of the page's frame.
  std::string text;
  for (int i = 0; i < 200; ++i) text += i % 7 == 6 ? "\xE3\x80\x82" : "\xE6\x96\x87";
  const SFolivoLayoutRun run = FolivoLayout(dir, sFolivoHtml("<p>" + text + "</p>"));
  ASSERT_TRUE(run.sError.empty()) << run.sError;
  std::string boxes;
  ASSERT_EQ(iFolivoRun("pdftotext -bbox -enc UTF-8 " + run.sPath + " -", &boxes), 0);
  const std::regex word(R"re(<word xMin="([0-9.]+)" yMin="([0-9.]+)" xMax="([0-9.]+)"[^>]*>([^<]*)</word>)re");
  std::size_t lines = 0;
  std::string all;
  for (auto it = std::sregex_iterator(boxes.begin(), boxes.end(), word); it != std::sregex_iterator(); ++it) {
    ++lines;
    const std::string w = (*it)[4];
    all += w;
    // The text frame of the page: 30 to 565 points.
    EXPECT_GE(std::stod((*it)[1]), 29.9) << w;
    EXPECT_LE(std::stod((*it)[3]), 565.1) << w;
    EXPECT_NE(w.rfind("\xE3\x80\x82", 0), 0u) << "a line starts with a full stop: " << w;
  }
  EXPECT_GE(lines, 3u) << boxes;
  EXPECT_EQ(all, text);
}

// Measuring asks no script question below the first Thai character: no
// character there breaks anywhere or needs a dictionary to find its words.
TEST(FolivoUnicodeText, NoCharacterBelowThaiBreaksWithoutBlanks) {
  for (char32_t c = 0; c < kFolivoFirstUnspacedCode; ++c) {
    ASSERT_FALSE(fonts::oIsBreakAnywhere(c)) << static_cast<unsigned>(c);
    ASSERT_FALSE(fonts::oIsOfDictionaryScript(c)) << static_cast<unsigned>(c);
  }
  EXPECT_TRUE(fonts::oIsOfDictionaryScript(kFolivoFirstUnspacedCode));
}

TEST(FolivoUnicodeText, ThaiLinesBreakBetweenWords) {
  if (!oFolivoHaveTools() || !oHaveFonts()) GTEST_SKIP() << "PDF tools or fonts missing";
  // Words of a maintenance text ("check", "cover", "remove", "system",
  // "out", "from", "throughout", "type") run together as Thai writes them,
  // over several lines: each line ends where the line breaker finds a
  // word's end, with no hyphen. (Words without marks, which a text
  // extraction may put out of order.)
  const char* words[] = {"\xE0\xB8\x95\xE0\xB8\xA3\xE0\xB8\xA7\xE0\xB8\x88\xE0\xB8\xAA\xE0\xB8\xAD\xE0\xB8\x9A",
                         "\xE0\xB8\x9D\xE0\xB8\xB2\xE0\xB8\x84\xE0\xB8\xA3\xE0\xB8\xAD\xE0\xB8\x9A",
                         "\xE0\xB8\x96\xE0\xB8\xAD\xE0\xB8\x94",
                         "\xE0\xB8\xA3\xE0\xB8\xB0\xE0\xB8\x9A\xE0\xB8\x9A",
                         "\xE0\xB8\xAD\xE0\xB8\xAD\xE0\xB8\x81",
                         "\xE0\xB8\x88\xE0\xB8\xB2\xE0\xB8\x81",
                         "\xE0\xB8\x95\xE0\xB8\xA5\xE0\xB8\xAD\xE0\xB8\x94",
                         "\xE0\xB9\x81\xE0\xB8\x9A\xE0\xB8\x9A"};
  std::string text;
  for (int i = 0; i < 80; ++i) text += words[(i * 5) % 8];
  const std::vector<std::size_t> ends = fonts::vLineBreakOffsets(text);
  if (ends.empty()) GTEST_SKIP() << "no line breaker with a Thai dictionary";
  CTempDir dir;
  const SFolivoLayoutRun run = FolivoLayout(dir, sFolivoHtml("<p>" + text + "</p>"));
  ASSERT_TRUE(run.sError.empty()) << run.sError;
  std::string lines;
  ASSERT_EQ(iFolivoRun("pdftotext -enc UTF-8 " + run.sPath + " -", &lines), 0);
  std::istringstream each(lines);
  std::string line, all;
  std::size_t count = 0;
  while (std::getline(each, line)) {
    line.erase(std::remove(line.begin(), line.end(), ' '), line.end());
    line.erase(std::remove(line.begin(), line.end(), '\f'), line.end());
    if (line.empty()) continue;
    ++count;
    EXPECT_NE(line.back(), '-') << line;
    all += line;
    if (all.size() < text.size()) {
      EXPECT_TRUE(std::binary_search(ends.begin(), ends.end(), all.size())) << "a line ends inside a word: " << line;
    }
  }
  EXPECT_GE(count, 3u) << lines;
  EXPECT_EQ(all, text);
}

// A sign of no script of its own (the danda, the double danda) that the
// style's font lacks is drawn in the face of the letters before it, not in
// another face that has it too.
TEST(FolivoUnicodeText, SignsOfNoScriptKeepTheFaceOfTheirText) {
  if (!oFolivoHaveTools() || !oHaveFonts()) GTEST_SKIP() << "PDF tools or fonts missing";
  const fonts::CFontFile* letters = fonts::CFontFile::pCFindFor(U'\u0915', false, false);
  if (!letters) GTEST_SKIP() << "no face has Devanagari";
  CTempDir dir;
  const std::string text = "\xE0\xA4\x95\xE0\xA4\xAE\xE0\xA4\xB2\xE0\xA5\xA4 \xE0\xA4\x9C\xE0\xA4\xB2\xE0\xA5\xA5";
  const SFolivoLayoutRun run = FolivoLayout(dir, sFolivoHtml("<p>" + text + "</p>"));
  ASSERT_TRUE(run.sError.empty()) << run.sError;
  EXPECT_TRUE(oHas(sPdfText(run.sPath), text)) << sPdfText(run.sPath);
  std::string fonts;
  ASSERT_EQ(iFolivoRun("pdffonts " + run.sPath, &fonts), 0) << fonts;
  // The page's fonts: the style's and the face of the letters.
  const std::regex name(R"(\n[A-Z]{6}\+(\S+))");
  std::set<std::string> names;
  for (auto it = std::sregex_iterator(fonts.begin(), fonts.end(), name); it != std::sregex_iterator(); ++it)
    names.insert((*it)[1]);
  EXPECT_TRUE(names.count(letters->rsGetPostScriptName())) << fonts;
  EXPECT_LE(names.size(), 2u) << fonts;
}

TEST(FolivoUnicodeText, CharacterOfNoFaceIsReplacedAndNoted) {
  if (!oFolivoHaveTools() || !oHaveFonts()) GTEST_SKIP() << "PDF tools or fonts missing";
  // Characters of planes and blocks no installed face covers.
  const char32_t kMissing[] = {U'\U00018B00', U'\U0001E290'};
  for (char32_t code : kMissing)
    if (fonts::CFontFile::pCFindFor(code, false, false)) GTEST_SKIP() << "a face covers the test character";
  CTempDir dir;
  CPDFMain doc;
  std::string body = "<p>before ";
  for (char32_t code : kMissing) fonts::AppendUtf8(code, body);
  body += " after</p>";
  const SFolivoLayoutRun run = FolivoLayout(dir, sFolivoHtml(body), "", "doc", 0, 0, &doc);
  ASSERT_TRUE(run.sError.empty()) << run.sError;
  const std::string text = sPdfText(run.sPath);
  EXPECT_TRUE(oHas(text, "before \xEF\xBF\xBD\xEF\xBF\xBD after")) << text;
  const auto missing = doc.mGetMissingChars();
  ASSERT_EQ(missing.size(), 1u);
  EXPECT_EQ(missing.begin()->second, (std::set<char32_t>{kMissing[0], kMissing[1]}));
}

// A control character that XML allows in text (DEL, the C1 range) has no
// glyph in any face: it prints as the replacement character and is noted
// as a missing one, never written into the page as it is.
TEST(FolivoUnicodeText, ControlCharacterIsReplacedAndNoted) {
  if (!oFolivoHaveTools() || !oHaveFonts()) GTEST_SKIP() << "PDF tools or fonts missing";
  CTempDir dir;
  CPDFMain doc;
  const SFolivoLayoutRun run =
      FolivoLayout(dir, sFolivoHtml("<p>before \x7F and \xC2\x85 after</p>"), "", "doc", 0, 0, &doc);
  ASSERT_TRUE(run.sError.empty()) << run.sError;
  const std::string text = sPdfText(run.sPath);
  EXPECT_TRUE(oHas(text, "before \xEF\xBF\xBD and \xEF\xBF\xBD after")) << text;
  const auto missing = doc.mGetMissingChars();
  ASSERT_EQ(missing.size(), 1u);
  EXPECT_EQ(missing.begin()->second, (std::set<char32_t>{0x7F, 0x85}));
}

}  // namespace folivo_unicode_text_test
