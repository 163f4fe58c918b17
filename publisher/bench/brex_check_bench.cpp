// Checking 100 modules against a BREX of 100 XPath rules, against
// evaluating the same 100 paths with bare libxml2 (xmlXPathEval, one context
// per document) over the same parsed documents; and 100 modules that hold the
// elements of only every tenth rule, as a module holds few of the elements a
// BREX names.
#include <benchmark/benchmark.h>
#include <libxml/xpath.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "brex/brex.h"
#include "dataset/data_set.h"
#include "fundel/convert.h"
#include "input/file_list.h"
#include "pressel/run.h"
#include "xml/document.h"

namespace brex_check_bench {
// Sets up one publishing run with a generated BREX and two sets of parsed modules, then times the
// rule check on each set and plain XPath evaluation on the first. The shared fixture is built on
// first use, before a timed loop starts, and the benchmarks read from it without changing the
// documents. One iteration covers a whole set, so the reported time is for 100 modules.
constexpr int kRules = 100;
constexpr int kModules = 100;

// Both callers pass the same code, once as the module's own identity and once as its BREX
// reference, so the rules module names itself as its BREX.
std::string sCode(const std::string& modelic) {
  return "<dmCode modelIdentCode=\"" + modelic +
         "\" systemDiffCode=\"A\" systemCode=\"00\" subSystemCode=\"0\" subSubSystemCode=\"0\" assyCode=\"00\" "
         "disassyCode=\"00\" disassyCodeVariant=\"A\" infoCode=\"022\" infoCodeVariant=\"A\" itemLocationCode=\"D\"/>";
}

struct SBrexBench {
  SBrexBench() : run(job, eLangEnglish, nullptr, nullptr) {
    // mkdtemp replaces the X characters in place, so it needs a writable string, and the folder
    // name is taken from it only afterwards.
    std::string pattern = (std::filesystem::temp_directory_path() / "pressel-brex-bench-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) std::abort();
    folder = pattern;
    std::filesystem::copy(PRESSEL_BREX_FIXTURES, folder + "/dtd", std::filesystem::copy_options::recursive);
    std::filesystem::create_directories(folder + "/out/__Tmp");
    std::filesystem::create_directories(folder + "/in");
    run.pCGetPubSetsNotConst()->SetBaseOut(sToWString(folder + "/out"));
    run.pCGetPubSetsNotConst()->rGetIniMain().SetDTDCatalog(sToWString(folder + "/dtd"));
    std::string rules;
    for (int i = 0; i < kRules; ++i) {
      // Even rules select an attribute and restrict its value, odd ones select an element alone:
      // rule 0 is //sec0/@color with co51, rule 1 is //sec1. That makes fifty of each kind.
      const std::string path = i % 2 == 0 ? "//sec" + std::to_string(i) + "/@color" : "//sec" + std::to_string(i);
      paths.push_back(sToWString(path));
      rules += "<structureObjectRule><objectPath allowedObjectFlag=\"1\">" + path + "</objectPath>" +
               (i % 2 == 0 ? "<objectValue valueForm=\"single\" valueAllowed=\"co51\">black</objectValue>" : "") +
               "</structureObjectRule>";
    }
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before the list below reads the folder.
    std::ofstream(folder + "/in/brex.xml")
        << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<dmodule "
           "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
           "xsi:noNamespaceSchemaLocation=\"http://www.s1000d.org/S1000D_4-1/xml_schema_flat/brex.xsd\">"
           "<identAndStatusSection><dmAddress><dmIdent>"
        << sCode("BENCH")
        << "<language languageIsoCode=\"en\" countryIsoCode=\"US\"/><issueInfo issueNumber=\"001\" inWork=\"00\"/>"
           "</dmIdent></dmAddress><dmStatus><brexDmRef><dmRef><dmRefIdent>"
        << sCode("BENCH")
        << "</dmRefIdent></dmRef></brexDmRef></dmStatus></identAndStatusSection><content><brex><contextRules>"
           "<structureObjectRuleGroup>"
        << rules << "</structureObjectRuleGroup></contextRules></brex></content></dmodule>";
    CFileList& list = *run.pCGetFileList();
    // The order matters: the folder is listed, its files are analysed into the data set, and then
    // the front entry, the one file written there, is added as a BREX and linked.
    list.FillList(sToWString(folder + "/in"), false);
    list.Analyse(run.pCGetDataSet()->fnAddInputFile(), false);
    run.pCGetDataSet()->AddBrex(list.rvGetFiles().front());
    run.pCGetDataSet()->LinkBrexes();
    // Borrowed from the data set of run, so it is usable only while run lives.
    brex = run.pCGetDataSet()->rvGetBrexes().front().get();
    // Stops here, as timings against rules that were not read would mean nothing.
    if (!brex->oIsParsed()) std::abort();
    std::wstring content;
    for (int i = 0; i < kRules; ++i) content += L"<sec" + std::to_wstring(i) + L" color='co51'><para>Text</para></sec" +
                                                std::to_wstring(i) + L">";
    std::wstring few;
    // Steps by ten, giving sec0, sec10 up to sec90. All ten numbers are even, so in these modules
    // just ten attribute rules find something and the element rules find nothing.
    for (int i = 0; i < kRules; i += 10) few += L"<sec" + std::to_wstring(i) + L" color='co51'><para>Text</para></sec" +
                                               std::to_wstring(i) + L">";
    for (int m = 0; m < kModules; ++m) {
      // Each module is parsed into a tree of its own, so the loops walk 100 separate trees and not
      // one tree repeatedly.
      modules.push_back(Load(content));
      fewElementModules.push_back(Load(few));
    }
  }
  static CXmlDocument Load(const std::wstring& content) {
    CXmlDocument doc = CXmlDocument::create();
    if (!doc.loadXML(L"<dmodule><content><description>" + content + L"</description></content></dmodule>"))
      std::abort();
    return doc;
  }
  ~SBrexBench() {
    // The error code overload keeps a failed removal from throwing out of the destructor.
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
  }
  // Declared before run, whose constructor receives it, so that it is constructed first and
  // destroyed last.
  SPublish job;
  CPubMain run;
  std::string folder;
  const CBrex* brex = nullptr;
  std::vector<std::wstring> paths;
  std::vector<CXmlDocument> modules;
  std::vector<CXmlDocument> fewElementModules;
};

SBrexBench& rBench() {
  static SBrexBench bench;
  return bench;
}

void BM_BrexCheck100Modules(benchmark::State& state) {
  SBrexBench& b = rBench();
  // DoNotOptimize keeps the compiler from discarding a check whose result is otherwise unused.
  for (auto _ : state)
    for (const CXmlDocument& doc : b.modules) benchmark::DoNotOptimize(b.brex->uCheckDM(doc.documentElement(), {}, DESCRIPT));
}
BENCHMARK(BM_BrexCheck100Modules)->Unit(benchmark::kMillisecond);

void BM_BrexCheck100ModulesOfFewRuleElements(benchmark::State& state) {
  SBrexBench& b = rBench();
  for (auto _ : state)
    for (const CXmlDocument& doc : b.fewElementModules)
      benchmark::DoNotOptimize(b.brex->uCheckDM(doc.documentElement(), {}, DESCRIPT));
}
BENCHMARK(BM_BrexCheck100ModulesOfFewRuleElements)->Unit(benchmark::kMillisecond);

void BM_BareXPathEval100Modules(benchmark::State& state) {
  SBrexBench& b = rBench();
  std::vector<std::string> paths;
  // Narrowed before the loop, so the string conversion is not counted against libxml2.
  for (const std::wstring& path : b.paths) paths.push_back(sToString(path));
  for (auto _ : state)
    for (const CXmlDocument& doc : b.modules) {
      xmlNodePtr root = doc.documentElement().pGetRaw();
      xmlXPathContextPtr ctx = xmlXPathNewContext(root->doc);
      ctx->node = root;
      for (const std::string& path : paths) {
        // xmlXPathEval compiles the expression text on every call, so one iteration includes 100 x
        // 100 = 10,000 compilations as well as the evaluations.
        xmlXPathObjectPtr result = xmlXPathEval(reinterpret_cast<const xmlChar*>(path.c_str()), ctx);
        benchmark::DoNotOptimize(result);
        xmlXPathFreeObject(result);
      }
      xmlXPathFreeContext(ctx);
    }
}
BENCHMARK(BM_BareXPathEval100Modules)->Unit(benchmark::kMillisecond);
}  // namespace brex_check_bench
