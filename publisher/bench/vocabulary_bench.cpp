// CTag::rsGet against indexing plain arrays of texts, and the lowering of an
// issue-1 module against the same selections on bare libxml2.
#include <benchmark/benchmark.h>
#include <libxml/parser.h>
#include <libxml/tree.h>
#include <libxml/xpath.h>

#include <array>
#include <cctype>
#include <random>
#include <string>
#include <vector>

#include "input/file_head.h"
#include "pressel/tag.h"
#include "../tests/vocabulary/test_heads.h"
#include "win/utf8.h"
#include "xml/document.h"
#include "xml/node.h"

namespace {

// One prepared lookup. The random choice is made in advance, so the timed loops read only finished
// numbers.
struct SLookup {
  unsigned uTable;  // 0 names, 1 relative paths, 2 paths, 3 supplements, 4 configurations
  unsigned uId;
  unsigned uHead;  // 0 issue 1.7, 1 issue 2, 2 issue 4
};

// Both lookup benchmarks use this list. The fixed seed gives the same sequence in every run, which
// keeps their results comparable.
const std::vector<SLookup>& rvLookups() {
  static const std::vector<SLookup> lookups = [] {
    // The position in this array is the value of uTable, so the order must agree with the cases of
    // both switches. A count in the wrong place would let uId run past its table.
    const unsigned sizes[] = {CTag::eNameCount, CTag::eRelPathCount, CTag::ePathCount, CTag::eSupplCount,
                              CTag::eCfgCount};
    std::mt19937 random(22);
    // The size, 65,536, has to be a power of two because the loops wrap the index with a mask
    // instead of a division.
    std::vector<SLookup> result(1 << 16);
    for (SLookup& l : result) {
      l.uTable = random() % 5;
      // Depends on uTable being drawn first, since the table decides how many ids are valid.
      l.uId = random() % sizes[l.uTable];
      l.uHead = random() % 3;
    }
    return result;
  }();
  return lookups;
}

// More than the prepared list holds, so a pass goes through the list about 152 times.
constexpr std::int64_t kLookups = 10'000'000;
constexpr std::size_t kModuleBytes = 1u * 1024 * 1024;

void BM_TagLookup(benchmark::State& state) {
  // uHead is the index into this array, so the three heads must keep the order given in SLookup.
  static const CTestHead heads[] = {{L"1.7", 1}, {L"2.3", 2}, {L"4.1", 4}};
  const auto& lookups = rvLookups();
  for (auto _ : state) {
    std::size_t total = 0;
    for (std::int64_t i = 0; i < kLookups; ++i) {
      // The mask is 65,535: index 65,535 takes the last entry and 65,536 starts again at the
      // first.
      const SLookup& l = lookups[i & (lookups.size() - 1)];
      const CFileHead* head = &heads[l.uHead];
      const std::wstring* text = nullptr;
      switch (l.uTable) {
        case 0: text = &CTag::rsGet(static_cast<CTag::eName>(l.uId), head); break;
        case 1: text = &CTag::rsGet(static_cast<CTag::eRelPath>(l.uId), head); break;
        case 2: text = &CTag::rsGet(static_cast<CTag::ePath>(l.uId), head); break;
        case 3: text = &CTag::rsGet(static_cast<CTag::eSuppl>(l.uId), head); break;
        default: text = &CTag::rsGet(static_cast<CTag::eCfg>(l.uId), head); break;
      }
      // Adding up the lengths makes the loop touch each string object it was given, and the sum
      // gives the compiler a result it has to keep.
      total += text->size();
    }
    benchmark::DoNotOptimize(total);
  }
  // Counts single lookups and not passes, so the rate in the report is lookups per second.
  state.SetItemsProcessed(state.iterations() * kLookups);
}
BENCHMARK(BM_TagLookup)->Unit(benchmark::kMillisecond);

// The reference: the same texts in plain arrays, chosen by generation.
struct SPlainTables {
  // Each array is as long as the matching enumeration and is indexed directly by its value.
  std::array<std::wstring, CTag::eNameCount> names;
  std::array<std::wstring, CTag::eRelPathCount> relPaths;
  std::array<std::wstring, CTag::ePathCount> paths;
  std::array<std::wstring, CTag::eSupplCount> suppls;
  std::array<std::wstring, CTag::eCfgCount> cfgs;
};

void BM_PlainArrayLookup(benchmark::State& state) {
  static const CTestHead issue2(L"2.3", 2), issue4(L"4.1", 4);
  // Declared before the tables because their initialiser reads through these heads. Being static,
  // they can be used in the lambda without a capture.
  static const std::array<SPlainTables, 2> tables = [] {
    std::array<SPlainTables, 2> result;
    const CFileHead* heads[] = {&issue2, &issue4};
    // Row 0 is filled through the 2.3 head and row 1 through the 4.1 head, once and before any
    // timing. The strings are copies, so the loop below no longer calls CTag.
    for (int g = 0; g < 2; ++g) {
      for (unsigned i = 0; i < CTag::eNameCount; ++i) result[g].names[i] = CTag::rsGet(static_cast<CTag::eName>(i), heads[g]);
      for (unsigned i = 0; i < CTag::eRelPathCount; ++i) result[g].relPaths[i] = CTag::rsGet(static_cast<CTag::eRelPath>(i), heads[g]);
      for (unsigned i = 0; i < CTag::ePathCount; ++i) result[g].paths[i] = CTag::rsGet(static_cast<CTag::ePath>(i), heads[g]);
      for (unsigned i = 0; i < CTag::eSupplCount; ++i) result[g].suppls[i] = CTag::rsGet(static_cast<CTag::eSuppl>(i), heads[g]);
      for (unsigned i = 0; i < CTag::eCfgCount; ++i) result[g].cfgs[i] = CTag::rsGet(static_cast<CTag::eCfg>(i), heads[g]);
    }
    return result;
  }();
  const auto& lookups = rvLookups();
  for (auto _ : state) {
    std::size_t total = 0;
    for (std::int64_t i = 0; i < kLookups; ++i) {
      const SLookup& l = lookups[i & (lookups.size() - 1)];
      // Issue 1.7 and issue 2 share row 0; only uHead 2 selects row 1.
      const SPlainTables& t = tables[l.uHead == 2 ? 1 : 0];
      const std::wstring* text = nullptr;
      switch (l.uTable) {
        case 0: text = &t.names[l.uId]; break;
        case 1: text = &t.relPaths[l.uId]; break;
        case 2: text = &t.paths[l.uId]; break;
        case 3: text = &t.suppls[l.uId]; break;
        default: text = &t.cfgs[l.uId]; break;
      }
      total += text->size();
    }
    benchmark::DoNotOptimize(total);
  }
  state.SetItemsProcessed(state.iterations() * kLookups);
}
BENCHMARK(BM_PlainArrayLookup)->Unit(benchmark::kMillisecond);

// An issue-1 module of 1 MiB with values to lower in every selection. The
// unions of descendant selections grow faster than linearly in libxml2 (the
// same on both sides), which makes 20 MiB impractical to measure.
const std::string& rsIssue1Module() {
  static const std::string text = [] {
    // The values are mixed on purpose for the lowering: some are in capitals, such as 'SK01', some
    // partly so, such as 'Two', and some already small, such as 'sk02', which need no change.
    std::string block =
        "<para0><emphasis emph='EM01'>Text</emphasis><table frame='TOPBOT'><tgroup align='Center'>"
        "<colspec align='LEFT'/><entry align='right'/></tgroup></table><step1 skill='SK01' memorize='NO'/>"
        "<step skill='sk02' memorize='YES'/><xref xidtype='FIGURE'/><caption colour='CO01' align='LEFT'/>"
        "<randlist prefix='PF02'/><fuel power='On' status='ONE'/><safedev power='off' status='Two'/>"
        "<deftask skill='SK03'/><other emph='EM03'/></para0>\n";
    // Occurs once, ahead of the repeated blocks, and supplies the single qa element with a type to
    // lower. Whole blocks are then added until the size is reached, so the text ends slightly
    // above 1 MiB.
    std::string result = "<dmodule><idstatus><status><qa><firstver type='TABTOP'/></qa></status></idstatus><content>";
    while (result.size() < kModuleBytes) result += block;
    return result + "</content></dmodule>";
  }();
  return text;
}

// Lowering changes the document, so a second pass over it would find nothing left to do. Each pass
// therefore loads a new one, with loading and release outside the timing.
void BM_ChangeAttribsToLower(benchmark::State& state) {
  static const CTestHead issue17(L"1.7", 1);
  const std::wstring text = sUtf8ToUtf16(rsIssue1Module());
  for (auto _ : state) {
    state.PauseTiming();
    CXmlDocument doc = CXmlDocument::create();
    doc.loadXML(text);
    state.ResumeTiming();
    CTag::ChangeAttribsToLower(doc.documentElement(), &issue17);
    state.PauseTiming();
    // Replaces the lowered document with an empty one while the clock is stopped, so that
    // releasing it is not measured.
    doc = CXmlDocument();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_ChangeAttribsToLower)->Unit(benchmark::kMillisecond)->Iterations(5);

// One union for each attribute name. An attribute counts only on the elements listed: memorize is
// lowered on step but not on step1, so the 'NO' in the generated block stays as it is. The type
// attributes below qa are selected separately in the benchmark.
const char* const kBareLowerXPaths[] = {
    ".//capentry/@align|.//capgrp/@align|.//caption/@align|.//colspec/@align|.//entry/@align|.//spanspec/@align|"
    ".//tgroup/@align",
    ".//caption/@colour",
    ".//emphasis/@emph",
    ".//table/@frame",
    ".//step/@memorize",
    ".//airpwr/@power|.//elecpwr/@power|.//fcposn/@power|.//fuel/@power|.//hydpwr/@power|.//jacked/@power|"
    ".//safedev/@power|.//water/@power",
    ".//randlist/@prefix",
    ".//deftask/@skill|.//drill/@skill|.//isoend/@skill|.//isoproc/@skill|.//isostep/@skill|.//mainfunc/@skill|"
    ".//perskill/@skill|.//skill/@skill|.//step/@skill|.//step1/@skill|.//step2/@skill|.//step3/@skill|"
    ".//step4/@skill|.//step5/@skill|.//step6/@skill|.//step7/@skill|.//step8/@skill|.//subdrill/@skill|"
    ".//taskitem/@skill|.//timelim/@skill",
    ".//airpwr/@status|.//elecpwr/@status|.//fcposn/@status|.//fuel/@status|.//hydpwr/@status|.//jacked/@status|"
    ".//safedev/@status|.//water/@status",
    ".//xref/@xidtype",
};

// Selects attributes below the given node and writes back their values in small letters. The paths
// begin with a dot, so they depend on the context node, which is set anew on each call.
void BareLower(xmlXPathContextPtr context, xmlNodePtr from, const char* xpath) {
  context->node = from;
  xmlXPathObjectPtr result = xmlXPathEval(reinterpret_cast<const xmlChar*>(xpath), context);
  // The node set can be null when nothing matches, so it is tested as well as the result.
  if (result && result->nodesetval) {
    for (int i = 0; i < result->nodesetval->nodeNr; ++i) {
      xmlNodePtr node = result->nodesetval->nodeTab[i];
      xmlChar* content = xmlNodeGetContent(node);
      std::string value(content ? reinterpret_cast<const char*>(content) : "");
      xmlFree(content);
      bool capital = false;
      // Only the letters A to Z are changed; the bytes of a multi-byte UTF-8 character lie outside
      // that range and stay intact. 'CO01' becomes 'co01'.
      for (char& c : value)
        if (c >= 'A' && c <= 'Z') {
          c = static_cast<char>(c - 'A' + 'a');
          capital = true;
        }
      // A value without capitals is not written back, which saves the replacement of its text
      // node.
      if (capital) xmlNodeSetContent(node, reinterpret_cast<const xmlChar*>(value.c_str()));
    }
  }
  // Frees the result and its node set; the attributes themselves belong to the document and
  // remain.
  xmlXPathFreeObject(result);
}

// Does the selections on the same text as BM_ChangeAttribsToLower. Parsing and freeing the
// document are untimed, while creating the XPath context counts.
void BM_BareLibxml2Lower(benchmark::State& state) {
  const std::string& text = rsIssue1Module();
  for (auto _ : state) {
    state.PauseTiming();
    xmlDocPtr doc = xmlReadMemory(text.data(), static_cast<int>(text.size()), nullptr, nullptr, XML_PARSE_NOBLANKS);
    state.ResumeTiming();
    xmlXPathContextPtr context = xmlXPathNewContext(doc);
    xmlNodePtr root = xmlDocGetRootElement(doc);
    context->node = root;
    xmlXPathObjectPtr qa = xmlXPathEval(reinterpret_cast<const xmlChar*>(".//qa[1]"), context);
    // Only the first node found is used, and an empty result skips the step. In the generated
    // module this turns 'TABTOP' into 'tabtop'.
    if (qa && qa->nodesetval && qa->nodesetval->nodeNr > 0) BareLower(context, qa->nodesetval->nodeTab[0], ".//@type");
    xmlXPathFreeObject(qa);
    // The call for qa has moved the context node, but every call here passes the root again, so
    // the paths search the whole module.
    for (const char* xpath : kBareLowerXPaths) BareLower(context, root, xpath);
    // The context refers to the document and is therefore freed before it.
    xmlXPathFreeContext(context);
    state.PauseTiming();
    xmlFreeDoc(doc);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_BareLibxml2Lower)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
