// The module XML writer over 500 parsed descriptive modules of issue 2.3
// (about 40 KiB each, every 4th paragraph numbered): saving the annotated
// documents against libxml2's xmlSaveFileEnc of the same trees, and the
// whole CMod::oWrite on the pool against libxml2 reading and saving the
// same files on as many threads. ZERAN_BENCH_MODULES sets the count (500).
#include <benchmark/benchmark.h>
#include <libxml/parser.h>
#include <libxml/tree.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "fundel/thread_pool.h"
#include "input/file_head.h"
#include "module/mod.h"
#include "pressel/messages.h"
#include "pressel/run.h"
#include "win/utf8.h"
#include "xml/document.h"

namespace module_write_bench {

// Times the writing of parsed modules in two pairs: saving ready trees with the project's document
// class and with libxml2, then the full module write on a pool beside plain threads that read and
// save with libxml2. All four borrow one static fixture that generates the modules and parses them
// inside a publishing run; the benchmark that runs first builds it ahead of its timed loop. The
// save pair loads the working copies into trees of its own before timing, while the pool writes
// the fixture's modules themselves. Items are modules throughout, so the rates compare directly.
const char kLaxSchema[] =
    "<xs:schema xmlns:xs=\"http://www.w3.org/2001/XMLSchema\"><xs:element name=\"dmodule\"><xs:complexType>"
    "<xs:sequence><xs:any processContents=\"lax\" minOccurs=\"0\" maxOccurs=\"unbounded\"/></xs:sequence>"
    "<xs:anyAttribute processContents=\"lax\"/></xs:complexType></xs:element></xs:schema>";

// Drops each message it is handed, so reporting to it adds next to nothing to the timings.
class CQuietListener : public CMessageListener {
 public:
  void Listen(const SMsgEvent*) override {}
};

// The index goes into two code elements so that no two modules share a code: index 257 gives
// subject 57 and discode 12, index 7 gives subject 7 and discode 10, without zero padding.
std::string sModule(int index) {
  std::string text =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<dmodule xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
      "xsi:noNamespaceSchemaLocation=\"http://www.s1000d.org/S1000D_2-3/xml_schema_flat/descript.xsd\">\n"
      "<idstatus><dmaddres><dmc><avee><modelic>AJ</modelic><sdc>A</sdc><chapnum>32</chapnum><section>1</section>"
      "<subsect>0</subsect><subject>" + std::to_string(index % 100) + "</subject><discode>" +
      std::to_string(10 + index / 100) + "</discode><discodev>A</discodev><incode>040</incode><incodev>A</incodev>"
      "<itemloc>A</itemloc></avee></dmc><dmtitle><techname>Tech</techname></dmtitle><issno issno=\"003\" "
      "inwork=\"00\" type=\"new\"/><language language=\"en\" country=\"US\"/></dmaddres><status><security "
      "class=\"1\"/></status></idstatus>\n<content><descript>";
  // The size is tested before a paragraph is added, so the text passes 40 KiB by less than one
  // paragraph, plus the closing tags.
  for (int n = 0; text.size() < 40 * 1024; ++n) {
    text += n % 4 == 0 ? "<para id=\"p" + std::to_string(n) + "\">" : std::string("<para>");
    text += "A paragraph of the module with some words in it, " + std::to_string(n) +
            ".<emphasis>Stress</emphasis> and more text.</para>\n";
  }
  return text + "</descript></content>\n</dmodule>\n";
}

// The modules, parsed once in a publishing run (their working copies lie in
// the work folder's XML subfolder).
struct SModules {
  // Folders, schema and settings have to be in place before the loop, since each module is
  // analysed and parsed there. A failed step aborts the process, as there is no benchmark state
  // here to report it to.
  SModules() : mRun(mJob, eLangEnglish, nullptr, nullptr) {
    const char* count = std::getenv("ZERAN_BENCH_MODULES");
    // Text that atoi reads as zero or less, such as "abc" or "-3", falls back to 500 just like an
    // unset variable.
    const int modules = count != nullptr && std::atoi(count) > 0 ? std::atoi(count) : 500;
    std::string pattern = (std::filesystem::temp_directory_path() / "pressel-bench-write-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) std::abort();
    msFolder = pattern;
    const std::string schemas = msFolder + "/dtd/S1000D-Schema/S1000D_2-3";
    std::filesystem::create_directories(schemas);
    // The file name matches the end of the schema location in each generated module. The schema
    // declares just dmodule, and its lax wildcards let undeclared children and attributes pass.
    std::ofstream(schemas + "/descript.xsd") << kLaxSchema;
    mJob.eType = CREA_NEW;
    CPubSettings& settings = *mRun.pCGetPubSetsNotConst();
    settings.rGetIniMain().SetDTDCatalog(sUtf8ToUtf16(msFolder + "/dtd"));
    settings.SetBaseOut(sUtf8ToUtf16(msFolder + "/out"));
    std::filesystem::create_directories(msFolder + "/out/__Tmp");
    std::filesystem::create_directories(msFolder + "/out/__Work/XML");
    std::filesystem::create_directories(msFolder + "/in");
    std::filesystem::create_directories(msFolder + "/saved");
    rCGetMsgInst().AddListener(&mListener);
    for (int i = 0; i < modules; ++i) {
      const std::string path = msFolder + "/in/DMC-" + std::to_string(i) + ".xml";
      // The temporary stream closes at the end of the statement, so the file is complete on disk
      // before the head reads it.
      std::ofstream(path, std::ios::binary) << sModule(i);
      mvHeads.push_back(std::make_unique<CFileHead>(sUtf8ToUtf16(path), mRun.pCGetPubSets()));
      if (!mvHeads.back()->oAnalyse(static_cast<CMessage::CBlock*>(nullptr))) std::abort();
      mvOwned.emplace_back(CMod::pCCreate(mvHeads.back().get(), nullptr, &mRun));
      mvModules.push_back(mvOwned.back().get());
      if (!CMod::oParse(mvModules.back())) std::abort();
      // Put together by hand from the output base and the input file's name. If the work folder's
      // layout changes, this path must follow, or BM_SaveAnnotated aborts on load.
      mvsWorkCopies.push_back(msFolder + "/out/__Work/XML/DMC-" + std::to_string(i) + ".xml");
    }
  }
  // Runs at process exit. The listener is taken off the message list while it still exists, and
  // the modules go before their heads, their run and the folder.
  ~SModules() {
    rCGetMsgInst().RemoveListener(&mListener);
    mvOwned.clear();
    std::error_code ec;
    std::filesystem::remove_all(msFolder, ec);
  }

  std::string msFolder;
  // Must stay above mRun, which is constructed from it.
  SPublish mJob;
  CPubMain mRun;
  CQuietListener mListener;
  std::vector<std::unique_ptr<CFileHead>> mvHeads;
  std::vector<std::unique_ptr<CMod>> mvOwned;
  // The same modules as in mvOwned, as the plain pointers the pool takes; they own nothing.
  std::vector<CMod*> mvModules;
  std::vector<std::string> mvsWorkCopies;
};

SModules& rModules() {
  static SModules modules;
  return modules;
}

void BM_SaveAnnotated(benchmark::State& state) {
  SModules& set = rModules();
  std::vector<CXmlDocument> documents;
  for (const std::string& path : set.mvsWorkCopies) {
    CXmlDocument document = CXmlDocument::create();
    document.SetValidateOnParse(false);
    document.SetProhibitDTD(false);
    if (!document.load(sUtf8ToUtf16(path))) std::abort();
    CXmlNode top = document.asNode();
    // Inserted before the first child, the declaration lands at the very top of the tree.
    top.insertBefore(document.createProcessingInstruction(L"xml", L"version='1.0'"), top.firstChild());
    documents.push_back(document);
  }
  for (auto _ : state)
    for (std::size_t i = 0; i < documents.size(); ++i)
      documents[i].save(sUtf8ToUtf16(set.msFolder + "/saved/" + std::to_string(i) + ".xml"));
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(documents.size()));
}

void BM_SaveLibxml2(benchmark::State& state) {
  SModules& set = rModules();
  std::vector<xmlDocPtr> documents;
  for (const std::string& path : set.mvsWorkCopies)
    documents.push_back(xmlReadFile(path.c_str(), nullptr, XML_PARSE_NONET | XML_PARSE_NOBLANKS));
  for (auto _ : state)
    for (std::size_t i = 0; i < documents.size(); ++i)
      if (xmlSaveFileEnc((set.msFolder + "/saved/" + std::to_string(i) + ".xml").c_str(), documents[i], "UTF-8") < 0)
        state.SkipWithError("not saved");
  for (xmlDocPtr document : documents) xmlFreeDoc(document);
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(documents.size()));
}

void BM_ModWritePool(benchmark::State& state) {
  SModules& set = rModules();
  const auto write = static_cast<bool (*)(CMod*)>(&CMod::oWrite);
  for (auto _ : state) {
    CThreadPool<CMod> pool(set.mvModules);
    pool.SetMaxThreads(static_cast<DWORD>(state.range(0)));
    // The static pointer is set just for the run and cleared before the pool leaves scope, so it
    // never points to a destroyed pool. Creating and destroying the pool is part of the measured
    // time.
    CMod::gmpCPool = &pool;
    pool.Run(write);
    CMod::gmpCPool = nullptr;
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(set.mvModules.size()));
}

void BM_Libxml2ReadSave(benchmark::State& state) {
  SModules& set = rModules();
  for (auto _ : state) {
    std::atomic<std::size_t> next{0};
    std::atomic<int> failed{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < state.range(0); ++t)
      threads.emplace_back([&] {
        // The shared counter hands each file to one thread. With 3 files and 2 threads the values
        // 0, 1 and 2 claim files, and 3 and 4 end the two loops.
        for (std::size_t i = next++; i < set.mvsWorkCopies.size(); i = next++) {
          const std::string& path = set.mvsWorkCopies[i];
          xmlDocPtr doc = xmlReadFile(path.c_str(), nullptr, XML_PARSE_NONET | XML_PARSE_NOBLANKS);
          // The result goes beside the working copy under another name, so the input stays the
          // same for later iterations. A failed read counts as a failure without a save, and
          // xmlFreeDoc accepts the null pointer.
          if (doc == nullptr || xmlSaveFileEnc((path + ".bare").c_str(), doc, "UTF-8") < 0) ++failed;
          xmlFreeDoc(doc);
        }
      });
    for (std::thread& thread : threads) thread.join();
    if (failed != 0) state.SkipWithError("not saved");
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(set.mvsWorkCopies.size()));
}

// Doubles the thread count below the processor count and then adds that count itself: 12
// processors give 1, 2, 4, 8, 12, and 8 give 1, 2, 4, 8. An unknown count, reported as 0, becomes
// 1.
void WriteThreadCounts(benchmark::internal::Benchmark* b) {
  const unsigned processors = std::max(1u, std::thread::hardware_concurrency());
  for (unsigned n = 1; n < processors; n *= 2) b->Arg(n);
  b->Arg(processors);
}

BENCHMARK(BM_SaveAnnotated)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(BM_SaveLibxml2)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
// Wall-clock time is what counts here, because the main thread's CPU time leaves out the work of
// the other threads.
BENCHMARK(BM_ModWritePool)->Apply(WriteThreadCounts)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(BM_Libxml2ReadSave)->Apply(WriteThreadCounts)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

}  // namespace module_write_bench
