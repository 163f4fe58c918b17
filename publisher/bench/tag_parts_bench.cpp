// The CSN, item and NSN objects of an IPC module of 5,000 items built through
// CTagCSN, against a bare libxml2 walk that reads the same attributes and
// texts into wide strings.
#include <benchmark/benchmark.h>
#include <libxml/parser.h>
#include <libxml/tree.h>

#include <memory>
#include <string>
#include <vector>

#include "bench_libxml.h"
#include "input/file_head.h"
#include "module/mod.h"
#include "module/mod_types.h"
#include "pressel/messages.h"
#include "pressel/run.h"
#include "tags/tag_parts.h"
#include "win/utf8.h"
#include "xml/document.h"

namespace tag_parts_bench {
// The count may not exceed 10,000: rsCatalogue pads the index to four digits with 4 - n.size()
// zeros, and that unsigned difference would wrap for a five-digit index.
constexpr int kItems = 5000;

// Takes the messages raised during construction and drops them. It is registered by address, so it
// has to be removed again before the benchmark function returns.
class CQuietListener : public CMessageListener {
 public:
  void Listen(const SMsgEvent*) override {}
};

// The text is built once, on the first call, and returned by reference, so both benchmarks work on
// identical bytes and neither pays for building it in its timing.
const std::string& rsCatalogue() {
  static const std::string text = [] {
    std::string t = "<ipc>";
    for (int i = 0; i < kItems; ++i) {
      const std::string n = std::to_string(i);
      // Item 37 gets csn "0137" and the padded tail "0037", which makes its number
      // "1234-56-789-0037".
      const std::string tail = std::string(4 - n.size(), '0') + n;
      t += "<csn csn=\"01" + n + "\" ind=\"1\" item=\" A \"><isn isn=\"00A\" refapplics=\"a1\"><nsn nsn=\"1234-56-789-" +
           tail + "\"/><mfc>K1234</mfc><pnr> P-" + n + " </pnr><pas><dfp>Bolt " + n +
           "</dfp></pas><rfd>E" + n + "</rfd><cbs><nil>N</nil></cbs></isn></csn>";
    }
    return t + "</ipc>";
  }();
  return text;
}

// Times only the construction of the CTagCSN objects. Module, document and node list are made anew
// in every pass while the clock is stopped.
void BM_TagPartsCatalogue(benchmark::State& state) {
  CQuietListener listener;
  rCGetMsgInst().AddListener(&listener);
  const std::wstring text = sUtf8ToUtf16(rsCatalogue());
  // The head lives outside the loop because its address goes into every module created below; it
  // is declared before the module and so outlives it.
  CFileHead head = CFileHead::create(IPC, 2.3);
  std::vector<std::unique_ptr<CTagCSN>> objects;
  std::unique_ptr<CMod> module;
  CXmlDocument document;
  for (auto _ : state) {
    state.PauseTiming();
    // The objects were built with a pointer to the module of the previous pass, so they go before
    // that module is replaced.
    objects.clear();
    module.reset(CMod::pCCreate(&head, nullptr, nullptr));
    document = CXmlDocument::create();
    if (!document.loadXML(text)) state.SkipWithError("load");
    // The csn nodes are collected beforehand, so that stepping from sibling to sibling is not
    // counted in the timed loop.
    std::vector<CXmlNode> nodes;
    for (CXmlNode node = document.documentElement().firstChild(); node; node = node.nextSibling()) nodes.push_back(node);
    // The cast is unchecked. It holds because the head was created with IPC; another type there
    // would have to change the cast too.
    auto* ipc = static_cast<CModIPC*>(module.get());
    state.ResumeTiming();
    for (const CXmlNode& node : nodes) objects.push_back(std::make_unique<CTagCSN>(ipc, node));
    benchmark::DoNotOptimize(objects.back()->mvpISNs.size());
  }
  // Locals are destroyed in reverse order, so the module would go before the objects that were
  // given its address. Clearing here keeps the right order.
  objects.clear();
  rCGetMsgInst().RemoveListener(&listener);
}
BENCHMARK(BM_TagPartsCatalogue)->Unit(benchmark::kMillisecond);

using pressel_bench_libxml::sContent;
using pressel_bench_libxml::sProp;

// The document is parsed once before the loop, matching the other side, where loading is outside
// the timing. The walk only reads, so every pass finds the same tree.
void BM_BareLibxml2CatalogueWalk(benchmark::State& state) {
  const std::string& text = rsCatalogue();
  xmlDoc* doc = xmlReadMemory(text.data(), static_cast<int>(text.size()), nullptr, nullptr, 0);
  for (auto _ : state) {
    std::vector<std::wstring> values;
    values.reserve(kItems * 16);
    for (xmlNode* csn = xmlDocGetRootElement(doc)->children; csn; csn = csn->next) {
      if (csn->type != XML_ELEMENT_NODE) continue;
      // No csn in the catalogue has an id, so this also asks for an attribute that is absent, as
      // do nsc, ncb and nin3to9 further down.
      for (const char* name : {"id", "csn", "ind", "item"}) values.push_back(sProp(csn, name));
      for (xmlNode* isn = csn->children; isn; isn = isn->next) {
        if (isn->type != XML_ELEMENT_NODE) continue;
        for (const char* name : {"id", "isn", "refapplics"}) values.push_back(sProp(isn, name));
        for (xmlNode* part = isn->children; part; part = part->next) {
          if (part->type != XML_ELEMENT_NODE) continue;
          const std::string name = reinterpret_cast<const char*>(part->name);
          if (name == "nsn") {
            for (const char* attribute : {"id", "nsn", "nsc", "ncb", "nin3to9"}) values.push_back(sProp(part, attribute));
          } else {
            // In pas and cbs the text sits in a child element, dfp or nil. The walk does not go
            // down to it but hands the outer element over.
            values.push_back(sContent(part));
          }
        }
      }
    }
    benchmark::DoNotOptimize(values.size());
  }
  xmlFreeDoc(doc);
}
BENCHMARK(BM_BareLibxml2CatalogueWalk)->Unit(benchmark::kMillisecond);
}  // namespace tag_parts_bench
