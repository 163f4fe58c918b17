// What the library builds when it is loaded: its module and messages, the
// style patterns, the keyword tables and the progress relay.
#include <gtest/gtest.h>

#include <cstring>

#include "folivo/document.h"
#include "folivo/message_ids.h"
#include "fundel/messages.h"
#include "library/globals.h"
#include "library/messages.h"
#include "win/module.h"

namespace folivo_library_test {

// Checks state that is there before a test does any work: message texts found through the loaded
// module, and patterns and tables read from one global structure. The relay tests then attach a
// recording writer to the progress relay, so that reported messages become strings to compare. A
// relay is given its writer as a pointer, so the recorder has to live for as long as it is set.
TEST(FolivoLibrary, ModuleAndMessages) {
  HINSTANCE module = GetModuleHandleA("Folivo64.dll");
  ASSERT_NE(module, nullptr);
  EXPECT_EQ(module, GetModuleHandleA("libFolivo.so"));
  // The two ends of the id range, 38300 and 38399, must lead to this module, and the first id past
  // it must not.
  EXPECT_EQ(hGetErrorModul(38300), module);
  EXPECT_EQ(hGetErrorModul(38399), module);
  EXPECT_NE(hGetErrorModul(38400), module);
  for (eLanguage language : {eLangGerman, eLangEnglish})
    EXPECT_EQ(sGetErrorTextA(module, language, folivo_msg::kPDF, "p", "f", "t"), "PDF: p - f - \tt");
  EXPECT_EQ(sGetErrorTextA(module, eLangGerman, folivo_msg::kWritingPDFFile, "1", "3", "a.xml"), "1/3 - PDF-Datei schreiben: 'a.xml'");
  EXPECT_EQ(sGetErrorTextA(module, eLangEnglish, folivo_msg::kWritingPDFFile, "1", "3", "a.xml"), "1/3 - Writing PDF file: 'a.xml'");
}

TEST(FolivoLibrary, LoadTables) {
  const SFolivoGlobals& g = rSGetFolivoGlobals();
  EXPECT_EQ(g.sCssPunct, ".{};:");
  EXPECT_EQ(g.sCssDigits, "0123456789");
  EXPECT_TRUE(g.sEmptyText.empty());
  EXPECT_EQ(g.sCommentPattern.size(), 18u);
  EXPECT_EQ(g.sCommentPattern, "/\\*(.|[\\r\\n])*?\\*/");
  EXPECT_EQ(g.sDeclListPattern, "(w(?:-w)*):(w-w|[wuca]+|r)((?:;(w(?:-w)*):(w-w|[wuca]+|r))*);?");
  // This is the declaration list pattern between escaped braces, behind a selector of the form w,
  // .w or w.w. A change to the list pattern has to be made here as well.
  EXPECT_EQ(g.sRulePattern,
            "(w|\\.w|w\\.w)\\{(w(?:-w)*):(w-w|[wuca]+|r)((?:;(w(?:-w)*):(w-w|[wuca]+|r))*);?\\}");
  EXPECT_EQ(g.sTokenPattern,
            R"(((?:rgb|RGB)\(\d+,\s*\d+,\s*\d+\))|((?:url|URL)\(#[^)]+\))|([a-zA-Z][a-zA-Z0-9]*)|([0-9]+(,[0-9]+)+)|)"
            R"((-?[0-9.]+(?:pt|px|em|%|ex)?)|(#[a-fA-F0-9]{6})|(#[a-fA-F0-9]{3})|[-.{};:])");
  const std::map<std::string, DWORD> aligns = {{"left", 0}, {"center", 2}, {"right", 1}};
  EXPECT_EQ(g.mHeaderAligns, aligns);
  EXPECT_EQ(g.sSingleSpace, L" ");
  EXPECT_EQ(g.sBlankRunPattern, L" ( )+");
  const std::vector<std::string> warnings;
  EXPECT_EQ(g.vLoadWarnings, warnings);
  EXPECT_EQ(g.mStyleProps.size(), 83u);
  EXPECT_EQ(g.mHtmlTags.size(), 42u);
  EXPECT_EQ(g.mColorNames.size(), 150u);
  // Only runs of two or more blanks shrink, so the single blank at the end stays.
  EXPECT_EQ(sCollapseBlanks(L"a  b   c d "), L"a b c d ");
  EXPECT_EQ(sCollapseBlanks(std::wstring(20000, L' ')), L" ") << "a long run needs no recursion";
}

struct SFolivoRecorder : IMessageWriter {
  std::vector<std::wstring> vLines;
  DWORD Write(eMessageType type, MsgId id, const wchar_t* p1, const wchar_t* p2, const wchar_t* p3,
              const wchar_t* p4) override {
    // Empty parameters still leave their separators, so a missing parameter shows up as a
    // difference in the line.
    vLines.push_back(std::to_wstring(type) + L"|" + std::to_wstring(id) + L"|" + p1 + L"|" + p2 + L"|" + p3 +
                     L"|" + p4);
    return 0;
  }
};

TEST(FolivoLibrary, ProgressRelay) {
  SFolivoRecorder recorder;
  CPDFMessage relay;
  relay.Next(0, 3, nullptr);  // no writer: nothing
  relay.SetWriter(&recorder);
  CPDFMain doc;
  CPDFSource* a = doc.pCAddSource("/in/a.xml");
  CPDFSource* b = doc.pCAddSource("b.xml");
  // The index counts from 0 but is reported from 1. Next(0, 2, a) gives two messages, one with 1,
  // 2 and the name without its folder, the other with the joined text 1/2.
  relay.Next(0, 2, a);
  relay.Next(1, 2, b);
  // A direct Write goes to the same writer with its type, id and parameters unchanged.
  relay.Write(MSG_WARN, MsgId{38300}, L"x", L"", L"", L"");
  const std::vector<std::wstring> want = {L"10|38316|1|2|a.xml|", L"17|38330|1/2|||", L"10|38316|2|2|b.xml|",
                                          L"17|38330|2/2|||", L"4|38300|x|||"};
  EXPECT_EQ(recorder.vLines, want);
  // The relay converts to either base, and each pointer has its own address, so a pointer that
  // went through void* must come back as the same base.
  CThreadPoolNextListener* listener = &relay;
  IMessageWriter* writer = &relay;
  EXPECT_NE(static_cast<void*>(listener), static_cast<void*>(writer)) << "two bases";
}

TEST(FolivoLibrary, CgmPlaceholderIsDrawnWithoutWarnings) {
  SFolivoRecorder recorder;
  CPDFMessage::rCGetInst().SetWriter(&recorder);
  CPDFObjContent content(2);
  content.DrawImageCGM(0, 0, 1, 1, "a.cgm", 0);
  // The recorder is a local of this test, so it is detached before it goes out of scope and the
  // shared relay keeps no pointer to it.
  CPDFMessage::rCGetInst().SetWriter(nullptr);
  EXPECT_TRUE(recorder.vLines.empty());
  EXPECT_NE(content.rsGetStreamImg().find("(This CGM graphic cannot be read:) Tj ET"), std::string::npos);
  EXPECT_NE(content.rsGetStreamImg().find("(a.cgm) Tj ET"), std::string::npos);
}

}  // namespace folivo_library_test
