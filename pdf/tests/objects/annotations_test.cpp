// Link annotations and notes of a page, and the notes collection.
#include <gtest/gtest.h>

#include <string>

#include "fundel/exception.h"
#include "folivo/document.h"
#include "folivo/objects.h"
#include "folivo_test_logger.h"

namespace folivo_annotations_test {

TEST(FolivoAnnotations, LinkAnnotations) {
  CPDFMain doc;
  CPDFObjPage* page = doc.pCAddPage(nullptr);
  page->AnnotFrame(30, 700, 200, 12, true, 3);
  page->AnnotFrame(30, 700, 200, 12, false, 3);
  ASSERT_EQ(page->rvGetLinks().size(), 2u);
  EXPECT_EQ(page->rvGetLinks()[0]->rsGetStreamTxt(),
            "<</Type/Annot /Subtype/Link /Border[ 0 0 0 ] /Rect [ 30.00 700.00 230.00 688.00 ] "
            "/Dest (VX.Link.File3)>>\r\n");
  EXPECT_EQ(page->rvGetLinks()[1]->rsGetStreamTxt(),
            "<</Type/Annot /Subtype/Link /Border[ 0 0 0 ] /Rect [ 30.00 700.00 230.00 688.00 ] "
            "/Dest (VX.Link.Attach3)>>\r\n");
  EXPECT_EQ(doc.rvGetObjects().size(), 2u);
}

// Links and notes need a page: on a master nothing is made, and the note
// given to NoteIcon is freed all the same (the leak check would see it).
TEST(FolivoAnnotations, NothingOnMasters) {
  CPDFMain doc;
  CPDFObjContent* master = doc.pCAddMaster();
  master->AnnotFrame(0, 0, 10, 10, true, 1);
  master->NoteIcon(0, 0, new SNote(L"d", L"", L"", L"a", L"t"));
  master->NoteIcon(0, 0, nullptr);
  EXPECT_TRUE(doc.rvGetObjects().empty());
  EXPECT_TRUE(master->rsGetStreamTxt().empty());
}

TEST(FolivoAnnotations, NotePlacesAndPopupEdge) {
  CPDFMain doc;
  // A source laid out on an A3 page keeps its own text width.
  doc.SetPageSize(842, 1191);
  doc.SetStandardSizeParams();
  CPDFSource* source = doc.pCAddSource("a3.xml");
  doc.SetPageSize(595, 842);
  doc.SetStandardSizeParams();
  CPDFObjPage* page = doc.pCAddPage(nullptr);
  struct SCase {
    double dX, dY;
    bool oOnThread;
    const char* pcRect;
    const char* pcPopup;
  } cases[] = {
      {100, 0, false, "/Rect [80 -18 98 0]", "/Rect [ 375 -110 595 0 ]"},        // the first note at y 0 as well
      {300, 0, true, "/Rect [98 -18 116 0]", "/Rect [ 622 -110 842 0 ]"},        // same line: 18 further
      {40, 99.5, false, "/Rect [20 81.5 38 99.5]", "/Rect [ 375 -10.5 595 99.5 ]"},  // a new line
      {0.5, -0.25, false, "/Rect [-19.5 -18.25 -1.5 -.25]", "/Rect [ 375 -110.25 595 -.25 ]"},
  };
  for (const SCase& c : cases) {
    if (c.oOnThread) doc.AddThread(source);
    page->NoteIcon(c.dX, c.dY, new SNote(L"", L"", L"", L"", L""));
    if (c.oOnThread) doc.DeleteThread();
  }
  page->SetFrameValues(77, 1234);
  const auto& notes = page->rvGetNotes();
  ASSERT_EQ(notes.size(), 8u);
  EXPECT_EQ(page->uGetNoteCount(), 4u);
  for (std::size_t i = 0; i < 4; ++i) {
    const std::string& text = notes[2 * i]->rsGetStreamTxt();
    const std::string& popup = notes[2 * i + 1]->rsGetStreamTxt();
    EXPECT_NE(text.find(cases[i].pcRect), std::string::npos) << i << "\n" << text;
    EXPECT_NE(popup.find(cases[i].pcPopup), std::string::npos) << i << "\n" << popup;
    EXPECT_EQ(text.compare(0, 40, "<</Type/Annot /Subtype/Text\r\n/P 77 0 R\r\n"), 0) << i;
    EXPECT_NE(text.find("/Popup " + notes[2 * i + 1]->sGetObjNum() + " 0 R\r\n"), std::string::npos) << i;
    EXPECT_NE(popup.find("/Parent " + notes[2 * i]->sGetObjNum() + " 0 R\r\n"), std::string::npos) << i;
  }
}

TEST(FolivoAnnotations, NoteFields) {
  CPDFMain doc;
  CFolivoTestLogger logger;
  doc.SetLogging(&logger, "T");
  CPDFObjPage* page = doc.pCAddPage(nullptr);
  struct SCase {
    const wchar_t* pcDate;
    const wchar_t* pcColour;
    const wchar_t* pcAuthor;
    const char* pcWant;
  } cases[] = {
      {L"20231105143000+0100", L"", L"A",
       "/C[1 1 0]\r\n/CreationDate (D:20231105143000+01'00')\r\n/M (D:20231105143000+01'00')\r\n/T (A)\r\n"},
      {L"2023110514300+0100", L"", L"(a\\b)", "/C[1 1 0]\r\n/T (\\(a\\\\b\\))\r\n"},
      {L"", L"", L"\x0100", "/C[1 1 0]\r\n/T <FEFF0100>\r\n"},
      {L"", L"#ff0000", L"", "/C[1.00 0.00 0.00]\r\n/T ()\r\n"},
  };
  for (const SCase& c : cases) page->AddNote(10, 10, c.pcDate, c.pcColour, c.pcAuthor, L"x");
  page->SetFrameValues(5, 0);
  for (std::size_t i = 0; i < 4; ++i)
    EXPECT_NE(page->rvGetNotes()[2 * i]->rsGetStreamTxt().find(cases[i].pcWant), std::string::npos)
        << i << "\n" << page->rvGetNotes()[2 * i]->rsGetStreamTxt();
  EXPECT_TRUE(logger.vGetLines().empty());
  // A colour the reader refuses leaves no objects behind.
  const std::size_t notes = page->uGetNoteCount();
  EXPECT_THROW(page->AddNote(10, 10, L"", L"reddish", L"", L"x"), CVXExceptionA);
  EXPECT_EQ(page->uGetNoteCount(), notes);
}

TEST(FolivoNotes, Collection) {
  CNoteInfos notes;
  EXPECT_TRUE(notes.oIsEmpty());
  // Two folders' copies of one file name, any case and extension, share a key.
  notes.AddNote(std::string("C:\\a\\Part1.XML"), "d1", "", "x", "Ann", "one");
  notes.AddNote(std::wstring(L"/b/part1.html"), L"d2", L"", L"y", L"Bob", L"two");
  notes.AddNote(std::string("other.xml"), "d3", "", "", "", "three");
  ASSERT_EQ(notes.rvGetNotes("PART1.sgm").size(), 2u);
  EXPECT_EQ(notes.rvGetNotes("part1")[1]->sAuthor, L"Bob");
  EXPECT_TRUE(notes.rvGetNotes("none.xml").empty());
  EXPECT_TRUE(notes.rvGetNotes("none.xml").empty()) << "looking up leaves no key";

  // A copy owns copies: both can be cleared and destroyed.
  CNoteInfos copy(notes);
  ASSERT_EQ(copy.rvGetNotes("part1").size(), 2u);
  EXPECT_NE(copy.rvGetNotes("part1")[0], notes.rvGetNotes("part1")[0]);
  const CNoteInfos& self = copy;
  copy = self;
  CNoteInfos assigned;
  assigned.AddNote(std::string("z.xml"), "", "", "", "", "gone");
  assigned = notes;
  EXPECT_TRUE(assigned.rvGetNotes("z").empty());

  // Moving onto a key with notes replaces them; from a key without notes
  // or onto the same key nothing changes.
  notes.ReplaceFilename("in/part1.xml", "out/other.html");
  EXPECT_TRUE(notes.rvGetNotes("part1").empty());
  ASSERT_EQ(notes.rvGetNotes("other").size(), 2u);
  EXPECT_EQ(notes.rvGetNotes("other")[0]->sText, L"one");
  notes.ReplaceFilename("none.xml", "other.xml");
  notes.ReplaceFilename("OTHER.xml", "x/other.htm");
  EXPECT_EQ(notes.rvGetNotes("other").size(), 2u);
  copy.Clear();
  EXPECT_TRUE(copy.oIsEmpty());
  EXPECT_FALSE(notes.oIsEmpty());
}

}  // namespace folivo_annotations_test
