// The widget-free cores of the folder tree: the build from the server's
// records, kept expansion, the name and path checks, the proposed name, the
// dropped row text, and the preview's placement.
#include <gtest/gtest.h>

#include <cstdlib>

#include "quillon/list/folder_drop_text.h"
#include "quillon/list/folder_names.h"
#include "quillon/list/folder_tree_build.h"
#include "quillon/list/preview_scaling.h"
#include "rpcmain/wire.h"

namespace {

struct SRecord {
  const wchar_t* name;
  int level;
  int id;
};

// An SFolderList as the wrappers hand it over (names point into the table).
struct SRecords {
  SFolderList* mpList;
  explicit SRecords(std::initializer_list<SRecord> records)
      : mpList(static_cast<SFolderList*>(std::calloc(1, RpcListBytes<SFolder>(records.size())))) {
    for (const SRecord& record : records)
      mpList->pItems()[mpList->miCount++] = {const_cast<wchar_t*>(record.name), record.level, record.id};
  }
  ~SRecords() { std::free(mpList); }
  SRecords(const SRecords&) = delete;
  SRecords& operator=(const SRecords&) = delete;
};

// The tree as "text(id)[child child]" for comparison.
std::wstring Shape(const SFolderNode& node) {
  std::wstring text = node.msText + L"(" + std::to_wstring(node.miFolderId) + L")";
  if (node.mvChildren.empty()) return text;
  text += L"[";
  for (std::size_t i = 0; i < node.mvChildren.size(); ++i) text += (i ? L" " : L"") + Shape(*node.mvChildren[i]);
  return text + L"]";
}

TEST(FolderTreeBuild, DepthFirstRecordsBecomeTheTreeSortedWithoutCase) {
  const struct {
    std::initializer_list<SRecord> records;
    const wchar_t* shape;
  } cases[] = {
      // depth first, siblings of one level sorted without case
      {{{nullptr, 0, 1}, {L"b", 1, 2}, {L"x", 2, 3}, {L"A", 1, 4}, {L"c", 1, 5}},
       L"Root(1)[A(4) b(2)[x(3)] c(5)]"},
      // back up two levels at once
      {{{nullptr, 0, 1}, {L"M", 1, 2}, {L"N", 2, 3}, {L"O", 3, 4}, {L"a", 1, 5}}, L"Root(1)[a(5) M(2)[N(3)[O(4)]]]"},
      // a jump of two levels puts the folder one level below the one before
      {{{nullptr, 0, 1}, {L"A", 1, 2}, {L"deep", 3, 3}, {L"B", 1, 4}}, L"Root(1)[A(2)[deep(3)] B(4)]"},
      // equal names keep their order; folders before any root are dropped
      {{{L"lost", 1, 9}, {nullptr, 0, 1}, {L"same", 1, 2}, {L"SAME", 1, 3}}, L"Root(1)[same(2) SAME(3)]"},
  };
  for (const auto& entry : cases) {
    SRecords records(entry.records);
    const FolderRoots roots = BuildFolderTree(*records.mpList, 0, L"Root");
    ASSERT_EQ(roots.size(), 1u) << entry.shape;
    EXPECT_EQ(Shape(*roots[0]), entry.shape);
  }
}

TEST(FolderTreeBuild, RootTextImagesAndBoldByKindAndPathsBelowTheRoot) {
  SRecords records({{nullptr, 0, 1}, {L"Engine", 1, 2}, {L"Pumps", 2, 3}});
  for (const int kind : {0, 1}) {
    const FolderRoots roots = BuildFolderTree(*records.mpList, kind, kind ? L"Graphics" : L"Documents");
    const SFolderNode& root = *roots[0];
    EXPECT_EQ(root.msText, kind ? L"Graphics" : L"Documents");
    EXPECT_TRUE(root.mbBold);
    EXPECT_EQ(root.miImage, 2 + kind);
    EXPECT_EQ(root.miSelectedImage, 2 + kind);
    const SFolderNode* pumps = pFindFolder(roots, 3);
    ASSERT_NE(pumps, nullptr);
    EXPECT_FALSE(pumps->mbBold);
    EXPECT_EQ(pumps->miImage, 0);
    EXPECT_EQ(pumps->miSelectedImage, 1);
    EXPECT_EQ(sFolderRelativePath(*pumps), L"Engine\\Pumps");
    EXPECT_EQ(sFolderRelativePath(root), L"");
    EXPECT_EQ(FolderAncestorTexts(*pumps), std::vector<std::wstring>{L"Engine"});
    EXPECT_EQ(pFindFolder(roots, 99), nullptr);
  }
}

TEST(FolderTreeBuild, ExpansionIsKeptByPositionAfterARebuild) {
  SRecords before({{nullptr, 0, 1}, {L"B", 1, 2}, {L"B1", 2, 3}, {L"C", 1, 4}, {L"C1", 2, 5}});
  FolderRoots roots = BuildFolderTree(*before.mpList, 0, L"Root");
  roots[0]->mbExpanded = true;
  pFindFolder(roots, 2)->mbExpanded = true;  // B, the first child
  const std::vector<SExpansionShape> shape = RecordExpansion(roots);

  // A new first folder "A" takes B's place and so its open flag; B moves to
  // C's place (closed), C to a new place (closed).
  SRecords after(
      {{nullptr, 0, 1}, {L"A", 1, 6}, {L"A1", 2, 7}, {L"B", 1, 2}, {L"B1", 2, 3}, {L"C", 1, 4}, {L"C1", 2, 5}});
  FolderRoots rebuilt = BuildFolderTree(*after.mpList, 0, L"Root");
  ApplyExpansion(shape, rebuilt);
  EXPECT_TRUE(rebuilt[0]->mbExpanded);
  EXPECT_TRUE(pFindFolder(rebuilt, 6)->mbExpanded);
  EXPECT_FALSE(pFindFolder(rebuilt, 2)->mbExpanded);
  EXPECT_FALSE(pFindFolder(rebuilt, 4)->mbExpanded);
}

TEST(FolderNames, EveryForbiddenCharacterIsFoundAnywhereInTheName) {
  for (const wchar_t c : std::wstring(L"/:\"<>|*?\\\t")) {
    EXPECT_TRUE(oHasForbiddenFolderChar(std::wstring(L"Folder") + c)) << int(c);
    EXPECT_TRUE(oHasForbiddenFolderChar(c + std::wstring(L"Folder"))) << int(c);
  }
  for (const wchar_t* name : {L"Folder", L"Ordner (2)", L"a.b-c_d", L"Grüße €", L"  blank  "})
    EXPECT_FALSE(oHasForbiddenFolderChar(name)) << name;
}

TEST(FolderNames, APathOf254IsAcceptedAnd255IsTooLongMovingTheKeptItemUp) {
  const std::wstring a100(100, L'a');
  const struct {
    std::size_t nameLength;
    std::vector<std::wstring> ancestors;
    bool tooLong;
    int levelsUp;
  } cases[] = {
      {254, {}, false, 0},
      {255, {}, true, 1},
      {53, {a100, a100}, true, 1},            // 255 reached at the last ancestor
      {52, {a100, a100}, false, 0},           // 254
      {54, {a100, a100}, true, 1},            // 256 after the second ancestor
      {200, {a100, L"b", L"c"}, true, 3},     // 301 after the first, and on
  };
  for (const auto& entry : cases) {
    const SFolderPathCheck check = CheckFolderPathLength(std::wstring(entry.nameLength, L'n'), entry.ancestors);
    EXPECT_EQ(check.mbTooLong, entry.tooLong) << entry.nameLength;
    EXPECT_EQ(check.miLevelsUp, entry.levelsUp) << entry.nameLength;
  }
}

TEST(FolderNames, TheProposedNameSkipsNumbersTakenInAnyCase) {
  const struct {
    std::vector<std::wstring> siblings;
    const wchar_t* expected;
  } cases[] = {
      {{}, L"New Folder"},
      {{L"Other"}, L"New Folder"},
      {{L"new folder"}, L"New Folder (2)"},
      {{L"New Folder", L"NEW FOLDER (2)"}, L"New Folder (3)"},
      {{L"New Folder (2)", L"New Folder"}, L"New Folder (3)"},
      {{L"New Folder (3)", L"New Folder"}, L"New Folder (2)"},
  };
  for (const auto& entry : cases) EXPECT_EQ(sProposedFolderName(L"New Folder", entry.siblings), entry.expected);
}

TEST(FolderDropText, OnlyWellFormedRowTextsWithNumbersAreRead) {
  const struct {
    const wchar_t* text;
    bool ok;
    std::vector<std::int32_t> ids;
  } cases[] = {
      {L"0|12|\\Engine|501|a.xml|en|502|b.xml|de", true, {501, 502}},
      {L"1|7|\\|9|x.gif||9|x.gif|", true, {9}},  // duplicates once
      {L"0|12|\\Engine", true, {}},
      {L"0|12", false, {}},
      {L"0|12|\\Engine|501|a.xml", false, {}},
      {L"x|12|\\Engine|501|a.xml|en", false, {}},
      {L"0|1 2|\\Engine|501|a.xml|en", false, {}},
      {L"0|12|\\Engine|5O1|a.xml|en", false, {}},
      {L"0|12|\\Engine||a.xml|en", false, {}},
      {L"0|12|\\Engine|99999999999|a.xml|en", false, {}},
      {L"0|+12|\\Engine|501|a.xml|en", false, {}},
      {L"0|١٢|\\Engine|501|a.xml|en", false, {}},
      {L"", false, {}},
  };
  for (const auto& entry : cases) {
    SFolderDropRows rows;
    rows.mvDocListIds = {1};
    EXPECT_EQ(oReadFolderDropText(entry.text, rows), entry.ok) << entry.text;
    EXPECT_EQ(rows.mvDocListIds, entry.ids) << entry.text;
  }
}

TEST(FolderDropText, RowsOfAnotherKindOrOfTheTargetFolderAreRefused) {
  SFolderDropRows rows;
  ASSERT_TRUE(oReadFolderDropText(L"0|12|\\A|501|a.xml|en", rows));
  EXPECT_TRUE(oAcceptsFolderDrop(rows, 0, 13));
  EXPECT_FALSE(oAcceptsFolderDrop(rows, 0, 12));
  EXPECT_FALSE(oAcceptsFolderDrop(rows, 1, 13));
}

TEST(PreviewScaling, LargePicturesAreFittedSmallOnesKeptAndAllCentred) {
  const struct {
    int w, h, paneW, paneH;
    SPreviewPlacement expected;
  } cases[] = {
      {200, 100, 200, 300, {true, 0, 100, 200, 100}},   // as wide as the pane: size unchanged
      {100, 1000, 400, 200, {true, 190, 0, 20, 200}},   // tall and narrow: the pane's height
      {800, 400, 200, 300, {true, 0, 100, 200, 100}},   // wide: the pane's width
      {333, 100, 100, 100, {true, 0, 35, 100, 30}},     // truncated, not rounded
      {50, 40, 200, 100, {true, 75, 30, 50, 40}},       // small: kept
      {0, 40, 200, 100, {}},
      {50, 40, 0, 100, {}},
  };
  for (const auto& entry : cases) {
    const SPreviewPlacement placement = PlacePreview(entry.w, entry.h, entry.paneW, entry.paneH);
    EXPECT_EQ(placement.mbDraw, entry.expected.mbDraw) << entry.w << "x" << entry.h;
    EXPECT_EQ(placement.miX, entry.expected.miX) << entry.w << "x" << entry.h;
    EXPECT_EQ(placement.miY, entry.expected.miY) << entry.w << "x" << entry.h;
    EXPECT_EQ(placement.miWidth, entry.expected.miWidth) << entry.w << "x" << entry.h;
    EXPECT_EQ(placement.miHeight, entry.expected.miHeight) << entry.w << "x" << entry.h;
  }
}

}  // namespace
