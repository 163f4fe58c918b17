// Recorded lists: handing on, moves and shifts, stretching, page numbers,
// notes replayed onto several pages, the renderer's fit tests.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "folivo/document.h"
#include "layout/oper_lists.h"
#include "temp_dir.h"

namespace {

// Operations that are not texts are skipped, so the result shows the order of the texts but not
// how many operations lie between them. The downcast relies on oIsText() being true only for
// classes derived from CPDFOperTextBase.
std::vector<std::string> vOperListTexts(const CPDFObjOperList& list) {
  std::vector<std::string> out;
  for (CPDFOper* op : list.vGetOps())
    if (op->oIsText()) out.push_back(static_cast<CPDFOperTextBase*>(op)->rsGetText());
  return out;
}

}  // namespace

TEST(OperLists, ListIntoListAndRawTextDropped) {
  CPDFObjOperList parent;
  parent.AddText("a", true);
  // The child lives on the heap so that it can be destroyed before the parent is read for the last
  // time.
  auto child = std::make_unique<CPDFObjOperList>(&parent);
  child->AddText("b", false);
  child->AddStreamTxt("RAW");
  child->AddStreamGrf("RAW");
  child->AddStreamImg("RAW");
  child->AddTextNewLine("c");
  child->SetPageBreakPos();
  EXPECT_EQ(child->vGetOps().size(), 3u) << "raw stream text is not recorded";
  child->OutToParent();
  EXPECT_TRUE(child->vGetOps().empty());
  EXPECT_EQ(vOperListTexts(parent), (std::vector<std::string>{"a", "b", "c"}));
  // Four operations arrive in recorded order: "a", "b", "c" and the break position. The flag given
  // to AddText comes back as oIsBreakPos(), and AddTextNewLine sets it without being asked.
  const auto ops = parent.vGetOps();
  EXPECT_TRUE(ops[0]->oIsBreakPos());
  EXPECT_FALSE(ops[1]->oIsBreakPos());
  EXPECT_TRUE(ops[2]->oIsBreakPos());
  EXPECT_TRUE(ops[3]->oIsBreakPos());
  child.reset();  // the parent owns them now
  EXPECT_EQ(parent.vGetOps().size(), 4u);
}

TEST(OperLists, ListIntoPageBecomesChildOfWhereOutputEnded) {
  CTempDir temp;
  CPDFMain doc;
  // The standard margins take 50 points at the top and 40 at the bottom, so 190 - 50 - 40 leaves
  // the 100 points.
  doc.SetPageSize(595, 190);
  doc.SetStandardSizeParams();  // a text area 100 points high
  CPDFSource* source = doc.pCAddSource("a.xml");
  CPDFRender render(doc, *source);
  // Takes the place of the renderer's own page start and remembers each page it hands out, so that
  // the last one can be compared with the list's parent.
  struct SCreator : CPDFNewPageCreator {
    CPDFMain* pDoc;
    std::vector<CPDFObjPage*> vPages;
    CPDFObjPage* pCNextPage(double, const CPDFObjFont*, double) override {
      vPages.push_back(pDoc->pCAddPage(nullptr));
      return vPages.back();
    }
  } creator;
  creator.pDoc = &doc;
  render.SetPageCreator(&creator);
  // Registers the source for the calling thread; DeleteThread at the end of the test is its
  // counterpart.
  doc.AddThread(source);
  ASSERT_TRUE(doc.oPrintOpen(temp.sPath("lists.pdf")));
  CPDFObjPage* first = doc.pCAddPage(nullptr);
  first->SetRender(&render);
  first->SetFont(10, doc.pCAddFont(CPDFObjFont::eArialMT));
  CPDFObjOperList list(first);
  list.AddStreamTxt("RAW");
  // Six lines of 30 points need 180 points and the text area has 100, so replaying the list has to
  // ask the creator for at least one more page.
  for (int i = 0; i < 6; ++i) {
    list.StartNewLine(30, 30);
    list.AddText("L" + std::to_string(i), true);
  }
  list.OutToParent();
  EXPECT_TRUE(list.vGetOps().empty());
  ASSERT_FALSE(creator.vPages.empty());
  // The list now hangs below the page its output ended on, no longer below the first page it was
  // built with.
  EXPECT_EQ(list.pCGetParent(), creator.vPages.back());
  for (const CPDFObjPage* page : doc.rvGetPages()) EXPECT_EQ(page->rsGetStreamTxt().find("RAW"), std::string::npos);
  EXPECT_NE(creator.vPages.back()->rsGetStreamTxt().find("(L5)"), std::string::npos);
  doc.DeleteThread();
}

TEST(OperLists, HeightsShiftsAndStretches) {
  double height = 7;
  EXPECT_FALSE(CPDFOperTextMove(1, -5, eTextMoveOnly).oGetHeight(height));
  EXPECT_EQ(height, 7);
  // The result is false here too, yet the height is written: 5, the size of the move by -5. A
  // false result therefore does not mean that the height was left alone.
  EXPECT_FALSE(CPDFOperTextMove(1, -5, eTextMoveUsedHeight).oGetHeight(height));
  EXPECT_EQ(height, 5);
  EXPECT_TRUE(CPDFOperStartNewLine(12, 10).oGetHeight(height));
  EXPECT_EQ(height, 12);
  EXPECT_TRUE(CPDFOperStartNewPage(false).oGetHeight(height));
  EXPECT_EQ(height, 999999.0);
  // The four kinds checked here are different single bits: 32, 8, 1 and 16.
  EXPECT_EQ(CPDFOperStartNewPage(true).uGetKind(), 32u);
  EXPECT_EQ(CPDFOperCellInfo(eCellInfoNone).uGetKind(), 8u);
  EXPECT_EQ(CPDFOperReplacableText(eReplPageNum, 5).uGetKind(), 1u);
  EXPECT_EQ(CPDFOperTextMove(0, 0, eTextMoveOnly).uGetKind(), 16u);

  CPDFObjOperList list;
  list.AddTextMove(3, 4, eTextMoveOnly);
  list.RectFilled(10, 20, 5, 5, 0);
  list.RectFrame(10, 20, 5, 8, 1, 0);
  // Y grows upwards, and stretching by 10 lowers the bottom edge while the top stays. After the
  // shift every line starts at 22. Right, as a top edge, keeps 22 and 30; down starts at the top
  // and only grows to 40; left, as a bottom edge, drops to 12; up starts at the bottom, so it
  // drops to 12 and grows to 40.
  const struct {
    eStyleDir eDir;
    double dY, dLength;  // after Shift (1, 2) and Stretch (10)
  } lines[] = {{eStyleDirRight, 22, 30}, {eStyleDirDown, 22, 40}, {eStyleDirLeft, 12, 30}, {eStyleDirUp, 12, 40}};
  for (const auto& l : lines) list.DrawLineTilt(0, 20, 30, 1, 0, l.eDir, false, false, 0, 0);
  std::vector<CPDFOper*> ops = list.vGetOps();
  // The vector holds pointers to the list's own operations, so StretchOps works on the coordinates
  // already shifted here.
  ShiftOps(1, 2, ops);
  list.StretchOps(10);
  const auto* move = static_cast<CPDFOperTextMove*>(ops[0]);
  EXPECT_EQ(move->dGetX(), 3) << "a recorded text keeps its relative moves";
  EXPECT_EQ(static_cast<CPDFOperGraphic*>(ops[1])->dGetY(), 22);
  EXPECT_EQ(static_cast<CPDFOperGraphic*>(ops[1])->dGetX(), 11);
  EXPECT_EQ(static_cast<CPDFOperRectFrame*>(ops[2])->dGetHeight(), 18);
  for (std::size_t i = 0; i < std::size(lines); ++i) {
    // The lines follow the move and the two rectangles, hence index 3. This holds only while each
    // call above records exactly one operation, as the cast is unchecked.
    const auto* line = static_cast<CPDFOperLineTilt*>(ops[3 + i]);
    EXPECT_EQ(line->dGetY(), lines[i].dY) << i;
    EXPECT_EQ(line->dGetLength(), lines[i].dLength) << i;
  }
}

TEST(OperLists, ShiftListAddsItsMoveAndShift) {
  struct SCase {
    double dMoveX, dMoveY, dShiftX, dShiftY;
    // The text and the rectangle make two. A move other than zero adds an operation in front of
    // them; a shift adds none and changes the rectangle's coordinates instead.
    std::size_t uWantOps;
  } cases[] = {{0, 0, 0, 0, 2}, {5, -10, 0, 0, 3}, {0, 0, 4, -6, 2}};
  for (const SCase& c : cases) {
    CPDFObjOperList parent;
    CPDFObjOperListShift row(&parent);
    row.AddMove(c.dMoveX, c.dMoveY);
    row.AddShift(c.dShiftX, c.dShiftY);
    row.AddText("x", true);
    row.RectFilled(10, 20, 1, 1, 0);
    row.OutToParent();
    const auto ops = parent.vGetOps();
    ASSERT_EQ(ops.size(), c.uWantOps);
    if (c.uWantOps == 3) {
      double height = 0;
      // The result is ignored because a text move returns false even when it reports a height.
      ops[0]->oGetHeight(height);
      EXPECT_EQ(ops[0]->uGetKind(), 16u);
      EXPECT_EQ(height, 10) << "the move counts as used height";
    }
    const auto* rect = static_cast<CPDFOperGraphic*>(ops.back());
    EXPECT_EQ(rect->dGetX(), 10 + c.dShiftX);
    EXPECT_EQ(rect->dGetY(), 20 + c.dShiftY);
  }
}

TEST(OperLists, PageNumbers) {
  // "123" is three digits shorter than the placeholder "999999". At 5 points a digit that is 15
  // points, moved in full for alignment 1, by half for 2 and not at all for 0.
  const struct {
    DWORD uAlign;
    const char* pcMove;  // the move before the number, or null
  } cases[] = {{1, "15.00 0.00 Td"}, {2, "7.50 0.00 Td"}, {0, nullptr}};
  for (const auto& c : cases) {
    CPDFMain doc;
    const CPDFObjFont* font = doc.pCAddFont(CPDFObjFont::eArialMT);
    std::vector<CPDFObjPage*> pages;
    for (int i = 0; i < 123; ++i) {
      pages.push_back(doc.pCAddPage(nullptr));
      pages.back()->SetPageNum(i + 1);
    }
    CPDFObjOperPageNum list(c.uAlign);
    list.SetFont(10, font);
    // The replacement applies to the text recorded next, so the order of these two calls matters.
    list.AddReplacableText(eReplPageCount, 5);
    list.AddText("999999", false);
    list.AddReplacableText(eReplPageNum, 5);  // no text follows: dropped
    CPDFObjPageNum* target = doc.pCAddMasterPageNum(pages[6]);
    list.AddTarget(target);
    list.OutPageNums(10, font, doc);
    const std::string& text = target->rsGetStreamTxt();
    EXPECT_NE(text.find("(123)"), std::string::npos) << text;
    if (c.pcMove)
      EXPECT_NE(text.find(c.pcMove), std::string::npos) << text;
    else
      EXPECT_EQ(text.find("Td"), std::string::npos) << text;
    // The font, both replacements and the text make four.
    EXPECT_EQ(list.vGetOps().size(), 4u) << "the list keeps its own operations";
    // A list without targets writes nothing.
    CPDFObjOperPageNum empty(1);
    empty.AddReplacableText(eReplPageNum, 5);
    empty.AddText("999999", false);
    empty.OutPageNums(10, font, doc);
  }
  CPDFMain doc;
  CPDFObjPage* page = doc.pCAddPage(nullptr);
  // The document's only page is numbered 7, which shows that the number printed is the one set on
  // the page and not its position.
  page->SetPageNum(7);
  CPDFObjOperPageNum list(0);
  list.AddReplacableText(eReplPageNum, 5);
  list.AddText("999999", false);
  CPDFObjPageNum* target = doc.pCAddMasterPageNum(page);
  list.AddTarget(target);
  list.OutPageNums(10, doc.pCAddFont(CPDFObjFont::eArialMT), doc);
  EXPECT_NE(target->rsGetStreamTxt().find("(7)"), std::string::npos);
}

TEST(OperLists, NoteReplayedOntoTwoPages) {
  CPDFMain doc;
  CPDFObjPage* first = doc.pCAddPage(nullptr);
  CPDFObjPage* second = doc.pCAddPage(nullptr);
  {
    // The list ends with this block, before the counts are read, so the notes on the pages must
    // not depend on it. The same operations are replayed twice and must survive the first pass.
    CPDFObjOperList header;
    header.NoteIcon(100, 200, new SNote(L"", L"#00ff00", L"a", L"Ann", L"text"));
    std::vector<CPDFOper*> ops = header.vGetOps();
    first->pCOutOps(ops, nullptr);
    second->pCOutOps(ops, nullptr);
  }
  EXPECT_EQ(first->uGetNoteCount(), 1u);
  EXPECT_EQ(second->uGetNoteCount(), 1u);
}

TEST(OperLists, RendererFitTests) {
  CPDFMain doc;
  doc.SetStandardSizeParams();
  CPDFRender render(doc, *doc.pCAddSource("a.xml"));
  EXPECT_FALSE(render.oFits(40, 10)) << "strict at the bottom";
  // Just above the bottom at 40, even 800 points are accepted; oFitsFull below also looks at the
  // extent. There 792 - 752 = 40 may touch the bottom exactly, while 792.5 is refused for lying
  // above the top at 792, although one point would have room.
  EXPECT_TRUE(render.oFits(41, 800));
  EXPECT_TRUE(render.oFitsFull(792, 752));
  EXPECT_FALSE(render.oFitsFull(792.5, 1));
}

// Kept whole, a list loses its page-break positions and its texts' breaks,
// the rest in its order; a list taller than the room keeps them all.
TEST(OperLists, BreaksDroppedWhenKeptWhole) {
  const auto breaks = [](const CPDFObjOperList& list) {
    std::string marks;
    // One character for each operation, so the length of the string also shows whether operations
    // were removed.
    for (CPDFOper* op : list.vGetOps()) marks += op->oIsBreakPos() ? 'b' : '-';
    return marks;
  };
  struct SCase {
    double room;
    const char* marks;
  };
  // With ample room the two break positions disappear and the four texts lose their marks. A room
  // of -1 is too small for any list, so all six operations stay as recorded.
  for (const SCase& c : {SCase{1e9, "----"}, SCase{-1, "bbbbbb"}}) {
    SCOPED_TRACE(c.room);
    CPDFObjOperList list;
    list.AddText("a", true);
    list.SetPageBreakPos();
    list.AddTextNewLine("b");
    list.SetPageBreakPos();
    list.AddText("c", true);
    list.AddText("d", true);
    list.dKeepWhole(c.room);
    EXPECT_EQ(breaks(list), c.marks);
    EXPECT_EQ(vOperListTexts(list), (std::vector<std::string>{"a", "b", "c", "d"}));
  }
}
