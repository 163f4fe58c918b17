// Reading and linking a chain of two BREX modules: a parent of 300 object
// rules (each with values and a range, half of them in a procedure context
// of their own) and a child of 60 rules that shares some of its paths, read
// and linked by the run's data set on 1 and on 8 cores; and the link alone
// of a chain whose parent has rules of its own for five module types, on
// 1 and on 8 cores; and the reading of a chain of three in the order of a
// run's BREX files.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "bench_files.h"
#include "brex/brex.h"
#include "dataset/data_set.h"
#include "fundel/convert.h"
#include "input/file_list.h"
#include "pressel/run.h"

namespace brex_read_bench {
std::string sCode(const std::string& modelic) {
  return "<dmCode modelIdentCode=\"" + modelic +
         "\" systemDiffCode=\"A\" systemCode=\"00\" subSystemCode=\"0\" subSubSystemCode=\"0\" assyCode=\"00\" "
         "disassyCode=\"00\" disassyCodeVariant=\"A\" infoCode=\"022\" infoCodeVariant=\"A\" itemLocationCode=\"D\"/>";
}

std::string sRules(int first, int count) {
  std::string rules;
  for (int i = first; i < first + count; ++i) {
    const std::string n = std::to_string(i % 100);
    rules += "<structureObjectRule><objectPath allowedObjectFlag=\"2\">//sec" + std::to_string(i) +
             "/@listItemPrefix</objectPath><objectUse>Use " + n + "</objectUse>"
             "<objectValue valueForm=\"single\" valueAllowed=\"pf01\">Dash " + n + "</objectValue>"
             "<objectValue valueForm=\"single\" valueAllowed=\"pf02\">Disc</objectValue>"
             "<objectValue valueForm=\"range\" valueAllowed=\"pf51~pf99\">Project " + n + "</objectValue>"
             "<objectValue valueForm=\"pattern\" valueAllowed=\"[a-z]{2}[0-9]+\"/></structureObjectRule>";
  }
  return rules;
}

std::string sBrex(const std::string& modelic, const std::string& parent, const std::string& contexts) {
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<dmodule xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
         "xsi:noNamespaceSchemaLocation=\"http://www.s1000d.org/S1000D_4-1/xml_schema_flat/brex.xsd\">"
         "<identAndStatusSection><dmAddress><dmIdent>" +
         sCode(modelic) +
         "<language languageIsoCode=\"en\" countryIsoCode=\"US\"/><issueInfo issueNumber=\"001\" inWork=\"00\"/>"
         "</dmIdent></dmAddress><dmStatus><brexDmRef><dmRef><dmRefIdent>" +
         sCode(parent) + "</dmRefIdent></dmRef></brexDmRef></dmStatus></identAndStatusSection><content><brex>" +
         contexts + "</brex></content></dmodule>";
}

std::string sContext(const std::string& context, const std::string& rules) {
  return "<contextRules" + (context.empty() ? std::string() : " rulesContext=\"" + context + "\"") +
         "><structureObjectRuleGroup>" + rules + "</structureObjectRuleGroup></contextRules>";
}

// The inputs below a folder of the benchmark, with the schemas the rules name:
// the parent of the contexts given and a child of 60 common rules.
struct SChainFolder {
  explicit SChainFolder(const std::string& parentContexts)
      : folder("pressel-brex-read-bench"), path(folder.rPath().string()) {
    std::filesystem::copy(PRESSEL_BREX_FIXTURES, path + "/dtd", std::filesystem::copy_options::recursive);
    std::filesystem::create_directories(path + "/out/__Tmp");
    pressel_bench_files::Put(path + "/in/parent.xml", sBrex("PARENT", "PARENT", parentContexts));
    pressel_bench_files::Put(path + "/in/child.xml", sBrex("CHILD", "PARENT", sContext("", sRules(120, 60))));
  }
  pressel_bench_files::CBenchFolder folder;
  std::string path;
};

// A run over the folder's inputs on the cores given, its files analysed.
// With system, the folder's system BREX modules as well.
std::unique_ptr<CPubMain> pRunOver(const SChainFolder& folder, DWORD cores, bool system = false) {
  SPublish job;
  auto run = std::make_unique<CPubMain>(job, eLangEnglish, nullptr, nullptr);
  run->pCGetPubSetsNotConst()->SetBaseOut(sToWString(folder.path + "/out"));
  run->pCGetPubSetsNotConst()->rGetIniMain().SetDTDCatalog(sToWString(folder.path + "/dtd"));
  run->pCGetPubSetsNotConst()->rGetIniConfig().SetUsedCores(cores);
  CFileList& list = *run->pCGetFileList();
  list.FillList(sToWString(folder.path + "/in"), false);
  if (system) list.FillList(sToWString(folder.path + "/dtd/BREX"), false);
  list.Analyse(run->pCGetDataSet()->fnAddInputFile(), false);
  return run;
}

void ReadBrexes(CPubMain& run) {
  for (const CFileHead* head : run.pCGetFileList()->rvGetFiles()) run.pCGetDataSet()->AddBrex(head);
}

void BM_BrexReadAndLinkChain(benchmark::State& state) {
  static SChainFolder folder(sContext("", sRules(0, 150)) + sContext("proced.xsd", sRules(150, 150)));
  for (auto _ : state) {
    state.PauseTiming();
    std::unique_ptr<CPubMain> run = pRunOver(folder, static_cast<DWORD>(state.range(0)));
    state.ResumeTiming();
    ReadBrexes(*run);
    run->pCGetDataSet()->LinkBrexes();
    state.PauseTiming();
    if (run->pCGetDataSet()->rvGetBrexes().size() != 2) std::abort();
    run.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_BrexReadAndLinkChain)->Arg(1)->Arg(8)->Unit(benchmark::kMillisecond)->UseRealTime();

// The collection step's reading of a chain as a run finds it: a project
// BREX of 300 rules and one of 60 rules in the input, referencing a system
// BREX of 150 rules, read in the order of the run's BREX files, on 1 and on
// 8 cores (the later documents loaded beside the one being read).
void BM_BrexReadRunsChain(benchmark::State& state) {
  static SChainFolder folder(sContext("", sRules(0, 150)) + sContext("proced.xsd", sRules(150, 150)));
  static const bool system = [] {
    pressel_bench_files::Put(folder.path + "/in/parent.xml",
                             sBrex("PARENT", "SYSTEM", sContext("", sRules(0, 150)) +
                                                           sContext("proced.xsd", sRules(150, 150))));
    pressel_bench_files::Put(folder.path + "/dtd/BREX/system.xml", sBrex("SYSTEM", "SYSTEM", sContext("", sRules(300, 150))));
    return true;
  }();
  (void)system;
  for (auto _ : state) {
    state.PauseTiming();
    std::unique_ptr<CPubMain> run = pRunOver(folder, static_cast<DWORD>(state.range(0)), true);
    state.ResumeTiming();
    for (const CFileHead* head : run->pCGetFileList()->rvGetBREXFiles()) run->pCGetDataSet()->AddBrex(head);
    run->pCGetDataSet()->LinkBrexes();
    state.PauseTiming();
    if (run->pCGetDataSet()->rvGetBrexes().size() != 3) std::abort();
    run.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_BrexReadRunsChain)->Arg(1)->Arg(8)->Unit(benchmark::kMillisecond)->UseRealTime();

// The child takes the parent's rules of each module type with its own
// common ones merged in.
void BM_BrexLinkChainOfModuleTypes(benchmark::State& state) {
  static SChainFolder folder([] {
    // Each type's rules: 30 of the common paths and 30 more.
    std::string contexts = sContext("", sRules(0, 150));
    for (const char* type : {"proced.xsd", "descript.xsd", "ipd.xsd", "fault.xsd", "crew.xsd"})
      contexts += sContext(type, sRules(120, 60));
    return contexts;
  }());
  for (auto _ : state) {
    state.PauseTiming();
    std::unique_ptr<CPubMain> run = pRunOver(folder, static_cast<DWORD>(state.range(0)));
    ReadBrexes(*run);
    state.ResumeTiming();
    run->pCGetDataSet()->LinkBrexes();
    state.PauseTiming();
    if (run->pCGetDataSet()->rvGetBrexes().size() != 2) std::abort();
    run.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_BrexLinkChainOfModuleTypes)->Arg(1)->Arg(8)->Unit(benchmark::kMillisecond)->UseRealTime();
}  // namespace brex_read_bench
