// Parser strings and attribute values.
#include <gtest/gtest.h>

#include <vector>

#include "parsimo/parser.h"
#include "win/utf8.h"

namespace {

using Char = SGMLApplication::Char;

struct SChars {
  explicit SChars(const std::u32string& text) : chars(text.begin(), text.end()) {}
  SGMLApplication::CharString cs() const { return {chars.data(), chars.size()}; }
  std::vector<Char> chars;
};

// A CDATA attribute made of text and SDATA chunks.
struct SCdataAttr {
  SCdataAttr(const std::u32string& name, std::vector<std::pair<bool, std::u32string>> parts) : mName(name) {
    for (auto& [sdata, text] : parts) mTexts.emplace_back(text);
    for (std::size_t i = 0; i < parts.size(); ++i) {
      SGMLApplication::Attribute::CdataChunk chunk{};
      chunk.isSdata = parts[i].first;
      chunk.data = mTexts[i].cs();
      mChunks.push_back(chunk);
    }
    attr.name = mName.cs();
    attr.type = SGMLApplication::Attribute::cdata;
    attr.nCdataChunks = mChunks.size();
    attr.cdataChunks = mChunks.data();
  }
  SChars mName;
  std::vector<SChars> mTexts;
  std::vector<SGMLApplication::Attribute::CdataChunk> mChunks;
  SGMLApplication::Attribute attr{};
};

}  // namespace

TEST(ParserStrings, Conversions) {
  SChars text(U"a\u00E9\u2013\U0001F600");
  EXPECT_EQ(CParserBase::sConvertA(text.cs()), "a\xE9??");
  EXPECT_EQ(CParserBase::sConvertW(text.cs()), (std::wstring{L'a', 0xE9, 0x2013, 0xD83D, 0xDE00}));
  std::string narrow = "a\xE9??";
  EXPECT_TRUE(CParserBase::oStrComp(narrow, text.cs()));
  std::wstring wide = L"a\u00E9\u2013";
  EXPECT_FALSE(CParserBase::oStrComp(wide, text.cs()));
}

TEST(ParserStrings, SdataTextsInSgmlMode) {
  struct SCase {
    const char* what;
    std::vector<std::pair<bool, std::u32string>> parts;
    const wchar_t* sgml;
  } cases[] = {
      {"known name", {{false, U"a"}, {true, U"[ndash ]"}, {false, U"b"}}, L"a&ndash;b"},
      {"three characters", {{false, U"x[abc]y"}}, L"x[abc]y"},
      {"unknown six", {{false, U"[qwerty]"}}, L"[qwerty]"},
      {"padded two letters", {{false, U"[ gt   ]"}}, L"&gt;"},
      {"two in a row", {{true, U"[deg   ]"}, {true, U"[deg   ]"}}, L"&deg;&deg;"},
      {"bracket inside", {{false, U"[[ndash ]"}}, L"[&ndash;"},
  };
  CParserBase sgml(true), xml(false);
  for (const auto& c : cases) {
    SCdataAttr attr(U"mark", c.parts);
    EXPECT_EQ(sgml.sGetAttrDataW(attr.attr), c.sgml) << c.what;
    EXPECT_EQ(sgml.sGetAttrDataA(attr.attr), sUtf16ToUtf8(c.sgml)) << c.what;
    std::wstring joined;
    for (auto& [sdata, text] : c.parts) joined += CParserBase::sConvertW(SChars(text).cs());
    EXPECT_EQ(xml.sGetAttrDataW(attr.attr), joined) << c.what;
  }
}

TEST(ParserStrings, TokenizedImpliedAndLookup) {
  SChars name(U"Type"), tokens(U"REVISED"), impliedName(U"inwork");
  SGMLApplication::Attribute attrs[2]{};
  attrs[0].name = name.cs();
  attrs[0].type = SGMLApplication::Attribute::tokenized;
  attrs[0].tokens = tokens.cs();
  attrs[1].name = impliedName.cs();
  attrs[1].type = SGMLApplication::Attribute::implied;
  SGMLApplication::StartElementEvent event{};
  event.nAttributes = 2;
  event.attributes = attrs;
  CParserBase parser(true);
  EXPECT_EQ(parser.sGetAttr(event, std::wstring(L"Type"), false), L"REVISED");
  EXPECT_EQ(parser.sGetAttr(event, std::wstring(L"TYPE"), true), L"REVISED");
  EXPECT_EQ(parser.sGetAttr(event, std::string("TYPE"), true), "REVISED");
  EXPECT_EQ(parser.sGetAttr(event, std::wstring(L"type"), true), L"") << "argument is not upper-cased";
  EXPECT_EQ(parser.sGetAttr(event, std::wstring(L"TYPE"), false), L"");
  EXPECT_EQ(parser.sGetAttr(event, std::wstring(L"inwork"), false), L"");
  EXPECT_EQ(parser.sGetAttr(event, std::wstring(L"absent"), false), L"");
}
