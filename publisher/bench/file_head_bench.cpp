// The pool's static file-head analysis over generated module files against a
// bare libxml2 text-reader loop that reads each file up to its content
// element, both on 1, 2, 4 ... threads (files cached after the first pass);
// and the analysis of modules that declare the standard notations in their
// head, whose heads are rewritten (in memory: no run).
// ZERAN_BENCH_HEAD_FILES sets the number of files (10000).
#include <benchmark/benchmark.h>
#include <libxml/xmlreader.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "fundel/thread_pool.h"
#include "input/file_head.h"
#include "win/utf8.h"

namespace file_head_bench {

// Files of a temporary folder, made once and removed at exit.
struct SModuleFiles {
  // With bNotations the head gets an internal DTD subset of two notations and one unparsed entity;
  // the rest of the file is written the same way, so the two file sets differ only in their heads.
  explicit SModuleFiles(bool bNotations) {
    const char* count = std::getenv("ZERAN_BENCH_HEAD_FILES");
    const int files = count != nullptr ? std::atoi(count) : 10000;
    std::string pattern = (std::filesystem::temp_directory_path() / "pressel-bench-XXXXXX").string();
    // mkdtemp writes the real name over the X characters in place, so it needs a writable string,
    // and pattern names the new folder afterwards.
    if (mkdtemp(pattern.data()) == nullptr) std::abort();
    msFolder = pattern;
    for (int i = 0; i < files; ++i) {
      const std::string path = msFolder + "/DMC-" + std::to_string(i) + ".xml";
      std::ofstream out(path);
      out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
      if (bNotations)
        out << "<!DOCTYPE dmodule [\n<!NOTATION cgm PUBLIC \"-//USA-DOD//NOTATION Computer Graphics Metafile//EN\">\n"
               "<!NOTATION png PUBLIC \"-//W3C//NOTATION Portable Network Graphics//EN\">\n"
               "<!ENTITY ICN-" << i << " SYSTEM \"ICN-" << i << ".PNG\" NDATA png >\n]>\n";
      // Root and content both describe a procedure, matching the PROCED type RunFileHeadPool
      // checks for. The assyCode repeats after a hundred files, 5 and 105 both getting 5, so only
      // the file name is unique.
      out << "<dmodule xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
             "xsi:noNamespaceSchemaLocation=\"http://www.s1000d.org/S1000D_4-1/xml_schema_flat/proced.xsd\">\n"
             "<identAndStatusSection><dmAddress><dmIdent><identExtension extensionProducer=\"d0001\" "
             "extensionCode=\"e1\"/><dmCode modelIdentCode=\"S1000DBIKE\" systemDiffCode=\"AAA\" systemCode=\"D00\" "
             "subSystemCode=\"0\" subSubSystemCode=\"0\" assyCode=\""
          << (i % 100) << "\" disassyCode=\"00\" disassyCodeVariant=\"AA\" infoCode=\"041\" infoCodeVariant=\"A\" "
             "itemLocationCode=\"D\"/><language languageIsoCode=\"en\" countryIsoCode=\"US\"/><issueInfo "
             "issueNumber=\"001\" inWork=\"00\"/></dmIdent><dmAddressItems><dmTitle><techName>Bike</techName>"
             "</dmTitle></dmAddressItems></dmAddress><dmStatus issueType=\"new\"><brexDmRef><dmRef><dmRefIdent>"
             "<dmCode modelIdentCode=\"DERVO3\" systemDiffCode=\"A\" systemCode=\"00\" subSystemCode=\"0\" "
             "subSubSystemCode=\"0\" assyCode=\"00\" disassyCode=\"00\" disassyCodeVariant=\"A\" infoCode=\"022\" "
             "infoCodeVariant=\"A\" itemLocationCode=\"D\"/><issueInfo issueNumber=\"004\" inWork=\"00\"/>"
             "</dmRefIdent></dmRef></brexDmRef></dmStatus></identAndStatusSection>\n<content><procedure>";
      // These steps lie behind the content start tag, where ReadUntilContent breaks off, so its
      // loop never visits their nodes.
      for (int p = 0; p < 40; ++p) out << "<proceduralStep><para>Step text of the procedure.</para></proceduralStep>";
      out << "</procedure></content>\n</dmodule>\n";
      mvsPaths.push_back(path);
    }
  }
  ~SModuleFiles() {
    std::error_code ec;
    // The error_code overload reports failure without a filesystem exception, which would end the
    // program if it left a destructor.
    std::filesystem::remove_all(msFolder, ec);
  }
  std::string msFolder;
  std::vector<std::string> mvsPaths;
};

const SModuleFiles& rFiles() {
  // Written at the first call, which comes before the timed loop because the callers pass the
  // result as an argument. A benchmark that is filtered out writes no files.
  static const SModuleFiles files(false);
  return files;
}

const SModuleFiles& rNotationFiles() {
  static const SModuleFiles files(true);
  return files;
}

void RunFileHeadPool(benchmark::State& state, const SModuleFiles& files) {
  for (auto _ : state) {
    state.PauseTiming();
    std::vector<std::unique_ptr<CFileHead>> owned;
    // Borrowed pointers only. owned is declared first and so destroyed last, after the pool that
    // works on these heads.
    std::vector<CFileHead*> heads;
    for (const std::string& path : files.mvsPaths) {
      owned.push_back(std::make_unique<CFileHead>(sUtf8ToUtf16(path)));
      heads.push_back(owned.back().get());
    }
    state.ResumeTiming();
    CThreadPool<CFileHead> pool(heads);
    pool.SetMaxThreads(static_cast<DWORD>(state.range(0)));
    pool.Run(&CFileHead::oAnalyse);
    // A spot check on the first head, to catch a pool that ran without analysing anything.
    if (owned.front()->eGetModType() != PROCED) state.SkipWithError("not analysed");
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(files.mvsPaths.size()));
}

void BM_FileHeadPool(benchmark::State& state) { RunFileHeadPool(state, rFiles()); }
void BM_FileHeadPoolNotations(benchmark::State& state) { RunFileHeadPool(state, rNotationFiles()); }

// Reads each file with a text reader until the content element starts.
void ReadUntilContent(const std::string& path) {
  xmlTextReaderPtr reader = xmlReaderForFile(path.c_str(), nullptr, XML_PARSE_NONET);
  if (reader == nullptr) return;
  // The reader answers 1 for a node, 0 at the end and -1 on an error, so a malformed file ends the
  // loop as well.
  while (xmlTextReaderRead(reader) == 1) {
    if (xmlTextReaderNodeType(reader) == XML_READER_TYPE_ELEMENT) {
      const xmlChar* name = xmlTextReaderConstLocalName(reader);
      // The name belongs to the reader and must not be freed here. Leaving at the start tag still
      // passes through the xmlFreeTextReader below.
      if (name != nullptr && xmlStrEqual(name, BAD_CAST "content")) break;
    }
  }
  xmlFreeTextReader(reader);
}

void BM_TextReaderLoop(benchmark::State& state) {
  const auto& files = rFiles();
  for (auto _ : state) {
    std::atomic<std::size_t> next{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < state.range(0); ++t)
      threads.emplace_back([&] {
        // Each thread draws its next index from the shared counter, so no file is read twice. With
        // 3 files and 2 threads, the draws 3 and 4 end the threads.
        for (std::size_t i = next++; i < files.mvsPaths.size(); i = next++) ReadUntilContent(files.mvsPaths[i]);
      });
    for (std::thread& thread : threads) thread.join();
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(files.mvsPaths.size()));
}

void ThreadCounts(benchmark::internal::Benchmark* b) {
  // hardware_concurrency may answer 0 when the number is unknown; at least one thread is then
  // measured.
  const unsigned processors = std::max(1u, std::thread::hardware_concurrency());
  unsigned n = 1;
  // Stops strictly below the processor count, which is added afterwards, so no count is registered
  // twice: 6 processors give 1, 2, 4, 6 and 8 give 1, 2, 4, 8.
  for (; n < processors; n *= 2) b->Arg(n);
  b->Arg(processors);
}

BENCHMARK(BM_FileHeadPool)->Apply(ThreadCounts)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_FileHeadPoolNotations)->Apply(ThreadCounts)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_TextReaderLoop)->Apply(ThreadCounts)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace file_head_bench
