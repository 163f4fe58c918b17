// Measuring and output of the inline commands: format changes, notes, page
// breaks, page-number fields, text runs, images and list markers.
#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

#include "layout/commands.h"
#include "folivo/document.h"
#include "images/image.h"
#include "layout/operators.h"
#include "layout/render.h"
#include "fundel/numbers.h"
#include "fundel/strings.h"
#include "fonts/font_file.h"
#include "fonts/word_breaks.h"

namespace {

// No character below the first Thai one breaks anywhere or needs a
// dictionary to find its words: most text is measured without asking.
bool oBreaksAnywhere(char32_t c) { return c >= kFolivoFirstUnspacedCode && fonts::oIsBreakAnywhere(c); }
bool oOfDictionaryScript(char32_t c) { return c >= kFolivoFirstUnspacedCode && fonts::oIsOfDictionaryScript(c); }

}  // namespace

// Sets the line height from the size, 11.5 for a size of 10, so a line height command has to come
// after the font command to have an effect.
void CPDFCmdFont::Measure(CPDFRenderBlock& block) {
  block.meFont = meFont;
  block.mdFontSize = mdSize;
  block.mdLineHeight = 1.15 * mdSize;
}

void CPDFCmdFont::Output(CPDFRenderBlock& block) {
  block.mpCOutput->SetFont(mdSize, block.pCGetFont(meFont));
  // A command that neither starts nor ends bold leaves the setting alone; one that does both keeps
  // it on.
  if (moBoldStarts || moBoldEnds) block.mpCOutput->SetSyntheticBold(moBoldStarts);
  // Output repeats the measuring step so that the block's font, size and line height are also
  // right for the commands output after this one.
  Measure(block);
}

void CPDFCmdColor::Output(CPDFRenderBlock& block) { block.mpCOutput->SetTextColor(muColor); }

void CPDFCmdLineHeight::Output(CPDFRenderBlock& block) {
  block.mpCOutput->AddLineHeight(mdLineHeight);
  block.mdLineHeight = mdLineHeight;
}

void CPDFCmdTextRise::Measure(CPDFRenderBlock& block) { block.mdRise = mdRise; }

void CPDFCmdTextRise::Output(CPDFRenderBlock& block) { block.mpCOutput->SetTextRise(mdRise); }

void CPDFCmdNote::Measure(CPDFRenderBlock& block) { mdY = *block.mpdY; }

void CPDFCmdNote::Output(CPDFRenderBlock& block) {
  // release gives the note away, so the command holds none after its first output.
  block.mpCOutput->NoteIcon(block.mdX, block.dGetBodyTop() + mdY, mpSNote.release());
}

void CPDFCmdPageBreak::Output(CPDFRenderBlock& block) { block.mpCOutput->StartNewPage(moLandscape); }

void CPDFCmdReplacableText::Measure(CPDFRenderBlock& block) {
  // Character widths are in thousandths of the font size: a 9 of width 556 at size 10 gives 5.56.
  // Output passes this on as the digit width of the field that stands in for the number.
  mdDigitWidth = block.pCGetFont(block.meFont)->uGetCharWidth(static_cast<unsigned char>('9')) * block.mdFontSize /
                 1000;
  CPDFCmdText::Measure(block);
}

void CPDFCmdPageNum::Output(CPDFRenderBlock& block) {
  block.mpCOutput->AddReplacableText(eReplPageNum, mdDigitWidth);
  CPDFCmdText::Output(block);
}

void CPDFCmdPageCount::Output(CPDFRenderBlock& block) {
  block.mpCOutput->AddReplacableText(eReplPageCount, mdDigitWidth);
  CPDFCmdText::Output(block);
}

void CPDFCmdText::KeepMeasureFont(const CPDFRenderBlock& block) {
  meMeasureFont = block.meFont;
  mdMeasureSize = block.mdFontSize;
}

// Adds the text character by character to the line in block.mLine, which earlier commands may have
// begun, and remembers the latest place where it may break. When the width exceeds the block's,
// the line is finished at that place, which can lie in an earlier command.
void CPDFCmdText::Measure(CPDFRenderBlock& block) {
  KeepMeasureFont(block);
  const CPDFObjFont& font = *block.pCGetFont(block.meFont);
  const double size = block.mdFontSize;
  double lineHeight = block.mdLineHeight;
  double above = 0, below = 0;
  // Raised text gets extra room above and lowered text below, both with a line height 1.25 times
  // as large. A rise of 4 at line height 11.5 gives 2 above and 14.375; a rise of -2 gives 1.8
  // below.
  if (block.mdRise > 0) {
    above = 0.5 * block.mdRise;
    lineHeight /= 0.8;
  } else if (block.mdRise < 0) {
    below = -0.9 * block.mdRise;
    lineHeight /= 0.8;
  }
  SetMetrics(lineHeight, above, below);
  ResetLines();
  SLineState& state = block.mLine;
  const bool utf8 = font.oIsUtf8();
  // Where the text's Thai, Lao, Khmer or Myanmar words end, found when the
  // first pair of their letters is met.
  std::vector<std::size_t> wordEnds;
  bool wordEndsFound = false;
  for (std::size_t pos = 0; pos < msText.size();) {
    const std::size_t start = pos;
    const auto lead = static_cast<unsigned char>(msText[start]);
    double w;
    char32_t c;
    if (!utf8 || lead < 0x80) {
      // A byte that is its character: measured without decoding.
      ++pos;
      w = font.uGetCharWidth(lead) * size / 1000;
      c = lead;
    } else {
      // uGetCodeWidth moves pos past the character. The decoding below works on a copy of the
      // start, so that pos is not moved twice.
      w = font.uGetCodeWidth(msText, pos) * size / 1000;
      std::size_t probe = start;
      c = fonts::cDecodeUtf8(msText, probe);
    }
    if (c == ' ') {
      // The break lies before the blank: position and width are taken before it is added, and its
      // own width is kept apart.
      state.pCBreakCmd = this;
      muBreakPos = muMeasured;
      state.dWidthAtBreak = state.dWidth;
      state.dBreakCharWidth = w;
    } else if (utf8 && start > 0 && oOfDictionaryScript(c) && oOfDictionaryScript(state.cPrevious)) {
      // Scripts without blanks between words that need a dictionary to
      // find them break between their words.
      if (!wordEndsFound) {
        wordEnds = fonts::vLineBreakOffsets(msText);
        wordEndsFound = true;
      }
      // The offsets are byte positions within this text alone, which is why a pair that straddles
      // two commands (start is 0) is not looked up here.
      if (std::binary_search(wordEnds.begin(), wordEnds.end(), start)) {
        state.pCBreakCmd = this;
        muBreakPos = muMeasured;
        state.dWidthAtBreak = state.dWidth;
        state.dBreakCharWidth = 0;
      }
    } else if (utf8 && state.cPrevious != 0 && state.cPrevious != ' ' &&
               (oBreaksAnywhere(c) || oBreaksAnywhere(state.cPrevious)) &&
               !fonts::oIsNoLineStart(c) && !fonts::oIsNoLineEnd(state.cPrevious) && !fonts::oIsCombining(c)) {
      // Scripts without blanks between words break between characters.
      state.pCBreakCmd = this;
      muBreakPos = muMeasured;
      state.dWidthAtBreak = state.dWidth;
      state.dBreakCharWidth = 0;
    }
    // Kept in the shared line state, so that the first character of the next command can be judged
    // together with the last one of this text.
    state.cPrevious = c;
    state.dWidth += w;
    if (state.dWidth > block.mdWidth) {
      // Without any break noted on the line, a word wider than the line has to be split itself
      // before the line can be finished.
      if (!state.pCBreakCmd) BreakWordWithHyphen(font, size, block.mdWidth, state, w);
      FinishTextLine(this, state, w);
    }
    // Advanced only after the overflow is handled: until then muMeasured is the offset at which
    // the current character starts.
    muMeasured += static_cast<DWORD>(pos - start);
    // A hyphen stays on its line, so this break is noted after its width and length are added. In
    // "well-known", measured from 0, the break position is 5, while a blank there would give 4.
    if (c == '-') {
      state.pCBreakCmd = this;
      muBreakPos = muMeasured;
      state.dWidthAtBreak = state.dWidth;
      state.dBreakCharWidth = 0;
    }
  }
}

// An unordered line shows the piece in one go. On an ordered line each run has its own place, and
// mdLineX tracks where the previous run ended, across all commands of the line.
void CPDFCmdText::ShowPiece(CPDFRenderBlock& block, const SLinePiece& piece) {
  CPDFObjBase& out = *block.mpCOutput;
  const bool hex = meHexFont != CPDFObjFont::eFontNone;
  if (!block.moLineOrdered) {
    if (hex)
      out.AddHexText(CPDFObjFont::sConvertHexFont(meHexFont, piece.sText), true);
    else
      out.AddText(piece.sText, true);
    return;
  }
  for (const SLineRun& run : piece.vRuns) {
    // Relative to the pen: with the pen at 30, a run at 50 shifts by 20 and a run at 10 by -20.
    out.AddTextShift(run.dX - block.mdLineX);
    if (hex)
      out.AddHexText(CPDFObjFont::sConvertHexFont(meHexFont, piece.sText), true);
    else
      out.AddTextRun(piece.sText.substr(run.uStart, run.uEnd - run.uStart), run.eDirection);
    block.mdLineX = run.dX + run.dWidth;
  }
}

// Writes the pieces that Measure left. A piece that starts a line moves down, aligns the line and
// shows itself; any other piece continues the line where the pen stands, so the commands must be
// output in the order of the text.
void CPDFCmdText::Output(CPDFRenderBlock& block) {
  CPDFObjBase& out = *block.mpCOutput;
  const bool hex = meHexFont != CPDFObjFont::eFontNone;
  // The start of a line: the move to the next line, then its first piece.
  auto newLine = [&](const SLinePiece& piece) {
    if (block.moLineOrdered) {
      out.AddTextNewLine(std::string());
      ShowPiece(block, piece);
      return;
    }
    if (!hex) {
      out.AddTextNewLine(piece.sText);
      return;
    }
    out.AddTextNewLine(std::string());
    out.AddHexText(CPDFObjFont::sConvertHexFont(meHexFont, piece.sText), true);
  };
  auto orderLine = [&](std::size_t index, double wordSpacing, double charSpacing) {
    // The result stays in the block, so that later pieces and pictures on the same line are placed
    // the same way. It must be set before newLine, shownWidth or shiftedLine is used, as they read
    // it.
    block.moLineOrdered = oOrderLine(block, *this, index, wordSpacing, charSpacing);
    block.mdLineX = 0;
  };
  for (std::size_t index = 0; index < mvPieces.size(); ++index) {
    SLinePiece& piece = *mvPieces[index];
    if (!piece.oStartsLine()) {
      ShowPiece(block, piece);
      continue;
    }
    out.StartNewLine(piece.dLineHeight + piece.dAscent + piece.dDescent, piece.dLineHeight);
    block.mdUsedHeight += piece.dLineHeight;
    // The room below a line is not moved at once but together with the room above the next one:
    // 1.8 pending and an ascent of 2 make one move of 3.8.
    const double down = block.mdPendingDy + piece.dAscent;
    if (down != 0) {
      out.AddTextMove(0, -down, eTextMoveOnly);
      block.mdUsedHeight += down;
    }
    block.mdPendingDy = piece.dDescent;
    // A line moved right by the free width (right), or by half of it (centre).
    // An ordered line is as wide as its shaped glyphs, which joined letters
    // make narrower than their measure.
    auto shownWidth = [&](const SLinePiece& line) { return block.moLineOrdered ? block.mdOrderedWidth : line.dLineWidth; };
    auto shiftedLine = [&](const SLinePiece& line, bool centre) {
      // A line of 300 in a block of 400 moves by 100 to the right edge, or by 50 to the centre.
      double shift = block.mdWidth - shownWidth(line);
      if (centre) shift /= 2;
      if (hex || block.moLineOrdered) {
        block.AddTextPiece(std::string(), shift);
        ShowPiece(block, line);
      } else {
        block.AddTextPiece(line.sText, shift);
      }
    };
    switch (block.uGetTextAlign()) {
      case 0:
        orderLine(index, 0, 0);
        newLine(piece);
        break;
      case 1:
      case 2:
        orderLine(index, 0, 0);
        shiftedLine(piece, block.uGetTextAlign() == 2);
        break;
      case 3: {
        std::uint64_t chars = 0, spaces = 0;
        // Yields the characters and blanks over which the line's gap can be spread, and the piece
        // that starts the next line, or null on the last line, which is not stretched.
        SLinePiece* next = pSCountToNextLine(index, chars, spaces);
        if (!next && block.moRightToLeft) {
          // The last line of a right-to-left paragraph ends at the right.
          if ((piece.uFlags & SLinePiece::kResetCharSpacing) != 0) out.AddCharSpacing(0);
          out.AddWordSpacing(0);
          orderLine(index, 0, 0);
          shiftedLine(piece, false);
          break;
        }
        // The line before was spread by character spacing, which stays in force until it is set
        // again.
        const bool reset = (piece.uFlags & SLinePiece::kResetCharSpacing) != 0;
        double wordSpacing = 0, charSpacing = 0;
        // A gap of 12 over 4 blanks adds 3 to each. Without blanks it goes between the characters:
        // 7 of them have 6 places and get 2 each. A single character is left as it is.
        auto spread = [&](double width) {
          const double gap = block.mdWidth - width;
          if (spaces > 0)
            wordSpacing = gap / static_cast<double>(spaces);
          else if (chars > 1)
            charSpacing = gap / static_cast<double>(chars - 1);
        };
        orderLine(index, 0, 0);
        if (next) {
          // An ordered line spreads the gap its shaped glyphs leave.
          spread(shownWidth(piece));
          // The first ordering finds the shaped width, from which the spacing follows; the second
          // places the runs with that spacing included.
          if (block.moLineOrdered) orderLine(index, wordSpacing, charSpacing);
        }
        if (next) {
          if (spaces > 0) {
            if (reset) out.AddCharSpacing(0);
            out.AddWordSpacing(wordSpacing);
          } else if (chars > 1) {
            out.AddCharSpacing(charSpacing);
            // The next line has to undo this character spacing, unless it sets its own.
            next->uFlags |= SLinePiece::kResetCharSpacing;
          } else if (reset) {
            out.AddCharSpacing(0);
          }
        } else {
          if (reset) out.AddCharSpacing(0);
          out.AddWordSpacing(0);
        }
        newLine(piece);
        break;
      }
      default:
        break;
    }
  }
}

// Treats the picture as one wide character of the line: finds its size, shrinks it to fit the
// block, then adds its width and breaks the line before it when there is no room.
void CPDFCmdImage::Measure(CPDFRenderBlock& block) {
  KeepMeasureFont(block);
  bool owned = false;
  CPDFObjImage* image = block.pCLoadImage(msSource, msDummy, owned);
  SetImage(image, owned);
  SetMetrics(block.mdLineHeight, 0, 0);
  mdScaleX = mdScaleY = 1;
  ResetLines();
  SLineState& state = block.mLine;
  // A negative width is replaced, so that the factor a / b below cannot turn negative.
  const double a = block.mdWidth < 0 ? 3 : block.mdWidth;
  double b = 0, c = 0;
  if (mpCImage) {
    b = mpCImage->uGetPixelWidth() * 0.75;
    // A wanted size of 0 means none is given. Each axis is scaled by itself: 400 pixels are 300
    // wide, and a wanted width of 150 gives a scale of 0.5 without touching the height.
    if (mdWantedWidth != 0) {
      mdScaleX = b != 0 ? mdWantedWidth / b : 1;
      b = mdWantedWidth;
    }
    c = mpCImage->uGetPixelHeight() * 0.75;
    if (mdWantedHeight != 0) {
      mdScaleY = c != 0 ? mdWantedHeight / c : 1;
      c = mdWantedHeight;
    }
    // Too wide a picture shrinks on both axes by the same factor: 600 x 400 in a width of 450
    // becomes 450 x 300. The height limit below works likewise on the result, so the picture ends
    // within both.
    if (b > 0 && a / b < 1) {
      const double f = a / b;
      mdScaleX *= f;
      mdScaleY *= f;
      c *= f;
      b = a;
    }
    // Room for a caption kept with the picture below it.
    const double l = 0.85 * block.rCGetRender().rCGetSource().rSGetDimParam().dBodyHeight;
    if (c > 0 && l / c < 1) {
      const double f = l / c;
      mdScaleX *= f;
      mdScaleY *= f;
      b *= f;
      c = l;
    }
  }
  state.pCBreakCmd = this;
  muBreakPos = 0;
  state.dWidthAtBreak = state.dWidth;
  // Expressed in thousandths of the font size, like a character's width: 300 at size 12 is 25000.
  // A font size of 0 would divide by zero.
  muWidth = block.mdFontSize > 0 ? static_cast<std::uint64_t>(b / block.mdFontSize * 1000) : 0;
  mdY = *block.mpdY - state.dOffsetY + 0.2475 * block.mdFontSize;
  // The text line already gives 0.8 of the font size above the baseline, so just the rest is
  // added: a height of 100 at size 10 needs 92 more.
  if (c - 0.8 * block.mdFontSize > 0) mdAscent = c - 0.8 * block.mdFontSize;
  const double d = state.dWidth + b;
  state.dWidth = d;
  // With 200 used of 450, a picture of 300 would reach 500, so it opens a new line at 0. If it
  // fits, it starts where the line ended before it.
  if (d > a) {
    state.dBreakCharWidth = 0;
    FinishTextLine(this, state, b);
    mdX = 0;
    if (state.pSCurrent) mdY -= state.pSCurrent->dAscent + state.pSCurrent->dLineHeight + state.pSCurrent->dDescent;
  } else {
    state.dBreakCharWidth = b;
    mdX = d - b;
  }
}

void CPDFCmdImage::Output(CPDFRenderBlock& block) {
  // Comes first because it starts and orders the line where needed; moLineOrdered and mdLineX are
  // read below.
  CPDFCmdText::Output(block);
  CPDFObjBase& out = *block.mpCOutput;
  if (block.moLineOrdered) {
    out.AddTextShift(mdVisualX - block.mdLineX);
    block.mdLineX = mdVisualX + dGetImageWidth();
  }
  // Moves the pen past the picture's place, since the picture itself is drawn at page coordinates
  // and not as text.
  out.AddTextSpace(static_cast<DWORD>(muWidth));
  if (!mpCImage) return;
  const double x = mdX + (block.moLineOrdered ? mdVisualShift : 0) + block.mdX;
  const double y = block.dGetBodyTop() + mdY;
  const double w = mpCImage->uGetPixelWidth() * 0.75 * mdScaleX;
  const double h = mpCImage->uGetPixelHeight() * 0.75 * mdScaleY;
  const auto k = static_cast<DWORD>(0.2475 * block.mdFontSize);
  // Vector pictures are drawn from their file; the others refer to their image by its index.
  if (mpCImage->eGetType() == CPDFObjImage::eImageSVG)
    out.DrawImageSVG(x, y, w, h, mpCImage->rsGetFile(), k);
  else if (mpCImage->eGetType() == CPDFObjImage::eImageCGM)
    out.DrawImageCGM(x, y, w, h, mpCImage->rsGetFile(), k);
  else
    out.DrawImage(x, y, w, h, mpCImage->uGetIndex(), k, false, false);
}

namespace folivo_command_output {

// n in bijective base 24 over the Greek small letters without final sigma.
std::string sGreekHex(DWORD n) {
  std::string hex;
  while (n > 0) {
    // There is no zero digit, so n is lowered before each division: 24 gives digit 23, the last
    // letter, and 25 gives two alphas.
    --n;
    const DWORD digit = n % 24;
    n /= 24;
    // 945 is alpha. From digit 17 on one code is skipped, as 962 is the final sigma and 963 the
    // ordinary one.
    const wchar_t letter = static_cast<wchar_t>(945 + digit + (digit >= 17 ? 1 : 0));
    char code[4];
    std::snprintf(code, sizeof code, "%02X", static_cast<unsigned>(CPDFObjFont::rSGetSpecChar(letter).uCode));
    // The last letter is found first, so each new one goes to the front.
    hex.insert(0, code);
  }
  return hex + "2E";
}

// 28 gives AB: 1 / 26 is 0 for A and 1 % 26 is 1 for B. 702 gives ZZ; 0 and numbers above 702 give
// an empty string, so that the marker is just the full stop.
std::string sAlpha(DWORD n) {
  if (n >= 1 && n <= 26) return std::string(1, static_cast<char>('A' + n - 1));
  if (n >= 27 && n <= 702)
    return std::string(1, static_cast<char>('A' + (n - 27) / 26)) + static_cast<char>('A' + (n - 27) % 26);
  return std::string();
}

}  // namespace folivo_command_output

// True means that the marker holds hex codes, two digits per glyph, for the symbol font returned,
// shown at factor times the text size. False means plain text in the block's current font; an
// unknown type gives an empty marker.
bool CPDFCmdListSign::oGetMarker(std::string& marker, CPDFObjFont::eFontID& font, double& factor) const {
  using namespace folivo_command_output;
  font = CPDFObjFont::eFontNone;
  factor = 1;
  switch (muType) {
    case 1:
    case 2:
    case 3:
      marker = muType == 1 ? "6C" : muType == 2 ? "6D" : "6E";
      font = CPDFObjFont::eZapfDingbats;
      factor = 0.5;
      return true;
    case 5:
      marker = "28";
      font = CPDFObjFont::eArialEX;
      factor = 0.5;
      return true;
    case 8:
      marker = sGreekHex(muNumber);
      font = CPDFObjFont::eSymbol;
      return true;
    case 4:
      marker = std::to_string(muNumber) + ".";
      return false;
    case 6:
      marker = sToLower(sAlpha(muNumber)) + ".";
      return false;
    case 7:
      marker = sAlpha(muNumber) + ".";
      return false;
    case 9:
      marker = sToLower(sInt2RomanA(static_cast<int>(muNumber))) + ".";
      return false;
    case 10:
      marker = sInt2RomanA(static_cast<int>(muNumber)) + ".";
      return false;
    default:
      marker.clear();
      return false;
  }
}

void CPDFCmdListSign::Output(CPDFRenderBlock& block) {
  if (muType == 0) return;
  std::string marker;
  CPDFObjFont::eFontID symbolFont = CPDFObjFont::eFontNone;
  double factor = 1;
  const bool symbol = oGetMarker(marker, symbolFont, factor);
  CPDFObjBase& out = *block.mpCOutput;
  const double s = block.mdFontSize;
  const double e = block.mdLineHeight;
  const CPDFObjFont& font = *block.pCGetFont(block.meFont);
  const double blank = font.uGetCharWidth(static_cast<unsigned char>(' '));
  double d = 0;
  if (symbol) {
    out.SetFont(s * factor, block.pCGetFont(symbolFont));
    // Two hex digits make one glyph. A bullet of factor 0.5 with a blank of 278 takes 278 + 500 =
    // 778 thousandths, or 7.78 at size 10.
    d = static_cast<double>(marker.size() / 2) * blank + factor * 1000;
  } else {
    for (char c : marker) d += font.uGetCharWidth(static_cast<unsigned char>(c));
    d += blank;
  }
  const SLinePiece* first = block.pCGetFirstLine();
  // The two calls add e and take it away again, so the marker leaves no height of its own before
  // the text starts its first line.
  out.StartNewLine(e, first ? first->dLineHeight : 0);
  out.StartNewLine(-e, 0);
  const double g = d * s / 1000;
  const double v = symbol ? 0.85 * e : e;
  // The marker is set to the left of the text by its own width, on the level of the first line;
  // symbols sit a little higher. The opposite move after it puts the position back, so both must
  // use the same g and v.
  out.AddTextMove(-g, -v, eTextMoveOnly);
  if (symbol)
    out.AddHexText(marker, false);
  else
    out.AddText(marker, false);
  out.AddTextMove(g, v, eTextMoveOnly);
  // Only a symbol marker changed the font, and the text that follows relies on the block's own.
  if (symbol) out.SetFont(s, &font);
}
