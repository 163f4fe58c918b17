// Reading a section of 20,000 commands (load, conditions, build and parse of
// every command) against a bare libxml2 walk over the same file (load,
// XPath selection of every Cmd, its text).
#include <benchmark/benchmark.h>
#include <libxml/parser.h>
#include <libxml/xpath.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "commands/sections.h"
#include "description/description.h"
#include "vars/vars.h"

namespace {
constexpr int giCommands = 20000;

// The file is written once, on the first call; later calls return the same path.
const std::string& rsSectionFile() {
  static const std::string path = [] {
    std::string file = std::string(P_tmpdir) + "/setup-section-bench.xml";
    std::ofstream out(file);
    out << "<Setup><Install>";
    for (int i = 0; i < giCommands; ++i)
      out << "<Cmd>CopyFile \"|InstPath|/source " << i << "\" |InstPath|/target/" << i << "</Cmd>\n";
    // The stream closes when the lambda returns, which flushes the end of the file before a caller
    // can open it.
    out << "</Install></Setup>";
    // The lambda captures nothing, as atexit requires, so the path is spelled out again and must
    // match the one above.
    std::atexit([] { std::remove((std::string(P_tmpdir) + "/setup-section-bench.xml").c_str()); });
    return file;
  }();
  return path;
}

void BM_ReadSection(benchmark::State& state) {
  // Every command in the file names |InstPath| twice, so the variable is set before a section is
  // read.
  CreateSetupVarStore().SetVar("InstPath", "/opt/P", false, false);
  for (auto _ : state) {
    CXmlDocument document;
    oLoadXmlFile(document, rsSectionFile());
    benchmark::DoNotOptimize(oReadSection(document.asNode().selectSingleNode(L"/Setup/Install"), true));
    benchmark::DoNotOptimize(rGetCommandList().size());
  }
  // The command list outlives this function, so it is emptied here before the variable store is
  // freed.
  rGetCommandList().clear();
  FreeSetupVarStore();
}
BENCHMARK(BM_ReadSection)->Unit(benchmark::kMillisecond);

void BM_BareXPathWalk(benchmark::State& state) {
  for (auto _ : state) {
    xmlDocPtr document = xmlReadFile(rsSectionFile().c_str(), nullptr, XML_PARSE_NONET);
    xmlXPathContextPtr context = xmlXPathNewContext(document);
    xmlXPathObjectPtr result = xmlXPathEvalExpression(BAD_CAST "/Setup/Install/Cmd", context);
    std::size_t total = 0;
    // libxml2 may leave nodesetval null when nothing matches; the test in the condition then ends
    // the loop at once.
    for (int i = 0; result->nodesetval && i < result->nodesetval->nodeNr; ++i) {
      // xmlNodeGetContent returns a new string that the caller must free.
      xmlChar* text = xmlNodeGetContent(result->nodesetval->nodeTab[i]);
      total += xmlStrlen(text);
      xmlFree(text);
    }
    benchmark::DoNotOptimize(total);
    // The result and the context point into the document, so the document is freed last.
    xmlXPathFreeObject(result);
    xmlXPathFreeContext(context);
    xmlFreeDoc(document);
  }
}
BENCHMARK(BM_BareXPathWalk)->Unit(benchmark::kMillisecond);
}  // namespace
