// Iterative matchers of the style parser. Each accepts exactly what its
// ECMAScript expression accepts, alternatives tried leftmost first; none
// recurses or backtracks, so long texts need no stack.
#include <cstring>

#include "folivo/styles.h"

namespace folivo_css_match {

bool oIsDigit(char c) { return c >= '0' && c <= '9'; }
bool oIsAlpha(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool oIsHex(char c) { return oIsDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }
// \s of the C locale.
bool oIsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

bool oStartsWith(const std::string& s, std::size_t p, const char* prefix) {
  const std::size_t n = std::strlen(prefix);
  return p + n <= s.size() && s.compare(p, n, prefix) == 0;
}

// Gives a position, not a length: the first place from p that holds no digit, which is p itself
// when there is none. The uMatch functions for text give a length instead, with 0 for no match.
std::size_t uDigits(const std::string& s, std::size_t p) {
  while (p < s.size() && oIsDigit(s[p])) ++p;
  return p;
}

// (?:rgb|RGB)\(\d+,\s*\d+,\s*\d+\)
std::size_t uMatchRgb(const std::string& s, std::size_t p) {
  if (!oStartsWith(s, p, "rgb(") && !oStartsWith(s, p, "RGB(")) return 0;
  std::size_t q = p + 4;
  for (int part = 0; part < 3; ++part) {
    if (part > 0) {
      if (q >= s.size() || s[q] != ',') return 0;
      ++q;
      while (q < s.size() && oIsSpace(s[q])) ++q;
    }
    const std::size_t e = uDigits(s, q);
    if (e == q) return 0;
    q = e;
  }
  // White space is accepted only after a comma, so "rgb(1, 2,3)" matches with length 11 and "rgb(
  // 1,2,3)" does not.
  if (q >= s.size() || s[q] != ')') return 0;
  return q + 1 - p;
}

// Where the next ')' stands, kept over a left-to-right search so that many
// openings without an end cost one scan.
struct SCloseCache {
  std::size_t uFrom = std::string::npos;
  std::size_t uClose = std::string::npos;

  std::size_t uFind(const std::string& s, std::size_t from) {
    // The kept answer holds for any start from uFrom up to uClose, and for every later start when
    // no ')' was found. Other starts search again. A cache serves one text only, since nothing
    // here notices a change of text.
    if (uFrom == std::string::npos || from < uFrom || (uClose != std::string::npos && from > uClose)) {
      uFrom = from;
      uClose = s.find(')', from);
    }
    return uClose;
  }
};

// (?:url|URL)\(#[^)]+\)
std::size_t uMatchUrl(const std::string& s, std::size_t p, SCloseCache& cache) {
  if (!oStartsWith(s, p, "url(#") && !oStartsWith(s, p, "URL(#")) return 0;
  const std::size_t close = cache.uFind(s, p + 5);
  // The name between '#' and ')' must have at least one character, so "url(#)" is no match.
  if (close == std::string::npos || close == p + 5) return 0;
  return close + 1 - p;
}

// [0-9]+(,[0-9]+)+
std::size_t uMatchDigitList(const std::string& s, std::size_t p) {
  std::size_t q = uDigits(s, p);
  if (q == p) return 0;
  std::size_t groups = 0;
  // A comma is taken only with a digit behind it: "1,2,x" matches "1,2" and leaves the second
  // comma. A single number such as "12" has no group and is left to uMatchNumber.
  while (q + 1 < s.size() && s[q] == ',' && oIsDigit(s[q + 1])) {
    q = uDigits(s, q + 1);
    ++groups;
  }
  return groups ? q - p : 0;
}

// -?[0-9.]+(?:pt|px|em|%|ex)?
std::size_t uMatchNumber(const std::string& s, std::size_t p) {
  std::size_t q = p;
  if (q < s.size() && s[q] == '-') ++q;
  const std::size_t digits = q;
  while (q < s.size() && (oIsDigit(s[q]) || s[q] == '.')) ++q;
  // A lone '-' fails here and becomes a token of its own at the end of uMatchToken. A lone '.'
  // passes as a number of length 1, and Tokenise tells it apart by its size.
  if (q == digits) return 0;
  if (oStartsWith(s, q, "pt") || oStartsWith(s, q, "px") || oStartsWith(s, q, "em") || oStartsWith(s, q, "ex"))
    q += 2;
  else if (q < s.size() && s[q] == '%')
    ++q;
  return q - p;
}

// The order decides the result. The rgb and url forms come before the plain word, which would
// otherwise take just "rgb" or "url", and the digit list comes before the number, which would stop
// "1,2" after the 1. The position p must lie inside the text.
std::size_t uMatchToken(const std::string& s, std::size_t p, SCloseCache& cache) {
  if (std::size_t n = uMatchRgb(s, p)) return n;
  if (std::size_t n = uMatchUrl(s, p, cache)) return n;
  if (oIsAlpha(s[p])) {
    std::size_t q = p + 1;
    while (q < s.size() && (oIsAlpha(s[q]) || oIsDigit(s[q]))) ++q;
    return q - p;
  }
  if (std::size_t n = uMatchDigitList(s, p)) return n;
  if (std::size_t n = uMatchNumber(s, p)) return n;
  if (s[p] == '#') {
    std::size_t q = p + 1;
    while (q < s.size() && q < p + 7 && oIsHex(s[q])) ++q;
    // At most six hex digits are read, and three to five count as three: "#abcd" gives "#abc", and
    // the search goes on at "d".
    if (q - p - 1 >= 6) return 7;
    if (q - p - 1 >= 3) return 4;
    return 0;
  }
  // strchr also finds the terminating zero of its list, so a zero character in the text has to be
  // excluded separately.
  return std::strchr("-.{};:", s[p]) && s[p] != '\0' ? 1 : 0;
}

// w(?:-w)* from p: the end, or p when nothing matches.
std::size_t uMatchProp(const std::string& k, std::size_t p, std::size_t limit) {
  // From here on the matchers read the kinds string, one letter per token, so positions are token
  // indexes. A property such as margin-left is "w-w" there.
  if (p >= limit || k[p] != 'w') return p;
  std::size_t q = p + 1;
  while (q + 1 < limit && k[q] == '-' && k[q + 1] == 'w') q += 2;
  return q;
}

bool oIsValueKind(char c) { return c == 'w' || c == 'u' || c == 'c' || c == 'a'; }

// The ends of (w-w|[wuca]+|r) from p, in the order of the alternatives.
std::size_t uValueFirst(const std::string& k, std::size_t p, std::size_t limit) {
  // The three value matchers return 0 for no match. That cannot be mistaken for an end, because a
  // value stands behind a property and a colon.
  if (p + 3 <= limit && k[p] == 'w' && k[p + 1] == '-' && k[p + 2] == 'w') return p + 3;
  return 0;
}
std::size_t uValueRun(const std::string& k, std::size_t p, std::size_t limit) {
  std::size_t q = p;
  while (q < limit && oIsValueKind(k[q])) ++q;
  return q > p ? q : 0;
}
std::size_t uValueRef(const std::string& k, std::size_t p, std::size_t limit) {
  return p < limit && k[p] == 'r' ? p + 1 : 0;
}

// A declaration at p whose value must be followed by one of the given
// letters (null: anything may follow, the first alternative that matches
// counts).
bool oDeclAt(const std::string& k, std::size_t p, std::size_t limit, const char* follow, SCssDeclSpan& decl) {
  const std::size_t prop = uMatchProp(k, p, limit);
  if (prop == p || prop >= limit || k[prop] != ':') return false;
  const std::size_t v = prop + 1;
  const std::size_t ends[3] = {uValueFirst(k, v, limit), uValueRun(k, v, limit), uValueRef(k, v, limit)};
  for (std::size_t end : ends) {
    if (!end) continue;
    // This check stands in for backtracking. Only the longest run of value letters needs a test,
    // since a shorter one would be followed by another value letter and never by ';' or '}'.
    if (follow && (end >= limit || !std::strchr(follow, k[end]))) continue;
    decl = {p, prop, v, end};
    return true;
  }
  return false;
}

// The declarations after the first: (?:;decl)* with its tail check left to
// the caller.
std::size_t uDeclRest(const std::string& k, std::size_t q, const char* follow, std::vector<SCssDeclSpan>& decls) {
  SCssDeclSpan decl{};
  // A ';' with no declaration behind it is not consumed: q stays on it, and the callers take it as
  // the optional last one.
  while (q < k.size() && k[q] == ';' && oDeclAt(k, q + 1, k.size(), follow, decl)) {
    decls.push_back(decl);
    q = decl.uValueEnd;
  }
  return q;
}

// A rule exactly at p; the end or 0.
std::size_t uRuleAt(const std::string& k, std::size_t p, SCssRuleMatch& m) {
  // Three selector shapes are known: "w{", ".w{" and "w.w{". selEnd is the index of the brace, at
  // least 1, so 0 can mean none.
  std::size_t selEnd = 0;
  if (k[p] == 'w' && p + 1 < k.size() && k[p + 1] == '{')
    selEnd = p + 1;
  else if (k[p] == '.' && p + 2 < k.size() && k[p + 1] == 'w' && k[p + 2] == '{')
    selEnd = p + 2;
  else if (k[p] == 'w' && p + 3 < k.size() && k[p + 1] == '.' && k[p + 2] == 'w' && k[p + 3] == '{')
    selEnd = p + 3;
  if (!selEnd) return 0;
  // The declarations in m are overwritten even when the rule fails further on; the positions are
  // set only on success.
  m.vDecls.clear();
  SCssDeclSpan first{};
  if (!oDeclAt(k, selEnd + 1, k.size(), ";}", first)) return 0;
  m.vDecls.push_back(first);
  // For "w{w:u;w:c;}" the first value ends at 5 and the second at 9. The last ';' moves q to 10,
  // where the brace stands, so uEnd becomes 11.
  std::size_t q = uDeclRest(k, first.uValueEnd, ";}", m.vDecls);
  if (q < k.size() && k[q] == ';') ++q;
  if (q >= k.size() || k[q] != '}') return 0;
  m.uBegin = p;
  m.uEnd = q + 1;
  m.uSelBegin = p;
  m.uSelEnd = selEnd;
  return m.uEnd;
}

}  // namespace folivo_css_match

namespace folivo_css_match {
bool oSearchTokenCached(const std::string& text, std::size_t from, std::size_t& begin, std::size_t& end,
                        SCloseCache& cache) {
  // Characters that start no token, such as spaces, are stepped over silently.
  for (std::size_t p = from; p < text.size(); ++p) {
    if (std::size_t n = uMatchToken(text, p, cache)) {
      begin = p;
      end = p + n;
      return true;
    }
  }
  return false;
}
}  // namespace folivo_css_match

bool CssMatch::oSearchToken(const std::string& text, std::size_t from, std::size_t& begin, std::size_t& end) {
  // The cache lives for this one call. Tokenise keeps one over the whole text instead.
  folivo_css_match::SCloseCache cache;
  return folivo_css_match::oSearchTokenCached(text, from, begin, end, cache);
}

bool CssMatch::oSearchDecl(const std::string& kinds, std::size_t from, std::size_t limit, SCssDeclSpan& decl) {
  for (std::size_t p = from; p < limit;) {
    const std::size_t prop = folivo_css_match::uMatchProp(kinds, p, limit);
    if (prop == p) {
      ++p;
      continue;
    }
    if (folivo_css_match::oDeclAt(kinds, p, limit, nullptr, decl)) return true;
    // A start inside the same property chain fails the same way.
    p = prop;
  }
  return false;
}

bool CssMatch::oSearchDeclList(const std::string& kinds, std::size_t from, SCssRuleMatch& match) {
  SCssDeclSpan first{};
  if (!oSearchDecl(kinds, from, kinds.size(), first)) return false;
  match.vDecls.assign(1, first);
  std::size_t q = folivo_css_match::uDeclRest(kinds, first.uValueEnd, nullptr, match.vDecls);
  if (q < kinds.size() && kinds[q] == ';') ++q;
  match.uBegin = first.uPropBegin;
  match.uEnd = q;
  // An empty selector span at the first property: the list stands without a selector or braces.
  match.uSelBegin = match.uSelEnd = first.uPropBegin;
  return true;
}

bool CssMatch::oSearchRule(const std::string& kinds, std::size_t from, SCssRuleMatch& match) {
  for (std::size_t p = from; p < kinds.size(); ++p)
    if (folivo_css_match::uRuleAt(kinds, p, match)) return true;
  return false;
}

std::string CssMatch::sRemoveComments(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  std::size_t p = 0;
  for (;;) {
    const std::size_t open = text.find("/*", p);
    if (open == std::string::npos) break;
    const std::size_t close = text.find("*/", open + 2);
    // Without an end no later opening has one either.
    if (close == std::string::npos) break;
    out.append(text, p, open - p);
    p = close + 2;
  }
  out.append(text, p, std::string::npos);
  return out;
}

// Tokens and kinds are appended in step, so letter i describes token i, provided out held equally
// many of both before. "p{color:#fff}" gives six tokens and the kinds "w{w:c}".
void CssMatch::Tokenise(const std::string& text, SCssTokens& out) {
  std::size_t from = 0, begin = 0, end = 0;
  folivo_css_match::SCloseCache cache;
  while (folivo_css_match::oSearchTokenCached(text, from, begin, end, cache)) {
    out.vTokens.emplace_back(text, begin, end - begin);
    const std::string& t = out.vTokens.back();
    const char c = t[0];
    char kind;
    // The first character settles most kinds. A '-' or '.' alone stands for itself, while "-5px"
    // and ".5em" are numbers, and a comma makes "1,2" a digit list.
    if (c == '#')
      kind = 'c';
    else if (c == '-' || c == '.')
      kind = t.size() == 1 ? c : 'u';
    else if (std::strchr("{};:", c))
      kind = c;
    else if (folivo_css_match::oIsDigit(c))
      kind = t.find(',') != std::string::npos ? 'a' : 'u';
    else if (t.size() >= 3 && (t.compare(0, 3, "rgb") == 0 || t.compare(0, 3, "RGB") == 0))
      kind = 'c';
    else if (t.size() >= 3 && (t.compare(0, 3, "url") == 0 || t.compare(0, 3, "URL") == 0))
      kind = 'r';
    else
      kind = 'w';
    out.sKinds += kind;
    from = end;
  }
}
