// Reading 100 modules through the reader front against the bare work below
// it: the SGML reader against a parser subclass with empty handlers on the
// same parses, the XML reader against the XML layer's validated load.
#include <benchmark/benchmark.h>

#include <string>

#include "front/reader.h"
#include "fundel/convert.h"
#include "parsimo/parser.h"
#include "xml/document.h"
#include "xml/schema.h"

namespace {

constexpr int kModules = 100;
const char kIsoCatalog[] = "/usr/share/sgml/entities/sgml-iso-entities-8879.1986/catalog";
const std::string kData = ZERAN_TEST_DATA;

class CBareParser : public CParserBase {
 public:
  CBareParser() : CParserBase(true) { mCKit.setOption(ParserEventGeneratorKit::outputGeneralEntities); }
};

void SgmlFront(benchmark::State& state) {
  const std::string file = kData + "/descript.sgm";
  for (auto _ : state) {
    CQuirevoReadBase front(1, 0);
    front.AddCatalog(kIsoCatalog);
    front.AddCatalog((kData + "/catalog").c_str());
    DWORD chapter = 0;
    bool ipc = false;
    for (int i = 0; i < kModules; ++i) front.Parse(file.c_str(), chapter, ipc, false, nullptr);
  }
}
BENCHMARK(SgmlFront)->Unit(benchmark::kMillisecond);

void SgmlBareParser(benchmark::State& state) {
  const std::string file = kData + "/descript.sgm";
  for (auto _ : state) {
    CParserEnviron lock(false);
    CBareParser parser;
    parser.AddCatalog(kIsoCatalog);
    parser.AddCatalog((kData + "/catalog").c_str());
    for (int i = 0; i < kModules; ++i) parser.Parse(file.c_str(), nullptr);
  }
}
BENCHMARK(SgmlBareParser)->Unit(benchmark::kMillisecond);

void DomFront(benchmark::State& state) {
  const std::string file = kData + "/descript.xml";
  for (auto _ : state) {
    CQuirevoReadBase front(4, 0);
    front.AddSearchDir(kData.c_str());
    DWORD chapter = 0;
    bool ipc = false;
    for (int i = 0; i < kModules; ++i) front.Parse(file.c_str(), chapter, ipc, false, nullptr);
  }
}
BENCHMARK(DomFront)->Unit(benchmark::kMillisecond);

void DomValidatedLoad(benchmark::State& state) {
  const std::wstring file = sToWString(kData + "/descript.xml");
  const std::wstring schema = sToWString(kData + "/module.xsd");
  for (auto _ : state) {
    for (int i = 0; i < kModules; ++i) {
      CXmlSchemaCollection schemas = CXmlSchemaCollection::create();
      schemas.add(L"", schema);
      CXmlDocument doc = CXmlDocument::create();
      doc.SetProhibitDTD(false);
      if (!oLoadValidated(doc, schemas, file)) state.SkipWithError("not loaded");
    }
  }
}
BENCHMARK(DomValidatedLoad)->Unit(benchmark::kMillisecond);

}  // namespace
