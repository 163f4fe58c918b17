// CParserEnviron and the clean-up at program exit.
#include <cstdlib>
#include <memory>
#include <string>

#include "parse_isolation.h"
#include "parsimo/parser.h"

CCritSectObj CParserEnviron::gmCCrSecParser;

namespace {

// Number of XML environments the calling thread holds.
thread_local int tliXmlEnvirons = 0;

void SetXmlVariables(bool bXML) {
  setenv("SP_CHARSET_FIXED", bXML ? "YES" : "", 1);
  setenv("SP_ENCODING", bXML ? "XML" : "", 1);
}

void SetXmlEnvironment(bool bXML) {
  // No kit reads the environment while it changes.
  std::lock_guard<std::recursive_mutex> guard(parsimo_detail::rParseLock());
  SetXmlVariables(bXML);
}

// A variable's value, or null when it is not set.
std::unique_ptr<std::string> pSaved(const char* name) {
  const char* value = std::getenv(name);
  return value ? std::make_unique<std::string>(value) : nullptr;
}

void Restore(const char* name, const std::unique_ptr<std::string>& value) {
  if (value)
    setenv(name, value->c_str(), 1);
  else
    unsetenv(name);
}

}  // namespace

namespace parsimo_detail {

std::unique_ptr<ParserEventGeneratorKit> pCMakeKit() {
  std::lock_guard<std::recursive_mutex> guard(rParseLock());
  const auto charsetFixed = pSaved("SP_CHARSET_FIXED");
  const auto encoding = pSaved("SP_ENCODING");
  SetXmlVariables(tliXmlEnvirons > 0);
  auto kit = std::make_unique<ParserEventGeneratorKit>();
  Restore("SP_CHARSET_FIXED", charsetFixed);
  Restore("SP_ENCODING", encoding);
  return kit;
}

}  // namespace parsimo_detail

CParserEnviron::CParserEnviron(bool bXML) : mCLock(&gmCCrSecParser), mbXML(bXML) {
  if (!mbXML) return;
  ++tliXmlEnvirons;
  SetXmlEnvironment(true);
}

CParserEnviron::~CParserEnviron() {
  if (!mbXML) return;
  --tliXmlEnvirons;
  SetXmlEnvironment(false);
}

void SP_ParserCleanUp() {}
