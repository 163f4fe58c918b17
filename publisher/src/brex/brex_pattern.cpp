// The value patterns of the structure rules: XML Schema regular expressions
// over libxml2's automata. A compiled pattern is only read afterwards, so the
// copies of a rule share it, also across the checking threads.
#include <libxml/xmlerror.h>
#include <libxml/xmlregexp.h>

#include "brex/brex.h"
#include "win/utf8.h"

namespace pressel_brex_pattern {
void IgnoreRegexpError(void*, xmlErrorPtr) {}

// Compiles without letting libxml2 print the reason; null when the text is
// no regular expression.
xmlRegexpPtr pCompileQuietly(const std::string& utf8) {
  const xmlStructuredErrorFunc previous = xmlStructuredError;
  void* const previousContext = xmlStructuredErrorContext;
  xmlSetStructuredErrorFunc(nullptr, IgnoreRegexpError);
  xmlRegexpPtr compiled = xmlRegexpCompile(reinterpret_cast<const xmlChar*>(utf8.c_str()));
  xmlSetStructuredErrorFunc(previousContext, previous);
  xmlResetLastError();
  return compiled;
}

// The pattern with each escape of a character that needs none ("\ " in
// business rules written for other regular-expression dialects) made the
// character itself, which is what such an escape means there; the escapes
// XML Schema knows stay. Empty when there is no such escape.
std::string sPlainOrdinaryEscapes(const std::string& utf8) {
  static const std::string kEscapable = "nrt\\|.?*+(){}-[]^sSiIcCdDwWpP";
  std::string out;
  bool changed = false;
  for (std::size_t i = 0; i < utf8.size(); ++i) {
    if (utf8[i] != '\\' || i + 1 == utf8.size()) {
      out += utf8[i];
      continue;
    }
    const char next = utf8[i + 1];
    if (kEscapable.find(next) == std::string::npos && static_cast<unsigned char>(next) < 0x80) {
      changed = true;
    } else {
      out += '\\';
    }
    out += next;
    ++i;
  }
  return changed ? out : std::string();
}
}  // namespace pressel_brex_pattern

CBrexPattern::CBrexPattern(const std::wstring& text) : msText(text) {
  const std::string utf8 = sUtf16ToUtf8(text);
  // An empty pattern would match the empty value only: it is refused like
  // one that does not compile.
  if (text.empty() || utf8.find('\0') != std::string::npos) return;
  xmlRegexpPtr compiled = pressel_brex_pattern::pCompileQuietly(utf8);
  if (compiled == nullptr) {
    const std::string plain = pressel_brex_pattern::sPlainOrdinaryEscapes(utf8);
    if (!plain.empty()) compiled = pressel_brex_pattern::pCompileQuietly(plain);
  }
  if (compiled != nullptr) mpCompiled.reset(compiled, xmlRegFreeRegexp);
}

bool CBrexPattern::oMatches(const std::wstring& value) const {
  if (!mpCompiled) return false;
  const std::string utf8 = sUtf16ToUtf8(value);
  if (utf8.find('\0') != std::string::npos) return false;
  return xmlRegexpExec(mpCompiled.get(), reinterpret_cast<const xmlChar*>(utf8.c_str())) == 1;
}

namespace pressel_brex_pattern {
bool oMatchesAny(const std::set<CBrexPattern>& patterns, const std::wstring& value) {
  for (const CBrexPattern& pattern : patterns)
    if (pattern.oMatches(value)) return true;
  return false;
}
}  // namespace pressel_brex_pattern

bool CBrexObjRule::oIsAllowed(const std::wstring& value) const {
  return mmValues.count(value) != 0 || pressel_brex_pattern::oMatchesAny(msetPatterns, value);
}

bool CBrexObjRule::oIsForbidden(const std::wstring& value) const {
  return mmValuesForbidden.count(value) != 0 || pressel_brex_pattern::oMatchesAny(msetPatternsForbidden, value);
}
