// Fuzz target: a mutated instance against the fixture DTD and catalogue,
// converted to XML. Every parse error must arrive as CVXExceptionW, and every
// document that parsed must give well-formed XML.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "parsimo/sgml2xml.h"
#include "test_support.h"
#include "win/utf8.h"

namespace {

const std::string& rsWorkDir() {
  static const CTempDir dir;
  return dir.rsPath();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string doc = rsWorkDir() + "/in.sgm";
  const std::string out = rsWorkDir() + "/out.xml";
  std::ofstream(doc, std::ios::binary).write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  CParserSGML2XML converter(true);
  converter.EvalEntities();
  converter.EvalComments();
  converter.AddCatalog(sDataPath("catalog").c_str());
  converter.AddCatalog(gpcIsoCatalog);
  try {
    converter.Parse(sUtf8ToUtf16(doc).c_str(), nullptr);
  } catch (const CVXExceptionW&) {
    return 0;
  }
  try {
    converter.SaveAsXML(sUtf8ToUtf16(out));
  } catch (const CVXExceptionW&) {
    return 0;  // no mapped public identifier
  }
  const std::string xml = sReadAll(out);
  const std::string problem = sXmlProblem(xml);
  if (!problem.empty()) {
    std::fprintf(stderr, "converter output is not well-formed XML: %s\n", problem.c_str());
    std::abort();
  }
  return 0;
}
