// The publishing worker's path rules and the cores of the folder dialogs
// and of the new-instruction dialog, without server and windows.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "temp_dir.h"
#include "fenestra/messages.h"
#include "quillon/toc/publish_folders.h"
#include "quillon/toc/publish_worker.h"
#include "rpcmain/codec.h"

namespace {

using namespace quillon;
namespace fs = std::filesystem;

// Checks the rules that decide where published files may go, and the dialog cores that collect a
// user's choices. The path tests cover the default folder, names sent by the server, up steps in
// references and the check of a target folder. The folder cores are loaded with texts, ticks and
// rules, changed like a dialog would change them, and then asked for their results. The viewer
// options are remembered in shared state, so their test sets a known value first and puts it back
// at the end.
TEST(PublishRules, DefaultFolderByTocName) {
  const std::wstring seventy(70, L'x');
  const struct {
    std::wstring name, expected;
  } cases[] = {
      {L"", L"/pub/__FileList__"},
      {seventy, L"/pub/" + std::wstring(64, L'x')},
      {L"Manual", L"/pub/Manual"},
  };
  // An empty name falls back to the file list folder, and a name of 70 characters is cut to 64.
  for (const auto& c : cases) EXPECT_EQ(sDefaultPublishFolder(L"/pub", c.name), c.expected) << c.name.size();
  // A name with a path step stays one folder below the base.
  const std::wstring odd = sDefaultPublishFolder(L"/pub", L"a/b:c");
  // The search starts at index 5, just behind "/pub/", so a hit would mean that the name had
  // opened a second folder level.
  EXPECT_EQ(odd.find(L'/', 5), std::wstring::npos) << odd;
}

TEST(PublishRules, ServerNamesStayBelowTheTarget) {
  CTempDir temp;
  const fs::path target = temp.sPath("target");
  fs::create_directories(target / "in");
  fs::create_directories(temp.sPath("outside"));
  // A link inside the target that leads out of it: a purely textual test would accept
  // "link\x.xml", so oPathBelow has to look at the disk.
  fs::create_directory_symlink(temp.sPath("outside"), target / "link");
  const struct {
    const wchar_t* name;
    bool accepted;
  } cases[] = {
      {L"Docs\\a.xml", true},       {L"TOC/main.xml", true},     {L"in\\..\\a.xml", false},
      {L"../x", false},             {L"..\\x", false},           {L"/etc/x", false},
      {L"C:\\x", false},            {L"", false},                {L"link\\x.xml", false},
      {L"link", false},             {L"a\\\\b.xml", true},
  };
  // Both kinds of slash count as separators. "in\..\a.xml" is refused although it would end inside
  // the target, while a doubled separator is accepted.
  for (const auto& c : cases) {
    const std::optional<std::wstring> path = oPathBelow(target.wstring(), c.name);
    EXPECT_EQ(path.has_value(), c.accepted) << fs::path(c.name).string();
    if (path) {
      // The comparison is textual; a first part with ".." would show that the returned path climbs
      // out of the target.
      EXPECT_EQ(fs::path(*path).lexically_relative(target).begin()->string().find(".."), std::string::npos);
    }
  }
  // The backslash of the server's name becomes a real folder step in the returned path.
  EXPECT_EQ(*oPathBelow(target.wstring(), L"Docs\\a.xml"), (target / "Docs" / "a.xml").wstring());
}

TEST(PublishRules, UpStepsOfReferencesAreDropped) {
  EXPECT_EQ(sWithoutUpSteps(L"..\\..\\Graphics\\ICN-1.CGM"), L"Graphics\\ICN-1.CGM");
  // The up step is cut out, not resolved: the result is "a/b", where resolving would give "b".
  EXPECT_EQ(sWithoutUpSteps(L"a/../b"), L"a/b");
  // Cutting "..\" out of the middle of "....\\x" leaves "..\x", a new up step, so one pass is not
  // enough.
  EXPECT_EQ(sWithoutUpSteps(L"....\\\\x"), L"x");  // steps that removal brings together go as well
}

TEST(PublishRules, ServerVersionsOnlyAndSteps) {
  const struct {
    std::int32_t kind, format;
    std::uint32_t flags;
    bool serverOnly;
  } cases[] = {
      {kPubStructure, kFormatSGML, 0, true},   {kPubInfoObject, kFormatXML, 0x100, true},
      {kPubPM23, kFormatXML, 0x800, true},     {kPubPM41, kFormatXML, 0x7, false},
      {kPubPM41, kFormatSGML, 0x100, false},   {kPubDDN, kFormatXML, 0xF00, false},
      {kPubViewer, kFormatXML, 0x100, false},
  };
  // A structure needs no flag. The information object and PM 2.3 rows have a high flag bit set,
  // while PM 4.1 with just 0x7 is not restricted; dispatch notes and viewer publications stay free
  // even with such bits.
  for (const auto& c : cases) EXPECT_EQ(oServerVersionsOnly(c.kind, c.format, c.flags), c.serverOnly) << c.kind;
  // A plain sum of the three counts would be 16; the expected number of steps is one less.
  EXPECT_EQ(uPublishSteps(3, 2, 11), 15u);
}

// The function returns 0 for a usable folder and otherwise the number of the message to show. A
// single folder name may have 255 bytes, counted in UTF-8, so 128 two-byte letters are already too
// long. A slash at the end is accepted, a doubled one inside is not.
TEST(PublishFolders, TargetFolderTest) {
  const struct {
    std::wstring folder;
    DWORD fault;
  } cases[] = {
      {L"", 50258},
      {L"relative/folder", 50276},
      {L"/a//b", 50276},
      {L"/a/b/", 0},
      {L"/pub/Manual", 0},
      {L"/" + std::wstring(255, L'a'), 0},
      {L"/" + std::wstring(256, L'a'), 50276},
      {L"/" + std::wstring(128, L'\u00e4'), 50276},  // 256 bytes in UTF-8
      {L"/a" + std::wstring(4094, L'b'), 50276},
  };
  for (const auto& c : cases) EXPECT_EQ(uCheckTargetFolder(c.folder), c.fault) << c.folder.size();
}

// Export elements as the server lists them, by ascending position.
struct SExportFixture {
  // The list blocks are allocated with room for their items and zeroed. The texts are string
  // literals, so nothing but the three blocks needs freeing.
  SExportFixture() {
    elements = static_cast<SExportDefList*>(rpcmain::pAllocateZeroed(RpcListBytes<SExportDef>(4)));
    elements->miCount = 4;
    // Field 77 is missing from the field list below, which holds field 5 alone; it must show up as
    // a placeholder and not be dropped.
    elements->pItems()[0] = SExportDef{2, 77, -2, nullptr};                                // a field that is gone
    elements->pItems()[1] = SExportDef{0, 0, -1, const_cast<wchar_t*>(L"P-")};            // literal
    elements->pItems()[2] = SExportDef{2, 5, 1, nullptr};                                 // "Responsible"
    elements->pItems()[3] = SExportDef{0, 0, 2, const_cast<wchar_t*>(L"-S")};
    fields = static_cast<SMetaDefList*>(rpcmain::pAllocateZeroed(RpcListBytes<SMetaDef>(1)));
    fields->miCount = 1;
    names = static_cast<SStringList*>(rpcmain::pAllocateZeroed(RpcListBytes<wchar_t*>(1)));
    names->miCount = 1;
    names->pItems()[0] = const_cast<wchar_t*>(L"Responsible");
    fields->pItems()[0] = SMetaDef{5, nullptr, false, true, names};
  }
  // The names block is only pointed to by the field entry, so freeing the fields does not release
  // it.
  ~SExportFixture() {
    std::free(elements);
    std::free(fields);
    std::free(names);
  }
  SExportDefList* elements;
  SMetaDefList* fields;
  SStringList* names;
};

TEST(PublishFolders, PrefixAndSuffixFromPositions) {
  SetUserLanguage(eLangEnglish, false);
  SExportFixture fixture;
  const SPrefixSuffix texts = PrefixSuffixOf(fixture.elements, fixture.fields);
  // Negative positions form the prefix, and -1 comes out in front of -2, so the literal "P-"
  // precedes the placeholder. The escaped question marks keep the compiler from seeing a trigraph.
  EXPECT_EQ(texts.msPrefix, L"P-<\?\?\?>");
  // Positive positions form the suffix in ascending order: the field at 1, then "-S" at 2.
  EXPECT_EQ(texts.msSuffix, L"<Responsible>-S");
}

TEST(PublishFolders, ContextsUseChecksAndEndings) {
  // The first switch of a rule separates documents (true) from graphics (false); the endings of
  // both columns are gathered per group.
  SMasterSlaveRule rules[3] = {{1, const_cast<wchar_t*>(L"xml"), const_cast<wchar_t*>(L"pdf"), true, false, 0},
                               {2, const_cast<wchar_t*>(L"cgm"), const_cast<wchar_t*>(L"png"), false, false, 0},
                               {3, const_cast<wchar_t*>(L"xml"), const_cast<wchar_t*>(L"htm"), true, false, 0}};
  auto* list = static_cast<SMasterSlaveRuleList*>(rpcmain::pAllocateZeroed(RpcListBytes<SMasterSlaveRule>(3)));
  list->miCount = 3;
  std::copy(std::begin(rules), std::end(rules), list->pItems());

  // Marked graphics: only the graphics' row; the documents' endings stay disabled.
  CPublishFolderCore graphics(L"/pub/x", false, false, kPubFlagDocuments | kPubFlagGraphics);
  // The use checks are numbered 0 and 1 for the documents' prefix and suffix, 2 and 3 for those of
  // the graphics.
  graphics.Load({L"G-", L""}, kUseDocPrefix | kUseGraphicPrefix | kUseGraphicSuffix, list);
  EXPECT_FALSE(graphics.oDocumentContext());
  EXPECT_FALSE(graphics.oUseEnabled(0));
  EXPECT_TRUE(graphics.oUseEnabled(2));
  EXPECT_FALSE(graphics.oUseEnabled(3));  // empty suffix text
  EXPECT_FALSE(graphics.oDocEndingsList());
  EXPECT_TRUE(graphics.oGraphicEndingsList());
  EXPECT_EQ(graphics.mvsGraphicEndings, (std::vector<std::wstring>{L"cgm", L"png"}));
  // The ticks run parallel to the endings, so index 1 marks "png".
  graphics.mvGraphicTicks[1] = true;
  std::uint32_t options = 0x10;
  std::vector<std::wstring> docs, pictures;
  std::wstring folder;
  graphics.GetResults(folder, options, docs, pictures);
  // The caller's 0x10 is kept and the graphics prefix is added. The documents' prefix was ticked
  // too, but its row is disabled in this context and adds nothing.
  EXPECT_EQ(options, 0x10u | kUseGraphicPrefix);  // the ticked suffix has no text
  EXPECT_TRUE(docs.empty());
  EXPECT_EQ(pictures, std::vector<std::wstring>{L"png"});

  // TOC mode: documents' context, the endings set keeps each name once, sorted.
  CPublishFolderCore toc(L"/pub/x", true, false, kPubFlagDocuments | kPubFlagGraphics | kPubFlagSameIcn);
  toc.Load({L"D-", L"-d"}, kUseDocSuffix, list);
  EXPECT_TRUE(toc.oDocumentContext());
  EXPECT_FALSE(toc.mabUse[0]);
  EXPECT_TRUE(toc.mabUse[1]);
  EXPECT_EQ(toc.mvsDocEndings, (std::vector<std::wstring>{L"htm", L"pdf", L"xml"}));
  EXPECT_FALSE(toc.oGraphicEndingsLabel());  // all graphics with the same ICN

  // No rules: both lists empty and disabled.
  CPublishFolderCore none(L"/pub/x", true, true, kPubFlagDocuments | kPubFlagGraphics);
  // A null rule list is accepted. The label still follows the documents flag, while the list needs
  // endings to be enabled.
  none.Load({}, 0, nullptr);
  EXPECT_TRUE(none.oDocEndingsLabel());
  EXPECT_FALSE(none.oDocEndingsList());
  EXPECT_FALSE(none.oGraphicEndingsList());
  std::free(list);
}

TEST(PublishFolders, ViewerOptionsFirstOpeningAndOk) {
  rRememberedViewerOptions() = SPubInfoOptions{0, 1, 0, 0, 1, 0, 0, 100};
  CViewerFolderCore first(L"/pub/x", 0, 8);
  // No core count is remembered yet, so the choice starts at the number of processors, 8.
  EXPECT_EQ(first.uProcessors(), 8u);
  EXPECT_EQ(first.muCores, 8u);
  EXPECT_TRUE(first.mbDebug);
  EXPECT_EQ(first.muScale, 100u);
  EXPECT_FALSE(first.mbPdf);
  EXPECT_TRUE(first.mbWiring);
  EXPECT_FALSE(first.mbPacket);

  first.msFolder = L"";
  first.mbPdf = true;
  first.muCores = 3;
  EXPECT_EQ(first.uOk(), 50258u);
  EXPECT_EQ(rRememberedViewerOptions().mbCreatePDF, 1);  // taken before the folder test
  // The refused OK has already remembered the PDF choice, but not the chosen 3 cores.
  EXPECT_EQ(rRememberedViewerOptions().muUsedCores, 0u);
  first.msFolder = L"/pub/x";
  EXPECT_EQ(first.uOk(), 0u);
  std::wstring folder;
  std::uint32_t flags = kPubFlagDocuments;
  SPubInfoOptions options;
  first.GetOptions(folder, flags, options);
  // GetOptions adds the sub-TOC flag to the flags passed in and keeps the others.
  EXPECT_EQ(flags, kPubFlagDocuments | kPubFlagSubTocs);
  EXPECT_EQ(options.mbCreateSVG, 1);
  EXPECT_EQ(options.muUsedCores, 3u);
  EXPECT_EQ(CViewerFolderCore(L"/x", 0, 8).muCores, 3u);  // remembered for the next opening
  // Later tests in the same process would otherwise start with this test's PDF choice and core
  // count.
  rRememberedViewerOptions() = SPubInfoOptions{0, 1, 0, 0, 1, 0, 0, 100};
}

TEST(PublishFolders, NewInstructionRowsByProject) {
  // Reduces the rows to pairs of kind and format, so the comparisons cover the order of the list
  // as well as its content.
  const auto kinds = [](bool s1000d, bool toc, std::uint32_t flags) {
    std::vector<std::pair<std::int32_t, std::int32_t>> out;
    for (const SNewInstructionRow& row : vNewInstructionRows(s1000d, toc, flags)) out.emplace_back(row.miKind, row.miFormat);
    return out;
  };
  using V = std::vector<std::pair<std::int32_t, std::int32_t>>;
  const V ddn{{3, 1}, {3, 2}};
  EXPECT_EQ(kinds(true, true, 0x10001), (V{{5, 2}, {4, 3}, {9, 2}, {2, 2}, {1, 2}, {3, 1}, {3, 2}}));
  EXPECT_EQ(kinds(true, true, 0x10006), (V{{5, 2}, {4, 3}, {2, 2}, {8, 2}, {11, 2}, {1, 2}, {3, 1}, {3, 2}}));
  // Without a TOC just the two dispatch notes remain, whatever the project flags would add.
  EXPECT_EQ(kinds(true, false, 0x10004), ddn);
  EXPECT_EQ(kinds(false, true, 2), (V{{5, 2}, {4, 3}, {1, 2}}));
  // Compared with the line above, clearing flag 2 removes {4, 3} and {1, 2}; {5, 2} needs no flag.
  EXPECT_EQ(kinds(false, true, 0), (V{{5, 2}}));
  EXPECT_EQ(sPubFormatText(kPubFmPublish, kFormatXML), L"-----");
  // An unknown format or kind gives an empty text.
  EXPECT_EQ(sPubFormatText(kPubDDN, 7), L"");
  EXPECT_EQ(sPubKindText(12), L"");
}

}  // namespace
