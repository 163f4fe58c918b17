// CParserEnviron and the clean-up at program exit.
#include <cstdlib>

#include "parse_isolation.h"
#include "parsimo/parser.h"

std::recursive_mutex CParserEnviron::gmCCrSecParser;

namespace {
void SetXmlEnvironment(bool bXML) {
  // No parse reads the environment while it changes.
  std::lock_guard<std::recursive_mutex> guard(parsimo_detail::rParseLock());
  if (bXML) {
    setenv("SP_CHARSET_FIXED", "YES", 1);
    setenv("SP_ENCODING", "XML", 1);
  } else {
    setenv("SP_CHARSET_FIXED", "", 1);
    setenv("SP_ENCODING", "", 1);
  }
}
}  // namespace

CParserEnviron::CParserEnviron(bool bXML) : mCLock(gmCCrSecParser), mbXML(bXML) {
  if (mbXML) SetXmlEnvironment(true);
}

CParserEnviron::~CParserEnviron() {
  if (mbXML) SetXmlEnvironment(false);
}

void SP_ParserCleanUp() {}
