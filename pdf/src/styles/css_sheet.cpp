// The style sheet: parsing rules and style attributes, evaluating an
// element's style into its format records, SVG style attributes.
#include <algorithm>
#include <cstdint>
#include <functional>
#include <iterator>
#include <memory>
#include <mutex>
#include <span>
#include <string_view>
#include <unordered_map>

#include "folivo/document.h"
#include "folivo/message_ids.h"
#include "folivo/styles.h"
#include "fundel/exception.h"
#include "fundel/language.h"
#include "fundel/xml_dom.h"
#include "helper/attribute_text.h"
#include "layout/operators.h"
#include "styles/css_values.h"

// Turns style text into lists of styles by element and class and applies them to format records.
// Parse splits the text into tokens with a parallel string of kinds, and AddStyle files each
// declaration under mRules[element][class]. When an element is evaluated, its element rule comes
// first, then its class rules, SVG presentation attributes and style attribute, so later sources
// overwrite earlier ones. mLock guards mRules, and muChanges rises when the rules change so that
// EvalSvgStyle can drop remembered results. Parsed style attributes are kept per thread, apart
// from any sheet.
CPDFCSS::CPDFCSS(const CPDFCSS& other) {
  std::shared_lock lock(other.mLock);
  mRules = other.mRules;
}

// The rules are copied under the other sheet's lock and swapped in under this one's. The two locks
// are not held together, so threads assigning two sheets to each other cannot deadlock. The old
// rules leave in copy, which is destroyed after the lock is released.
CPDFCSS& CPDFCSS::operator=(const CPDFCSS& other) {
  if (this == &other) return *this;
  std::map<std::string, ClassMap> copy;
  {
    std::shared_lock lock(other.mLock);
    copy = other.mRules;
  }
  std::unique_lock lock(mLock);
  mRules.swap(copy);
  ++muChanges;
  return *this;
}

bool CPDFCSS::oIsEmpty() const {
  std::shared_lock lock(mLock);
  return mRules.empty();
}

void CPDFCSS::Clear() {
  std::unique_lock lock(mLock);
  mRules.clear();
  // Raised while the lock is held, so an evaluation that reads the new count has to wait for the
  // lock and then sees the emptied rules.
  ++muChanges;
}

void CPDFCSS::ParseSeman(const std::string& text, std::string& kinds, std::vector<std::string>& tokens) {
  SCssTokens out;
  CssMatch::Tokenise(text, out);
  kinds = std::move(out.sKinds);
  tokens = std::move(out.vTokens);
}

// Looks up the prototype for the property, checks the kinds of the value against its pattern, and
// fills a new style made by the prototype. An unknown property, a value of the wrong kind or a bad
// keyword throws, and the list is then unchanged by this declaration.
void CPDFCSS::AddStyle(const SCssDeclSpan& decl, const SCssTokens& tokens, CPDFStyleList* list) {
  std::string name;
  // A property name may span several tokens, so they are joined without a separator before the
  // lookup.
  for (std::size_t i = decl.uPropBegin; i < decl.uPropEnd; ++i) name += tokens.vTokens[i];
  const CPDFStyle* prototype = pCGetStyleByName(name);
  // One kind character stands for one token, so the same indices cut the value out of sKinds and
  // vTokens.
  CheckValueType(*prototype, tokens.sKinds.substr(decl.uValueBegin, decl.uValueEnd - decl.uValueBegin), name,
                 tokens.vTokens, decl.uValueBegin);
  // Pointers into tokens, not copies: the tokens must outlive the SetValue call.
  std::vector<const std::string*> value;
  value.reserve(decl.uValueEnd - decl.uValueBegin);
  for (std::size_t i = decl.uValueBegin; i < decl.uValueEnd; ++i) value.push_back(&tokens.vTokens[i]);
  // Held by a unique_ptr because SetValue may throw. It is released before AddToList, which takes
  // ownership: the style ends up in the list, or a shorthand files its parts and deletes itself.
  std::unique_ptr<CPDFStyle> style(prototype->pCCreate());
  style->SetValue(name, value);
  style.release()->AddToList(list);
}

// Adds to the rules already held; empty text changes nothing. With attribute set, the text is a
// bare declaration list, filed under an empty element and an empty class. A throw part way leaves
// the declarations filed before it in the sheet.
void CPDFCSS::Parse(const std::string& text, bool attribute) {
  if (text.empty()) return;
  SCssTokens tokens;
  // Tokenising needs no shared state, so it is done before the exclusive lock is taken.
  ParseSeman(attribute ? text : CssMatch::sRemoveComments(text), tokens.sKinds, tokens.vTokens);
  const std::string& kinds = tokens.sKinds;
  std::unique_lock lock(mLock);
  ++muChanges;
  SCssRuleMatch match;
  std::size_t from = 0;
  bool first = true;
  for (;;) {
    const bool found = attribute ? CssMatch::oSearchDeclList(kinds, from, match) : CssMatch::oSearchRule(kinds, from, match);
    if (!found) {
      // Text without a single match is an error. After the first match, a failed search just ends
      // the parse and keeps what was read.
      if (first) throw CVXExceptionA(folivo_msg::kCSSSyntaxError, std::string());
      break;
    }
    first = false;
    std::string element, cls;
    if (!attribute) {
      const std::size_t s = match.uSelBegin;
      const std::size_t length = match.uSelEnd - s;
      // The token count tells the selector's form: one token is an element, two are a mark and a
      // class, three are an element, a mark and a class. So ".note" gives an empty element with
      // class "note", and "p.note" gives both names.
      if (length == 1) {
        element = tokens.vTokens[s];
      } else if (length == 2) {
        cls = tokens.vTokens[s + 1];
      } else {
        element = tokens.vTokens[s];
        cls = tokens.vTokens[s + 2];
      }
    }
    // Repeated selectors share one list, where a later declaration of the same style code replaces
    // the earlier one.
    CPDFStyleList& list = mRules[element][cls];
    for (const SCssDeclSpan& decl : match.vDecls) AddStyle(decl, tokens, &list);
    from = match.uEnd;
  }
}

// Takes no lock, since callers such as oApplyStyle already hold mLock and must not lock it again.
// Null means that there is no such rule.
const CPDFStyleList* CPDFCSS::pCFind(const std::string& element, const std::string& cls) const {
  const auto outer = mRules.find(element);
  if (outer == mRules.end()) return nullptr;
  const auto inner = outer->second.find(cls);
  return inner != outer->second.end() ? &inner->second : nullptr;
}

const CPDFStyleList* CPDFCSS::pCGetList(const std::string& element, const std::string& cls) const {
  std::shared_lock lock(mLock);
  return pCFind(element, cls);
}

// Either format may be null and is then skipped. The block call also gets the base format, because
// some block values, such as padding in em, are worked out from its font size.
void CPDFCSS::ChangeFormat(const CPDFStyleList& list, CPDFBlkFormat* block, CPDFBaseFormat* base) {
  for (const auto& entry : list.rGetStyles()) {
    if (block) entry.second->ChangeFormat(block, base);
    if (base) entry.second->ChangeFormat(base);
  }
}

void CPDFCSS::ChangeFormat(CPDFBlkFormat* block, CPDFBaseFormat* base, const std::string& element,
                           const std::string& cls) const {
  std::shared_lock lock(mLock);
  if (const CPDFStyleList* list = pCFind(element, cls)) ChangeFormat(*list, block, base);
}

// Applies the first list in key order. For a sheet parsed from a style attribute that is the list
// under the two empty names.
void CPDFCSS::ChangeFormat(CPDFBlkFormat* block, CPDFBaseFormat* base) const {
  std::shared_lock lock(mLock);
  if (mRules.empty() || mRules.begin()->second.empty()) return;
  ChangeFormat(mRules.begin()->second.begin()->second, block, base);
}

namespace folivo_css_sheet {

// The SVG presentation attributes, applied after the rules in this order (a
// font's family before its weight and style).
enum : std::size_t {
  // The numbers double as indices into kPresentationNames, so a new attribute must be inserted at
  // the same place in both. For example, kFontFamily is 6 and "font-family" is entry 6 + 2 of
  // kSvgStyleInputs.
  kStroke, kFill, kOpacity, kStrokeWidth, kTextAnchor, kBaseline, kFontFamily, kFontSize,
  kFontWeight, kFontStyle, kDashArray, kLineJoin, kLineCap, kMiterLimit, kCount
};
// The attributes an SVG element's style is evaluated from: class, style and
// the presentation attributes.
constexpr const char* kSvgStyleInputs[2 + kCount] = {
    "class",       "style",
    "stroke",      "fill",      "opacity",     "stroke-width", "text-anchor",      "dominant-baseline",
    "font-family", "font-size", "font-weight", "font-style",   "stroke-dasharray", "stroke-linejoin",
    "stroke-linecap", "stroke-miterlimit"};
constexpr const char* const* kPresentationNames = kSvgStyleInputs + 2;
constexpr folivo_attributes::CAttribNameSet kSvgStyleInputSet(kSvgStyleInputs);

// Reads all the texts in one call and treats an empty one as not given, so the format keeps its
// value there. Unknown colours and keywords throw.
void ApplyPresentation(const CXmlNode& element, CPDFSvgFormat* f) {
  const char* const* kNames = kPresentationNames;
  std::string values[kCount];
  folivo_attributes::ReadAttribTexts(element, kNames, kCount, values);
  auto has = [&](std::size_t name) { return !values[name].empty(); };
  if (has(kStroke)) f->SetStrokeColor(uGetColorFromTextA(values[kStroke]));
  if (has(kFill)) f->SetFillColor(uGetColorFromTextA(values[kFill]));
  if (has(kOpacity)) f->SetOpacity(dGetPlainNumber(values[kOpacity], 1.0));
  if (has(kStrokeWidth)) f->SetStrokeWidth(dGetLength(values[kStrokeWidth], nullptr, false));
  if (has(kTextAnchor)) f->muTextAlign = uParseTextAlign(values[kTextAnchor], "text-anchor");
  if (has(kBaseline)) f->muVerticalAlign = uParseVerticalAlign(values[kBaseline], "dominant-baseline");
  if (has(kFontFamily)) f->meFont = CPDFObjFont::eGetFontFrom(f->meFont, eParseFontFamily(values[kFontFamily]));
  if (has(kFontSize)) {
    // With no relative flag passed, em counts 9.6 points: "2em" gives a size of 19.2 and a line
    // height of 22.08.
    f->mdFontSize = dGetLength(values[kFontSize], nullptr, false);
    f->mdLineHeight = 1.15 * f->mdFontSize;
  }
  if (has(kFontWeight)) f->meFont = CPDFObjFont::eGetFontStyleBold(f->meFont, values[kFontWeight] == "bold");
  if (has(kFontStyle)) f->meFont = CPDFObjFont::eGetFontStyleItalic(f->meFont, values[kFontStyle] == "italic");
  if (has(kDashArray)) f->SetDashArray(vParseDashArray(values[kDashArray]));
  if (has(kLineJoin)) f->SetLineJoin(uParseLineJoin(values[kLineJoin]));
  if (has(kLineCap)) f->SetLineCap(uParseLineCap(values[kLineCap]));
  if (has(kMiterLimit)) f->SetMiterLimit(dGetLength(values[kMiterLimit], nullptr, false));
}

// True when the text holds "url" in any case: a colour naming a pattern,
// which depends on the patterns the document has when it is read.
bool oNamesPattern(std::string_view text) {
  // A search for each case of the first letter (most texts hold neither).
  for (const char u : {'u', 'U'}) {
    // The bound at + 3 <= size keeps both following characters inside the text, and setting bit
    // 0x20 folds the letters to lower case. "URL(#a)" is found through the second pass of the
    // outer loop.
    for (std::size_t at = text.find(u); at != std::string_view::npos && at + 3 <= text.size(); at = text.find(u, at + 1))
      if ((text[at + 1] | 0x20) == 'r' && (text[at + 2] | 0x20) == 'l') return true;
  }
  return false;
}

// The declarations of style attributes this thread parsed without error,
// by text. Texts that name a pattern are not kept: their colour depends on
// the patterns the document has when they are read.
class CStyleAttributeCache {
 public:
  // The pointer leads into the map, so it must be used before the next Remember, which may clear
  // the map.
  const CPDFStyleList* pCFind(const std::string& text) const {
    const auto found = mLists.find(text);
    return found != mLists.end() ? &found->second : nullptr;
  }
  void Remember(const std::string& text, const CPDFStyleList& list) {
    if (oNamesPattern(text)) return;
    // At 1024 texts the whole cache is dropped, which bounds its size without tracking the age of
    // entries.
    if (mLists.size() >= 1024) mLists.clear();
    mLists.emplace(text, list);
  }

 private:
  std::unordered_map<std::string, CPDFStyleList> mLists;
};

// One cache per thread, so lookups and insertions need no lock.
CStyleAttributeCache& rStyleAttributeCache() {
  thread_local CStyleAttributeCache cache;
  return cache;
}

// The style inputs of an SVG element as one text: the name, then each
// attribute's index (plus one) and value ended by a NUL (names and values
// hold none).
std::string sStyleInputs(std::string_view name, std::span<const folivo_attributes::SAttribValue> inputs) {
  std::string text(name);
  text += '\0';
  for (const folivo_attributes::SAttribValue& input : inputs) {
    // The plus one keeps "class", index 0, from looking like the NUL that ends a value. Element
    // "rect" with class "a" gives "rect", NUL, 1, "a", NUL.
    text += static_cast<char>(input.uName + 1);
    text += input.svText;
    text += '\0';
  }
  return text;
}

// True when sStyleInputs(name, inputs) would give the stored text, compared
// where the inputs stand.
bool oSameStyleInputs(std::string_view stored, std::string_view name,
                      std::span<const folivo_attributes::SAttribValue> inputs) {
  // Position in the stored text up to which everything has matched; it does not pass the end, so
  // the subtraction in take cannot wrap.
  std::size_t at = 0;
  auto take = [&](std::string_view piece) {
    if (stored.size() - at < piece.size() || stored.compare(at, piece.size(), piece) != 0) return false;
    at += piece.size();
    return true;
  };
  auto takeChar = [&](char c) { return at < stored.size() && stored[at++] == c; };
  if (!take(name) || !takeChar('\0')) return false;
  for (const folivo_attributes::SAttribValue& input : inputs)
    if (!takeChar(static_cast<char>(input.uName + 1)) || !take(input.svText) || !takeChar('\0')) return false;
  // Stored text that goes on after the last input belongs to an element with more attributes and
  // is no match.
  return at == stored.size();
}

}  // namespace folivo_css_sheet

void CPDFCSS::EvalStyle(const CXmlNode& element, CPDFBlkFormat* block, CPDFBaseFormat* base, CPDFRender* render,
                        const std::string& name, bool svg) const {
  oApplyStyle(element, block, base, render, name, svg);
}

// On a hit the remembered format replaces *format whole. The key covers the name and the
// attributes but not the values *format came with, so one memo suits calls that start from equal
// formats.
void CPDFCSS::EvalSvgStyle(const CXmlNode& element, CPDFSvgFormat* format, CPDFRender* render,
                           const std::string& name, CPDFSvgStyleMemo& memo) const {
  // What oApplyStyle reads: the name and the style's attributes, viewed in
  // the element; kept when all are plain text and none names a pattern (the
  // memo holds no such inputs, so only a new entry is checked for one).
  using namespace folivo_css_sheet;
  folivo_attributes::SAttribValue inputs[std::size(kSvgStyleInputs)];
  const std::size_t count = folivo_attributes::uViewAttribTexts(element, kSvgStyleInputSet, inputs);
  const bool viewed = count != folivo_attributes::kNotViewed;
  // The hash is a quick filter; oSameStyleInputs decides, so two inputs with the same key cost no
  // more than an extra comparison. Mixing in uName separates stroke="red" from fill="red".
  std::uint64_t key = std::hash<std::string_view>()(name);
  for (std::size_t i = 0; viewed && i < count; ++i)
    key = (key ^ (std::hash<std::string_view>()(inputs[i].svText) + inputs[i].uName)) * 0x100000001B3u;
  // Read before the rules are applied. If the sheet changes in between, the entry is stored under
  // the old count and the next call discards it.
  const std::uint64_t changes = muChanges.load(std::memory_order_acquire);
  if (memo.mpSheet != this || memo.muChanges != changes) {
    memo.mvEntries.clear();
    memo.mpSheet = this;
    memo.muChanges = changes;
  }
  const std::span<const folivo_attributes::SAttribValue> views(inputs, viewed ? count : 0);
  if (viewed)
    for (const CPDFSvgStyleMemo::SEntry& entry : memo.mvEntries)
      if (entry.uKey == key && oSameStyleInputs(entry.sInputs, name, views)) {
        *format = entry.cFormat;
        return;
      }
  // A failed style attribute is not remembered, so a repeat is evaluated again and its message
  // logged again.
  if (!oApplyStyle(element, nullptr, format, render, name, true) || !viewed) return;
  if (oNamesPattern(name) ||
      std::any_of(views.begin(), views.end(), [](const auto& input) { return oNamesPattern(input.svText); }))
    return;
  // A full memo takes the new entry in place of the oldest.
  constexpr std::size_t kMostEntries = 16;
  CPDFSvgStyleMemo::SEntry entry{key, sStyleInputs(name, views), *format};
  if (memo.mvEntries.size() < kMostEntries) {
    memo.mvEntries.push_back(std::move(entry));
  } else {
    memo.mvEntries[memo.muNext] = std::move(entry);
    memo.muNext = (memo.muNext + 1) % kMostEntries;
  }
}

// For name "p" and class "a b" the order is p, .a, p.a, .b, p.b, then the attributes. Returns
// false when the style attribute could not be read; whatever was applied before it stays in the
// formats.
bool CPDFCSS::oApplyStyle(const CXmlNode& element, CPDFBlkFormat* block, CPDFBaseFormat* base, CPDFRender* render,
                          const std::string& name, bool svg) const {
  {
    std::shared_lock lock(mLock);
    if (const CPDFStyleList* list = pCFind(name, std::string())) ChangeFormat(*list, block, base);
    const std::string classes = folivo_attributes::sAttribText(element, "class");
    std::size_t p = 0;
    static const std::string kNoElement;
    while (p < classes.size()) {
      if (classes[p] == ' ') {
        ++p;
        continue;
      }
      std::size_t end = classes.find(' ', p);
      if (end == std::string::npos) end = classes.size();
      const std::string cls = classes.substr(p, end - p);
      if (const CPDFStyleList* list = pCFind(kNoElement, cls)) ChangeFormat(*list, block, base);
      if (const CPDFStyleList* list = pCFind(name, cls)) ChangeFormat(*list, block, base);
      p = end;
    }
  }
  // The svg flag promises that base is a CPDFSvgFormat, as the cast is not checked. This call
  // stands outside the try below, so its exceptions reach the caller.
  if (svg) folivo_css_sheet::ApplyPresentation(element, static_cast<CPDFSvgFormat*>(base));
  const std::string style = folivo_attributes::sAttribText(element, "style");
  if (style.empty()) return true;
  try {
    if (svg) {
      ChangeFormatSVG(static_cast<CPDFSvgFormat*>(base), style);
    } else if (const CPDFStyleList* cached = folivo_css_sheet::rStyleAttributeCache().pCFind(style)) {
      ChangeFormat(*cached, block, base);
    } else {
      CPDFCSS sheet;
      // Parse throws before anything is applied or cached, so one bad declaration here drops the
      // whole attribute. ChangeFormatSVG differs: it applies declarations as it reads them.
      sheet.Parse(style, true);
      sheet.ChangeFormat(block, base);
      if (const CPDFStyleList* list = sheet.pCFind(std::string(), std::string()))
        folivo_css_sheet::rStyleAttributeCache().Remember(style, *list);
    }
  } catch (const CVXExceptionA& e) {
    if (render) render->rCGetPDFMain().LogIntern(e.sGetMsg(static_cast<DWORD>(eLangGerman)));
    return false;
  }
  return true;
}

// Splits at semicolons by hand instead of using the tokeniser. Parts without a colon are skipped,
// and an unsupported property throws after the parts before it have taken effect.
void CPDFCSS::ChangeFormatSVG(CPDFSvgFormat* f, const std::string& text) {
  if (!f) return;
  // Letter spacing is held back to the end because a relative one needs the final font size, even
  // if font-size comes later in the text.
  bool spacing = false, spacingRelative = false;
  double spacingValue = 0;
  std::size_t start = 0;
  for (;;) {
    const std::size_t semicolon = text.find(';', start);
    const std::size_t end = semicolon == std::string::npos ? text.size() : semicolon;
    const std::size_t first = text.find_first_not_of(' ', start);
    if (first != std::string::npos && first < end) {
      const std::size_t colon = text.find(':', first);
      if (colon != std::string::npos && colon < end) {
        const std::string name = text.substr(first, colon - first);
        std::size_t v = colon + 1;
        while (v < end && (text[v] == ':' || text[v] == ' ')) ++v;
        std::size_t vEnd = text.find(' ', v);
        if (vEnd == std::string::npos || vEnd > end) vEnd = end;
        const std::string value = text.substr(v, vEnd - v);
        // A part with an empty value sets nothing.
        if (!value.empty()) {
          if (name == "stroke") {
            f->SetStrokeColor(uGetColorFromTextA(value));
          } else if (name == "fill") {
            f->SetFillColor(uGetColorFromTextA(value));
          } else if (name == "stroke-width") {
            // A bare number counts as pixels here: "2" gives 1.5 points.
            f->SetStrokeWidth(dGetLength(value, nullptr, true));
          } else if (name == "stroke-dasharray") {
            f->SetDashArray(vParseDashArray(value));
          } else if (name == "text-anchor") {
            f->muTextAlign = uParseTextAlign(value, "text-anchor");
          } else if (name == "font-size") {
            bool relative = false;
            const double size = dGetLength(value, &relative, false);
            // A relative size multiplies the current one: "2em" on 12 points gives 24, with a line
            // height of 27.6.
            f->mdFontSize = relative ? size * f->mdFontSize : size;
            f->mdLineHeight = 1.15 * f->mdFontSize;
          } else if (name == "opacity") {
            f->SetOpacity(dGetPlainNumber(value, 1.0));
          } else if (name == "stroke-linejoin") {
            f->SetLineJoin(uParseLineJoin(value));
          } else if (name == "stroke-linecap") {
            f->SetLineCap(uParseLineCap(value));
          } else if (name == "stroke-miterlimit") {
            f->SetMiterLimit(dGetLength(value, nullptr, false));
          } else if (name == "font-family") {
            f->meFont = CPDFObjFont::eGetFontFrom(f->meFont, eParseFontFamily(value));
          } else if (name == "letter-spacing") {
            spacing = true;
            spacingRelative = false;
            spacingValue = dGetLength(value, &spacingRelative, false);
          } else if (name == "font-weight") {
            f->meFont = CPDFObjFont::eGetFontStyleBold(f->meFont, value == "bold");
          } else if (name == "font-style") {
            f->meFont = CPDFObjFont::eGetFontStyleItalic(f->meFont, value == "italic");
          } else if (name == "dominant-baseline") {
            f->muVerticalAlign = uParseVerticalAlign(value, "dominant-baseline");
          } else if (name != "fill-rule" && name != "background-color") {
            throw CVXExceptionA(folivo_msg::kPDFCSSPropertyNotSupported, name);
          }
        }
      }
    }
    if (semicolon == std::string::npos) break;
    start = semicolon + 1;
  }
  // An em counts half the font size: "0.2em" at 10 points gives 1 point.
  if (spacing) f->mdLetterSpacing = spacingRelative ? spacingValue * f->mdFontSize * 0.5 : spacingValue;
}

// Clears the box values and the background to white. Text alignment, list type, display and the
// keep flags are left as they stand.
void CPDFBlkFormat::Reset() {
  for (int side = 0; side < 4; ++side) {
    mdMargin[side] = 0;
    mdBorderWidth[side] = 0;
    mdPadding[side] = 0;
    muBorderColor[side] = 0;
  }
  mdHeight = 0;
  muVerticalAlign = 0;
  muBackgroundColor = 0xFFFFFFu;
}
