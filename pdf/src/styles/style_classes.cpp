// The style classes, the property table and the keyword tables.
#include <cstring>
#include <memory>

#include "folivo/message_ids.h"
#include "folivo/styles.h"
#include "fundel/exception.h"
#include "fundel/strings.h"
#include "library/globals.h"
#include "styles/css_values.h"

namespace folivo_style_classes {

using Tokens = std::vector<const std::string*>;

// Missing and null tokens read as empty text, which spares the SetValue methods a bounds check.
// The reference is to the token itself or to a static string.
const std::string& rsToken(const Tokens& tokens, std::size_t i) {
  static const std::string empty;
  return i < tokens.size() && tokens[i] ? *tokens[i] : empty;
}

// The separator depends on the property: "times", "new", "roman" joined by blanks make a family
// name, while "line", "-", "through" joined by nothing make a keyword. Null tokens are not allowed
// here, unlike in rsToken.
std::string sJoined(const Tokens& tokens, const char* separator) {
  std::string out;
  for (std::size_t i = 0; i < tokens.size(); ++i) {
    if (i) out += separator;
    out += *tokens[i];
  }
  return out;
}

const SFolivoGlobals& rG() { return rSGetFolivoGlobals(); }

// Codes of the four sides (0 top, 1 right, 2 bottom, 3 left) of a family
// whose top code is given: top, bottom, left, right.
eStyleCSS eSideCode(eStyleCSS top, int side) {
  // Works when the four codes of a family follow each other in that order: side 1, right, is the
  // top code plus 3, and side 3, left, is the top code plus 2. The mask keeps the index within the
  // table.
  static const int offsets[4] = {0, 3, 1, 2};
  return static_cast<eStyleCSS>(top + offsets[side & 3]);
}

// The copy and creation of a concrete class.
template <class D, class B>
class TStyle : public B {
 public:
  using B::B;
  // Gives an object with default values: the pattern of the prototype is not carried over, as it
  // is needed for the check before creation. pCClone keeps the values instead.
  CPDFStyle* pCCreate() const override { return new D(); }
  CPDFStyle* pCClone() const override { return new D(static_cast<const D&>(*this)); }
};

// Like TStyle, but creation passes the side on, so the prototype of "margin-left" makes styles for
// the left. The concrete class must therefore have a constructor taking a side, which it inherits.
template <class D, class B>
class TSideStyle : public B {
 public:
  explicit TSideStyle(int side = 0) { this->miSide = side; }
  CPDFStyle* pCCreate() const override { return new D(this->miSide); }
  CPDFStyle* pCClone() const override { return new D(static_cast<const D&>(*this)); }
};

class CSideBase : public CPDFStyle {
 public:
  // Index into the four-element arrays of the block format, 0 to 3 in the order top, right,
  // bottom, left. It stays 0 in styles that have no side.
  int miSide = 0;
};


// ---- colours ----
class CPDFStyleColorBase : public CSideBase {
 public:
  // The colour is resolved while the sheet is parsed, not when it is applied. An unknown name
  // therefore throws from Parse, and a url() colour is tied to the document that is current at
  // that moment.
  void SetValue(const std::string&, const Tokens& tokens) override { muColor = uGetColorFromTextA(rsToken(tokens, 0)); }
  DWORD muColor = 0;
};
class CPDFStyleColor : public TStyle<CPDFStyleColor, CPDFStyleColorBase> {
 public:
  eStyleCSS eGetType() const override { return eStyleColor; }
  // An override of one ChangeFormat overload hides the other in this class; the using declaration
  // below makes it visible again.
  void ChangeFormat(CPDFBaseFormat* base) const override { base->SetTextColor(muColor); }
  using CPDFStyle::ChangeFormat;
};
class CPDFStyleStrokeColor : public TStyle<CPDFStyleStrokeColor, CPDFStyleColorBase> {
 public:
  eStyleCSS eGetType() const override { return eStyleStroke; }
  void ChangeFormat(CPDFBaseFormat* base) const override { base->SetStrokeColor(muColor); }
  using CPDFStyle::ChangeFormat;
};
class CPDFStyleFillColor : public TStyle<CPDFStyleFillColor, CPDFStyleColorBase> {
 public:
  eStyleCSS eGetType() const override { return eStyleFill; }
  void ChangeFormat(CPDFBaseFormat* base) const override { base->SetFillColor(muColor); }
  using CPDFStyle::ChangeFormat;
};
class CPDFStyleBackgroundColor : public TStyle<CPDFStyleBackgroundColor, CPDFStyleColorBase> {
 public:
  eStyleCSS eGetType() const override { return eStyleBackgroundColor; }
  // A block property: it writes the block format and leaves the base format alone.
  void ChangeFormat(CPDFBlkFormat* block, CPDFBaseFormat*) const override { block->muBackgroundColor = muColor; }
  using CPDFStyle::ChangeFormat;
};
class CPDFStyleBorderColorDir : public TSideStyle<CPDFStyleBorderColorDir, CPDFStyleColorBase> {
 public:
  using TSideStyle::TSideStyle;
  eStyleCSS eGetType() const override { return eSideCode(eStyleBorderColorTop, miSide); }
  void ChangeFormat(CPDFBlkFormat* block, CPDFBaseFormat*) const override { block->muBorderColor[miSide] = muColor; }
  using CPDFStyle::ChangeFormat;
};

// ---- plain values ----
class CPDFStyleIgnore : public TStyle<CPDFStyleIgnore, CSideBase> {
 public:
  // The ignored properties share this code, so a list holds at most one such entry however many of
  // them a rule names.
  eStyleCSS eGetType() const override { return eStyleIgnore; }
  // The value is dropped, but its kinds have already been checked by AddStyle, so a malformed
  // value of an ignored property still throws.
  void SetValue(const std::string&, const Tokens&) override {}
};
class CPDFStyleOpacity : public TStyle<CPDFStyleOpacity, CSideBase> {
 public:
  eStyleCSS eGetType() const override { return eStyleOpacity; }
  // A value with any character outside digits, point and minus, such as "50%", falls back to 1.0.
  void SetValue(const std::string&, const Tokens& t) override { mdValue = dGetPlainNumber(rsToken(t, 0), 1.0); }
  void ChangeFormat(CPDFBaseFormat* base) const override { base->SetOpacity(mdValue); }
  using CPDFStyle::ChangeFormat;
  double mdValue = 1.0;
};

class CLengthBase : public CSideBase {
 public:
  // Without a relative flag an em is fixed at 9.6 points whatever the font: a margin of "2em" is
  // 19.2 points.
  void SetValue(const std::string&, const Tokens& t) override { mdValue = dGetLength(rsToken(t, 0), nullptr, false); }
  double mdValue = 0;
};
// Keeps an em value as a factor, because the font size it refers to is known when the style is
// applied and not when it is parsed. One parsed style can thus serve elements of different sizes.
class CRelLengthBase : public CSideBase {
 public:
  void SetValue(const std::string&, const Tokens& t) override {
    // dGetLength sets the flag but does not clear it, so it must be false beforehand.
    moRelative = false;
    mdValue = dGetLength(rsToken(t, 0), &moRelative, false);
  }
  double mdValue = 0;
  bool moRelative = false;
};

class CPDFStyleStrokeWidth : public TStyle<CPDFStyleStrokeWidth, CLengthBase> {
 public:
  eStyleCSS eGetType() const override { return eStyleStrokeWidth; }
  void ChangeFormat(CPDFBaseFormat* base) const override { base->SetStrokeWidth(mdValue); }
  using CPDFStyle::ChangeFormat;
};
class CPDFStyleMiterLimit : public TStyle<CPDFStyleMiterLimit, CLengthBase> {
 public:
  eStyleCSS eGetType() const override { return eStyleMiterLimit; }
  void ChangeFormat(CPDFBaseFormat* base) const override { base->SetMiterLimit(mdValue); }
  using CPDFStyle::ChangeFormat;
};
class CPDFStyleHeight : public TStyle<CPDFStyleHeight, CLengthBase> {
 public:
  eStyleCSS eGetType() const override { return eStyleHeight; }
  void ChangeFormat(CPDFBlkFormat* block, CPDFBaseFormat*) const override { block->mdHeight = mdValue; }
  using CPDFStyle::ChangeFormat;
};
class CPDFStyleLineHeight : public TStyle<CPDFStyleLineHeight, CLengthBase> {
 public:
  eStyleCSS eGetType() const override { return eStyleLineHeight; }
  void ChangeFormat(CPDFBaseFormat* base) const override { base->mdLineHeight = mdValue; }
  using CPDFStyle::ChangeFormat;
};
class CPDFStyleStrokeDashArray : public TStyle<CPDFStyleStrokeDashArray, CSideBase> {
 public:
  eStyleCSS eGetType() const override { return eStyleStrokeDashArray; }
  void SetValue(const std::string&, const Tokens& t) override {
    // The pattern admits one token, so a list such as "4,2" has to arrive as a single token.
    // Without any token the array is a single 1.0.
    mvDashes = t.empty() ? std::vector<double>{1.0} : vParseDashArray(rsToken(t, 0));
  }
  void ChangeFormat(CPDFBaseFormat* base) const override { base->SetDashArray(mvDashes); }
  using CPDFStyle::ChangeFormat;
  std::vector<double> mvDashes;
};
class CPDFStyleLineJoin : public TStyle<CPDFStyleLineJoin, CSideBase> {
 public:
  eStyleCSS eGetType() const override { return eStyleLineJoin; }
  void SetValue(const std::string&, const Tokens& t) override { muValue = uParseLineJoin(rsToken(t, 0)); }
  void ChangeFormat(CPDFBaseFormat* base) const override { base->SetLineJoin(muValue); }
  using CPDFStyle::ChangeFormat;
  DWORD muValue = 0;
};
class CPDFStyleLineCap : public TStyle<CPDFStyleLineCap, CSideBase> {
 public:
  eStyleCSS eGetType() const override { return eStyleLineCap; }
  void SetValue(const std::string&, const Tokens& t) override { muValue = uParseLineCap(rsToken(t, 0)); }
  void ChangeFormat(CPDFBaseFormat* base) const override { base->SetLineCap(muValue); }
  using CPDFStyle::ChangeFormat;
  DWORD muValue = 0;
};

// ---- fonts and text ----
class CPDFStyleFontFamily : public TStyle<CPDFStyleFontFamily, CSideBase> {
 public:
  eStyleCSS eGetType() const override { return eStyleFontFamily; }
  // A family may consist of several words, hence the blanks. A family that is not in the table
  // becomes Helvetica instead of an error.
  void SetValue(const std::string&, const Tokens& t) override { meFamily = eParseFontFamily(sJoined(t, " ")); }
  void ChangeFormat(CPDFBaseFormat* base) const override {
    base->meFont = CPDFObjFont::eGetFontFrom(base->meFont, meFamily);
  }
  using CPDFStyle::ChangeFormat;
  CPDFObjFont::eFontID meFamily = CPDFObjFont::eFontNone;
};
class CPDFStyleFontSize : public TStyle<CPDFStyleFontSize, CRelLengthBase> {
 public:
  eStyleCSS eGetType() const override { return eStyleFontSize; }
  void ChangeFormat(CPDFBaseFormat* base) const override {
    // A size of "1.5em" on 10 points gives 15, and the line height becomes 17.25. The line height
    // is written here too, so whichever of font-size and line-height is applied later decides it.
    base->mdFontSize = moRelative ? mdValue * base->mdFontSize : mdValue;
    base->mdLineHeight = 1.15 * base->mdFontSize;
  }
  using CPDFStyle::ChangeFormat;
};
class CPDFStyleFontWeight : public TStyle<CPDFStyleFontWeight, CSideBase> {
 public:
  eStyleCSS eGetType() const override { return eStyleFontWeight; }
  void SetValue(const std::string& name, const Tokens& t) override {
    muValue = uGetKeyword(rG().mFontWeights, rsToken(t, 0), name);
  }
  void ChangeFormat(CPDFBaseFormat* base) const override {
    // 1 is the number of "bold" in mFontWeights; "normal" switches bold off again.
    base->meFont = CPDFObjFont::eGetFontStyleBold(base->meFont, muValue == 1);
  }
  using CPDFStyle::ChangeFormat;
  DWORD muValue = 0;
};
class CPDFStyleFontStyle : public TStyle<CPDFStyleFontStyle, CSideBase> {
 public:
  eStyleCSS eGetType() const override { return eStyleFontStyle; }
  void SetValue(const std::string& name, const Tokens& t) override {
    muValue = uGetKeyword(rG().mFontStyles, rsToken(t, 0), name);
  }
  void ChangeFormat(CPDFBaseFormat* base) const override {
    // 1 is the number of "italic" in mFontStyles, and "normal" switches it off.
    base->meFont = CPDFObjFont::eGetFontStyleItalic(base->meFont, muValue == 1);
  }
  using CPDFStyle::ChangeFormat;
  DWORD muValue = 0;
};
class CPDFStyleDisplay : public TStyle<CPDFStyleDisplay, CSideBase> {
 public:
  eStyleCSS eGetType() const override { return eStyleDisplay; }
  void SetValue(const std::string&, const Tokens& t) override {
    // The first token decides: "inline-block" is read as "inline" and counts as shown.
    std::string v = rsToken(t, 0);
    for (char& c : v)
      if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    moShown = v != "none";
  }
  void ChangeFormat(CPDFBaseFormat* base) const override { base->moDisplay = moShown; }
  // Writes both formats when a base is given. CPDFCSS::ChangeFormat then calls the other overload
  // as well, which sets the same value again.
  void ChangeFormat(CPDFBlkFormat* block, CPDFBaseFormat* base) const override {
    block->moDisplay = moShown;
    if (base) base->moDisplay = moShown;
  }
  bool moShown = true;
};
// page-break-before / page-break-after: "avoid" keeps the block with the
// line before or after it; page-break-inside: "avoid" keeps it whole.
template <class TDerived, eStyleCSS eType, bool CPDFBlkFormat::* pKeep>
class TPageBreakStyle : public TStyle<TDerived, CSideBase> {
 public:
  eStyleCSS eGetType() const override { return eType; }
  void SetValue(const std::string&, const Tokens& t) override {
    const std::string v = sToLower(rsToken(t, 0));
    // Any other value clears the flag, so a later rule can lift an earlier "avoid".
    moAvoid = v == "avoid" || v == "avoid-page";
  }
  // The member to write comes in as a template argument, so the derived classes differ by their
  // code and their flag.
  void ChangeFormat(CPDFBlkFormat* block, CPDFBaseFormat*) const override { block->*pKeep = moAvoid; }
  using CPDFStyle::ChangeFormat;
  bool moAvoid = false;
};
// Registered under both "page-break-before" and "break-before". The shared code means that in one
// list the later of the two replaces the earlier.
class CPDFStylePageBreakBefore
    : public TPageBreakStyle<CPDFStylePageBreakBefore, eStylePageBreakBefore, &CPDFBlkFormat::moKeepWithPrevious> {};
class CPDFStylePageBreakAfter
    : public TPageBreakStyle<CPDFStylePageBreakAfter, eStylePageBreakAfter, &CPDFBlkFormat::moKeepWithNext> {};
class CPDFStylePageBreakInside
    : public TPageBreakStyle<CPDFStylePageBreakInside, eStylePageBreakInside, &CPDFBlkFormat::moKeepTogether> {};
class CPDFStyleLetterSpacing : public TStyle<CPDFStyleLetterSpacing, CRelLengthBase> {
 public:
  eStyleCSS eGetType() const override { return eStyleLetterSpacing; }
  void ChangeFormat(CPDFBaseFormat* base) const override {
    // An em counts half the font size, as in ChangeFormatSVG: "0.1em" at 12 points gives 0.6.
    base->mdLetterSpacing = moRelative ? base->mdFontSize * mdValue * 0.5 : mdValue;
  }
  using CPDFStyle::ChangeFormat;
};
class CPDFStyleTextDecoration : public TStyle<CPDFStyleTextDecoration, CSideBase> {
 public:
  eStyleCSS eGetType() const override { return eStyleTextDecoration; }
  void SetValue(const std::string& name, const Tokens& t) override {
    // Joined without blanks, so a hyphenated word split into three tokens matches its table key
    // again.
    muValue = uGetKeyword(rG().mTextDecorations, sJoined(t, ""), name);
  }
  // Underlining is on for "underline" alone; the other three accepted words switch it off.
  void ChangeFormat(CPDFBaseFormat* base) const override { base->SetUnderline(muValue == 1); }
  using CPDFStyle::ChangeFormat;
  DWORD muValue = 0;
};
class CPDFStyleListType : public TStyle<CPDFStyleListType, CSideBase> {
 public:
  eStyleCSS eGetType() const override { return eStyleListType; }
  void SetValue(const std::string& name, const Tokens& t) override {
    // Joined for the same reason as text-decoration: keys such as "lower-alpha" contain a hyphen.
    muValue = uGetKeyword(rG().mListStyles, sJoined(t, ""), name);
  }
  void ChangeFormat(CPDFBlkFormat* block, CPDFBaseFormat*) const override { block->muListType = muValue; }
  using CPDFStyle::ChangeFormat;
  DWORD muValue = 0;
};
class CPDFStyleTextAlign : public TStyle<CPDFStyleTextAlign, CSideBase> {
 public:
  eStyleCSS eGetType() const override { return eStyleTextAlign; }
  // The name is passed on for the error message, since text-align and text-anchor share this class
  // and its table.
  void SetValue(const std::string& name, const Tokens& t) override { muValue = uParseTextAlign(rsToken(t, 0), name); }
  void ChangeFormat(CPDFBaseFormat* base) const override { base->muTextAlign = muValue; }
  void ChangeFormat(CPDFBlkFormat* block, CPDFBaseFormat*) const override {
    block->muTextAlign = muValue;
    // Records that the alignment was stated, which the value cannot show: "left" is 0 like an
    // untouched field may be.
    block->moTextAlignGiven = true;
  }
  DWORD muValue = 0;
};
class CPDFStyleVerticalAlign : public TStyle<CPDFStyleVerticalAlign, CSideBase> {
 public:
  eStyleCSS eGetType() const override { return eStyleVerticalAlign; }
  void SetValue(const std::string& name, const Tokens& t) override {
    muValue = uParseVerticalAlign(rsToken(t, 0), name);
  }
  void ChangeFormat(CPDFBaseFormat* base) const override { base->muVerticalAlign = muValue; }
  void ChangeFormat(CPDFBlkFormat* block, CPDFBaseFormat*) const override {
    // The block format holds this value as a signed number, the base format does not.
    block->muVerticalAlign = static_cast<std::int32_t>(muValue);
  }
  DWORD muValue = 0;
};
class CPDFStyleBorderCollapse : public TStyle<CPDFStyleBorderCollapse, CSideBase> {
 public:
  eStyleCSS eGetType() const override { return eStyleBorderCollapse; }
  void SetValue(const std::string& name, const Tokens& t) override {
    moCollapse = uGetKeyword(rG().mBorderCollapse, rsToken(t, 0), name) != 0;
  }
  bool moCollapse = false;
};
class CPDFStyleTransform : public TStyle<CPDFStyleTransform, CSideBase> {
 public:
  eStyleCSS eGetType() const override { return eStyleTransform; }
  void SetValue(const std::string& name, const Tokens& t) override {
    muValue = uGetKeyword(rG().mTransforms, rsToken(t, 0), name);
  }
  // Not a general transform: the table knows "normal" and "rotate", and the latter sets the flag.
  void ChangeFormat(CPDFBaseFormat* base) const override { base->moRotated = muValue == 1; }
  using CPDFStyle::ChangeFormat;
  DWORD muValue = 0;
};

// ---- sides and their shorthands ----
class CPDFStyleMarginDir : public TSideStyle<CPDFStyleMarginDir, CLengthBase> {
 public:
  using TSideStyle::TSideStyle;
  eStyleCSS eGetType() const override { return eSideCode(eStyleMarginTop, miSide); }
  void ChangeFormat(CPDFBlkFormat* block, CPDFBaseFormat*) const override { block->mdMargin[miSide] = mdValue; }
  using CPDFStyle::ChangeFormat;
};
class CPDFStylePaddingDir : public TSideStyle<CPDFStylePaddingDir, CRelLengthBase> {
 public:
  using TSideStyle::TSideStyle;
  eStyleCSS eGetType() const override { return eSideCode(eStylePaddingTop, miSide); }
  void ChangeFormat(CPDFBlkFormat* block, CPDFBaseFormat* base) const override {
    // "0.5em" with a 12 point font gives 6. Without a base format there is no font size, and a
    // relative padding becomes 0.
    block->mdPadding[miSide] = moRelative ? mdValue * (base ? base->mdFontSize : 0.0) : mdValue;
  }
  using CPDFStyle::ChangeFormat;
};
class CPDFStyleBorderWidthDir : public TSideStyle<CPDFStyleBorderWidthDir, CLengthBase> {
 public:
  using TSideStyle::TSideStyle;
  eStyleCSS eGetType() const override { return eSideCode(eStyleBorderWidthTop, miSide); }
  void ChangeFormat(CPDFBlkFormat* block, CPDFBaseFormat*) const override {
    block->mdBorderWidth[miSide] = mdValue;
  }
  using CPDFStyle::ChangeFormat;
};
class CBorderStyleBase : public CSideBase {
 public:
  // Border styles validate the word and keep its number; neither this class nor its side class
  // writes it to a format.
  void SetValue(const std::string& name, const Tokens& t) override {
    muValue = uGetKeyword(rG().mBorderStyles, rsToken(t, 0), name);
  }
  DWORD muValue = 0;
};
class CPDFStyleBorderStyleDir : public TSideStyle<CPDFStyleBorderStyleDir, CBorderStyleBase> {
 public:
  using TSideStyle::TSideStyle;
  eStyleCSS eGetType() const override { return eSideCode(eStyleBorderStyleTop, miSide); }
};

// Files one copy per side made by make(side), then deletes the shorthand.
template <class F>
void FolivoFileSides(CPDFStyle* self, CPDFStyleList* list, F make) {
  // The side objects use the plain AddToList, so each goes into the list under its own code. The
  // shorthand is deleted last and does not enter the list itself.
  for (int side = 0; side < 4; ++side) make(side)->AddToList(list);
  delete self;
}

// Reads one length through the inherited SetValue and spreads it over four side entries. A
// "margin-left" that follows "margin" in the same rule therefore replaces the left entry and
// leaves the other three.
class CPDFStyleMargin : public TStyle<CPDFStyleMargin, CPDFStyleMarginDir> {
 public:
  eStyleCSS eGetType() const override { return eStyleMargin; }
  void AddToList(CPDFStyleList* list) override {
    const double value = mdValue;
    // The call deletes this object, so the value is captured by copy and no member may be touched
    // afterwards.
    FolivoFileSides(this, list, [value](int side) {
      auto* s = new CPDFStyleMarginDir(side);
      s->mdValue = value;
      return s;
    });
  }
};
class CPDFStyleBorderWidth : public TStyle<CPDFStyleBorderWidth, CPDFStyleBorderWidthDir> {
 public:
  eStyleCSS eGetType() const override { return eStyleBorderWidth; }
  // Splits the width as margin does, so a later "border-top-width" overrides one side.
  void AddToList(CPDFStyleList* list) override {
    const double value = mdValue;
    FolivoFileSides(this, list, [value](int side) {
      auto* s = new CPDFStyleBorderWidthDir(side);
      s->mdValue = value;
      return s;
    });
  }
};
class CPDFStyleBorderStyle : public TStyle<CPDFStyleBorderStyle, CPDFStyleBorderStyleDir> {
 public:
  eStyleCSS eGetType() const override { return eStyleBorderStyle; }
  void AddToList(CPDFStyleList* list) override {
    const DWORD value = muValue;
    FolivoFileSides(this, list, [value](int side) {
      auto* s = new CPDFStyleBorderStyleDir(side);
      s->muValue = value;
      return s;
    });
  }
};
class CPDFStyleBorderColor : public TStyle<CPDFStyleBorderColor, CPDFStyleBorderColorDir> {
 public:
  eStyleCSS eGetType() const override { return eStyleBorderColor; }
  // The colour was resolved once in SetValue; the four sides receive the same number.
  void AddToList(CPDFStyleList* list) override {
    const DWORD value = muColor;
    FolivoFileSides(this, list, [value](int side) {
      auto* s = new CPDFStyleBorderColorDir(side);
      s->muColor = value;
      return s;
    });
  }
};
class CPDFStylePadding : public TStyle<CPDFStylePadding, CPDFStylePaddingDir> {
 public:
  eStyleCSS eGetType() const override { return eStylePadding; }
  void SetValue(const std::string& name, const Tokens& t) override {
    const std::size_t n = t.size();
    // The pattern admits any number of lengths from one up, so the limit of four is enforced here.
    // It also keeps the two local arrays within bounds.
    if (n < 1 || n > 4) throw CVXExceptionA(folivo_msg::kInvalidValueCSSAttributeUnit, name, std::to_string(n));
    double values[4];
    bool relative[4];
    for (std::size_t i = 0; i < n; ++i) {
      relative[i] = false;
      values[i] = dGetLength(*t[i], &relative[i], false);
    }
    // Which value each side takes, for 1 to 4 values.
    static const int pick[4][4] = {{0, 0, 0, 0}, {0, 1, 0, 1}, {0, 1, 2, 1}, {0, 1, 2, 3}};
    // The row is the value count less one, the column is the side. "4 8" gives top 4, right 8,
    // bottom 4, left 8; with "1 2 3" the left side takes 2, like the right.
    for (int side = 0; side < 4; ++side) {
      madValues[side] = values[pick[n - 1][side]];
      maoRelative[side] = relative[pick[n - 1][side]];
    }
  }
  void AddToList(CPDFStyleList* list) override {
    // The factors and flags are taken over unresolved, so CPDFStylePaddingDir can multiply by the
    // font size when it is applied.
    const CPDFStylePadding copy = *this;
    FolivoFileSides(this, list, [&copy](int side) {
      auto* s = new CPDFStylePaddingDir(side);
      s->mdValue = copy.madValues[side];
      s->moRelative = copy.maoRelative[side];
      return s;
    });
  }
  double madValues[4] = {0, 0, 0, 0};
  bool maoRelative[4] = {false, false, false, false};
};
class CPDFStyleBorderDir : public TSideStyle<CPDFStyleBorderDir, CSideBase> {
 public:
  using TSideStyle::TSideStyle;
  eStyleCSS eGetType() const override { return eStyleBorderDir; }
  // The parts are width, style and colour in fixed order, the last two optional. They default to
  // style 1, solid, and colour 0. A lone word such as "none" contains no number and gives a width
  // of 0.
  void SetValue(const std::string& name, const Tokens& t) override {
    mdWidth = dGetLength(rsToken(t, 0), nullptr, false);
    muStyle = t.size() > 1 ? uGetKeyword(rG().mBorderStyles, rsToken(t, 1), name) : 1;
    muColor = t.size() > 2 ? uGetColorFromTextA(rsToken(t, 2)) : 0;
  }
  void AddToList(CPDFStyleList* list) override {
    FileSide(miSide, list);
    delete this;
  }
  // Files three separate styles instead of one, so a later "border-top-color" can replace the
  // colour and keep width and style. It does not delete the object, because CPDFStyleBorder calls
  // it four times.
  void FileSide(int side, CPDFStyleList* list) const {
    auto* width = new CPDFStyleBorderWidthDir(side);
    width->mdValue = mdWidth;
    width->AddToList(list);
    auto* style = new CPDFStyleBorderStyleDir(side);
    style->muValue = muStyle;
    style->AddToList(list);
    auto* colour = new CPDFStyleBorderColorDir(side);
    colour->muColor = muColor;
    colour->AddToList(list);
  }
  double mdWidth = 0;
  DWORD muStyle = 1;
  DWORD muColor = 0;
};
class CPDFStyleBorder : public TStyle<CPDFStyleBorder, CPDFStyleBorderDir> {
 public:
  eStyleCSS eGetType() const override { return eStyleBorder; }
  void AddToList(CPDFStyleList* list) override {
    for (int side = 0; side < 4; ++side) FileSide(side, list);
    // Deleted after the last side, as FileSide reads the members each time. Nothing may follow
    // this line.
    delete this;
  }
};

// ---- the value patterns ----

bool oAll(const char* k, std::size_t n, const char* set) {
  // An empty value matches no pattern, not even those ending in "+".
  if (n == 0) return false;
  // strchr also finds the terminating NUL of the set, so a NUL kind has to be refused separately.
  for (std::size_t i = 0; i < n; ++i)
    if (!std::strchr(set, k[i]) || k[i] == '\0') return false;
  return true;
}
bool oOneOf(const char* k, std::size_t n, const char* set) { return n == 1 && oAll(k, n, set); }
bool oIs(const char* k, std::size_t n, const char* text) {
  return n == std::strlen(text) && std::memcmp(k, text, n) == 0;
}

struct SPattern {
  const char* pcText;
  CPDFStyle::PFMatch pfMatch;
};

// Pairs the text of each pattern with a function that tests a string of kinds. The functions are
// written by hand, not derived from the text, so a change to one must be made in the other.
const SPattern kPatterns[] = {
    {"c|w", [](const char* k, std::size_t n) { return oOneOf(k, n, "cw"); }},
    {"c|w|r", [](const char* k, std::size_t n) { return oOneOf(k, n, "cwr"); }},
    {"u", [](const char* k, std::size_t n) { return oIs(k, n, "u"); }},
    {"u|a", [](const char* k, std::size_t n) { return oOneOf(k, n, "ua"); }},
    {"w", [](const char* k, std::size_t n) { return oIs(k, n, "w"); }},
    {"w+", [](const char* k, std::size_t n) { return oAll(k, n, "w"); }},
    {"u+", [](const char* k, std::size_t n) { return oAll(k, n, "u"); }},
    {"w(-w)?", [](const char* k, std::size_t n) { return oIs(k, n, "w") || oIs(k, n, "w-w"); }},
    {"u(w(c|w)?)?|w",
     [](const char* k, std::size_t n) {
       // The expression allows just five strings, which are compared one by one; "uc" is refused
       // because a colour needs a style before it.
       return oIs(k, n, "u") || oIs(k, n, "uw") || oIs(k, n, "uwc") || oIs(k, n, "uww") || oIs(k, n, "w");
     }},
    {"(w|u|c)+", [](const char* k, std::size_t n) { return oAll(k, n, "wuc"); }},
    {"(w|u)+", [](const char* k, std::size_t n) { return oAll(k, n, "wu"); }},
};

// The text must equal an entry of kPatterns. Otherwise mpfMatch keeps the value it had, and
// CheckValueType refuses values while it is null.
CPDFStyle* pCWithPattern(CPDFStyle* style, const char* pattern) {
  style->mpcValuePattern = pattern;
  for (const SPattern& p : kPatterns)
    if (std::strcmp(p.pcText, pattern) == 0) style->mpfMatch = p.pfMatch;
  return style;
}

}  // namespace folivo_style_classes

// Hands the style to the list, which owns it from then on. Shorthands override this to file their
// parts and delete themselves, so callers must not use the pointer afterwards.
void CPDFStyle::AddToList(CPDFStyleList* list) { list->Add(this); }

CPDFStyleList::~CPDFStyleList() { Clear(); }

// The list owns its styles through raw pointers, so a copy must clone them; shared pointers would
// be deleted twice.
CPDFStyleList::CPDFStyleList(const CPDFStyleList& other) {
  for (const auto& [code, style] : other.mStyles) mStyles[code] = style->pCClone();
}

CPDFStyleList& CPDFStyleList::operator=(const CPDFStyleList& other) {
  if (this != &other) {
    // The clones are made before the old styles are deleted, so a failure while cloning leaves
    // this list as it was.
    CPDFStyleList copy(other);
    *this = std::move(copy);
  }
  return *this;
}

CPDFStyleList& CPDFStyleList::operator=(CPDFStyleList&& other) noexcept {
  if (this != &other) {
    Clear();
    mStyles = std::move(other.mStyles);
    // Empties the source explicitly, since its destructor would otherwise delete any pointers
    // still left in it.
    other.mStyles.clear();
  }
  return *this;
}

void CPDFStyleList::Clear() {
  for (auto& entry : mStyles) delete entry.second;
  mStyles.clear();
}

// Takes ownership and keeps one style per code, so the last declaration wins. The comparison stops
// a style that is added twice from being deleted while it stays in its slot.
void CPDFStyleList::Add(CPDFStyle* style) {
  CPDFStyle*& slot = mStyles[style->eGetType()];
  if (slot != style) delete slot;
  slot = style;
}

const CPDFStyle* CPDFStyleList::pCGet(eStyleCSS code) const {
  const auto found = mStyles.find(code);
  return found != mStyles.end() ? found->second : nullptr;
}

// Does not return null: an unknown name throws. The prototype belongs to the globals, and callers
// create their own style from it.
const CPDFStyle* pCGetStyleByName(const std::string& name) {
  const auto& props = rSGetFolivoGlobals().mStyleProps;
  const auto found = props.find(name);
  if (found == props.end()) throw CVXExceptionA(folivo_msg::kUnknownCSSStyle, name);
  return found->second;
}

// The kinds cover the value alone, while first is its index in the full token list. The value's
// text is put together on failure for the message, up to the next ";" or "}".
void CheckValueType(const CPDFStyle& prototype, const std::string& kinds, const std::string& name,
                    const std::vector<std::string>& tokens, std::size_t first) {
  if (prototype.mpfMatch && prototype.mpfMatch(kinds.data(), kinds.size())) return;
  std::string value;
  for (std::size_t i = first; i < tokens.size() && tokens[i] != ";" && tokens[i] != "}"; ++i) {
    if (i > first) value += ' ';
    value += tokens[i];
  }
  throw CVXExceptionA(folivo_msg::kWrongCSSAttributeTypeValue, name, value);
}

// The comparison is exact, so "Bold" is not "bold". The name serves the error message alone.
DWORD uGetKeyword(const std::map<std::string, DWORD>& table, const std::string& value, const std::string& name) {
  const auto found = table.find(value);
  if (found == table.end()) throw CVXExceptionA(folivo_msg::kUnknownCSSAttributeValue, value, name);
  return found->second;
}

// Falls back to Helvetica for unknown families, unlike the keyword readers below, which throw.
// Lowering the case makes "Times New Roman" match its lower-case key.
CPDFObjFont::eFontID eParseFontFamily(const std::string& text) {
  std::string lower = text;
  for (char& c : lower)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  const auto& families = rSGetFolivoGlobals().mFontFamilies;
  const auto found = families.find(lower);
  return found != families.end() ? found->second : CPDFObjFont::eHelvetica;
}

DWORD uParseLineCap(const std::string& text) {
  return uGetKeyword(rSGetFolivoGlobals().mLineCaps, text, "stroke-linecap");
}
DWORD uParseLineJoin(const std::string& text) {
  return uGetKeyword(rSGetFolivoGlobals().mLineJoins, text, "stroke-linejoin");
}
DWORD uParseTextAlign(const std::string& text, const std::string& name) {
  return uGetKeyword(rSGetFolivoGlobals().mHorAligns, text, name);
}
DWORD uParseVerticalAlign(const std::string& text, const std::string& name) {
  return uGetKeyword(rSGetFolivoGlobals().mVertAligns, text, name);
}

// Must run before any style is parsed, since the lookups read these tables. The prototypes are
// held by raw pointer and assigned over what is there, so a repeat needs FreeCssStyle first.
void CreateCssStyle(SFolivoGlobals& g) {
  using namespace folivo_style_classes;
  auto add = [&g](const char* name, CPDFStyle* style, const char* pattern) {
    g.mStyleProps[name] = pCWithPattern(style, pattern);
  };
  add("color", new CPDFStyleColor, "c|w");
  add("background-color", new CPDFStyleBackgroundColor, "c|w");
  add("stroke", new CPDFStyleStrokeColor, "c|w");
  // Fill admits the kind "r" in addition to those that stroke accepts.
  add("fill", new CPDFStyleFillColor, "c|w|r");
  add("opacity", new CPDFStyleOpacity, "u");
  add("stroke-width", new CPDFStyleStrokeWidth, "u");
  add("stroke-dasharray", new CPDFStyleStrokeDashArray, "u|a");
  add("stroke-linejoin", new CPDFStyleLineJoin, "w");
  add("stroke-linecap", new CPDFStyleLineCap, "w");
  add("stroke-miterlimit", new CPDFStyleMiterLimit, "u");
  add("font-family", new CPDFStyleFontFamily, "w+");
  add("font-size", new CPDFStyleFontSize, "u");
  add("font-weight", new CPDFStyleFontWeight, "w");
  add("font-style", new CPDFStyleFontStyle, "w");
  add("display", new CPDFStyleDisplay, "w(-w)?");
  add("page-break-before", new CPDFStylePageBreakBefore, "w(-w)?");
  // An alias gets an object of its own, because FreeCssStyle deletes one per name.
  add("break-before", new CPDFStylePageBreakBefore, "w(-w)?");
  add("page-break-after", new CPDFStylePageBreakAfter, "w(-w)?");
  add("break-after", new CPDFStylePageBreakAfter, "w(-w)?");
  add("page-break-inside", new CPDFStylePageBreakInside, "w(-w)?");
  add("break-inside", new CPDFStylePageBreakInside, "w(-w)?");
  add("height", new CPDFStyleHeight, "u");
  add("line-height", new CPDFStyleLineHeight, "u");
  add("letter-spacing", new CPDFStyleLetterSpacing, "u");
  add("text-decoration", new CPDFStyleTextDecoration, "w(-w)?");
  add("text-decoration-line", new CPDFStyleTextDecoration, "w(-w)?");
  add("list-style-type", new CPDFStyleListType, "w(-w)?");
  add("margin", new CPDFStyleMargin, "u");
  add("padding", new CPDFStylePadding, "u+");
  add("text-align", new CPDFStyleTextAlign, "w");
  add("text-anchor", new CPDFStyleTextAlign, "w");
  add("vertical-align", new CPDFStyleVerticalAlign, "w");
  add("dominant-baseline", new CPDFStyleVerticalAlign, "w");
  add("border", new CPDFStyleBorder, "u(w(c|w)?)?|w");
  add("border-width", new CPDFStyleBorderWidth, "u");
  add("border-style", new CPDFStyleBorderStyle, "w");
  add("border-color", new CPDFStyleBorderColor, "c|w");
  add("border-collapse", new CPDFStyleBorderCollapse, "w");
  add("transform", new CPDFStyleTransform, "w");
  // The order must match the side numbers, as the index is passed to the constructors and later
  // selects the element of the format arrays.
  static const char* const kSides[4] = {"top", "right", "bottom", "left"};
  for (int side = 0; side < 4; ++side) {
    const std::string s = kSides[side];
    add(("margin-" + s).c_str(), new CPDFStyleMarginDir(side), "u");
    add(("padding-" + s).c_str(), new CPDFStylePaddingDir(side), "u");
    add(("border-" + s).c_str(), new CPDFStyleBorderDir(side), "u(w(c|w)?)?|w");
    add(("border-" + s + "-width").c_str(), new CPDFStyleBorderWidthDir(side), "u");
    add(("border-" + s + "-style").c_str(), new CPDFStyleBorderStyleDir(side), "w");
    add(("border-" + s + "-color").c_str(), new CPDFStyleBorderColorDir(side), "c|w");
  }
  // These properties are accepted without effect, so a sheet that uses them is not refused as
  // unknown. A value of other kinds than the pattern still throws.
  for (const char* name : {"white-space", "position", "overflow", "cursor", "fill-rule"})
    add(name, new CPDFStyleIgnore, "w");
  for (const char* name : {"border-radius", "border-top-left-radius", "border-top-right-radius",
                           "border-bottom-left-radius", "border-bottom-right-radius", "left", "top", "right",
                           "bottom", "width", "min-width", "max-width"})
    add(name, new CPDFStyleIgnore, "u");
  add("box-shadow", new CPDFStyleIgnore, "(w|u|c)+");
  add("text-shadow", new CPDFStyleIgnore, "(w|u|c)+");
  add("transition-duration", new CPDFStyleIgnore, "(w|u)+");

  // The numbers are compared in the classes above: 1 has to remain the one for bold, italic,
  // underline and rotate.
  g.mFontWeights = {{"normal", 0}, {"bold", 1}};
  g.mFontStyles = {{"normal", 0}, {"italic", 1}};
  g.mTextDecorations = {{"none", 0}, {"underline", 1}, {"overline", 2}, {"line-through", 3}};
  g.mListStyles = {{"none", 0},        {"disc", 1},        {"circle", 2},       {"square", 3},
                   {"decimal", 4},     {"disclosure-closed", 5}, {"lower-alpha", 6}, {"lower-latin", 6},
                   {"upper-alpha", 7}, {"upper-latin", 7}, {"lower-greek", 8},  {"lower-roman", 9},
                   {"upper-roman", 10}};
  // Synonyms share a number, so "start" acts as "left", "middle" as "center" and "end" as "right".
  g.mHorAligns = {{"left", 0}, {"right", 1}, {"center", 2}, {"justify", 3}, {"start", 0}, {"middle", 2}, {"end", 1}};
  g.mVertAligns = {{"top", 0}, {"middle", 1}, {"bottom", 2}, {"hanging", 0}, {"baseline", 2}};
  // 1 is also the default of CPDFStyleBorderDir when a border gives no style.
  g.mBorderStyles = {{"none", 0}, {"solid", 1}, {"dotted", 2}, {"double", 3}};
  g.mBorderCollapse = {{"separate", 0}, {"collapse", 1}};
  g.mLineJoins = {{"miter", 0}, {"round", 1}, {"bevel", 2}};
  g.mLineCaps = {{"butt", 0}, {"round", 1}, {"square", 2}};
  g.mTransforms = {{"normal", 0}, {"rotate", 1}};
  // Keys must be in lower case, since eParseFontFamily lowers the text before it searches.
  g.mFontFamilies = {{"helvetica", CPDFObjFont::eHelvetica},
                     {"times", CPDFObjFont::eTimesRoman},
                     {"times new roman", CPDFObjFont::eTimesRoman},
                     {"courier", CPDFObjFont::eCourier},
                     {"courier new", CPDFObjFont::eCourier}};
  InitCssColourNames(g.mColorNames);
}

// Frees the prototypes and empties the table, so no dangling pointers remain and CreateCssStyle
// may run again. The keyword tables hold plain values and are left alone.
void FreeCssStyle(SFolivoGlobals& g) {
  for (auto& entry : g.mStyleProps) delete entry.second;
  g.mStyleProps.clear();
}
