// Writing 10,000 skeleton files of mixed types and forms into a fresh folder,
// against writing the same bytes under the same names with std::ofstream.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "fundel/dates.h"
#include "model/skeleton_text.h"
#include "quillon/model/data_module_file.h"
#include "win/utf8.h"

using namespace quillon;

namespace {

// Measures how long data module skeletons take to compose and to write, with plain file output as
// the reference. makeCorpus builds the modules in memory, outside the timed loops, and the
// benchmarks then run over that list. The form of a module is not stored beside it: an even
// position means schema, an odd one DTD, and each loop picks its context by that parity, so the
// order of the list must not change. Folders are created and removed while the timer is paused.
constexpr int kModules = 10000;
constexpr const wchar_t* kTypes[] = {L"descript", L"proced", L"crew", L"fault", L"schedul", L"brex", L"ipd", L"container"};

// Takes the writers' messages and drops them, so reporting adds next to nothing to the measured
// time.
class CNoReport : public IFrameReportSink {
 public:
  void ReportMessage(DWORD, DWORD, const std::vector<std::wstring>&) override {}
};

// Owns the modules; the position in the vector is what tells the loops which context fits.
struct SCorpus {
  std::vector<std::unique_ptr<CDataModule>> entries;
};

// Every other module is an issue-4 schema module, the rest XML with a DTD.
SCorpus makeCorpus() {
  SCorpus corpus;
  SDmStatus status;
  status.miIssueNumber = 1;
  status.mdIssueDate = dGetDateUTC(2024, 5, 1, 0, 0, 0);
  status.miSecurityClass = 1;
  status.msLanguage = L"en";
  status.msCountry = L"US";
  status.msRpcName = L"Partner";
  status.msOrigName = L"Origin";
  for (int i = 0; i < kModules; ++i) {
    const bool issue4 = i % 2 == 0;
    // Together the two numbers are different for every module: 0 gives 1000 and 10, 8999 gives
    // 9999 and 10, and 9000 starts again with 1000 and 11. Equal codes would risk equal file
    // names, and one file would replace another.
    const std::wstring assy = std::to_wstring(1000 + i % 9000);
    const std::wstring system = std::to_wstring(10 + i / 9000);
    // The cast gives both arms of the conditional the common base pointer; without it the two
    // unrelated class pointers would not compile.
    CDmc* code = issue4 ? static_cast<CDmc*>(new CDmcSchema4(L"BENCH", L"00", L"A", L"040", L"A", L"A", L"A", system,
                                                             L"0", L"0", assy))
                        : new CDmcAvee(L"BENCH", L"00", L"A", L"040", L"A", L"A", L"B", system, L"0", L"0", assy);
    // The BREX reference is of the same form as the module's own code. The status object is reused
    // for all modules, and each assignment frees the reference of the round before.
    if (issue4)
      status.mpBrexRef = std::make_unique<CDmcSchema4>(L"BENCH", L"00", L"A", L"022", L"A", L"D", L"A", L"00", L"0",
                                                       L"0", L"00");
    else
      status.mpBrexRef =
          std::make_unique<CDmcAvee>(L"BENCH", L"00", L"A", L"022", L"A", L"D", L"A", L"00", L"0", L"0", L"00");
    // Eight types against two forms ties each type to one form: descript, crew, schedul and ipd
    // occur only as schema modules, the other four only with a DTD.
    corpus.entries.emplace_back(CDataModule::pCCreate(code, L"Technical name " + assy, L"Information name",
                                                      L"Reason\r\nfor update", L"", status, kTypes[i % 8]));
  }
  return corpus;
}

std::string freshFolder() {
  // mkdtemp overwrites the six X characters in place, so it needs this writable string. On failure
  // the caller gets an empty path.
  std::string pattern = (std::filesystem::temp_directory_path() / "quillon-bench-XXXXXX").string();
  if (!mkdtemp(pattern.data())) return {};
  return pattern;
}

// One writer per context, set once as the DMRL list does.
void writeSkeletons(const SCorpus& corpus, const std::string& folder) {
  CNoReport report;
  // The writers are made anew on every call, so their set-up is part of the measured time.
  CDataModuleFile schemaWriter(report), dtdWriter(report);
  schemaWriter.SetContext({eMarkupXmlSchema, 11});
  dtdWriter.SetContext({eMarkupXmlDtd, 8});
  const std::wstring wideFolder = sUtf8ToUtf16(folder);
  for (std::size_t i = 0; i < corpus.entries.size(); ++i)
    (i % 2 == 0 ? schemaWriter : dtdWriter).oWrite(*corpus.entries[i], wideFolder, true, false);
}

void BM_WriteSkeletons(benchmark::State& state) {
  const SCorpus corpus = makeCorpus();
  for (auto _ : state) {
    state.PauseTiming();
    const std::string folder = freshFolder();
    state.ResumeTiming();
    writeSkeletons(corpus, folder);
    state.PauseTiming();
    // Removed in every round, so the next one starts with an empty disk area and 10,000 files
    // never pile up on the last.
    std::filesystem::remove_all(folder);
    state.ResumeTiming();
  }
}

// The same names and bytes, written with std::ofstream alone.
void BM_OfstreamSameBytes(benchmark::State& state) {
  const SCorpus corpus = makeCorpus();
  // One untimed run of the real writer supplies the names and contents, which are then held in
  // memory so that the timed loop reads nothing from disk.
  const std::string sample = freshFolder();
  writeSkeletons(corpus, sample);
  std::vector<std::pair<std::string, std::string>> files;
  for (const auto& item : std::filesystem::directory_iterator(sample)) {
    std::ifstream in(item.path(), std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    files.emplace_back(item.path().filename().string(), bytes.str());
  }
  std::filesystem::remove_all(sample);
  // Catches failed writes as well as modules that shared a name; with fewer files the comparison
  // would be unequal.
  if (files.size() != kModules) state.SkipWithError("not every skeleton was written");
  for (auto _ : state) {
    state.PauseTiming();
    const std::string folder = freshFolder();
    state.ResumeTiming();
    // The stream is a temporary, so it is flushed and closed at the end of the statement and that
    // cost is timed too.
    for (const auto& [name, bytes] : files) std::ofstream(folder + "/" + name, std::ios::binary) << bytes;
    state.PauseTiming();
    std::filesystem::remove_all(folder);
    state.ResumeTiming();
  }
}

// The texts alone, built in memory: how much of the writing is composing.
void BM_BuildSkeletonTexts(benchmark::State& state) {
  const SCorpus corpus = makeCorpus();
  // Fetched once before the loop, so looking up the base is not part of the composing time.
  const std::wstring base = sGetSchemaBase();
  for (auto _ : state) {
    for (std::size_t i = 0; i < corpus.entries.size(); ++i) {
      SSkeleton skeleton;
      const SDmWriteContext context =
          i % 2 == 0 ? SDmWriteContext{eMarkupXmlSchema, 11} : SDmWriteContext{eMarkupXmlDtd, 8};
      benchmark::DoNotOptimize(eBuildSkeleton(*corpus.entries[i], context, base, skeleton));
    }
  }
}

}  // namespace

BENCHMARK(BM_BuildSkeletonTexts)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WriteSkeletons)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OfstreamSameBytes)->Unit(benchmark::kMillisecond);
