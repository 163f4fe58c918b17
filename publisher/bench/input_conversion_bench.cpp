// The schema cache (a cached request against the first compile) and the SGML
// input conversion of 200 modules on the run's cores against osx converting
// the same files one after another.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "fundel/convert.h"
#include "input/file_head.h"
#include "input/sgml_input.h"
#include "pressel/settings.h"

namespace {

// The settings of a run whose DTD catalogue holds the schema fixtures.
const CPubSettings& rBenchSettings() {
  // Built once at the first call and kept until exit, so the pointers that the heads store to it
  // stay valid.
  static const CPubSettings settings = [] {
    CPubSettings made;
    made.rGetIniMain().SetDTDCatalog(sToWString(PRESSEL_SCHEMA_FIXTURES));
    return made;
  }();
  return settings;
}

// A head of that run with only its schema.
class CBenchSchemaHead : public CFileHead {
 public:
  // Sets the inherited members directly, without a file or an analysis, as the benchmarks only
  // request the schema. The settings are borrowed from the static object.
  explicit CBenchSchemaHead(const wchar_t* schema) {
    msSchema = schema;
    mpSettings = &rBenchSettings();
  }
};

void BM_SchemaFirstCompile(benchmark::State& state) {
  CBenchSchemaHead head(L"S1000D_4-1\\descript.xsd");
  for (auto _ : state) {
    // Clears what the previous pass left, so that the request below compiles again; the clearing
    // is part of the measured time.
    CFileHead::CleanUp();
    benchmark::DoNotOptimize(head.pGetXmlDomSchema(false));
  }
}
BENCHMARK(BM_SchemaFirstCompile)->Unit(benchmark::kMicrosecond);

void BM_SchemaCached(benchmark::State& state) {
  CBenchSchemaHead head(L"S1000D_4-1\\descript.xsd");
  // Fills the cache before the clock starts, whatever ran earlier; BM_SchemaFirstCompile clears it
  // in each of its passes.
  head.pGetXmlDomSchema(false);
  for (auto _ : state) benchmark::DoNotOptimize(head.pGetXmlDomSchema(false));
}
BENCHMARK(BM_SchemaCached)->Unit(benchmark::kMicrosecond);

// Shared by the writer of the files and the osx loop, which rebuilds the names dm0 to dm199 from
// it.
constexpr int kSgmlModules = 200;

// 200 SGML modules of the test DTD in a temporary folder.
struct SSgmlBenchFiles {
  SSgmlBenchFiles() {
    std::string tmpl = (std::filesystem::temp_directory_path() / "zeran_sgml_bench_XXXXXX").string();
    if (mkdtemp(tmpl.data()) == nullptr) std::abort();
    folder = tmpl;
    std::filesystem::create_directories(folder + "/in");
    std::filesystem::create_directories(folder + "/out");
    std::filesystem::create_directories(folder + "/osx");
    for (int m = 0; m < kSgmlModules; ++m) {
      std::ofstream out(folder + "/in/dm" + std::to_string(m) + ".sgm", std::ios::binary);
      // The document type has a public identifier and no file name, so the DTD has to be found
      // through the catalogue, which both sides are given.
      out << "<!DOCTYPE dmodule PUBLIC \"-//S1000D//DTD S1000D Description 20030531//EN\">\n<dmodule id=\"m\">\n";
      // The paragraphs have no end tags, as SGML permits where the DTD allows it; the parser has
      // to close each one itself.
      for (int p = 0; p < 400; ++p) out << "<para>Paragraph " << p << " of a module converted to XML\n";
      out << "</dmodule>\n";
    }
  }
  ~SSgmlBenchFiles() {
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
  }
  std::string folder;
};

SSgmlBenchFiles& rSgmlFiles() {
  static SSgmlBenchFiles files;
  return files;
}

void BM_ConvertSgmlInput(benchmark::State& state) {
  const std::string& folder = rSgmlFiles().folder;
  for (auto _ : state)
    ConvertSgmlInput(sToWString(folder + "/in"), sToWString(folder + "/out"), sToWString(PRESSEL_SGML_CATALOG),
                     nullptr, static_cast<DWORD>(state.range(0)));
}
BENCHMARK(BM_ConvertSgmlInput)
    ->Arg(1)
    ->Arg(static_cast<int>(std::max(1u, std::thread::hardware_concurrency())))
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

void BM_OsxOneAfterAnother(benchmark::State& state) {
  const std::string& folder = rSgmlFiles().folder;
  for (auto _ : state)
    for (int m = 0; m < kSgmlModules; ++m) {
      const std::string name = "dm" + std::to_string(m);
      const std::string command = "osx -c '" + std::string(PRESSEL_SGML_CATALOG) + "' '" + folder + "/in/" + name +
                                  ".sgm' > '" + folder + "/osx/" + name + ".xml' 2>/dev/null";
      // The error output is discarded, so the exit status is the only sign of a failed conversion.
      if (std::system(command.c_str()) != 0) state.SkipWithError("osx failed");
    }
}
// osx runs in child processes, whose processor time does not count for this one, so wall time is
// the measure.
BENCHMARK(BM_OsxOneAfterAnother)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace
