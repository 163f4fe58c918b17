// Inline commands of a block: text runs, inline images and format changes,
// measured into lines and cut into line pieces; the inline format fields
// that produce change commands.
//
// A chain of commands belongs to the block that lays out its inline content
// and is used on that block's thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "folivo/formats.h"
#include "folivo/objects.h"
#include "win/types.h"

class CPDFRenderBlock;
class CPDFObjImage;
class CPDFCmdText;

constexpr DWORD guCmdNoBreak = 0xFFFFFFFFu;

// The first character of the scripts written without blanks between words
// (Thai): below it no character breaks anywhere or needs a dictionary.
constexpr char32_t kFolivoFirstUnspacedCode = 0x0E00;

// A run of one direction of a piece in a line placed in visual order: the
// bytes of the piece's text, and where the run starts (points right of the
// line's start) and how wide it is shown.
struct SLineRun {
  std::size_t uStart = 0;
  std::size_t uEnd = 0;
  eTextDirection eDirection = eTextLeftToRight;
  double dX = 0;
  double dWidth = 0;
};

// One piece of output text. Flags: kStartsLine the piece starts an output
// line; kResetCharSpacing character spacing was set for the previous line and
// is reset first.
// Its runs are set while its line is written in visual order.
struct SLinePiece {
  static constexpr DWORD kStartsLine = 1, kResetCharSpacing = 2;
  std::string sText;
  double dLineWidth = 0;
  double dLineHeight = 0;
  double dAscent = 0;
  double dDescent = 0;
  DWORD uFlags = 0;
  std::vector<SLineRun> vRuns;
  bool oStartsLine() const { return (uFlags & kStartsLine) != 0; }
};

// The line being measured. Alignment: 0 left, 1 right, 2 centre, 3 justify.
struct SLineState {
  CPDFCmdText* pCBreakCmd = nullptr;
  double dWidth = 0;
  double dWidthAtBreak = 0;
  double dOffsetY = 0;
  SLinePiece* pSCurrent = nullptr;
  double dBreakCharWidth = 0;
  DWORD uAlign = 0;
  double dAvailWidth = 0;
  std::uint64_t* puSpaces = nullptr;
  char32_t cPrevious = 0;  // the character measured last
};

class CPDFCmdBase {
 public:
  CPDFCmdBase() = default;
  CPDFCmdBase(const CPDFCmdBase&) = delete;
  CPDFCmdBase& operator=(const CPDFCmdBase&) = delete;
  virtual ~CPDFCmdBase() = default;
  virtual bool oIsText() const { return false; }
  virtual bool oIsPlainText() const { return false; }
  // Writes the command into the block's output.
  virtual void Output(CPDFRenderBlock& block) = 0;
  // Applies the command to the block's measuring and line state.
  virtual void Measure(CPDFRenderBlock& block) { (void)block; }
  virtual std::pair<double, double> SGetLineWidths() const { return {0, 0}; }
  virtual void GetFontChange(double& size, CPDFObjFont::eFontID& font) const {
    (void)size;
    (void)font;
  }
};

class CPDFCmdColor : public CPDFCmdBase {
 public:
  explicit CPDFCmdColor(DWORD colour) : muColor(colour) {}
  void Output(CPDFRenderBlock& block) override;
  DWORD uGetColor() const { return muColor; }

 private:
  DWORD muColor;
};

class CPDFCmdFont : public CPDFCmdBase {
 public:
  CPDFCmdFont(CPDFObjFont::eFontID font, double size) : meFont(font), mdSize(size) {}
  // Font, size and a line height of 1.15 x size for measuring (and output).
  void Measure(CPDFRenderBlock& block) override;
  // Writes the font, and the synthetic bold it starts or ends.
  void Output(CPDFRenderBlock& block) override;
  void GetFontChange(double& size, CPDFObjFont::eFontID& font) const override {
    size = mdSize;
    font = meFont;
  }
  CPDFObjFont::eFontID eGetFont() const { return meFont; }
  double dGetSize() const { return mdSize; }
  // The text in the font is made bold by stroking (on), or a synthetic bold
  // before it ends here (off).
  void SetSyntheticBold(bool on) {
    moBoldStarts = on;
    moBoldEnds = !on;
  }

 private:
  CPDFObjFont::eFontID meFont;
  double mdSize;
  bool moBoldStarts = false;
  bool moBoldEnds = false;
};

class CPDFCmdLineHeight : public CPDFCmdBase {
 public:
  explicit CPDFCmdLineHeight(double height) : mdLineHeight(height) {}
  // Takes effect for the output only.
  void Output(CPDFRenderBlock& block) override;
  double dGetLineHeight() const { return mdLineHeight; }

 private:
  double mdLineHeight;
};

class CPDFCmdTextRise : public CPDFCmdBase {
 public:
  explicit CPDFCmdTextRise(double rise) : mdRise(rise) {}
  void Measure(CPDFRenderBlock& block) override;
  void Output(CPDFRenderBlock& block) override;
  double dGetRise() const { return mdRise; }

 private:
  double mdRise;
};

class CPDFCmdUnderline : public CPDFCmdBase {
 public:
  explicit CPDFCmdUnderline(bool on) : moUnderline(on) {}
  // Data of the format comparison only.
  void Output(CPDFRenderBlock& block) override { (void)block; }
  bool oIsUnderline() const { return moUnderline; }

 private:
  bool moUnderline;
};

// A run of text, cut into pieces line by line.
class CPDFCmdText : public CPDFCmdBase {
 public:
  CPDFCmdText(const std::string& text, CPDFCmdText* previous);
  ~CPDFCmdText() override;

  bool oIsText() const override { return true; }
  bool oIsPlainText() const override { return true; }
  // Breaks the text into the block's lines: at the last blank (dropped) or
  // after the last hyphen before the overflow; a word longer than the line
  // is broken with a hyphen where one fits (BreakWordWithHyphen).
  void Measure(CPDFRenderBlock& block) override;
  // Writes the pieces, aligned by the block's text alignment.
  void Output(CPDFRenderBlock& block) override;
  // The widths of the pieces that start a line, and 0.
  std::pair<double, double> SGetLineWidths() const override;
  // The text from the start up to the break as a piece of the width at
  // break; the blank at the break is dropped, the hyphen of a broken word
  // added. Null when nothing is left before the break.
  virtual SLinePiece* pEmitUpToBreak(bool startsLine, SLineState& state);
  virtual void SetSpacesBefore(std::uint64_t count) { (void)count; }
  virtual bool oIsImage() const { return false; }
  virtual bool oEndsWithSpace() const { return !msText.empty() && msText.back() == ' '; }
  // Images move by the alignment; returns the new x (text: 0).
  virtual double dShiftForAlignment(double dx, double dy, bool justify) {
    (void)dx;
    (void)dy;
    (void)justify;
    return 0;
  }
  // The measured rest of the text as a piece of the given width.
  virtual SLinePiece* pEmitRest(bool startsLine, double lineWidth, SLineState& state);

  // Cuts the pieces at the limit with an ellipsis (code 133), deleting the
  // pieces after it; every piece goes when position is beyond the limit.
  // Returns the new position (0 when every piece went).
  double dFitPiecesToWidth(double position, double limit, const CPDFObjFont& font, double size);
  // From the piece at index (the first with guCmdNoBreak) through the pieces of
  // the following commands: the next piece that starts a line, adding the
  // characters and blanks of every piece passed; null at the chain's end.
  SLinePiece* pSCountToNextLine(std::size_t index, std::uint64_t& chars, std::uint64_t& spaces);
  // Grows the piece's extra ascent and descent with this command's metrics.
  void GrowMetrics(SLinePiece& piece) const;
  static void CountSpaces(const std::string& text, std::uint64_t& counter);

  const std::string& rsGetText() const { return msText; }
  void AppendText(const std::string& text) { msText += text; }
  void SetMetrics(double lineHeight, double ascent, double descent) {
    mdLineHeight = lineHeight;
    mdAscent = ascent;
    mdDescent = descent;
  }
  double dGetLineHeight() const { return mdLineHeight; }
  const std::vector<SLinePiece*>& rvGetPieces() const { return mvPieces; }
  SLinePiece* pSGetFirstPiece() const { return mvPieces.empty() ? nullptr : mvPieces.front(); }
  CPDFCmdText* pCGetPrev() const { return mpCPrev; }
  CPDFCmdText* pCGetNext() const { return mpCNext; }
  void SetNext(CPDFCmdText* next) { mpCNext = next; }
  DWORD uGetStart() const { return muStart; }
  DWORD uGetMeasured() const { return muMeasured; }
  void SetMeasured(DWORD count) { muMeasured = count; }
  DWORD uGetBreakPos() const { return muBreakPos; }
  void SetBreakPos(DWORD position) { muBreakPos = position; }
  bool oIsFinished() const { return moFinished; }
  void SetFinished() { moFinished = true; }
  void ResetLines() {
    muStart = muMeasured = 0;
    muBreakPos = guCmdNoBreak;
    mdHyphenWidth = 0;
  }
  // The line overflows inside a word that has no break before it: sets the
  // break at the last character after which a hyphen still fits in limit
  // (the width at break then counts the hyphen). Leaves the break unset
  // when not even one character and the hyphen fit, between characters of
  // the scripts that break anywhere, and for glyph-code text.
  void BreakWordWithHyphen(const CPDFObjFont& font, double size, double limit, SLineState& state,
                           double overflowWidth);
  CPDFObjFont::eFontID eGetHexFont() const { return meHexFont; }
  void SetHexFont(CPDFObjFont::eFontID font) { meHexFont = font; }
  // The font and size the text was measured in.
  CPDFObjFont::eFontID eGetMeasureFont() const { return meMeasureFont; }
  double dGetMeasureSize() const { return mdMeasureSize; }

 protected:
  // Keeps the block's font and size as those of the text.
  void KeepMeasureFont(const CPDFRenderBlock& block);
  // Writes the piece: whole, or run by run where its line is placed in
  // visual order.
  void ShowPiece(CPDFRenderBlock& block, const SLinePiece& piece);
  SLinePiece* pSAddPiece(const std::string& text, double lineWidth, bool startsLine, SLineState& state);

  std::string msText;
  double mdLineHeight = 0;
  double mdAscent = 0;
  double mdDescent = 0;
  std::vector<SLinePiece*> mvPieces;  // owned
  CPDFCmdText* mpCPrev;
  CPDFCmdText* mpCNext = nullptr;
  DWORD muStart = 0;
  DWORD muMeasured = 0;
  DWORD muBreakPos = guCmdNoBreak;
  double mdHyphenWidth = 0;  // of the hyphen added at the break, else 0
  bool moFinished = false;
  // Set: the pieces are written as glyph codes of that embedded font.
  CPDFObjFont::eFontID meHexFont = CPDFObjFont::eFontNone;
  CPDFObjFont::eFontID meMeasureFont = CPDFObjFont::eFontNone;
  double mdMeasureSize = 0;
};

// An inline image: a text command whose content is the picture.
class CPDFCmdImage : public CPDFCmdText {
 public:
  // Width and height are the element's texts, read as CSS lengths in
  // pixels (0 when empty).
  CPDFCmdImage(const std::string& source, const std::string& width, const std::string& height,
               const std::string& dummy, CPDFCmdText* previous);
  ~CPDFCmdImage() override;

  bool oIsPlainText() const override { return false; }
  // Loads the image, narrows it to the block and to 95 % of the text-area
  // height and reserves its width on the line.
  void Measure(CPDFRenderBlock& block) override;
  void Output(CPDFRenderBlock& block) override;
  SLinePiece* pEmitUpToBreak(bool startsLine, SLineState& state) override;
  void SetSpacesBefore(std::uint64_t count) override { muSpacesBefore = count; }
  bool oIsImage() const override { return true; }
  bool oEndsWithSpace() const override { return false; }
  double dShiftForAlignment(double dx, double dy, bool justify) override;
  SLinePiece* pEmitRest(bool startsLine, double lineWidth, SLineState& state) override;

  // The command owns an SVG or CGM image (type 6 or 7), never one of the
  // document's registry.
  void SetImage(CPDFObjImage* image, bool owned);
  const CPDFObjImage* pCGetImage() const { return mpCImage; }
  // Pixel width x 0.75 x horizontal scale; 0 without an image.
  double dGetImageWidth() const;
  const std::string& rsGetSource() const { return msSource; }
  const std::string& rsGetDummy() const { return msDummy; }
  double dGetWantedWidth() const { return mdWantedWidth; }
  double dGetWantedHeight() const { return mdWantedHeight; }
  void SetScale(double horizontal, double vertical) {
    mdScaleX = horizontal;
    mdScaleY = vertical;
  }
  double dGetX() const { return mdX; }
  double dGetY() const { return mdY; }
  std::uint64_t uGetSpacesBefore() const { return muSpacesBefore; }
  // In a line placed in visual order: how far the picture moves from its
  // place in the text's order, and where it stands (points right of the
  // line's start).
  void SetVisualPlace(double shift, double x) {
    mdVisualShift = shift;
    mdVisualX = x;
  }

 private:
  std::string msSource;
  std::string msDummy;
  double mdWantedWidth;
  double mdWantedHeight;
  CPDFObjImage* mpCImage = nullptr;
  bool moOwnsImage = false;
  double mdScaleX = 1;
  double mdScaleY = 1;
  std::uint64_t muWidth = 0;
  double mdX = 0;
  double mdY = 0;
  std::uint64_t muSpacesBefore = 0;
  double mdVisualShift = 0;
  double mdVisualX = 0;
};

// A note icon at the height where the note was met. Output hands the note
// to the content object that draws the icon; a note never output is
// deleted with the command.
class CPDFCmdNote : public CPDFCmdBase {
 public:
  explicit CPDFCmdNote(SNote* note) : mpSNote(note) {}
  void Measure(CPDFRenderBlock& block) override;
  void Output(CPDFRenderBlock& block) override;
  double dGetY() const { return mdY; }

 private:
  std::unique_ptr<SNote> mpSNote;
  double mdY = 0;
};

// The marker of a list item, left of the item's first line. Types are the
// list-style-type codes (0 none, 1 disc ... 10 upper-roman).
class CPDFCmdListSign : public CPDFCmdBase {
 public:
  CPDFCmdListSign(DWORD type, DWORD number) : muType(type), muNumber(number) {}
  void Output(CPDFRenderBlock& block) override;
  // The marker text (a text marker) or its glyph codes in hex (a symbol
  // marker, true), with the font and size factor of a symbol marker.
  bool oGetMarker(std::string& marker, CPDFObjFont::eFontID& font, double& factor) const;

 private:
  DWORD muType;
  DWORD muNumber;
};

// A recorded page start, landscape when the flag is set.
class CPDFCmdPageBreak : public CPDFCmdBase {
 public:
  explicit CPDFCmdPageBreak(bool landscape) : moLandscape(landscape) {}
  void Output(CPDFRenderBlock& block) override;

 private:
  bool moLandscape;
};

// A placeholder text that a number replaces on every page.
class CPDFCmdReplacableText : public CPDFCmdText {
 public:
  using CPDFCmdText::CPDFCmdText;
  bool oIsPlainText() const override { return false; }
  // The width of "9" in the measuring font, then as a text.
  void Measure(CPDFRenderBlock& block) override;
  double dGetDigitWidth() const { return mdDigitWidth; }

 protected:
  double mdDigitWidth = 0;
};

class CPDFCmdPageNum : public CPDFCmdReplacableText {
 public:
  using CPDFCmdReplacableText::CPDFCmdReplacableText;
  void Output(CPDFRenderBlock& block) override;
};

class CPDFCmdPageCount : public CPDFCmdReplacableText {
 public:
  using CPDFCmdReplacableText::CPDFCmdReplacableText;
  void Output(CPDFRenderBlock& block) override;
};

// Places the line that starts with the command's piece at index in visual
// order when its block is right to left or it holds right-to-left text:
// Unicode's bidi algorithm over the text of all its pieces (an inline
// picture or a piece of an embedded symbol font is one neutral object),
// each piece cut into runs of one direction (SLinePiece::vRuns), pictures
// given their place. The spacings are those the line is written with. False
// (no runs set) for a line that reads left to right as it stands, and for a
// line with a page-number field (written in the text's order).
bool oOrderLine(CPDFRenderBlock& block, CPDFCmdText& command, std::size_t index, double wordSpacing,
                double charSpacing);

// Completes the current line when the command overflows the available
// width: pieces for the commands of the line up to the break, the line's
// height added to the state's offset, images shifted by the alignment.
void FinishTextLine(CPDFCmdText* command, SLineState& state, double overflowWidth);
