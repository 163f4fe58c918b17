// Replaying recorded operations onto pages, with test operations and a test
// page creator.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "folivo/document.h"
#include "content/graphic_window.h"
#include "layout/oper_lists.h"
#include "layout/operators.h"
#include "fundel/exception.h"
#include "fundel/language.h"
#include "folivo_test_files.h"
#include "temp_dir.h"

namespace folivo_replay_test {

class CTestLine : public CPDFOper {
 public:
  explicit CTestLine(double height) : mdHeight(height) {}
  void OutTo(CPDFObjBase& target) override { target.StartNewLine(mdHeight, 0); }
  DWORD uGetKind() const override { return eOperKindNewLine; }
  bool oGetHeight(double& height) const override {
    height = mdHeight;
    return true;
  }

 private:
  double mdHeight;
};

class CTestText : public CPDFOper {
 public:
  CTestText(std::string text, bool breakAfter) : msText(std::move(text)), moBreak(breakAfter) {}
  void OutTo(CPDFObjBase& target) override { target.AddText(msText, moBreak); }
  bool oIsText() const override { return true; }
  bool oIsBreakPos() const override { return moBreak; }

 private:
  std::string msText;
  bool moBreak;
};

class CTestNewPage : public CPDFOper {
 public:
  void OutTo(CPDFObjBase& target) override { target.StartNewPage(false); }
  DWORD uGetKind() const override { return eOperKindNewPage; }
  bool oGetHeight(double& height) const override {
    height = 999999.0;
    return true;
  }
};

// A filled box [y - height, y] that shows where it reaches into the text
// area (0 down to -100).
class CTestBox : public CPDFOperGraphic {
 public:
  CTestBox(double y, double height, DWORD colour) : CPDFOperGraphic(10, y), mdHeight(height), muColour(colour) {}
  void OutTo(CPDFObjBase& target) override { target.RectFilled(mdX, mdY, 10, mdHeight, muColour); }
  bool oIsVisible(CPDFObjBase&) override { return mdY > -100 && mdY - mdHeight < 0; }

 private:
  double mdHeight;
  DWORD muColour;
};

// Pages from the document; optionally removes itself after the first.
class CTestCreator : public CPDFNewPageCreator {
 public:
  CTestCreator(CPDFMain& doc, CPDFRender& render, bool once) : mrDoc(doc), mrRender(render), moOnce(once) {}
  CPDFObjPage* pCNextPage(double, const CPDFObjFont*, double) override {
    if (moOnce) mrRender.SetPageCreator(nullptr);
    vPages.push_back(mrDoc.pCAddPage(nullptr));
    return vPages.back();
  }
  std::vector<CPDFObjPage*> vPages;

 private:
  CPDFMain& mrDoc;
  CPDFRender& mrRender;
  bool moOnce;
};

struct SReplayFixture {
  CTempDir temp;
  CPDFMain doc;
  CPDFSource* source;
  std::unique_ptr<CPDFRender> render;
  std::unique_ptr<CTestCreator> creator;
  CPDFObjPage* first;
  std::vector<std::unique_ptr<CPDFOper>> owned;
  std::vector<CPDFOper*> ops;

  explicit SReplayFixture(bool once = false) {
    doc.SetPageSize(595, 190);
    doc.SetStandardSizeParams();  // a text area 100 points high
    source = doc.pCAddSource("src/a.xml");
    render = std::make_unique<CPDFRender>(doc, *source);
    creator = std::make_unique<CTestCreator>(doc, *render, once);
    render->SetPageCreator(creator.get());
    doc.AddThread(source);
    first = doc.pCAddPage(nullptr);
    first->SetRender(render.get());
    EXPECT_TRUE(doc.oPrintOpen(temp.sPath("replay.pdf")));
  }
  ~SReplayFixture() { doc.DeleteThread(); }
  void Add(CPDFOper* op) {
    owned.emplace_back(op);
    ops.push_back(op);
  }
  void AddLines(int count, double height) {
    for (int k = 0; k < count; ++k) {
      Add(new CTestLine(height));
      Add(new CTestText("Line " + std::to_string(k), true));
    }
  }
};

TEST(FolivoReplay, BreaksAtLastBreakPosition) {
  SReplayFixture f;
  const CPDFObjFont* font = f.doc.pCAddFont(CPDFObjFont::eArialMT);
  f.first->SetFont(12, font);
  f.first->AddLineHeight(14);
  f.first->AddTextMove(25, 0, eTextMoveOnly);
  f.first->SetTextColor(0x0000FF);
  f.Add(new CTestBox(-50, 10, 0x00FF00));   // page 1 only
  f.Add(new CTestBox(-80, 60, 0xFF0000));   // reaches over the page end
  f.Add(new CTestBox(-150, 10, 0xFFFF00));  // page 2 only
  f.AddLines(10, 30);
  // A run without break position stays together.
  f.ops.insert(f.ops.begin() + 9, new CTestText("glued", false));
  f.owned.emplace_back(f.ops[9]);
  CPDFObjBaseStream* end = f.first->pCOutOps(f.ops, nullptr);
  ASSERT_EQ(f.creator->vPages.size(), 3u);
  EXPECT_EQ(end, f.creator->vPages.back());
  EXPECT_TRUE(f.first->oIsPrinted()) << "the page left behind is written";
  EXPECT_TRUE(f.creator->vPages[0]->oIsPrinted());
  EXPECT_FALSE(f.creator->vPages[2]->oIsPrinted());

  const std::string last = f.creator->vPages[2]->rsGetStreamTxt();
  EXPECT_NE(last.find("(Line 9)"), std::string::npos) << last;
  // Lines 0-2 fit on the first page; "glued" stands after the last break
  // position, so it goes to the next page with line 3.
  f.doc.PrintClose();
  const std::string file = sFolivoReadBytes(f.temp.sPath("replay.pdf"));
  const std::size_t firstDict = file.find("/Type/Page ");
  const std::size_t secondDict = file.find("/Type/Page ", firstDict + 1);
  EXPECT_LT(file.find("(Line 2)"), firstDict);
  EXPECT_GT(file.find("(glued)"), firstDict);
  EXPECT_LT(file.find("(glued)"), file.find("(Line 3)"));
  EXPECT_LT(file.find("(Line 5)"), secondDict);
  EXPECT_GT(file.find("(Line 6)"), secondDict);
  // The new pages go on with font, leading, advance and colour.
  for (const CPDFObjPage* page : f.creator->vPages) {
    EXPECT_EQ(page->pCGetFont(), font);
    EXPECT_EQ(page->dGetFontHeight(), 12);
    EXPECT_EQ(page->dGetLineHeight(), 14);
    EXPECT_EQ(page->dGetTextOffsetX(), 25);
    EXPECT_EQ(page->uGetTextColor(), 0x0000FFu);
  }
}

TEST(FolivoReplay, GraphicsOnEveryPageTheyReach) {
  SReplayFixture f;
  f.Add(new CTestBox(-50, 10, 0x00FF00));
  f.Add(new CTestBox(-80, 60, 0x0000FF));
  f.Add(new CTestBox(-150, 10, 0xFFFF00));
  f.AddLines(4, 30);
  CPDFObjBaseStream* end = f.first->pCOutOps(f.ops, nullptr);
  ASSERT_EQ(f.creator->vPages.size(), 1u);
  const std::string next = end->rsGetStreamGrf();
  EXPECT_NE(next.find("1.00 0.00 0.00 rg"), std::string::npos) << "the spanning box again: " << next;
  EXPECT_NE(next.find("0.00 1.00 1.00 rg"), std::string::npos) << "the box of the second page";
  EXPECT_EQ(next.find("0.00 1.00 0.00 rg"), std::string::npos) << "not the box of the first page";
  EXPECT_NE(next.find("10.00 10.00 m"), std::string::npos) << "shifted up by the 90 points used";
}

TEST(FolivoReplay, ModesMastersAndNewPages) {
  {
    // Bit 0 clear: no measuring, no pages.
    SReplayFixture f;
    f.first->SetPageBreakMode(0);
    f.AddLines(10, 30);
    EXPECT_EQ(f.first->pCOutOps(f.ops, nullptr), f.first);
    EXPECT_TRUE(f.creator->vPages.empty());
    EXPECT_NE(f.first->rsGetStreamTxt().find("(Line 9)"), std::string::npos);
  }
  {
    // A master draws graphics it cannot see.
    SReplayFixture f;
    f.first->SetIsMaster(true);
    f.Add(new CTestBox(-500, 10, 0xFF0000));
    f.first->pCOutOps(f.ops, nullptr);
    EXPECT_NE(f.first->rsGetStreamGrf().find("0.00 0.00 1.00 rg"), std::string::npos);
  }
  {
    // A new page right after a break position: one break, measuring goes
    // on after it.
    SReplayFixture f;
    f.AddLines(1, 30);
    f.Add(new CTestNewPage());
    f.AddLines(2, 30);
    CPDFObjBaseStream* end = f.first->pCOutOps(f.ops, nullptr);
    ASSERT_EQ(f.creator->vPages.size(), 1u);
    EXPECT_EQ(end, f.creator->vPages[0]);
    EXPECT_NE(end->rsGetStreamTxt().find("(Line 1)"), std::string::npos);
    EXPECT_EQ(end->dGetUsedHeight(), 60);
  }
}

// Too tall for any page: without progress (no page creator left) it is
// written on the fresh page, cut at its foot, and what follows goes on;
// after more than ten steps at the first operations (the creator keeps
// handing out pages) the layout stops.
TEST(FolivoReplay, NoRoomOnAPage) {
  {
    SReplayFixture f(true);
    f.Add(new CTestLine(150));
    f.Add(new CTestText("tall", true));
    f.AddLines(1, 30);
    CPDFObjBaseStream* end = f.first->pCOutOps(f.ops, nullptr);
    ASSERT_EQ(f.creator->vPages.size(), 1u) << "the tall line on the page the creator gave";
    EXPECT_EQ(f.source->rvGetPages().size(), 1u) << "what follows on a page of its own";
    EXPECT_NE(end->rsGetStreamTxt().find("(Line 0)"), std::string::npos) << "what follows is written";
  }
  {
    SReplayFixture f(false);
    f.Add(new CTestLine(150));
    f.Add(new CTestText("tall", true));
    try {
      f.first->pCOutOps(f.ops, nullptr);
      ADD_FAILURE() << "no exception";
    } catch (const CVXExceptionA& e) {
      EXPECT_EQ(e.uGetErrID(), 38315u);
      EXPECT_EQ(e.sGetMsg(eLangEnglish), "An element in file 'src/a.xml' needs more space as available page height.");
      EXPECT_EQ(e.sGetMsg(eLangGerman),
                "Ein Element in der Datei 'src/a.xml' braucht mehr Platz als die H\xF6he der Seite.");
    }
    EXPECT_EQ(f.creator->vPages.size(), 11u);
  }
  // Without a page creator the renderer starts the pages of the source.
  SReplayFixture f;
  f.render->SetPageCreator(nullptr);
  f.AddLines(5, 30);
  CPDFObjBaseStream* end = f.first->pCOutOps(f.ops, nullptr);
  ASSERT_EQ(f.source->rvGetPages().size(), 1u) << "150 points over a text area of 100";
  EXPECT_EQ(end, f.source->rvGetPages().front());
  EXPECT_NE(end->rsGetStreamTxt().find("(Line 4)"), std::string::npos);
}

// One graphic of each kind the layout records, at y with the extent e.
std::unique_ptr<CPDFOperGraphic> pMakeGraphic(int kind, double y, double e) {
  switch (kind) {
    case 0: return std::make_unique<CPDFOperRectFilled>(10, y, 20, e, 0xFF0000);
    case 1: return std::make_unique<CPDFOperRectFrame>(10, y, 20, e, 1, 0xFF0000);
    case 2: return std::make_unique<CPDFOperAnnotFrame>(10, y, 20, e, false, 1);
    case 3: return std::make_unique<CPDFOperNoteIcon>(10, y, nullptr);
    case 4: return std::make_unique<CPDFOperImage>(10, y, 20, e, 3, 0);
    default:
      return std::make_unique<CPDFOperLineTilt>(10, y, e, 1, 0, static_cast<eStyleDir>(kind - 5), false, false, 0,
                                                0);
  }
}

// Against moving every graphic at every break, for random graphics of every
// kind (negative and zero extents too) and breaks that sometimes move back
// down: each page gets every graphic visible there, in drawing order, at
// the very position (to the last bit) the breaks one by one give.
TEST(FolivoReplay, GraphicWindowMatchesMovingAll) {
  SReplayFixture f;
  const SDimParam& dim = f.source->rSGetDimParam();
  const double top = dim.dBodyTop, bottom = dim.dBodyTop - dim.dBodyHeight;
  std::mt19937 random(7);
  std::uniform_real_distribution<double> place(bottom - 3000, top + 50), extent(-20, 150), step(0.01, 130);
  for (int round = 0; round < 20; ++round) {
    std::vector<std::unique_ptr<CPDFOperGraphic>> moved, windowed;
    std::vector<CPDFOperGraphic*> graphics;
    for (int i = 0; i < 300; ++i) {
      const int kind = static_cast<int>(random() % 9);
      const double y = place(random) + 0.005, e = extent(random);
      moved.push_back(pMakeGraphic(kind, y, e));
      windowed.push_back(pMakeGraphic(kind, y, e));
      graphics.push_back(windowed.back().get());
    }
    CPDFGraphicWindow window(graphics);
    for (int page = 0; page < 60; ++page) {
      const double dy = random() % 10 == 0 ? -step(random) : step(random);
      for (auto& graphic : moved) graphic->Shift(0, dy);
      window.Shift(dy);
      // A question about another area in between loses nothing.
      if (page % 7 == 3) window.rvGetNear(bottom + 500, top + 500);
      std::vector<std::size_t> expected, got;
      for (std::size_t i = 0; i < moved.size(); ++i)
        if (moved[i]->oIsVisible(*f.first)) expected.push_back(i);
      for (CPDFOperGraphic* graphic : window.rvGetNear(bottom, top)) {
        const std::size_t i = static_cast<std::size_t>(std::find(graphics.begin(), graphics.end(), graphic) -
                                                        graphics.begin());
        ASSERT_EQ(graphic->dGetY(), moved[i]->dGetY()) << "round " << round << ", page " << page;
        if (graphic->oIsVisible(*f.first)) got.push_back(i);
      }
      ASSERT_EQ(got, expected) << "round " << round << ", page " << page;
    }
    for (std::size_t i = 0; i < moved.size(); ++i) ASSERT_EQ(window.rvGetAll()[i]->dGetY(), moved[i]->dGetY());
  }
}

// A table's graphics, moved by a series of offsets at once or one by one,
// end at the same positions to the last bit.
TEST(FolivoReplay, TableShiftEachAsOneByOne) {
  const std::vector<double> series = {0.1, 0.2, 0.3, 699.77, -0.1, 1e-3, 641.37};
  auto build = [](CPDFOperTable& table) {
    table.SetLayout(10, 0, 1, {0, 0, 10}, {});
    table.rCGetHead().RectFrame(-0.0, 12.345, 5, 5, 1, 0);
    table.rvGetBodyRows()[0]->RectFilled(3, 143.775, 5, 5, 0);
    table.rvGetBodyRows()[0]->AddText("text", true);
    table.rCGetFoot().DrawLineTilt(1, -2.675, 3, 1, 0, eStyleDirDown, false, false, 0, 0);
    std::vector<CPDFOperGraphic*> graphics;
    for (CPDFObjOperList* list : {&table.rCGetHead(), table.rvGetBodyRows()[0], &table.rCGetFoot()})
      for (CPDFOper* op : list->rvGetOps())
        if (op->oIsGraphic()) graphics.push_back(static_cast<CPDFOperGraphic*>(op));
    return graphics;
  };
  CPDFOperTable once, each;
  const std::vector<CPDFOperGraphic*> onceInner = build(once), eachInner = build(each);
  ASSERT_EQ(eachInner.size(), 3u);
  each.ShiftEach(series);
  for (double dy : series) once.Shift(0, dy);
  for (std::size_t i = 0; i < onceInner.size(); ++i) {
    EXPECT_EQ(eachInner[i]->dGetY(), onceInner[i]->dGetY());
    EXPECT_EQ(std::signbit(eachInner[i]->dGetX()), std::signbit(onceInner[i]->dGetX()));
  }
}

// A filled box that notes the content it is drawn on.
class CTrackedBox : public CPDFOperRectFilled {
 public:
  CTrackedBox(double y, double height, std::vector<std::pair<const CPDFObjBase*, int>>& log, int id)
      : CPDFOperRectFilled(10, y, 10, height, 0xFF0000), mrLog(log), miId(id) {}
  void OutTo(CPDFObjBase& target) override {
    mrLog.emplace_back(&target, miId);
    CPDFOperRectFilled::OutTo(target);
  }

 private:
  std::vector<std::pair<const CPDFObjBase*, int>>& mrLog;
  int miId;
};

// Over many pages of the renderer's own, each box is drawn on the pages it
// reaches into and that it starts above the end of: as many on the last
// page as on the first.
TEST(FolivoReplay, GraphicsOverManyPages) {
  SReplayFixture f;
  f.render->SetPageCreator(nullptr);
  const SDimParam& dim = f.source->rSGetDimParam();
  std::vector<std::pair<const CPDFObjBase*, int>> log;
  const int boxes = 80;
  for (int i = 0; i < boxes; ++i) f.Add(new CTrackedBox(dim.dBodyTop - 45.0 * i - 3, i % 3 == 0 ? 70 : 10, log, i));
  f.AddLines(120, 30);  // three lines, 90 points, a page
  f.first->pCOutOps(f.ops, nullptr);
  std::vector<const CPDFObjBase*> pages = {f.first};
  for (const CPDFObjPage* page : f.source->rvGetPages()) pages.push_back(page);
  ASSERT_EQ(pages.size(), 40u);
  std::vector<std::pair<const CPDFObjBase*, int>> expected;
  for (std::size_t k = 0; k < pages.size(); ++k)
    for (int i = 0; i < boxes; ++i) {
      const double y = dim.dBodyTop - 45.0 * i - 3 + 90.0 * static_cast<double>(k), h = i % 3 == 0 ? 70 : 10;
      const bool last = k + 1 == pages.size();
      if ((last || y > dim.dBodyTop - 90) && f.render->oFits(y, h)) expected.emplace_back(pages[k], i);
    }
  EXPECT_EQ(log, expected);
}

}  // namespace folivo_replay_test
