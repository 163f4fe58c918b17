// Inline commands: pieces, line finishing, truncation and format changes.
#include "layout/commands.h"

#include <algorithm>

#include "images/image.h"
#include "styles/css_values.h"
#include "fonts/font_file.h"

// Links backward only. The forward link that FinishTextLine and pSCountToNextLine follow has to be
// set on the previous command with SetNext.
CPDFCmdText::CPDFCmdText(const std::string& text, CPDFCmdText* previous) : msText(text), mpCPrev(previous) {}

CPDFCmdText::~CPDFCmdText() {
  for (SLinePiece* piece : mvPieces) delete piece;
}

// Only pieces that start a line are summed: their dLineWidth covers the whole line, later
// commands' pieces included, so adding those would count the line twice.
std::pair<double, double> CPDFCmdText::SGetLineWidths() const {
  double width = 0;
  for (const SLinePiece* piece : mvPieces)
    if (piece->oStartsLine()) width += piece->dLineWidth;
  return {width, 0};
}

void CPDFCmdText::CountSpaces(const std::string& text, std::uint64_t& counter) {
  counter += static_cast<std::uint64_t>(std::count(text.begin(), text.end(), ' '));
}

void CPDFCmdText::GrowMetrics(SLinePiece& piece) const {
  const double excess = mdLineHeight - piece.dLineHeight;
  if (excess > 0) {
    piece.dAscent = std::max(piece.dAscent, 0.8 * excess);
    piece.dDescent = std::max(piece.dDescent, 0.2 * excess);
  }
  piece.dAscent = std::max(piece.dAscent, mdAscent);
  piece.dDescent = std::max(piece.dDescent, mdDescent);
}

// A piece that starts a line becomes pSCurrent, the one that carries the line's metrics; a later
// piece only makes that one grow. The command owns the piece, the state merely points to it.
SLinePiece* CPDFCmdText::pSAddPiece(const std::string& text, double lineWidth, bool startsLine, SLineState& state) {
  if (state.puSpaces) CountSpaces(text, *state.puSpaces);
  auto* piece =
      new SLinePiece{text, lineWidth, mdLineHeight, mdAscent, mdDescent, startsLine ? SLinePiece::kStartsLine : 0u, {}};
  mvPieces.push_back(piece);
  if (startsLine)
    state.pSCurrent = piece;
  else if (state.pSCurrent)
    GrowMetrics(*state.pSCurrent);
  return piece;
}

SLinePiece* CPDFCmdText::pEmitUpToBreak(bool startsLine, SLineState& state) {
  const DWORD breakPos = muBreakPos == guCmdNoBreak ? static_cast<DWORD>(msText.size()) : muBreakPos;
  SLinePiece* piece = nullptr;
  // With nothing before the break no piece is made, but the bookkeeping below still moves the
  // start past the break.
  if (muStart != breakPos && muStart < msText.size()) {
    const std::size_t end = std::min<std::size_t>(breakPos, msText.size());
    std::string text = msText.substr(muStart, end > muStart ? end - muStart : 0);
    if (mdHyphenWidth > 0) text += '-';
    piece = pSAddPiece(text, state.dWidthAtBreak, startsLine, state);
  }
  DWORD next = breakPos;
  // A non-zero break width stands for a dropped one-byte blank: "ab cd" broken at 2 gives "ab" and
  // goes on at 3. With dWidth 50, a blank of 3 and 30 at the break, 17 is carried to the next
  // line. After a hyphen the width is 0 and no byte is skipped.
  if (state.dBreakCharWidth != 0) {
    state.dWidth -= state.dBreakCharWidth;
    state.dBreakCharWidth = 0;
    next = breakPos + 1;
  }
  muStart = next;
  muBreakPos = guCmdNoBreak;
  // A command with text left stays unfinished, which is how FinishTextLine recognises it as the
  // first of the next line.
  moFinished = muStart >= msText.size();
  // The hyphen is on this line only; the next one goes on from the break.
  state.dWidth -= state.dWidthAtBreak - mdHyphenWidth;
  mdHyphenWidth = 0;
  return piece;
}

void CPDFCmdText::BreakWordWithHyphen(const CPDFObjFont& font, double size, double limit, SLineState& state,
                                      double overflowWidth) {
  if (meHexFont != CPDFObjFont::eFontNone || muMeasured <= muStart || muMeasured > msText.size()) return;
  const double hyphen = font.uGetCharWidth(std::string(1, '-')) * size / 1000;
  const bool utf8 = font.oIsUtf8();
  std::vector<std::pair<std::size_t, double>> ends;  // after each character of the word: position, width
  std::vector<char32_t> codes;
  double width = 0;
  for (std::size_t pos = muStart; pos < muMeasured;) {
    // Decoding works on a copy of the position, since uGetCodeWidth is what moves pos on to the
    // next character.
    std::size_t probe = pos;
    codes.push_back(utf8 ? fonts::cDecodeUtf8(msText, probe) : static_cast<unsigned char>(msText[pos]));
    width += font.uGetCodeWidth(msText, pos) * size / 1000;
    ends.emplace_back(pos, width);
  }
  // The width of the line before this command's part of the word.
  const double before = state.dWidth - overflowWidth - width;
  // Going backwards, the first fit is the longest. With nothing before the word, characters 6
  // wide, a hyphen of 4 and a limit of 20, 18 + 4 is too wide and 12 + 4 fits, so the break comes
  // after the second character.
  for (std::size_t i = ends.size(); i-- > 0;) {
    if (before + ends[i].second + hyphen > limit) continue;
    const char32_t last = codes[i];
    const char32_t next = i + 1 < codes.size() ? codes[i + 1] : 0;
    // A cut before a combining mark would part it from its base character.
    if (fonts::oIsBreakAnywhere(last) || (next != 0 && fonts::oIsCombining(next))) continue;
    muBreakPos = static_cast<DWORD>(ends[i].first);
    state.pCBreakCmd = this;
    state.dWidthAtBreak = before + ends[i].second + hyphen;
    // Zero tells pEmitUpToBreak that no blank is dropped; otherwise the first byte after the
    // hyphen would be lost.
    state.dBreakCharWidth = 0;
    mdHyphenWidth = hyphen;
    return;
  }
}

// Takes the text to its very end; muMeasured only decides whether there is anything to write. A
// command without a piece still makes the line's first piece grow. The caller marks the command
// finished.
SLinePiece* CPDFCmdText::pEmitRest(bool startsLine, double lineWidth, SLineState& state) {
  SLinePiece* piece = nullptr;
  if (muStart < muMeasured && muStart < msText.size()) {
    if (state.puSpaces) CountSpaces(msText.substr(muStart), *state.puSpaces);
    piece = new SLinePiece{msText.substr(muStart), lineWidth, mdLineHeight, mdAscent, mdDescent,
                           startsLine ? SLinePiece::kStartsLine : 0u, {}};
    mvPieces.push_back(piece);
    if (startsLine) state.pSCurrent = piece;
  }
  if (!startsLine && state.pSCurrent) GrowMetrics(*state.pSCurrent);
  return piece;
}

double CPDFCmdText::dFitPiecesToWidth(double position, double limit, const CPDFObjFont& font, double size) {
  auto deleteFrom = [this](std::size_t first) {
    for (std::size_t i = first; i < mvPieces.size(); ++i) delete mvPieces[i];
    mvPieces.resize(std::min(first, mvPieces.size()));
  };
  if (position > limit) {
    deleteFrom(0);
    return 0;
  }
  for (std::size_t i = 0; i < mvPieces.size(); ++i) {
    std::string& text = mvPieces[i]->sText;
    for (std::size_t k = 0; k < text.size();) {
      // k has to stay at the start of the character, because the text is cut there if the
      // character does not fit.
      std::size_t next = k;
      const double width = font.uGetCodeWidth(text, next) * size / 1000;
      if (position + width > limit) {
        const std::string ellipsis = font.oIsUtf8() ? std::string("\xE2\x80\xA6") : std::string(1, '\x85');
        text.resize(k);
        text += ellipsis;
        // The ellipsis is added without a test against limit. With characters 6 wide, an ellipsis
        // of 10 and a limit of 20, three characters stay and 28 is returned; given that as
        // position, the next call deletes all its command's pieces.
        position += font.uGetCharWidth(ellipsis) * size / 1000;
        deleteFrom(i + 1);
        return position;
      }
      position += width;
      k = next;
    }
  }
  return position;
}

// The first piece met is counted whatever its flag, the returned one is not. For "ab c", "d e" and
// a line-starting "f" it adds 7 characters and 2 blanks. The counters are added to, so the caller
// sets their start values.
SLinePiece* CPDFCmdText::pSCountToNextLine(std::size_t index, std::uint64_t& chars, std::uint64_t& spaces) {
  const SLinePiece* start = nullptr;
  for (CPDFCmdText* command = this; command; command = command->mpCNext) {
    // The index applies to this command alone; the following ones are read from their first piece.
    std::size_t i = command == this ? (index == guCmdNoBreak ? 0 : index) : 0;
    for (; i < command->mvPieces.size(); ++i) {
      SLinePiece* piece = command->mvPieces[i];
      if (!start) {
        start = piece;
      } else if (piece->oStartsLine()) {
        return piece;
      }
      // Characters: UTF-8 continuation bytes are not counted.
      for (unsigned char c : piece->sText) chars += (c & 0xC0) != 0x80 ? 1 : 0;
      CountSpaces(piece->sText, spaces);
    }
  }
  return nullptr;
}

CPDFCmdImage::CPDFCmdImage(const std::string& source, const std::string& width, const std::string& height,
                           const std::string& dummy, CPDFCmdText* previous)
    : CPDFCmdText(std::string(), previous),
      msSource(source),
      msDummy(dummy),
      mdWantedWidth(dGetLength(width, nullptr, true)),
      mdWantedHeight(dGetLength(height, nullptr, true)) {}

CPDFCmdImage::~CPDFCmdImage() {
  if (moOwnsImage) delete mpCImage;
}

// The old image, if owned, is deleted first, so the new one must be a different object. Ownership
// is taken just for the two types tested, even when owned is true.
void CPDFCmdImage::SetImage(CPDFObjImage* image, bool owned) {
  if (moOwnsImage) delete mpCImage;
  mpCImage = image;
  moOwnsImage = owned && image &&
                (image->eGetType() == CPDFObjImage::eImageSVG || image->eGetType() == CPDFObjImage::eImageCGM);
}

double CPDFCmdImage::dGetImageWidth() const {
  return mpCImage ? mpCImage->uGetPixelWidth() * 0.75 * mdScaleX : 0;
}

// Here the break width is the picture's share of the line and is kept, unlike a text's blank. With
// 60 at the break, 40 for the picture and dWidth 120, the line is 100 wide and 20 is carried on.
// At zero the picture stays unfinished and opens the next line.
SLinePiece* CPDFCmdImage::pEmitUpToBreak(bool startsLine, SLineState& state) {
  if (state.dBreakCharWidth == 0) {
    // The image goes to the next line.
    state.dWidth = dGetImageWidth();
    return nullptr;
  }
  state.dWidthAtBreak += state.dBreakCharWidth;
  SLinePiece* piece = pEmitRest(startsLine, state.dWidthAtBreak, state);
  moFinished = true;
  state.dBreakCharWidth = 0;
  state.dWidth -= state.dWidthAtBreak;
  return piece;
}

// The empty piece exists only to carry the line's width and metrics when a picture comes first.
SLinePiece* CPDFCmdImage::pEmitRest(bool startsLine, double lineWidth, SLineState& state) {
  if (!startsLine) {
    if (state.pSCurrent) GrowMetrics(*state.pSCurrent);
    return nullptr;
  }
  auto* piece =
      new SLinePiece{std::string(), lineWidth, mdLineHeight, mdAscent, mdDescent, SLinePiece::kStartsLine, {}};
  mvPieces.push_back(piece);
  state.pSCurrent = piece;
  return piece;
}

double CPDFCmdImage::dShiftForAlignment(double dx, double dy, bool justify) {
  // When justifying, dx is the widening of one blank: 3 points with 4 blanks before the picture
  // move it by 12.
  mdX += dx * (justify ? static_cast<double>(muSpacesBefore) : 1.0);
  mdY += dy;
  return mdX;
}

void FinishTextLine(CPDFCmdText* command, SLineState& state, double overflowWidth) {
  // The line begins after the nearest finished command, so the finished flags must be right before
  // this is called.
  CPDFCmdText* first = command;
  while (first->pCGetPrev() && !first->pCGetPrev()->oIsFinished()) first = first->pCGetPrev();
  CPDFCmdText* last = state.pCBreakCmd ? state.pCBreakCmd : command;
  CPDFCmdText* image = nullptr;
  for (CPDFCmdText* c = first; c; c = c->pCGetNext()) {
    if (c->oIsImage()) {
      image = c;
      break;
    }
    if (c == last) break;
  }
  std::uint64_t spaces = 0;
  // Blanks are counted only for a justified line with a picture, whose shift depends on them.
  state.puSpaces = image && state.uAlign == 3 ? &spaces : nullptr;

  SLinePiece* firstPiece = nullptr;
  for (CPDFCmdText* c = first; c && c != last; c = c->pCGetNext()) {
    // The width passed is provisional; the first piece gets the final one once the break is
    // settled.
    SLinePiece* piece = c->pEmitRest(c == first, state.dWidthAtBreak, state);
    if (c == first) firstPiece = piece;
    if (state.puSpaces) c->SetSpacesBefore(*state.puSpaces);
    c->SetFinished();
  }

  bool emitBreak = true;
  if (last->uGetBreakPos() == guCmdNoBreak) {
    // A break inside a word; every line takes at least one character.
    last->SetBreakPos(last->uGetMeasured());
    state.dWidthAtBreak = state.dWidth - overflowWidth;
    // Nothing of the last command fits. If others stand before it, the line ends there and this
    // command is left for the next line.
    if (last->uGetBreakPos() == last->uGetStart()) {
      if (last != first) {
        if (firstPiece) firstPiece->dLineWidth = state.dWidth - overflowWidth;
        emitBreak = false;
      } else {
        // The whole character, however many bytes it takes.
        const std::string& text = last->rsGetText();
        // For a two-byte character at 0, end starts at 1 and moves to 2, so the character is not
        // split.
        DWORD end = last->uGetBreakPos() + 1;
        while (end < text.size() && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) ++end;
        last->SetBreakPos(end);
        state.dWidthAtBreak = state.dWidth;
      }
    }
  }
  if (emitBreak) {
    // The width at break is read after this call because a picture adds its own width to it there.
    SLinePiece* piece = last->pEmitUpToBreak(last == first, state);
    if (last == first)
      firstPiece = piece;
    else if (firstPiece)
      firstPiece->dLineWidth = state.dWidthAtBreak;
    if (state.puSpaces) last->SetSpacesBefore(*state.puSpaces);
    state.pCBreakCmd = nullptr;
  }

  double added = 0;
  if (state.pSCurrent) added = state.pSCurrent->dLineHeight + state.pSCurrent->dAscent + state.pSCurrent->dDescent;
  state.dOffsetY += added;

  if (image) {
    // With 200 available and a line of 170, 30 is free: right alignment shifts by 30, centring by
    // 15, and justifying over 5 blanks by 6 for each.
    const double free = state.dAvailWidth - (firstPiece ? firstPiece->dLineWidth : 0);
    double shift = 0;
    if (state.uAlign == 3)
      shift = spaces ? free / static_cast<double>(spaces) : 0;
    else if (state.uAlign == 1)
      shift = free;
    else if (state.uAlign == 2)
      shift = free / 2;
    CPDFCmdText* stop = state.pCBreakCmd ? state.pCBreakCmd : command;
    for (CPDFCmdText* c = image; c && c != stop; c = c->pCGetNext())
      c->dShiftForAlignment(shift, -added, state.uAlign == 3);
  }
  // The pointer refers to a local counter and must not outlive this call.
  state.puSpaces = nullptr;
}

// Each command carries the next format's value, not a difference, and a change of font or size
// alone sends both. The commands are allocated here and left to whoever holds the vector.
void CPDFInlFormat::AddChangeCmds(const CPDFInlFormat* pNext, std::vector<CPDFCmdBase*>& commands) const {
  if (!pNext) return;
  const CPDFInlFormat& next = *pNext;
  if (meFont != next.meFont || mdFontSize != next.mdFontSize)
    commands.push_back(new CPDFCmdFont(next.meFont, next.mdFontSize));
  if (mdLineHeight != next.mdLineHeight) commands.push_back(new CPDFCmdLineHeight(next.mdLineHeight));
  if (muTextColor != next.muTextColor) commands.push_back(new CPDFCmdColor(next.muTextColor));
  if (moUnderline != next.moUnderline) commands.push_back(new CPDFCmdUnderline(next.moUnderline));
  if (mdTextRise != next.mdTextRise) commands.push_back(new CPDFCmdTextRise(next.mdTextRise));
}
