// Style sheets: the property codes, the style of one declaration, the
// declarations of one selector and the sheet with its parser and the
// evaluation of an element's style into format records.
#pragma once

#include <atomic>
#include <cstdint>
#include <map>
#include <shared_mutex>
#include <string>
#include <vector>

#include "folivo/formats.h"
#include "win/types.h"

class CXmlNode;
class CPDFRender;
class CPDFStyleList;
class CPDFSvgStyleMemo;

// Property codes: the order in which a selector's declarations are applied.
// Side codes run top, bottom, left, right.
enum eStyleCSS : std::int32_t {
  eStyleIgnore = 0,
  eStyleColor = 1,
  eStyleStroke = 2,
  eStyleFill = 3,
  eStyleBackgroundColor = 4,
  eStyleOpacity = 5,
  eStyleStrokeWidth = 6,
  eStyleStrokeDashArray = 7,
  eStyleLineJoin = 8,
  eStyleLineCap = 9,
  eStyleMiterLimit = 10,
  eStyleFontFamily = 12,
  eStyleFontSize = 13,
  eStyleFontWeight = 14,
  eStyleFontStyle = 15,
  eStyleDisplay = 16,
  eStyleHeight = 17,
  eStyleLineHeight = 18,
  eStyleLetterSpacing = 19,
  eStyleTextDecoration = 20,
  eStyleListType = 21,
  eStyleMargin = 22,
  eStyleMarginTop = 23,
  eStyleMarginBottom = 24,
  eStyleMarginLeft = 25,
  eStyleMarginRight = 26,
  eStylePadding = 27,
  eStylePaddingTop = 28,
  eStylePaddingBottom = 29,
  eStylePaddingLeft = 30,
  eStylePaddingRight = 31,
  eStyleTextAlign = 32,
  eStyleVerticalAlign = 33,
  eStyleBorder = 34,
  eStyleBorderDir = 35,
  eStyleBorderWidth = 39,
  eStyleBorderWidthTop = 40,
  eStyleBorderWidthBottom = 41,
  eStyleBorderWidthLeft = 42,
  eStyleBorderWidthRight = 43,
  eStyleBorderStyle = 44,
  eStyleBorderStyleTop = 45,
  eStyleBorderStyleBottom = 46,
  eStyleBorderStyleLeft = 47,
  eStyleBorderStyleRight = 48,
  eStyleBorderColor = 49,
  eStyleBorderColorTop = 50,
  eStyleBorderColorBottom = 51,
  eStyleBorderColorLeft = 52,
  eStyleBorderColorRight = 53,
  eStyleBorderCollapse = 54,
  eStyleTransform = 55,
  eStylePageBreakBefore = 56,
  eStylePageBreakAfter = 57,
  eStylePageBreakInside = 58,
};

// The style of one declaration. Prototypes of the property table carry the
// value pattern over the kind letters of the value tokens.
class CPDFStyle {
 public:
  using PFMatch = bool (*)(const char* kinds, std::size_t count);

  CPDFStyle() = default;
  CPDFStyle(const CPDFStyle&) = default;
  CPDFStyle& operator=(const CPDFStyle&) = default;
  virtual ~CPDFStyle() = default;
  virtual eStyleCSS eGetType() const = 0;
  virtual void SetValue(const std::string& name, const std::vector<const std::string*>& tokens) = 0;
  // Files the style in the list, replacing the style of its code; a
  // shorthand files one style per side instead and deletes itself.
  virtual void AddToList(CPDFStyleList* list);
  virtual CPDFStyle* pCCreate() const = 0;
  virtual void ChangeFormat(CPDFBaseFormat* base) const { (void)base; }
  virtual void ChangeFormat(CPDFBlkFormat* block, CPDFBaseFormat* base) const {
    (void)block;
    (void)base;
  }
  // A copy of a filed style.
  virtual CPDFStyle* pCClone() const = 0;

  const char* mpcValuePattern = nullptr;
  PFMatch mpfMatch = nullptr;
};

// The declarations of one selector, one style per code, applied in
// ascending code order. Owns its styles; a copy owns copies.
class CPDFStyleList {
 public:
  CPDFStyleList() = default;
  ~CPDFStyleList();
  CPDFStyleList(const CPDFStyleList& other);
  CPDFStyleList& operator=(const CPDFStyleList& other);
  CPDFStyleList(CPDFStyleList&& other) noexcept : mStyles(std::move(other.mStyles)) { other.mStyles.clear(); }
  CPDFStyleList& operator=(CPDFStyleList&& other) noexcept;

  // Takes the style over; the style of the same code is deleted.
  void Add(CPDFStyle* style);
  const std::map<eStyleCSS, CPDFStyle*>& rGetStyles() const { return mStyles; }
  // The style of the code, or null.
  const CPDFStyle* pCGet(eStyleCSS code) const;

 private:
  // Deletes every style.
  void Clear();
  std::map<eStyleCSS, CPDFStyle*> mStyles;
};

// The kinds of the tokens of a style text, one letter per token.
struct SCssTokens {
  std::vector<std::string> vTokens;
  std::string sKinds;
};

// One declaration of a rule: token ranges [begin, end) of its property and
// value.
struct SCssDeclSpan {
  std::size_t uPropBegin, uPropEnd, uValueBegin, uValueEnd;
};

// One match of the rule or declaration-list expression over a kind string:
// the covered range, the selector range (empty for a declaration list), and
// the declarations in text order.
struct SCssRuleMatch {
  std::size_t uBegin = 0, uEnd = 0;
  std::size_t uSelBegin = 0, uSelEnd = 0;
  std::vector<SCssDeclSpan> vDecls;
};

// The matchers of the parser, equal to the ECMAScript expressions of the
// token, declaration, declaration-list, rule and comment patterns. Each
// search starts at from and finds the leftmost match.
namespace CssMatch {
// The token at or after from: true with its range.
bool oSearchToken(const std::string& text, std::size_t from, std::size_t& begin, std::size_t& end);
bool oSearchDecl(const std::string& kinds, std::size_t from, std::size_t limit, SCssDeclSpan& decl);
bool oSearchDeclList(const std::string& kinds, std::size_t from, SCssRuleMatch& match);
bool oSearchRule(const std::string& kinds, std::size_t from, SCssRuleMatch& match);
// The text with every comment removed.
std::string sRemoveComments(const std::string& text);
// The tokens and kinds of a style text.
void Tokenise(const std::string& text, SCssTokens& out);
}  // namespace CssMatch

// A style sheet: element name -> class name -> declarations; the empty name
// stands for any element or no class. Names are case-sensitive.
//
// Parse and Clear take the sheet exclusively, the readers share it, so rules
// added while layout threads read never meet a reader.
class CPDFCSS {
 public:
  CPDFCSS() = default;
  ~CPDFCSS() = default;
  CPDFCSS(const CPDFCSS& other);
  CPDFCSS& operator=(const CPDFCSS& other);

  // Adds the rules of a style sheet (attribute false: comments removed) or
  // the declarations of a style attribute (true: filed under no element and
  // no class). Throws 38301 when nothing matches in a non-empty text, and
  // 38302 to 38306 for a declaration; what came before stays.
  void Parse(const std::string& text, bool attribute);
  // Applies the element's rules, classes, SVG presentation attributes and
  // style attribute, in this order. Errors of the style attribute are logged
  // in German when a renderer is given and end only that step.
  void EvalStyle(const CXmlNode& element, CPDFBlkFormat* block, CPDFBaseFormat* base, CPDFRender* render,
                 const std::string& name, bool svg) const;
  // EvalStyle of an SVG element whose format starts, at every call with this
  // memo, from the same value (siblings copying their parent's): an element
  // whose style inputs (name, class, presentation attributes, style) an
  // earlier one had takes that one's format. Inputs naming a pattern and
  // evaluations that logged an error are evaluated each time.
  void EvalSvgStyle(const CXmlNode& element, CPDFSvgFormat* format, CPDFRender* render, const std::string& name,
                    CPDFSvgStyleMemo& memo) const;
  void ChangeFormat(CPDFBlkFormat* block, CPDFBaseFormat* base, const std::string& element,
                    const std::string& cls) const;
  // Applies the sheet's first list (that of a style attribute).
  void ChangeFormat(CPDFBlkFormat* block, CPDFBaseFormat* base) const;
  // An SVG style attribute: name:value parts separated by ';'.
  static void ChangeFormatSVG(CPDFSvgFormat* format, const std::string& text);

  bool oIsEmpty() const;
  void Clear();
  // The list of exactly that element and class, or null.
  const CPDFStyleList* pCGetList(const std::string& element, const std::string& cls) const;

 private:
  using ClassMap = std::map<std::string, CPDFStyleList>;

  static void ParseSeman(const std::string& text, std::string& kinds, std::vector<std::string>& tokens);
  static void AddStyle(const SCssDeclSpan& decl, const SCssTokens& tokens, CPDFStyleList* list);
  static void ChangeFormat(const CPDFStyleList& list, CPDFBlkFormat* block, CPDFBaseFormat* base);
  const CPDFStyleList* pCFind(const std::string& element, const std::string& cls) const;
  // EvalStyle; false when an error of the style attribute was logged.
  bool oApplyStyle(const CXmlNode& element, CPDFBlkFormat* block, CPDFBaseFormat* base, CPDFRender* render,
                   const std::string& name, bool svg) const;

  std::map<std::string, ClassMap> mRules;
  // Counts the changes of mRules (a memo of an older count is stale);
  // changed under mLock, read by EvalSvgStyle without it.
  std::atomic<std::uint64_t> muChanges{0};
  mutable std::shared_mutex mLock;
};

// The style inputs of SVG siblings and the formats they gave, for
// CPDFCSS::EvalSvgStyle; one memo per parent and sheet.
class CPDFSvgStyleMemo {
 private:
  friend class CPDFCSS;
  struct SEntry {
    // A hash of the inputs, compared before the inputs themselves.
    std::uint64_t uKey = 0;
    std::string sInputs;
    CPDFSvgFormat cFormat;
  };
  const CPDFCSS* mpSheet = nullptr;
  std::uint64_t muChanges = 0;
  std::vector<SEntry> mvEntries;
  // The entry a full memo replaces next.
  std::size_t muNext = 0;
};

// The property table and the keyword readers.
// The prototype style of the property name; throws 38302 for an unknown name.
const CPDFStyle* pCGetStyleByName(const std::string& name);
// Throws 38303 (name, value text) when the value kinds do not match the
// prototype's pattern in full.
void CheckValueType(const CPDFStyle& prototype, const std::string& kinds, const std::string& name,
                    const std::vector<std::string>& tokens, std::size_t first);
// Throws 38306 (value, name) for a value missing from the table.
DWORD uGetKeyword(const std::map<std::string, DWORD>& table, const std::string& value, const std::string& name);
// The font of a family name without case; Helvetica for an unknown one.
CPDFObjFont::eFontID eParseFontFamily(const std::string& text);
// Keyword values through uGetKeyword (38306 for an unknown one; name is the
// property the message names).
DWORD uParseLineCap(const std::string& text);
DWORD uParseLineJoin(const std::string& text);
DWORD uParseTextAlign(const std::string& text, const std::string& name);
DWORD uParseVerticalAlign(const std::string& text, const std::string& name);
