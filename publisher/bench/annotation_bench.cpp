// The link and graphic annotations of a module with 20,000 cross references
// and 2,000 graphics (Write_vxlink and the graphic writer behind
// Write_attimg), against the same selections and attribute writes on bare
// libxml2 (xmlXPathEval of every phase's selection, xmlGetProp, xmlNewNode,
// xmlSetProp) with the targets and graphics in hash maps.
#include <benchmark/benchmark.h>
#include <libxml/parser.h>
#include <libxml/tree.h>
#include <libxml/xpath.h>

#include <cstdio>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "input/file_head.h"
#include "input/graph.h"
#include "module/mod_types.h"
#include "output/annot_graphics.h"
#include "pressel/messages.h"
#include "tags/tag_refs.h"
#include "win/utf8.h"
#include "xml/document.h"

namespace annotation_bench {
// Times two ways of annotating one generated module, through the program's own writers and by hand
// on libxml2, so that the two figures can be set side by side. Both start from the numbered text
// held by rModule, which builds the tag objects, graphics and look-up table a single time. A pass
// parses a fresh tree with the clock paused, because annotating changes the tree, and then times
// the annotation.
constexpr int kGraphics = 2000;
constexpr int kRefsPerGraphic = 10;

// Drops every message, so that reporting costs next to nothing in the timed loop.
class CQuietListener : public CMessageListener {
 public:
  void Listen(const SMsgEvent*) override {}
};

// Lifts Write_vxlink into the public part, so the benchmark can call it directly on the module.
class CBenchMod : public CModDesc {
 public:
  explicit CBenchMod(const CFileHead* head) { mpCFileHead = head; }
  using CMod::Write_vxlink;
};

class CBenchGraph : public CGraph {
 public:
  // Describes a picture without a file behind it. The sizes vary a little with the index: i = 9
  // gives 100 + 2 = 102 by 50 + 4 = 54.
  explicit CBenchGraph(int i) {
    msFile = L"ICN-" + std::to_wstring(i) + L".png";
    msFileExt = L"png";
    moExists = true;
    mdSizeX = 100 + i % 7;
    mdSizeY = 50 + i % 5;
  }
};

// Paragraphs p<i> each with a graphic ICN-<i> and ten references to it.
const std::string& rsBody() {
  // Built on the first call and kept, so the returned reference stays valid. Paragraph 7 holds the
  // graphic ICN-7 and ten references to p7, its own paragraph.
  static const std::string text = [] {
    std::string t = "<descript>";
    for (int i = 0; i < kGraphics; ++i) {
      const std::string n = std::to_string(i);
      t += "<para id=\"p" + n + "\">Text " + n + "<graphic boardno=\"ICN-" + n + "\"/>";
      for (int r = 0; r < kRefsPerGraphic; ++r) t += "<xref xrefid=\"p" + n + "\" xidtype=\"para\"/>";
      t += "</para>";
    }
    return t + "</descript>";
  }();
  return text;
}

// Member order matters: the module takes the address of head, and the objects take the address of
// the module, so each must be declared after what it points to and is destroyed before it.
struct SAnnotationModule {
  CFileHead head = CFileHead::create(DESCRIPT, 2.3);
  CBenchMod module{&head};
  std::vector<std::unique_ptr<CTagElement>> objects;
  std::vector<std::unique_ptr<CBenchGraph>> graphics;
  // Borrows from graphics. The pointers survive growth of that vector because it holds owning
  // pointers, not the graphs themselves.
  std::unordered_map<std::wstring, const CGraph*> byFile;
  std::wstring numbered;  // the body with the engine identifiers
};

SAnnotationModule& rModule() {
  static SAnnotationModule m;
  // The initialiser of this static fills m exactly once, on the first call.
  static const bool filled = [] {
    CXmlDocument doc = CXmlDocument::create();
    doc.loadXML(sUtf8ToUtf16(rsBody()));
    for (const CXmlNode& node : doc.documentElement().selectNodes(L"para"))
      m.objects.push_back(std::make_unique<CTagElement>(&m.module, node));
    for (const CXmlNode& node : doc.documentElement().selectNodes(L".//xref"))
      m.objects.push_back(std::make_unique<CTagXREF>(&m.module, node));
    for (int i = 0; i < kGraphics; ++i) {
      m.module.AddEntity(L"ICN-" + std::to_wstring(i), L"ICN-" + std::to_wstring(i) + L".png", L"png");
      m.graphics.push_back(std::make_unique<CBenchGraph>(i));
      m.byFile[m.graphics.back()->rsGetFile()] = m.graphics.back().get();
    }
    // Must follow the construction of the objects: the text has to carry the same vxid values the
    // objects hold, since the libxml2 run looks references up by them.
    m.numbered = doc.sXml();
    return true;
  }();
  (void)filled;
  return m;
}

void BM_AnnotateLinksAndGraphics(benchmark::State& state) {
  CQuietListener listener;
  // Registered before rModule, so messages from a first build in this benchmark reach it too. It
  // is a local, hence the removal before the function returns.
  rCGetMsgInst().AddListener(&listener);
  SAnnotationModule& m = rModule();
  pressel_annot::SFileLookup files;
  // An unknown file name yields null instead of adding an entry, as operator[] would.
  files.mFindGraphic = [&m](const std::wstring& file) -> const CGraph* {
    auto it = m.byFile.find(file);
    return it == m.byFile.end() ? nullptr : it->second;
  };
  CXmlDocument doc;
  for (auto _ : state) {
    state.PauseTiming();
    // Assigning here, with the clock paused, also keeps the release of the previous pass's tree
    // out of the measurement.
    doc = CXmlDocument::create();
    if (!doc.loadXML(m.numbered)) state.SkipWithError("load");
    state.ResumeTiming();
    m.module.Write_vxlink(doc, doc.documentElement());
    pressel_annot::WriteAttImg(m.module, doc.documentElement(), files, 100, false);
  }
  rCGetMsgInst().RemoveListener(&listener);
}
BENCHMARK(BM_AnnotateLinksAndGraphics)->Unit(benchmark::kMillisecond);

// Casts without copying, so the result lives no longer than the text passed in.
const xmlChar* X(const char* text) { return reinterpret_cast<const xmlChar*>(text); }

// The same work on libxml2: per reference its target from the map, a new
// first child with four attributes; per graphic its file from the map and
// three attributes.
void BM_BareLibxml2Annotation(benchmark::State& state) {
  SAnnotationModule& m = rModule();
  const std::string numbered = sUtf16ToUtf8(m.numbered);
  struct STarget {
    std::string vxid;
  };
  std::unordered_map<std::string, STarget> targets;  // xref vxid -> target vxid
  // The cast passes over the paragraph objects that share the vector. Targets are resolved here,
  // ahead of the loop, so the timed part pays for one hash look-up per reference.
  for (const auto& object : m.objects)
    if (const auto* xref = dynamic_cast<const CTagXREF*>(object.get()))
      targets[sUtf16ToUtf8(xref->rsGetVXId())] = {sUtf16ToUtf8(m.module.pGetTagElementById(xref->msRefId)->rsGetVXId())};
  std::unordered_map<std::string, const CGraph*> graphics;
  for (const auto& g : m.graphics) graphics[sUtf16ToUtf8(g->rsGetFile())] = g.get();
  for (auto _ : state) {
    state.PauseTiming();
    xmlDoc* doc = xmlReadMemory(numbered.data(), static_cast<int>(numbered.size()), nullptr, nullptr, 0);
    state.ResumeTiming();
    xmlXPathContext* context = xmlXPathNewContext(doc);
    context->node = xmlDocGetRootElement(doc);
    xmlXPathObject* refs = xmlXPathEval(X(".//xref"), context);
    // libxml2 may leave nodesetval null for an empty selection, so it is tested before the count
    // is read.
    for (int i = 0; refs->nodesetval != nullptr && i < refs->nodesetval->nodeNr; ++i) {
      xmlNode* node = refs->nodesetval->nodeTab[i];
      xmlChar* vxid = xmlGetProp(node, X("vxid"));
      const STarget& target = targets[reinterpret_cast<const char*>(vxid)];
      xmlFree(vxid);
      xmlNode* link = xmlNewNode(nullptr, X("vxlink"));
      // Inserting before the first child needs one to exist; the generated references are empty,
      // so they take the other branch.
      if (node->children != nullptr)
        xmlAddPrevSibling(node->children, link);
      else
        xmlAddChild(node, link);
      xmlSetProp(link, X("vxlang"), X("para"));
      xmlSetProp(link, X("vxreftag"), X(""));
      xmlSetProp(link, X("vxlinkedvxid"), X(target.vxid.c_str()));
    }
    xmlXPathFreeObject(refs);
    // The selections of the writer's other phases, which find nothing here.
    for (const char* path : {".//refdm", ".//reqdm", ".//nsn", ".//csnref",
                             ".//accpnl|.//ein|.//cb|.//consupply|.//con|.//mfc|.//identno|.//altid|.//sid|.//tool|.//zone"})
      xmlXPathFreeObject(xmlXPathEval(X(path), context));
    xmlXPathObject* pictures = xmlXPathEval(X(".//symbol|.//graphic"), context);
    char size[32];
    for (int i = 0; pictures->nodesetval != nullptr && i < pictures->nodesetval->nodeNr; ++i) {
      xmlNode* node = pictures->nodesetval->nodeTab[i];
      xmlChar* icn = xmlGetProp(node, X("boardno"));
      // The attribute lacks the extension while the map is keyed by file name: ICN-7 becomes
      // ICN-7.png.
      const CGraph* graphic = graphics[std::string(reinterpret_cast<const char*>(icn)) + ".png"];
      xmlFree(icn);
      std::snprintf(size, sizeof size, "%.2lf", graphic->dGetSizeX());
      xmlSetProp(node, X("vxsizex"), X(size));
      std::snprintf(size, sizeof size, "%.2lf", graphic->dGetSizeY());
      xmlSetProp(node, X("vxsizey"), X(size));
      xmlSetProp(node, X("vxfile"), X(sUtf16ToUtf8(graphic->rsGetFile()).c_str()));
    }
    xmlXPathFreeObject(pictures);
    xmlXPathFreeContext(context);
    state.PauseTiming();
    // Comes after the selections and the context are freed, as they point into this tree. Freeing
    // the tree itself is not timed.
    xmlFreeDoc(doc);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_BareLibxml2Annotation)->Unit(benchmark::kMillisecond);
}  // namespace annotation_bench
