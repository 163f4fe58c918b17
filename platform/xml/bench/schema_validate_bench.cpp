// Validating loads of 1,000 modules on 1 ... P threads against one compiled
// schema: through the layer (a document per thread, its schemas set) and with
// bare libxml2 (xmlReadFile and xmlSchemaValidateDoc, one validation context
// per thread).
#include <benchmark/benchmark.h>
#include <libxml/parser.h>
#include <libxml/xmlschemas.h>
#include <stdlib.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "win/utf8.h"
#include "xml/schema.h"

namespace {

constexpr int kModules = 1000;

const char kSchemaText[] = R"(<xs:schema xmlns:xs="http://www.w3.org/2001/XMLSchema">
  <xs:element name="dmodule"><xs:complexType><xs:sequence>
    <xs:element name="title" type="xs:string"/>
    <xs:element name="para" maxOccurs="unbounded"><xs:complexType mixed="true">
      <xs:sequence><xs:element name="b" type="xs:string" minOccurs="0" maxOccurs="unbounded"/></xs:sequence>
      <xs:attribute name="id" type="xs:ID"/><xs:attribute name="chapter">
        <xs:simpleType><xs:restriction base="xs:string"><xs:pattern value="[0-9]{2}"/></xs:restriction></xs:simpleType>
      </xs:attribute></xs:complexType></xs:element>
  </xs:sequence></xs:complexType></xs:element>
</xs:schema>)";

// The module files and the schema, removed when the program ends.
struct SValidateBenchFiles {
  SValidateBenchFiles() {
    std::string tmpl = (std::filesystem::temp_directory_path() / "zeran_validate_bench_XXXXXX").string();
    if (mkdtemp(tmpl.data()) == nullptr) std::abort();
    folder = tmpl;
    for (int m = 0; m < kModules; ++m) {
      std::string text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<dmodule><title>Module " + std::to_string(m) +
                         "</title>\n";
      // Ids restart at p0 in each module, since xs:ID has to be unique only within one document,
      // and chapter 21 fits the two-digit pattern. The modules are thus valid, which both loads
      // insist on by aborting otherwise.
      for (int p = 0; p < 60; ++p)
        text += "<para id=\"p" + std::to_string(p) + "\" chapter=\"21\">Text of a paragraph with <b>bold</b> words.</para>\n";
      text += "</dmodule>\n";
      paths.push_back(folder + "/dm" + std::to_string(m) + ".xml");
      std::ofstream(paths.back(), std::ios::binary) << text;
    }
    CXmlDocument schemaDoc = CXmlDocument::create();
    if (!schemaDoc.loadXML(sUtf8ToUtf16(kSchemaText))) std::abort();
    collection = CXmlSchemaCollection::create();
    collection.add(L"", schemaDoc);
    // The length leaves out the array's terminating NUL. The compiled schema does not depend on
    // the parser context, which can be freed right after parsing.
    xmlSchemaParserCtxtPtr ctxt = xmlSchemaNewMemParserCtxt(kSchemaText, static_cast<int>(sizeof kSchemaText - 1));
    bare = xmlSchemaParse(ctxt);
    xmlSchemaFreeParserCtxt(ctxt);
  }
  ~SValidateBenchFiles() {
    xmlSchemaFree(bare);
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
  }
  std::string folder;
  std::vector<std::string> paths;
  CXmlSchemaCollection collection;
  xmlSchemaPtr bare = nullptr;
};

SValidateBenchFiles& rValidateFiles() {
  static SValidateBenchFiles files;
  return files;
}

// FLoad supplies prepare() once per thread, run() per module and finish() at the end, so state
// that threads must not share, such as a validation context, stays with its worker.
template <class FLoad>
void RunOnThreads(int threads, FLoad load) {
  std::atomic<int> next{0};
  std::vector<std::thread> workers;
  for (int t = 0; t < threads; ++t)
    workers.emplace_back([&] {
      auto state = load.prepare();
      // The shared counter hands each module index to exactly one thread, so faster threads take
      // more. A worker stops on its first index past the end: with 4 threads next finishes at
      // 1004.
      for (int i = next++; i < kModules; i = next++) load.run(state, i);
      load.finish(state);
    });
  for (auto& worker : workers) worker.join();
}

// A document per module, as the callers load them.
struct SLayerLoad {
  int prepare() const { return 0; }
  void run(int, int i) const {
    CXmlDocument doc = CXmlDocument::create();
    // Schemas apply to later loads only, so they are set before load().
    doc.SetSchemas(rValidateFiles().collection);
    if (!doc.load(sUtf8ToUtf16(rValidateFiles().paths[static_cast<std::size_t>(i)]))) std::abort();
  }
  void finish(int) const {}
};

struct SBareLoad {
  xmlSchemaValidCtxtPtr prepare() const { return xmlSchemaNewValidCtxt(rValidateFiles().bare); }
  void run(xmlSchemaValidCtxtPtr ctxt, int i) const {
    xmlDocPtr doc = xmlReadFile(rValidateFiles().paths[static_cast<std::size_t>(i)].c_str(), nullptr,
                                XML_PARSE_NONET | XML_PARSE_NOBLANKS);
    // xmlSchemaValidateDoc gives 0 only for a valid document; validation errors and internal
    // failures are both nonzero. The context is reused for the thread's next module.
    if (doc == nullptr || xmlSchemaValidateDoc(ctxt, doc) != 0) std::abort();
    xmlFreeDoc(doc);
  }
  void finish(xmlSchemaValidCtxtPtr ctxt) const { xmlSchemaFreeValidCtxt(ctxt); }
};

void BM_ValidateThroughLayer(benchmark::State& state) {
  RunOnThreads(1, SBareLoad{});  // warm the file cache
  for (auto _ : state) RunOnThreads(static_cast<int>(state.range(0)), SLayerLoad{});
}

void BM_ValidateBareLibxml2(benchmark::State& state) {
  // Builds the files and compiles the schema before timing starts.
  rValidateFiles();
  for (auto _ : state) RunOnThreads(static_cast<int>(state.range(0)), SBareLoad{});
}

void ThreadCounts(benchmark::internal::Benchmark* bench) {
  // hardware_concurrency may return 0 when the count is unknown; one thread is then assumed.
  const int processors = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
  // Powers of two below the processor count, then the count itself: 12 gives 1, 2, 4, 8, 12, and 8
  // gives 1, 2, 4, 8 with no repeat.
  for (int t = 1; t < processors; t *= 2) bench->Arg(t);
  bench->Arg(processors);
}

}  // namespace

// Wall time is measured because the work runs in the workers while the benchmark thread mostly
// waits in join(), so its own CPU time would say little.
BENCHMARK(BM_ValidateThroughLayer)->Apply(ThreadCounts)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ValidateBareLibxml2)->Apply(ThreadCounts)->UseRealTime()->Unit(benchmark::kMillisecond);
