// The value patterns of the structure rules: XML Schema regular expressions
// over libxml2's automata. A compiled pattern is only read afterwards, so the
// copies of a rule share it, also across the checking threads.
#include <libxml/xmlerror.h>
#include <libxml/xmlregexp.h>

#include "pressel/brex.h"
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
}  // namespace pressel_brex_pattern

CBrexPattern::CBrexPattern(const std::wstring& text) : msText(text) {
  const std::string utf8 = sUtf16ToUtf8(text);
  // An empty pattern would match the empty value only: it is refused like
  // one that does not compile.
  if (text.empty() || utf8.find('\0') != std::string::npos) return;
  if (xmlRegexpPtr compiled = pressel_brex_pattern::pCompileQuietly(utf8)) mpCompiled.reset(compiled, xmlRegFreeRegexp);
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
