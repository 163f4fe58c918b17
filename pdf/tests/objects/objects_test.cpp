// The object classes: defaults, accessors, copies and moves.
#include <gtest/gtest.h>

#include "folivo/document.h"
#include "folivo/objects.h"

namespace folivo_objects_test {

// Builds the document's objects directly and looks at their state through accessors, without
// writing a PDF. The main concern is who owns what: streams travel with a move, while page sizes
// are copied and never shared.
TEST(FolivoObjects, BaseStreamDefaultsAndBaseOperations) {
  CPDFObjBaseStream stream;
  EXPECT_EQ(stream.uGetPageBreakMode(), 1u);
  EXPECT_TRUE(stream.oIsBaseStream());
  EXPECT_FALSE(stream.oIsPage());
  std::vector<CPDFOper*> ops;
  // The qualified calls run the base class's own versions, whatever the stream class overrides.
  EXPECT_EQ(stream.CPDFObjBase::pCOutOps(ops, nullptr), nullptr);
  EXPECT_FALSE(stream.CPDFObjBase::oIsBaseStream());
}

TEST(FolivoObjects, MoveTakesTheStreams) {
  CPDFObjContent a(3);
  a.AddStreamTxt("t");
  a.AddStreamGrf("g");
  // Setting the colour also appends an operator to the text stream. The lowest byte is red, so
  // 0xFF becomes 1.00 0.00 0.00 rg behind the "t", as the last check shows.
  a.SetTextColor(0xFF);
  CPDFObjContent b(std::move(a));
  EXPECT_EQ(b.rsGetStreamGrf(), "g");
  EXPECT_EQ(b.uGetTextColor(), 0xFFu);
  EXPECT_EQ(b.uGetObjNum(), 3u);
  EXPECT_TRUE(a.rsGetStreamTxt().empty());  // NOLINT: the moved-from object is left empty
  CPDFObjContent c(4);
  c = b;
  EXPECT_EQ(c.rsGetStreamTxt(), "t1.00 0.00 0.00 rg\r\n");
}

TEST(FolivoObjects, PagesNotesAndTitles) {
  CPDFMain doc;
  SMediaBox size{300, 400};
  CPDFObjPage* page = doc.pCAddPage(&size);
  size.uWidth = 1;
  ASSERT_NE(page->pSGetPageSize(), nullptr);
  EXPECT_EQ(page->pSGetPageSize()->uWidth, 300u) << "the page keeps its own copy";
  EXPECT_EQ(page->pSGetPageSize()->sGetText(), "/MediaBox [ 0 0 300 400 ]");
  EXPECT_TRUE(page->oIsPage());
  CPDFObj notes(0);
  // The count goes up by one for each call, although a call hands over two objects.
  for (int i = 0; i < 3; ++i) page->AddNoteObjects(&notes, &notes);
  EXPECT_EQ(page->uGetNoteCount(), 3u);
  page->SetTocEntry("");
  EXPECT_FALSE(page->oHasTocTitle());
  // The cast gives the null pointer a type, so that the const char* parameter is meant; null and
  // empty text both leave the page without a title.
  page->SetTocEntry(static_cast<const char*>(nullptr));
  EXPECT_FALSE(page->oHasTocTitle());
  page->SetTocEntry("Intro");
  EXPECT_TRUE(page->oHasTocTitle());
  CPDFObjPage copy(*page);
  EXPECT_NE(copy.pSGetPageSize(), page->pSGetPageSize());
  EXPECT_EQ(copy.pSGetPageSize()->uHeight, 400u);
  page->SetPageNum(2);
  copy.SetPageNum(1);
  // Pages are ordered by page number, not by creation: the copy was made later but has number 1.
  EXPECT_TRUE(CPDFObjPage::oCompare(&copy, page));
  EXPECT_EQ(doc.pCAddPage(nullptr)->pSGetPageSize(), nullptr);
}

TEST(FolivoObjects, PatternDefaults) {
  CPDFMain doc;
  CPDFObjPattern pattern(doc);
  EXPECT_EQ(pattern.uGetObjNum(), 2u);
  EXPECT_EQ(pattern.uGetPatternType(), 1u);
  EXPECT_EQ(pattern.uGetPaintType(), 1u);
  EXPECT_EQ(pattern.uGetTilingType(), 1u);
  EXPECT_EQ(pattern.rSGetBox1(), SPoint());
  EXPECT_EQ(pattern.rSGetBox2(), SPoint());
  EXPECT_EQ(pattern.dGetRotation(), 0.0);
  // Appended content lands in the graphics stream.
  pattern.AppendStrm("0 0 m\r\n");
  EXPECT_EQ(pattern.rsGetStreamGrf(), "0 0 m\r\n");
}

TEST(FolivoObjects, NoteOrderAndNotesOwnership) {
  // All five parameters are strings, so the compiler would not notice two that were swapped;
  // distinct values reveal it.
  SNote note(L"D:20260101", L"#ff0000", L"id1", L"me", L"text");
  EXPECT_EQ(note.sDate, L"D:20260101");
  EXPECT_EQ(note.sColor, L"#ff0000");
  EXPECT_EQ(note.sAnchor, L"id1");
  EXPECT_EQ(note.sAuthor, L"me");
  EXPECT_EQ(note.sText, L"text");
  CNoteInfos infos;
  EXPECT_TRUE(infos.oIsEmpty());
}

}  // namespace folivo_objects_test
