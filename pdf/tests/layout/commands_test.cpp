// Inline commands, with a test command that measures as the layout does:
// breaks at blanks (dropped) and after hyphens, a line finished when the
// width is exceeded. Courier at 10 points: every character is 6 points.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "folivo/document.h"
#include "images/image.h"
#include "layout/commands.h"
#include "pictavo/image_api.h"
#include "temp_dir.h"

namespace folivo_commands_test {

// The font is built on the first call and shared by the tests, so the returned reference stays
// valid after the call.
const CPDFObjFont& rCourier() {
  static const CPDFObjFont font(0, CPDFObjFont::eCourier, 0);
  return font;
}

// Stands in for the layout's own measuring: it walks the text once and hands over to
// FinishTextLine as soon as the width is exceeded. The state carries the running width and the
// last break across commands, so the commands of a chain must be measured in order with the same
// state.
void MeasureText(CPDFCmdText& command, SLineState& state) {
  command.SetMetrics(12, 0, 0);
  command.ResetLines();
  const std::string& text = command.rsGetText();
  for (DWORD count = 0; count < text.size(); ++count) {
    const double w = rCourier().uGetCharWidth(static_cast<unsigned char>(text[count])) * 10 / 1000.0;
    // The character is not yet counted when the line may be finished, so a word without a break is
    // cut before it: at width 25 "abcd" takes 24 points and "e" would make 30.
    command.SetMeasured(count);
    if (text[count] == ' ') {
      state.pCBreakCmd = &command;
      command.SetBreakPos(count);
      // Taken before the blank's width is added, so a line broken here ends without the blank;
      // dBreakCharWidth keeps the dropped part. For "aa bb" the break stands at 12 points and the
      // second word starts from 18.
      state.dWidthAtBreak = state.dWidth;
      state.dBreakCharWidth = w;
    }
    state.dWidth += w;
    if (state.dWidth > state.dAvailWidth) FinishTextLine(&command, state, w);
    command.SetMeasured(count + 1);
    // A hyphen stays on its line, so its break is set after its width is added and nothing is
    // dropped: "aaa-" breaks at 24 points, position 4.
    if (text[count] == '-') {
      state.pCBreakCmd = &command;
      command.SetBreakPos(count + 1);
      state.dWidthAtBreak = state.dWidth;
      state.dBreakCharWidth = 0;
    }
  }
}

void MeasureImage(CPDFCmdImage& image, SLineState& state) {
  image.SetMetrics(12, 0, 0);
  // The line may break in front of the image, at the width reached before it. That has to be
  // stored before the image's own width is added.
  state.pCBreakCmd = &image;
  image.SetBreakPos(0);
  state.dWidthAtBreak = state.dWidth;
  state.dWidth += image.dGetImageWidth();
  if (state.dWidth > state.dAvailWidth) FinishTextLine(&image, state, image.dGetImageWidth());
}

// The texts of all pieces, "|" before each that starts a line.
std::string sLines(const std::vector<CPDFCmdText*>& chain, SLineState& state) {
  // The last line, as the block finishes it.
  bool first = true;
  // Only commands the measuring left unfinished still have text to emit, and only the first of
  // them is passed true. This adds pieces to the commands, so it must run after the whole chain is
  // measured.
  for (CPDFCmdText* c : chain)
    if (!c->oIsFinished()) {
      c->pEmitRest(first, state.dWidth, state);
      first = false;
    }
  std::string out;
  for (CPDFCmdText* c : chain)
    for (const SLinePiece* piece : c->rvGetPieces()) out += (piece->oStartsLine() ? "|" : "") + piece->sText;
  return out;
}

// The third text case overflows at "c" in the second command while the last break lies in the
// first, which is why "bb" moves down to join "cc". In the blank at the edge case "aa bb" fills 30
// points exactly and the blank itself overflows.
TEST(FolivoCommands, LinesOfText) {
  struct SCase {
    const char* pcName;
    std::vector<std::string> vTexts;
    double dWidth;
    const char* pcWant;
    double dFinished;  // height of the lines the measuring finished
  } cases[] = {
      {"blanks", {"aa bb cc dd"}, 36, "|aa bb|cc dd", 12},
      {"hyphen stays", {"aaa-bbb ccc"}, 30, "|aaa-|bbb|ccc", 24},
      {"word cut", {"abcdefghij"}, 25, "|abcd|efgh|ij", 24},
      {"narrower than a character", {"abc"}, 5, "|a|b|c", 36},
      {"blank at the edge", {"aa b", "b cc"}, 30, "|aa bb|cc", 12},
      {"break in the first command", {"aa bb", "cc"}, 30, "|aa|bbcc", 12},
  };
  for (const SCase& c : cases) {
    // The commands are owned here; the chain holds plain pointers to them. Each command learns its
    // predecessor in the constructor and its successor through SetNext once that exists.
    std::vector<std::unique_ptr<CPDFCmdText>> owned;
    std::vector<CPDFCmdText*> chain;
    for (const std::string& text : c.vTexts) {
      owned.push_back(std::make_unique<CPDFCmdText>(text, chain.empty() ? nullptr : chain.back()));
      if (!chain.empty()) chain.back()->SetNext(owned.back().get());
      chain.push_back(owned.back().get());
    }
    SLineState state;
    state.dAvailWidth = c.dWidth;
    for (CPDFCmdText* command : chain) MeasureText(*command, state);
    const std::string want = c.pcWant;
    EXPECT_EQ(sLines(chain, state), want) << c.pcName;
    // The last line adds no height: "aa bb cc dd" gives two lines but only 12 points, one finished
    // line.
    EXPECT_EQ(state.dOffsetY, c.dFinished) << c.pcName;
  }
  CPDFCmdText spaced("a ", nullptr);
  EXPECT_TRUE(spaced.oEndsWithSpace());
  EXPECT_FALSE(CPDFCmdText("", nullptr).oEndsWithSpace());
  EXPECT_TRUE(spaced.oIsPlainText());
}

// "ab cd " then an image of 6 points, then "ef gh": the first line ends
// after "ef" at 54 of 60 points; the image moves by the alignment.
TEST(FolivoCommands, ImageShiftedByAlignment) {
  CTempDir temp;
  {
    // Eight pixels at 0.75 points each give the 6 points the image takes in the line.
    CxImageAPI picture(8, 8, 24, 4);
    ASSERT_TRUE(picture.Save(temp.sPath("dot.png").c_str(), 4));
  }
  struct SCase {
    DWORD uAlign;
    double dX;
  } cases[] = {{0, 0}, {1, 6}, {2, 3}, {3, 6}};
  for (const SCase& c : cases) {
    CPDFObjImage image(temp.sPath("dot.png"), 0, nullptr);
    ASSERT_TRUE(image.oAnalyse());
    CPDFCmdText first("ab cd ", nullptr);
    CPDFCmdImage inline_("dot.png", "", "", "", &first);
    CPDFCmdText last("ef gh", &inline_);
    first.SetNext(&inline_);
    inline_.SetNext(&last);
    // With false the image stays the test's own; it is declared before the command and so outlives
    // it.
    inline_.SetImage(&image, false);
    SLineState state;
    state.dAvailWidth = 60;
    state.uAlign = c.uAlign;
    MeasureText(first, state);
    MeasureImage(inline_, state);
    MeasureText(last, state);
    // The line leaves 60 - 54 = 6 points over. Alignment 1 moves the image by all 6, alignment 2
    // by half, and alignment 3 spreads them over the two blanks, 3 points each, both of which
    // stand before the image.
    EXPECT_DOUBLE_EQ(inline_.dGetX(), c.dX) << c.uAlign;
    EXPECT_DOUBLE_EQ(inline_.dGetY(), -12) << c.uAlign;
    EXPECT_EQ(inline_.uGetSpacesBefore(), c.uAlign == 3 ? 2u : 0u) << "spaces are counted for justify only";
    ASSERT_NE(first.pSGetFirstPiece(), nullptr);
    EXPECT_DOUBLE_EQ(first.pSGetFirstPiece()->dLineWidth, 54);
    EXPECT_EQ(sLines({&first, &inline_, &last}, state), "|ab cd ef|gh");
  }
  // An image the command made for itself is its own.
  const std::string svg = temp.sWrite("v.svg", "<svg xmlns='http://www.w3.org/2000/svg' width='10' height='10'/>");
  auto* vector = new CPDFObjImage(svg, 0, nullptr);
  ASSERT_TRUE(vector->oAnalyse());
  CPDFCmdImage owner(svg, "12", "7.5", "", nullptr);
  owner.SetImage(vector, true);
  // Pixels become points by the factor 0.75: 12 gives 9 and 7.5 gives 5.625.
  EXPECT_EQ(owner.dGetWantedWidth(), 9) << "a bare number counts as pixels";
  EXPECT_EQ(owner.dGetWantedHeight(), 5.625);
  EXPECT_FALSE(owner.oIsPlainText());
}

TEST(FolivoCommands, FitCountAndChanges) {
  CPDFCmdText text("abcdefgh", nullptr);
  SLineState state;
  state.dAvailWidth = 36;
  MeasureText(text, state);
  // Called only for its effect: it emits "gh", which the measuring left over after cutting at 36
  // points.
  sLines({&text}, state);
  ASSERT_EQ(text.rvGetPieces().size(), 2u);  // "abcdef", "gh"
  std::uint64_t chars = 0, spaces = 0;
  EXPECT_EQ(text.pSCountToNextLine(guCmdNoBreak, chars, spaces), text.rvGetPieces()[1]);
  EXPECT_EQ(chars, 6u);
  EXPECT_EQ(text.pSCountToNextLine(1, chars, spaces), nullptr);
  // Three characters take 18 of the 20 points and the ellipsis adds 6, so 24 is returned. The
  // piece "gh" after it is dropped.
  EXPECT_DOUBLE_EQ(text.dFitPiecesToWidth(0, 20, rCourier(), 10), 24);
  ASSERT_EQ(text.rvGetPieces().size(), 1u);
  EXPECT_EQ(text.rvGetPieces()[0]->sText, "abc\xE2\x80\xA6");
  // Starting at 30 with a limit of 20 leaves no room, so no piece remains and the width is 0.
  EXPECT_EQ(text.dFitPiecesToWidth(30, 20, rCourier(), 10), 0);
  EXPECT_TRUE(text.rvGetPieces().empty());

  CPDFInlFormat base, colour, all;
  colour.muTextColor = 0xFF;
  all.meFont = CPDFObjFont::eTimesBold;
  all.mdLineHeight = 20;
  all.muTextColor = 1;
  all.moUnderline = true;
  all.mdTextRise = 2;
  // A command is expected just for each field that differs from the base, in this order; equal
  // formats give none.
  struct SCase {
    const CPDFInlFormat* pNext;
    std::vector<std::string> vKinds;
  } cases[] = {{&base, {}}, {&colour, {"colour"}}, {&all, {"font", "line height", "colour", "underline", "rise"}}};
  for (const SCase& c : cases) {
    std::vector<CPDFCmdBase*> commands;
    base.AddChangeCmds(*c.pNext, commands);
    std::vector<std::string> kinds;
    for (CPDFCmdBase* command : commands) {
      if (dynamic_cast<CPDFCmdFont*>(command)) kinds.push_back("font");
      if (dynamic_cast<CPDFCmdLineHeight*>(command)) kinds.push_back("line height");
      if (dynamic_cast<CPDFCmdColor*>(command)) kinds.push_back("colour");
      if (dynamic_cast<CPDFCmdUnderline*>(command)) kinds.push_back("underline");
      if (dynamic_cast<CPDFCmdTextRise*>(command)) kinds.push_back("rise");
      // The commands added by AddChangeCmds belong to the caller.
      delete command;
    }
    EXPECT_EQ(kinds, c.vKinds);
  }
}

}  // namespace folivo_commands_test
