// Loading a 50 MiB document and running 1,000 XPath queries: through the
// layer and with bare libxml2 doing the same work.
#include <benchmark/benchmark.h>
#include <libxml/parser.h>
#include <libxml/xpath.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "win/utf8.h"
#include "xml/document.h"

namespace {

constexpr int kSections = 2000;
constexpr int kQueries = 1000;

// The generated document, removed when the program ends.
struct SBenchFile {
  SBenchFile() {
    std::string tmpl = (std::filesystem::temp_directory_path() / "zeran_xpath_bench_XXXXXX").string();
    // mkstemp replaces the X's in tmpl with a unique name and creates the file; its descriptor is
    // closed at once because the stream below opens the file by name.
    int fd = mkstemp(tmpl.data());
    if (fd >= 0) close(fd);
    std::ofstream out(tmpl, std::ios::binary);
    out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<doc xmlns:x=\"urn:x\">\n";
    std::size_t written = 0;
    // The byte count ends the loop, not the section count: at roughly 4.5 KB a section the file
    // gets over 11,000 of them, and n starts again at 0 after 1999.
    for (int s = 0; written < 50u * 1024 * 1024; s = (s + 1) % kSections) {
      std::string sec = "<sec n=\"" + std::to_string(s) + "\">\n";
      for (int i = 0; i < 40; ++i)
        sec += "  <item k=\"v" + std::to_string(i) + "\" x:t=\"t\"><title>Title " + std::to_string(i) +
               "</title><para>Some text with <b>bold</b> words and \xC3\xBCmlauts.</para></item>\n";
      sec += "</sec>\n";
      out << sec;
      written += sec.size();
    }
    out << "</doc>\n";
    msPath = tmpl;
  }
  ~SBenchFile() { std::remove(msPath.c_str()); }
  std::string msPath;
};

const std::string& DocumentPath() {
  static SBenchFile file;
  return file.msPath;
}

std::string Query(int q) {
  // The factor 7 shares no divisor with 2000, so the 1,000 queries hit 1,000 different sections.
  // For q = 300 the position is 2100 % 2000 + 1 = 101 and the key v20. Positions stay within 1 to
  // 2000, which the file exceeds, so each query finds one title.
  return "/doc/sec[" + std::to_string(1 + (q * 7) % kSections) + "]/item[@k='v" + std::to_string(q % 40) + "']/title";
}

void BM_Layer(benchmark::State& state) {
  std::wstring path = sUtf8ToUtf16(DocumentPath());
  std::vector<std::wstring> queries;
  for (int q = 0; q < kQueries; ++q) queries.push_back(sUtf8ToUtf16(Query(q)));
  for (auto _ : state) {
    CXmlDocument doc = CXmlDocument::create();
    if (!doc.load(path)) state.SkipWithError("load failed");
    CXmlNode root = doc.asNode();
    std::size_t total = 0;
    for (const auto& q : queries)
      for (const CXmlNode& n : root.selectNodes(q)) total += n.sText().size();
    benchmark::DoNotOptimize(total);
  }
}

void BM_BareLibxml2(benchmark::State& state) {
  std::vector<std::string> queries;
  for (int q = 0; q < kQueries; ++q) queries.push_back(Query(q));
  for (auto _ : state) {
    std::ifstream in(DocumentPath(), std::ios::binary | std::ios::ate);
    std::string bytes(static_cast<std::size_t>(in.tellg()), '\0');
    in.seekg(0);
    in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // NOBLANKS drops white-space-only text nodes, in line with the layer's default of not
    // preserving white space.
    xmlDocPtr doc = xmlReadMemory(bytes.data(), static_cast<int>(bytes.size()), DocumentPath().c_str(), nullptr,
                                  XML_PARSE_NONET | XML_PARSE_NOENT | XML_PARSE_NOBLANKS);
    xmlXPathContextPtr ctx = xmlXPathNewContext(doc);
    std::size_t total = 0;
    for (const auto& q : queries) {
      xmlXPathObjectPtr r = xmlXPathEvalExpression(reinterpret_cast<const xmlChar*>(q.c_str()), ctx);
      if (r != nullptr && r->nodesetval != nullptr)
        for (int i = 0; i < r->nodesetval->nodeNr; ++i) {
          // xmlNodeGetContent returns a copy that has to be freed. Its conversion to UTF-16
          // belongs to the comparison, as the layer hands out its text as wide strings.
          xmlChar* text = xmlNodeGetContent(r->nodesetval->nodeTab[i]);
          total += sUtf8ToUtf16(reinterpret_cast<const char*>(text)).size();
          xmlFree(text);
        }
      xmlXPathFreeObject(r);
    }
    // The context refers to the document, so it is freed first.
    xmlXPathFreeContext(ctx);
    xmlFreeDoc(doc);
    benchmark::DoNotOptimize(total);
  }
}

// A fixed five iterations, as each one reads and parses the whole file before its queries.
BENCHMARK(BM_Layer)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_BareLibxml2)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
