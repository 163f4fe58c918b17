// The iterative matchers against std::regex built from the pattern texts.
#include <gtest/gtest.h>

#include <random>
#include <regex>
#include <string>
#include <vector>

#include "folivo/styles.h"
#include "library/globals.h"

namespace {

// Every string of up to maxLength letters of the alphabet.
template <class F>
void CssMatchEachString(const std::string& alphabet, std::size_t maxLength, F check) {
  // digits is a counter in base alphabet.size() with its lowest place first, and s is its
  // spelling. For "ab" and length 2 the order is aa, ba, ab, bb.
  std::string s;
  std::vector<std::size_t> digits;
  for (std::size_t length = 0; length <= maxLength; ++length) {
    digits.assign(length, 0);
    for (;;) {
      s.resize(length);
      for (std::size_t i = 0; i < length; ++i) s[i] = alphabet[digits[i]];
      check(s);
      std::size_t i = 0;
      while (i < length && ++digits[i] == alphabet.size()) digits[i++] = 0;
      // The carry ran past the last place, so this length is done. At length 0 that holds right
      // after the one check of the empty string.
      if (i == length) break;
    }
  }
}

// All matches of a rule (or declaration-list) expression, as the parser
// walks them: overall range, first property, first value, the rest.
std::vector<std::size_t> vCssRegexWalk(const std::regex& re, const std::string& kinds, bool rule) {
  std::vector<std::size_t> out;
  // A rule has its selector in group 1, which moves the groups for property, value and rest from 1
  // to 3 up to 2 to 4.
  const std::size_t g = rule ? 1 : 0;
  for (auto it = std::sregex_iterator(kinds.begin(), kinds.end(), re); it != std::sregex_iterator(); ++it) {
    const std::smatch& m = *it;
    out.insert(out.end(), {std::size_t(m.position(0)), std::size_t(m.position(0) + m.length(0))});
    if (rule) out.insert(out.end(), {std::size_t(m.position(1)), std::size_t(m.position(1) + m.length(1))});
    for (std::size_t k = g + 1; k <= g + 3; ++k)
      out.insert(out.end(), {std::size_t(m.position(k)), std::size_t(m.position(k) + m.length(k))});
  }
  return out;
}

// Walks the kinds with CssMatch and writes the offsets in the order vCssRegexWalk uses, so the two
// vectors can be compared as they are.
std::vector<std::size_t> vCssOwnWalk(const std::string& kinds, bool rule) {
  std::vector<std::size_t> out;
  SCssRuleMatch m;
  std::size_t from = 0;
  while (rule ? CssMatch::oSearchRule(kinds, from, m) : CssMatch::oSearchDeclList(kinds, from, m)) {
    out.insert(out.end(), {m.uBegin, m.uEnd});
    if (rule) out.insert(out.end(), {m.uSelBegin, m.uSelEnd});
    // front and back are read unchecked: a successful search has to leave at least one declaration
    // in vDecls.
    const SCssDeclSpan& first = m.vDecls.front();
    const std::size_t restEnd = m.vDecls.back().uValueEnd;
    // The rest runs from the end of the first value to the end of the last one. With a single
    // declaration both are the same offset, an empty range.
    out.insert(out.end(), {first.uPropBegin, first.uPropEnd, first.uValueBegin, first.uValueEnd, first.uValueEnd,
                           restEnd});
    // The next search starts where this match ended. An empty match would leave from in place and
    // the loop would not end.
    from = m.uEnd;
  }
  return out;
}

}  // namespace

TEST(CssMatch, RulesAndDeclarationListsAgreeWithRegex) {
  const SFolivoGlobals& g = rSGetFolivoGlobals();
  const std::regex rule(g.sRulePattern), list(g.sDeclListPattern);
  for (const char* alphabet : {"w{:;}", "w.{:}-", "w:;-ur", "w{:;}ac"}) {
    const std::size_t size = std::string(alphabet).size();
    // The count of strings grows as size to the power of length: 5 letters reach 390625 strings at
    // length 8, 7 letters 117649 at length 6.
    const std::size_t length = size <= 5 ? 8 : 6;
    CssMatchEachString(alphabet, length, [&](const std::string& kinds) {
      // A failed ASSERT leaves only this lambda, so the enumeration goes on with the next string.
      ASSERT_EQ(vCssOwnWalk(kinds, true), vCssRegexWalk(rule, kinds, true)) << kinds;
      ASSERT_EQ(vCssOwnWalk(kinds, false), vCssRegexWalk(list, kinds, false)) << kinds;
    });
  }
}

TEST(CssMatch, RestDeclarationsAgreeWithRegex) {
  const std::regex decl(rSGetFolivoGlobals().sDeclPattern);
  CssMatchEachString("w:;-u}", 7, [&](const std::string& kinds) {
    SCssRuleMatch m;
    if (!CssMatch::oSearchRule("w{" + kinds, 0, m) || m.uBegin != 0) return;
    // The rest of the rule, searched declaration by declaration.
    const std::string full = "w{" + kinds;
    // The regex sees only the text after the first value, so its positions need restBegin added
    // before they compare with offsets into full.
    const std::size_t restBegin = m.vDecls.front().uValueEnd, restEnd = m.vDecls.back().uValueEnd;
    const std::string rest = full.substr(restBegin, restEnd - restBegin);
    std::vector<std::size_t> want, got;
    for (auto it = std::sregex_iterator(rest.begin(), rest.end(), decl); it != std::sregex_iterator(); ++it)
      want.insert(want.end(), {std::size_t(it->position(1)) + restBegin, std::size_t(it->position(2)) + restBegin,
                               std::size_t(it->position(2) + it->length(2)) + restBegin});
    // Starts at 1, because the first declaration lies before the rest.
    for (std::size_t i = 1; i < m.vDecls.size(); ++i)
      got.insert(got.end(), {m.vDecls[i].uPropBegin, m.vDecls[i].uValueBegin, m.vDecls[i].uValueEnd});
    ASSERT_EQ(got, want) << full;
  });
}

TEST(CssMatch, ValuePatternsAgreeWithRegex) {
  const SFolivoGlobals& g = rSGetFolivoGlobals();
  std::map<std::string, const CPDFStyle*> patterns;
  // Keyed by the pattern text: properties with the same text collapse into one entry, and each
  // text is enumerated once.
  for (const auto& [name, style] : g.mStyleProps) patterns[style->mpcValuePattern] = style;
  EXPECT_EQ(patterns.size(), 11u);
  for (const auto& entry : patterns) {
    const std::string& text = entry.first;
    const CPDFStyle* style = entry.second;
    ASSERT_NE(style->mpfMatch, nullptr) << text;
    const std::regex re(text);
    CssMatchEachString("wucar-", 6, [&](const std::string& kinds) {
      // regex_match has to cover the whole string, so mpfMatch must refuse kinds of which only a
      // part fits.
      ASSERT_EQ(style->mpfMatch(kinds.data(), kinds.size()), std::regex_match(kinds, re)) << text << " " << kinds;
    });
  }
}

TEST(CssMatch, TokensAndCommentsAgreeWithRegexOnRandomTexts) {
  const SFolivoGlobals& g = rSGetFolivoGlobals();
  const std::regex token(g.sTokenPattern), comment(g.sCommentPattern);
  // Characters that build every kind of token, and some that build none.
  const std::string pieces[] = {"rgb(", "RGB(", "url(#", "URL(", ")", ",", " ", "\n", "\r", "#", "a", "F", "Z", "9",
                                "0", ".", "-", "{", "}", ";", ":", "%", "pt", "px", "em", "ex", "/*", "*/", "*",
                                "/", "!", "_", "\t", "\xA0", "\xC3\xA4", "e", "x"};
  // The fixed seed repeats the same texts in each run of a build, so a failure can be reproduced.
  std::mt19937 random(50);
  std::uniform_int_distribution<std::size_t> pick(0, std::size(pieces) - 1), length(0, 30);
  for (int n = 0; n < 100000; ++n) {
    std::string text;
    for (std::size_t i = length(random); i > 0 && text.size() < 64; --i) text += pieces[pick(random)];
    // The last piece can overshoot: 63 bytes plus "url(#" make 68. The cut also gives texts that
    // end inside a token.
    if (text.size() > 64) text.resize(64);
    std::vector<std::string> want;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), token); it != std::sregex_iterator(); ++it)
      want.push_back(it->str());
    SCssTokens got;
    CssMatch::Tokenise(text, got);
    ASSERT_EQ(got.vTokens, want) << text;
    // One kind per token, so an offset found in sKinds is also an index into vTokens.
    ASSERT_EQ(got.sKinds.size(), got.vTokens.size());
    ASSERT_EQ(CssMatch::sRemoveComments(text), std::regex_replace(text, comment, "")) << text;
  }
}

TEST(CssMatch, LongInputsNeedNoStack) {
  std::string sheet = "p{color:red}/*" + std::string(1 << 20, 'x') + "*/q{color:blue}";
  EXPECT_EQ(CssMatch::sRemoveComments(sheet), "p{color:red}q{color:blue}");
  std::string words;
  for (int i = 0; i < 200000; ++i) words += "a ";
  SCssTokens tokens;
  CssMatch::Tokenise("font-family:" + words, tokens);
  // 200000 tokens from the words and four from "font-family:".
  EXPECT_EQ(tokens.vTokens.size(), 200004u);
  SCssRuleMatch m;
  ASSERT_TRUE(CssMatch::oSearchDeclList(tokens.sKinds, 0, m));
  EXPECT_EQ(m.vDecls.front().uValueEnd, tokens.sKinds.size());
  // Many openings without an end stay linear.
  std::string urls;
  for (int i = 0; i < 100000; ++i) urls += "url(#a";
  SCssTokens many;
  CssMatch::Tokenise(urls, many);
  EXPECT_EQ(many.vTokens.size(), 100001u) << "url, then aurl per opening, then a";
}
