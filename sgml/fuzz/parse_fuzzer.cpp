// Fuzz target: a mutated instance against the fixture DTD and catalogue,
// converted to XML. Every parse error must arrive as CVXExceptionW, and every
// document that parsed must give well-formed XML.
#include <libxml/parser.h>
#include <stdlib.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "parsimo/sgml2xml.h"
#include "win/utf8.h"

namespace {

// The input and output files' folder, removed at exit.
struct SWorkDir {
  SWorkDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "parsimo-fuzz-XXXXXX").string();
    if (!mkdtemp(pattern.data())) std::abort();
    sPath = pattern;
  }
  ~SWorkDir() {
    std::error_code ec;
    std::filesystem::remove_all(sPath, ec);
  }
  std::string sPath;
};

const std::string& rsWorkDir() {
  static const SWorkDir dir;
  return dir.sPath;
}

std::string sReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string doc = rsWorkDir() + "/in.sgm";
  const std::string out = rsWorkDir() + "/out.xml";
  std::ofstream(doc, std::ios::binary).write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  CParserSGML2XML converter(true);
  converter.EvalEntities();
  converter.EvalComments();
  converter.AddCatalog(ZERAN_TEST_DATA "/catalog");
  converter.AddCatalog("/usr/share/sgml/entities/sgml-iso-entities-8879.1986/catalog");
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
  xmlDocPtr parsed = xmlReadMemory(xml.data(), static_cast<int>(xml.size()), "out.xml", nullptr,
                                   XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING | XML_PARSE_HUGE);
  if (!parsed) {
    std::fprintf(stderr, "converter output is not well-formed XML\n");
    std::abort();
  }
  xmlFreeDoc(parsed);
  return 0;
}
