// Derived texts of file heads, the empty list, graphics and media.
#include <gtest/gtest.h>

#include <type_traits>

#include "input/file_list.h"
#include "input/graph.h"

namespace small_members_test {

// A head with the identification fields set directly.
class CFieldHead : public CFileHead {
 public:
  // Stores the parts unchecked, so that cases can combine empty and filled fields freely.
  CFieldHead(const wchar_t* issNo, const wchar_t* inWork, const wchar_t* lang, const wchar_t* country,
             const wchar_t* dmeProd, const wchar_t* dmeCode, DWORD mandator) {
    msIssNo = issNo;
    msInWork = inWork;
    msLangLang = lang;
    msLangCountry = country;
    msDmeProd = dmeProd;
    msDmeCode = dmeCode;
    muIdxMandator = mandator;
  }
};

// A graphic whose presence can be set, standing in for the analysis.
class CPresentGraph : public CGraph {
 public:
  explicit CPresentGraph(const wchar_t* file) {
    msFile = file;
    moExists = true;
  }
};

TEST(SmallMembers, DerivedTextsOfFileHeads) {
  // The cases fix what happens to missing parts. An empty issue number gives 001 and drops the
  // in-work part; an empty language gives xx even with country DE; the DME text needs both
  // producer and code. Of the mandator indexes 2, 1 and 0, only 2 counts as user defined.
  struct {
    CFieldHead head;
    const wchar_t* issue;
    const wchar_t* language;
    const wchar_t* dme;
    bool userDefined;
  } cases[] = {
      {{L"002", L"01", L"de", L"DE", L"D0001", L"EXT1", 2}, L"002-01", L"de-DE", L"D0001-EXT1", true},
      {{L"002", L"", L"de", L"", L"", L"EXT1", 1}, L"002", L"de", L"", false},
      {{L"", L"01", L"", L"DE", L"", L"", 0}, L"001", L"xx", L"", false},
  };
  // Taken by reference because the heads inside the cases cannot be copied.
  for (const auto& c : cases) {
    EXPECT_EQ(c.head.sGetIssNoTxt(), c.issue);
    EXPECT_EQ(c.head.sGetLangTxt(), c.language);
    EXPECT_EQ(c.head.sGetDme(), c.dme);
    EXPECT_EQ(c.head.oIsMandatorUserDef(), c.userDefined);
    EXPECT_FALSE(c.head.oHasDMC());
  }
  // Heads and lists own what they hold: neither copies; a list does not move either.
  static_assert(!std::is_copy_constructible_v<CFileHead> && !std::is_copy_assignable_v<CFileHead>);
  static_assert(!std::is_copy_constructible_v<CFileList> && !std::is_move_constructible_v<CFileList>);
  static_assert(std::is_copy_constructible_v<CGraph> && std::is_copy_assignable_v<CMedia>);
  CFileList list;
  // With no files the minimum, 99, lies above the maximum, 0, so callers must not take the pair as
  // a real range.
  EXPECT_EQ(list.uGetSchemaVersMin(), 99u);
  EXPECT_EQ(list.uGetSchemaVersMax(), 0u);
}

TEST(SmallMembers, GraphicUseAndCopies) {
  CPresentGraph graph(L"ICN-1.cgm");
  graph.SetGrfTypeFigure();
  // Setting the same use twice must not count as both uses; only figure and symbol together do.
  graph.SetGrfTypeFigure();
  EXPECT_FALSE(graph.oIsGrfTypeBoth());
  graph.SetGrfTypeSymbol();
  EXPECT_TRUE(graph.oIsGrfTypeBoth());
  graph.SetDBFileID(7);
  // Taken before SetDefect, so the copy must keep its own state: present, file id 7, not defect.
  CGraph copy = graph;
  graph.SetDefect();
  EXPECT_TRUE(copy.oExists());
  EXPECT_FALSE(copy.oIsDefect());
  EXPECT_EQ(copy.uGetDBFileID(), 7u);
  EXPECT_EQ(copy.rsGetFile(), L"ICN-1.cgm");
  EXPECT_FALSE(copy.oIsParsable());
  EXPECT_FALSE(copy.oContainsICN(L"ICN-1"));

  CMedia media;
  media.SetDBFileID(3);
  CMedia other;
  // Assignment has to separate the objects as copying does: the later defect mark stays with the
  // source.
  other = media;
  media.SetDefect();
  EXPECT_EQ(other.uGetDBFileID(), 3u);
  EXPECT_FALSE(other.oIsDefect());
  EXPECT_EQ(other.uGetSizeX(), 0u);
}

}  // namespace small_members_test
