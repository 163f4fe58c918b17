// The tree of a table of 10,000 rows by 8 entries built through CTagTable,
// against a bare libxml2 walk that reads the same attributes and entry texts
// into wide strings.
#include <benchmark/benchmark.h>
#include <libxml/parser.h>
#include <libxml/tree.h>

#include <memory>
#include <string>
#include <vector>

#include "bench_libxml.h"
#include "input/file_head.h"
#include "module/mod.h"
#include "pressel/messages.h"
#include "pressel/run.h"
#include "tags/tag_table.h"
#include "win/utf8.h"
#include "xml/document.h"

namespace tag_table_bench {
constexpr int kRows = 10000;
// The generated text states cols="8" as a literal, so a change here has to be made there as well.
// The colspec names c1 to c8 and the entries follow this constant by themselves.
constexpr int kEntries = 8;

// Drops the messages of the run. The listener is a local of the benchmark and is registered by
// address, so it must be removed before it goes out of scope.
class CQuietListener : public CMessageListener {
 public:
  void Listen(const SMsgEvent*) override {}
};

// Built on the first call and kept, so that both benchmarks read the same bytes. All eight entries
// of a row carry the same text, for example "Cell 12" in row 12, and differ only in their colname.
const std::string& rsTable() {
  static const std::string text = [] {
    std::string t = "<table id=\"t1\" tocentry=\"1\"><title>Big table</title><tgroup cols=\"8\" colsep=\"1\">";
    for (int c = 1; c <= kEntries; ++c) t += "<colspec colname=\"c" + std::to_string(c) + "\" colwidth=\"10mm\"/>";
    t += "<tbody valign=\"top\">";
    for (int r = 0; r < kRows; ++r) {
      t += "<row rowsep=\"1\">";
      for (int c = 1; c <= kEntries; ++c)
        t += "<entry colname=\"c" + std::to_string(c) + "\" align=\"left\" morerows=\"0\">Cell " + std::to_string(r) +
             "</entry>";
      t += "</row>";
    }
    return t + "</tbody></tgroup></table>";
  }();
  return text;
}

// Each pass starts from a new module and a freshly loaded document, then times the building of one
// complete table tree.
void BM_TagTableTree(benchmark::State& state) {
  CQuietListener listener;
  rCGetMsgInst().AddListener(&listener);
  const std::wstring text = sUtf8ToUtf16(rsTable());
  CFileHead head = CFileHead::create(DESCRIPT, 2.3);
  // Loading the document and destroying the tree stay outside the timing.
  std::unique_ptr<CTagTable> object;
  std::unique_ptr<CMod> module;
  CXmlDocument document;
  for (auto _ : state) {
    state.PauseTiming();
    // The table was built with a pointer to the module, so it is released before the next line
    // replaces that module.
    object.reset();
    module.reset(CMod::pCCreate(&head, nullptr, nullptr));
    document = CXmlDocument::create();
    if (!document.loadXML(text)) state.SkipWithError("load");
    const CXmlNode table = document.documentElement();
    state.ResumeTiming();
    // The timed part is this constructor, the lookup of the tgroup element and pAddTGroup. The
    // L"t1" passed there equals the id of the generated table.
    object = std::make_unique<CTagTable>(module.get(), table, 1);
    object->pAddTGroup(module.get(), table.selectSingleNode(L"tgroup"), L"t1");
    // Reads the row count of the last block of the last group, so at least one group with one
    // block must have been built. Passing it on keeps the compiler from dropping the result.
    benchmark::DoNotOptimize(object->mvpTGroups.back()->mvpBlocks.back()->mvpRows.size());
  }
  // The object is declared before the module and would therefore be destroyed after it; the
  // explicit reset turns that round.
  object.reset();
  rCGetMsgInst().RemoveListener(&listener);
}
BENCHMARK(BM_TagTableTree)->Unit(benchmark::kMillisecond);

using pressel_bench_libxml::sProp;

// Parsing happens once, before the loop. The walk leaves the tree unchanged, so it can be repeated
// on the same document.
void BM_BareLibxml2TableWalk(benchmark::State& state) {
  const std::string& text = rsTable();
  xmlDoc* doc = xmlReadMemory(text.data(), static_cast<int>(text.size()), nullptr, nullptr, 0);
  // Of these twelve names the generated entries carry only colname, align and morerows. The other
  // nine are asked for in vain on every entry.
  static const char* const kAttributes[] = {"rowsep", "colsep", "charoff", "char",    "align",   "colname",
                                            "spanname", "namest", "nameend", "morerows", "valign", "id"};
  for (auto _ : state) {
    std::vector<std::wstring> values;
    // A row gives one value of its own plus 8 times 13 (twelve attributes and the text), 105 in
    // all. The 112 places reserved per row are enough, so the vector never grows during the walk.
    values.reserve(kRows * kEntries * 14);
    // Element names are not tested on the way down. The title holds only a text node and a colspec
    // has no children, so just the rows of tbody reach the inner loops.
    for (xmlNode* group = xmlDocGetRootElement(doc)->children; group; group = group->next) {
      if (group->type != XML_ELEMENT_NODE) continue;
      for (xmlNode* block = group->children; block; block = block->next) {
        if (block->type != XML_ELEMENT_NODE) continue;
        for (xmlNode* row = block->children; row; row = row->next) {
          if (row->type != XML_ELEMENT_NODE) continue;
          values.push_back(sProp(row, "rowsep"));
          for (xmlNode* entry = row->children; entry; entry = entry->next) {
            if (entry->type != XML_ELEMENT_NODE) continue;
            for (const char* name : kAttributes) values.push_back(sProp(entry, name));
            // libxml2 allocates the content and leaves it to the caller. It is converted to a wide
            // string first and then given back with xmlFree.
            xmlChar* content = xmlNodeGetContent(entry);
            values.push_back(sUtf8ToUtf16(reinterpret_cast<const char*>(content)));
            xmlFree(content);
          }
        }
      }
    }
    benchmark::DoNotOptimize(values.size());
  }
  xmlFreeDoc(doc);
}
BENCHMARK(BM_BareLibxml2TableWalk)->Unit(benchmark::kMillisecond);
}  // namespace tag_table_bench
