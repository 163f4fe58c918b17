// Lines in visual order: the bidi levels of a line's text over all its
// pieces, the runs of one direction they make from left to right, and where
// each run and inline picture stands.
#include <cstdint>
#include <iterator>
#include <string>
#include <vector>

#include "fonts/bidi.h"
#include "fonts/font_file.h"
#include "layout/commands.h"
#include "layout/render.h"

namespace folivo_line_order {

// Stands for an inline picture or a piece of an embedded symbol font.
constexpr char32_t kObject = U'\uFFFC';

// One piece of the line (or a picture without a piece) with its characters.
struct SItem {
  CPDFCmdText* pCCommand = nullptr;
  SLinePiece* pSPiece = nullptr;
  const CPDFObjFont* pCFont = nullptr;
  bool oObject = false;
  std::size_t uFirst = 0;              // its first character in the line's text
  std::vector<std::size_t> vOffsets;   // the byte offset of each character, then the end
  double dLogicalX = 0;                // where it starts when the line is read left to right
};

struct SRun {
  std::size_t uItem;
  std::size_t uLow;  // characters of the line's text, both included
  std::size_t uHigh;
  bool oRightToLeft;
};

// Whether UTF-8 text may hold a right-to-left character: the lead bytes of
// U+0590 to U+08FF, of the presentation forms and of the astral scripts.
bool oMayHoldRightToLeft(const std::string& text) {
  for (char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if ((byte >= 0xD6 && byte <= 0xDF) || byte == 0xE0 || byte == 0xEF || byte == 0xF0) return true;
  }
  return false;
}

// Calls visit (command, piece) for the pieces of the line: the piece at
// index, then, when it is its command's last, the first pieces of the
// following commands up to the next that starts a line (a picture on the
// line has none: null).
template <class FVisit>
void ForEachLineItem(CPDFCmdText& command, std::size_t index, FVisit visit) {
  visit(&command, command.rvGetPieces()[index]);
  if (index + 1 < command.rvGetPieces().size()) return;
  for (CPDFCmdText* next = command.pCGetNext(); next; next = next->pCGetNext()) {
    const std::vector<SLinePiece*>& pieces = next->rvGetPieces();
    if (pieces.empty()) {
      if (next->oIsImage()) visit(next, nullptr);
      continue;
    }
    if (pieces.front()->oStartsLine()) break;
    visit(next, pieces.front());
    if (pieces.size() > 1) break;
  }
}

bool oIsObject(const CPDFCmdText& command) {
  return command.oIsImage() || command.eGetHexFont() != CPDFObjFont::eFontNone;
}

// The items of the line's whole paragraph (the chain of text commands the
// line's command is in), and the index of the line's first among them.
std::vector<SItem> vParagraphItems(CPDFRenderBlock& block, CPDFCmdText& command, std::size_t index,
                                   std::size_t& lineFirst) {
  CPDFCmdText* head = &command;
  while (head->pCGetPrev()) head = head->pCGetPrev();
  const SLinePiece* start = command.rvGetPieces()[index];
  std::vector<SItem> items;
  auto add = [&](CPDFCmdText* text, SLinePiece* piece) {
    if (piece == start) lineFirst = items.size();
    SItem item;
    item.pCCommand = text;
    item.pSPiece = piece;
    item.pCFont = block.pCGetFont(text->eGetMeasureFont());
    item.oObject = oIsObject(*text);
    items.push_back(std::move(item));
  };
  for (CPDFCmdText* text = head; text; text = text->pCGetNext()) {
    if (text->rvGetPieces().empty()) {
      if (text->oIsImage()) add(text, nullptr);
      continue;
    }
    for (SLinePiece* piece : text->rvGetPieces()) add(text, piece);
  }
  return items;
}

// The line's text: each item's characters, an object as one character.
std::u32string sLineText(std::vector<SItem>& items) {
  std::u32string text;
  for (SItem& item : items) {
    item.uFirst = text.size();
    const std::string empty;
    const std::string& bytes = item.pSPiece ? item.pSPiece->sText : empty;
    if (item.oObject) {
      text += kObject;
      item.vOffsets = {0, bytes.size()};
      continue;
    }
    const bool utf8 = item.pCFont->oIsUtf8();
    for (std::size_t pos = 0; pos < bytes.size();) {
      item.vOffsets.push_back(pos);
      text += utf8 ? fonts::cDecodeUtf8(bytes, pos)
                   : CPDFObjFont::cDecodeByte(item.pCFont->eGetFontID(), static_cast<unsigned char>(bytes[pos++]));
    }
    item.vOffsets.push_back(bytes.size());
  }
  return text;
}

// The runs from left to right: characters next to each other on the line
// that belong to one item and have one level.
std::vector<SRun> vVisualRuns(const std::vector<SItem>& items, const fonts::SBidiLine& order) {
  std::vector<std::size_t> itemOf(order.vLevels.size());
  for (std::size_t i = 0; i < items.size(); ++i) {
    const std::size_t end = i + 1 < items.size() ? items[i + 1].uFirst : itemOf.size();
    for (std::size_t c = items[i].uFirst; c < end; ++c) itemOf[c] = i;
  }
  std::vector<SRun> runs;
  for (std::size_t logical : order.vVisual) {
    const bool rtl = (order.vLevels[logical] & 1) != 0;
    if (!runs.empty()) {
      SRun& last = runs.back();
      const bool sameRun = last.uItem == itemOf[logical] && last.oRightToLeft == rtl &&
                           order.vLevels[last.uLow] == order.vLevels[logical];
      if (sameRun && rtl && logical + 1 == last.uLow) {
        last.uLow = logical;
        continue;
      }
      if (sameRun && !rtl && logical == last.uHigh + 1) {
        last.uHigh = logical;
        continue;
      }
    }
    runs.push_back({itemOf[logical], logical, logical, rtl});
  }
  return runs;
}

}  // namespace folivo_line_order

bool oOrderLine(CPDFRenderBlock& block, CPDFCmdText& command, std::size_t index, double wordSpacing,
                double charSpacing) {
  using namespace folivo_line_order;
  // Most lines hold no right-to-left text: they are left as they are
  // without a look at their fonts. So is a line with a page-number field,
  // whose digits are known only when the pages are numbered.
  bool candidate = block.moRightToLeft, field = false;
  ForEachLineItem(command, index, [&](CPDFCmdText* text, SLinePiece* piece) {
    field = field || (!text->oIsPlainText() && !text->oIsImage());
    candidate = candidate || (piece && !oIsObject(*text) && oMayHoldRightToLeft(piece->sText));
  });
  if (!candidate || field) return false;
  // The levels come from the whole paragraph, so that a bracket pairs with
  // its mate on another line and a neutral at the line's end goes with the
  // text after it.
  std::size_t lineFirst = SIZE_MAX, lineItems = 0;
  std::vector<SItem> paragraph = vParagraphItems(block, command, index, lineFirst);
  ForEachLineItem(command, index, [&](CPDFCmdText*, SLinePiece*) { ++lineItems; });
  if (lineFirst > paragraph.size() || lineItems > paragraph.size() - lineFirst) return false;
  const std::size_t lineEnd = lineFirst + lineItems;
  const std::u32string text = sLineText(paragraph);
  const std::size_t first = paragraph[lineFirst].uFirst;
  const std::size_t end = lineEnd < paragraph.size() ? paragraph[lineEnd].uFirst : text.size();
  std::vector<SItem> items(std::make_move_iterator(paragraph.begin() + static_cast<std::ptrdiff_t>(lineFirst)),
                           std::make_move_iterator(paragraph.begin() + static_cast<std::ptrdiff_t>(lineEnd)));
  for (SItem& item : items) item.uFirst -= first;
  fonts::SBidiLine order;
  if (!fonts::oOrderBidiLine(text, first, end - first, block.moRightToLeft, order)) return false;

  // Widths of the runs as they are shown, then their places (anew when the
  // line is ordered again with other spacing).
  for (SItem& item : items)
    if (item.pSPiece) item.pSPiece->vRuns.clear();
  const std::vector<SRun> runs = vVisualRuns(items, order);
  std::vector<SLineRun> placed;
  placed.reserve(runs.size());
  double x = 0;
  for (const SRun& run : runs) {
    const SItem& item = items[run.uItem];
    SLineRun line;
    line.uStart = item.vOffsets[run.uLow - item.uFirst];
    line.uEnd = item.vOffsets[run.uHigh - item.uFirst + 1];
    line.eDirection = run.oRightToLeft ? eTextRightToLeft : eTextLeftToRight;
    line.dX = x;
    const double size = item.pCCommand->dGetMeasureSize();
    if (item.pCCommand->oIsImage())
      line.dWidth = static_cast<const CPDFCmdImage*>(item.pCCommand)->dGetImageWidth();
    else if (item.pSPiece)
      line.dWidth = item.pCFont->dGetShownWidth(item.pSPiece->sText.substr(line.uStart, line.uEnd - line.uStart), size,
                                                wordSpacing, charSpacing, line.eDirection);
    x += line.dWidth;
    placed.push_back(line);
  }
  // Where each item starts in the text's order, for the pictures.
  std::vector<double> widths(items.size(), 0);
  for (std::size_t i = 0; i < runs.size(); ++i) widths[runs[i].uItem] += placed[i].dWidth;
  double logical = 0;
  for (std::size_t i = 0; i < items.size(); ++i) {
    items[i].dLogicalX = logical;
    logical += widths[i];
  }
  for (std::size_t i = 0; i < runs.size(); ++i) {
    const SItem& item = items[runs[i].uItem];
    if (item.pCCommand->oIsImage())
      static_cast<CPDFCmdImage*>(item.pCCommand)->SetVisualPlace(placed[i].dX - item.dLogicalX, placed[i].dX);
    else if (item.pSPiece)
      item.pSPiece->vRuns.push_back(placed[i]);
  }
  block.mdOrderedWidth = x;
  return true;
}
