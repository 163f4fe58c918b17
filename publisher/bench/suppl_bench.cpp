// Supplements and PDF checks of the data set:
// - reading 2,000 supplements at P workers, against bare libxml2 parses with
//   the same selections at P threads;
// - CheckPDFs over 200 PDFs of 20 pages at P workers, against qpdf run on
//   them one after another from a shell loop (with CheckPDFs' arguments, and
//   as qpdf --check).
#include <benchmark/benchmark.h>
#include <libxml/parser.h>
#include <libxml/tree.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "dataset/data_set.h"
#include "fundel/convert.h"
#include "fundel/thread_pool.h"
#include "input/file_head.h"
#include "input/file_list.h"
#include "pressel/messages.h"
#include "pressel/run.h"
#include "pressel/toc_entry.h"

// iBenchSpawn passes this environment on, so variables set with setenv, such as ZERAN_REGISTRY_DIR
// in SPdfSetup, also reach the spawned processes.
extern char** environ;

namespace suppl_bench {

// Besides the number of files written, this is the count BM_SupplRead expects after the analysis
// and the one behind the reported items per second.
constexpr int kSuppls = 2000;
constexpr int kPdfs = 200;

class CQuietListener : public CMessageListener {
 public:
  void Listen(const SMsgEvent*) override {}
};

// The code in incode stays at three digits: n % 800 gives 100 to 899, so n = 799 yields 899 and n
// = 800 starts again at 100.
std::string sRefDM(int n) {
  return "<dsrefdm><dmc><avee><modelic>X</modelic><sdc>A</sdc><chapnum>00</chapnum><section>0</section>"
         "<subsect>0</subsect><subject>00</subject><discode>00</discode><discodev>A</discodev><incode>" +
         std::to_string(100 + n % 800) +
         "</incode><incodev>A</incodev><itemloc>D</itemloc></avee></dmc><issno issno=\"001\" inwork=\"00\"/>"
         "<language language=\"en\" country=\"US\"/></dsrefdm>";
}

// Supplement n refers to data modules n and n + 1 and to one fixed publication module, three
// references in all. Number 5 has the incodes 105 and 106. uBareRead selects by these element
// names, so a change here has to be followed there.
std::string sSupplText(int n) {
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<ds><dsstatus><dscode><modelic>X</modelic><dspublisher>P"
         "</dspublisher><dstype>TA</dstype><dsyear>24</dsyear><dsseqnum>" +
         std::to_string(n) + "</dsseqnum></dscode><dsissno issno=\"002\"/><title>Supplement " + std::to_string(n) +
         "</title><dsvalidity><released day=\"4\" month=\"3\" year=\"2024\"/></dsvalidity><dsrefs>" + sRefDM(n) +
         sRefDM(n + 1) +
         "<dsrefpm><pmc><modelic>X</modelic><pmissuer>C0419</pmissuer><pmnumber>00001</pmnumber><pmvolume>00"
         "</pmvolume></pmc><issno issno=\"001\"/></dsrefpm></dsrefs><dstrigger>Trigger</dstrigger></dsstatus>"
         "<dscontent><dstypeTA><dsdescription>Description of the change</dsdescription></dstypeTA></dscontent>"
         "</ds>\n";
}

// A run over an input folder of supplements, analysed once.
struct SSupplSetup {
  SSupplSetup() : run(job, eLangEnglish, nullptr, nullptr) {
    // A writable array, because mkdtemp replaces the X characters in place.
    char pattern[] = "/tmp/pressel_suppl_bench_XXXXXX";
    folder = mkdtemp(pattern);
    std::filesystem::create_directories(folder + "/in/Attaches");
    std::filesystem::create_directories(folder + "/out/__Work");
    std::filesystem::create_directories(folder + "/out/__Tmp");
    for (int i = 0; i < kSuppls; ++i) {
      const std::string path = folder + "/in/DS-" + std::to_string(i) + ".xml";
      // The temporary stream is closed at the end of the statement, so each file is complete
      // before the folder is listed.
      std::ofstream(path) << sSupplText(i);
      files.push_back(path);
    }
    CMessage& hub = rCGetMsgInst();
    hub.AddListener(&quiet);
    job.eType = CREA_NEW;
    run.pCGetPubSetsNotConst()->SetBaseOut(sToWString(folder + "/out"));
    run.pCGetPubSetsNotConst()->rGetIniPath().SetInModul(sToWString(folder + "/in"));
    CFileList& list = *run.pCGetFileList();
    list.FillList(sToWString(folder + "/in"), false);
    // Analyse passes the listed files to the data set through the callback, and the supplements
    // recognised there are what rvGetSuppls returns below.
    list.Analyse(run.pCGetDataSet()->fnAddInputFile(), false);
    // Borrowed pointers: the data set keeps ownership, so they are valid as long as run lives.
    for (const auto& suppl : run.pCGetDataSet()->rvGetSuppls()) items.push_back(suppl.get());
  }
  ~SSupplSetup() {
    rCGetMsgInst().RemoveListener(&quiet);
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
  }
  std::string folder;
  std::vector<std::string> files;
  // Has to stay before run, whose constructor takes a reference to it.
  SPublish job;
  CPubMain run;
  CQuietListener quiet;
  std::vector<CSuppl*> items;
};

SSupplSetup& rSupplSetup() {
  // Built at the first call and shared by all worker counts of both reading benchmarks, so the
  // 2,000 files are written and analysed once, outside the timed loops.
  static SSupplSetup setup;
  return setup;
}

void BM_SupplRead(benchmark::State& state) {
  SSupplSetup& setup = rSupplSetup();
  if (setup.items.size() != static_cast<std::size_t>(kSuppls)) {
    state.SkipWithError("the supplements were not analysed");
    return;
  }
  for (auto _ : state) {
    // Fresh supplements each round: reading appends the references.
    state.PauseTiming();
    // fresh owns the supplements and items holds the plain pointers the pool takes. The file heads
    // are borrowed from the analysed supplements in the setup.
    std::vector<std::unique_ptr<CSuppl>> fresh;
    std::vector<CSuppl*> items;
    for (const CSuppl* suppl : setup.items) {
      fresh.push_back(std::make_unique<CSuppl>(suppl->pCGetFileHead(), &setup.run));
      items.push_back(fresh.back().get());
    }
    state.ResumeTiming();
    // Creating the pool is part of the time, just as BM_BareLibxml2Read creates its threads within
    // the measured loop.
    CThreadPool<CSuppl> pool(items);
    pool.SetMaxThreads(static_cast<DWORD>(state.range(0)));
    // A static pointer to a local pool: it is set before Run and cleared afterwards, so it does
    // not outlive the pool at the end of the iteration.
    CSuppl::gmpCPool = &pool;
    pool.Run(&CSuppl::oParse);
    CSuppl::gmpCPool = nullptr;
  }
  state.SetItemsProcessed(state.iterations() * kSuppls);
}
BENCHMARK(BM_SupplRead)->Arg(1)->Arg(2)->Arg(4)->Arg(8)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same selections on the bare tree.
xmlNodePtr pBenchChild(xmlNodePtr node, const char* name) {
  // Looks at direct children and returns the first element of that name. A null node gives null,
  // so lookups can be nested without a check at each level.
  for (xmlNodePtr c = node ? node->children : nullptr; c; c = c->next)
    if (c->type == XML_ELEMENT_NODE && xmlStrcmp(c->name, BAD_CAST name) == 0) return c;
  return nullptr;
}
std::size_t uBenchText(xmlNodePtr node) {
  if (!node) return 0;
  // Returns an allocated copy of the text of the node and all its descendants, which the caller
  // has to free. The copy is part of the work being compared.
  xmlChar* text = xmlNodeGetContent(node);
  const std::size_t size = text ? xmlStrlen(text) : 0;
  xmlFree(text);
  return size;
}
std::size_t uBenchAttr(xmlNodePtr node, const char* name) {
  if (!node) return 0;
  xmlChar* value = xmlGetProp(node, BAD_CAST name);
  const std::size_t size = value ? xmlStrlen(value) : 0;
  xmlFree(value);
  return size;
}
// Adds up the lengths of the selected strings, which gives the reading a result that depends on
// all of them. A file that does not parse counts as 0. The document is local to the call, so
// threads can run this side by side.
std::size_t uBareRead(const std::string& path) {
  xmlDocPtr doc = xmlReadFile(path.c_str(), nullptr, XML_PARSE_NONET | XML_PARSE_NOENT);
  if (!doc) return 0;
  std::size_t sum = 0;
  xmlNodePtr status = pBenchChild(xmlDocGetRootElement(doc), "dsstatus");
  xmlNodePtr code = pBenchChild(status, "dscode");
  sum += uBenchText(pBenchChild(code, "modelic")) + uBenchText(pBenchChild(code, "dstype"));
  sum += uBenchText(pBenchChild(status, "title"));
  xmlNodePtr validity = pBenchChild(status, "dsvalidity");
  // The generated files have only the released date: "4", "3" and "2024" add 1 + 1 + 4 = 6, and
  // the two absent elements add 0.
  for (const char* date : {"released", "published", "suspended"})
    for (const char* part : {"day", "month", "year"}) sum += uBenchAttr(pBenchChild(validity, date), part);
  if (xmlNodePtr refs = pBenchChild(status, "dsrefs"))
    for (xmlNodePtr r = refs->children; r; r = r->next) {
      if (r->type != XML_ELEMENT_NODE) continue;
      // Takes the text of each child of the reference, so the whole code comes as one string.
      // Elements that carry just attributes add 0 here and are counted below: the issue and
      // language of a data module reference add 3 + 2 and 2 + 2.
      for (xmlNodePtr part = r->children; part; part = part->next) sum += uBenchText(part);
      sum += uBenchAttr(pBenchChild(r, "issno"), "issno") + uBenchAttr(pBenchChild(r, "issno"), "inwork");
      sum += uBenchAttr(pBenchChild(r, "language"), "language") + uBenchAttr(pBenchChild(r, "language"), "country");
    }
  sum += uBenchText(pBenchChild(status, "dstrigger"));
  xmlNodePtr content = pBenchChild(xmlDocGetRootElement(doc), "dscontent");
  // Takes the first element whatever its name, since the name depends on the type of supplement;
  // here it is dstypeTA.
  if (xmlNodePtr kind = content ? xmlFirstElementChild(content) : nullptr)
    sum += uBenchText(pBenchChild(kind, "dsdescription"));
  xmlFreeDoc(doc);
  return sum;
}

void BM_BareLibxml2Read(benchmark::State& state) {
  SSupplSetup& setup = rSupplSetup();
  // libxml2 wants its global state initialised in one thread before others start parsing.
  xmlInitParser();
  for (auto _ : state) {
    std::atomic<std::size_t> next{0};
    std::atomic<std::size_t> total{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < state.range(0); ++t)
      threads.emplace_back([&] {
        // The shared counter hands out each index once, so no file is read twice and a fast thread
        // simply takes more. Each thread stops at its first index past the end: with 4 threads the
        // counter finishes at 2004.
        for (std::size_t i; (i = next++) < setup.files.size();) total += uBareRead(setup.files[i]);
      });
    // The threads use next and total by reference, so they must be joined before these locals end
    // with the iteration.
    for (std::thread& t : threads) t.join();
    benchmark::DoNotOptimize(total.load());
  }
  state.SetItemsProcessed(state.iterations() * kSuppls);
}
BENCHMARK(BM_BareLibxml2Read)->Arg(1)->Arg(2)->Arg(4)->Arg(8)->Unit(benchmark::kMillisecond)->UseRealTime();

// Runs the program with the arguments and waits; its exit status.
int iBenchSpawn(std::vector<std::string> args) {
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t child = 0;
  if (posix_spawn(&child, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return -1;
  int status = 0;
  waitpid(child, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// A PDF of the pages, each with a content stream of text lines, written
// with its cross-reference table (qpdf --empty makes none with pages, and
// --pages from a PDF without pages fails).
std::string sPdfOfPages(int pages) {
  std::string pdf = "%PDF-1.4\n";
  std::vector<std::size_t> offsets;
  // The object number is the position of the call, so the calls below must keep their order: 1
  // catalog, 2 page tree, 3 font, then page and content in turn. Page p is object 4 + 2p and its
  // content 5 + 2p; for 20 pages the last pair is 42 and 43.
  const auto object = [&](const std::string& body) {
    offsets.push_back(pdf.size());
    pdf += std::to_string(offsets.size()) + " 0 obj\n" + body + "\nendobj\n";
  };
  std::string kids;
  for (int p = 0; p < pages; ++p) kids += std::to_string(4 + 2 * p) + " 0 R ";
  object("<< /Type /Catalog /Pages 2 0 R >>");
  object("<< /Type /Pages /Kids [" + kids + "] /Count " + std::to_string(pages) + " >>");
  object("<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>");
  for (int p = 0; p < pages; ++p) {
    object("<< /Type /Page /Parent 2 0 R /MediaBox [0 0 595 842] /Resources << /Font << /F1 3 0 R >> >> "
           "/Contents " + std::to_string(5 + 2 * p) + " 0 R >>");
    // The quote operator moves down one line of 12 points before it prints, so 60 lines run from
    // 788 down to 80 and stay on the page of height 842.
    std::string text = "BT /F1 10 Tf 12 TL 56 800 Td\n";
    for (int line = 0; line < 60; ++line)
      text += "(Page " + std::to_string(p + 1) + ", line " + std::to_string(line + 1) +
              ": text of a technical publication checked by qpdf) '\n";
    text += "ET";
    // The length covers the text alone, without the line break before endstream.
    object("<< /Length " + std::to_string(text.size()) + " >>\nstream\n" + text + "\nendstream");
  }
  const std::size_t xref = pdf.size();
  // One more than the objects, for the free entry 0: 43 objects give "0 44", and the same number
  // goes into the trailer as Size.
  pdf += "xref\n0 " + std::to_string(offsets.size() + 1) + "\n0000000000 65535 f \n";
  for (std::size_t offset : offsets) {
    char line[32];
    // An entry must be exactly 20 bytes, which is why there is a blank before the line break.
    // Together with the terminating zero it fits the buffer.
    std::snprintf(line, sizeof line, "%010zu 00000 n \n", offset);
    pdf += line;
  }
  pdf += "trailer\n<< /Size " + std::to_string(offsets.size() + 1) + " /Root 1 0 R >>\nstartxref\n" +
         std::to_string(xref) + "\n%%EOF\n";
  return pdf;
}

// 200 PDFs of 20 pages each, in the input folder of a run; ok when qpdf
// takes them without a warning.
struct SPdfSetup {
  SPdfSetup() : run(job, eLangEnglish, nullptr, nullptr) {
    char pattern[] = "/tmp/pressel_pdf_bench_XXXXXX";
    folder = mkdtemp(pattern);
    std::filesystem::create_directories(folder + "/in");
    std::filesystem::create_directories(folder + "/registry");
    std::filesystem::create_directories(folder + "/shell");
    std::filesystem::create_directories(folder + "/out/__Work");
    std::filesystem::create_directories(folder + "/out/__Tmp");
    // Points the setting into the temporary folder, replacing any value already there, and stays
    // in force until the destructor unsets it.
    setenv("ZERAN_REGISTRY_DIR", (folder + "/registry").c_str(), 1);
    const std::string many = folder + "/many.pdf";
    std::ofstream(many, std::ios::binary) << sPdfOfPages(20);
    // The "sh" fills $0, so the path arrives as $1. A missing qpdf makes the shell return a
    // nonzero status as well; ok then stays false, no PDFs are copied and the benchmarks skip
    // themselves.
    ok = iBenchSpawn({"/bin/sh", "-c", "/usr/bin/qpdf --check \"$1\" >/dev/null", "sh", many}) == 0;
    for (int i = 0; ok && i < kPdfs; ++i) {
      const std::string path = folder + "/in/f" + std::to_string(i) + ".pdf";
      std::filesystem::copy_file(many, path);
      files.push_back(path);
    }
    rCGetMsgInst().AddListener(&quiet);
    job.eType = CREA_NEW;
    run.pCGetPubSetsNotConst()->SetBaseOut(sToWString(folder + "/out"));
    run.pCGetPubSetsNotConst()->rGetIniPath().SetInModul(sToWString(folder + "/in"));
  }
  ~SPdfSetup() {
    rCGetMsgInst().RemoveListener(&quiet);
    unsetenv("ZERAN_REGISTRY_DIR");
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
  }
  bool ok = false;
  std::string folder;
  std::vector<std::string> files;
  SPublish job;
  CPubMain run;
  CQuietListener quiet;
};

SPdfSetup& rPdfSetup() {
  // Shared by the three PDF benchmarks, so the 200 files are made once.
  static SPdfSetup setup;
  return setup;
}

void BM_CheckPDFs(benchmark::State& state) {
  SPdfSetup& setup = rPdfSetup();
  if (!setup.ok || access("/usr/bin/qpdf", X_OK) != 0) {
    state.SkipWithError("qpdf is not installed");
    return;
  }
  // The run is shared between the worker counts, so the number is set anew at each start.
  setup.run.pCGetPubSetsNotConst()->rGetIniConfig().SetUsedCores(static_cast<DWORD>(state.range(0)));
  // One entry per PDF, created before the loop. They are passed by reference and reused in all
  // rounds, so they have to outlive the last CheckPDFs.
  std::vector<std::unique_ptr<CTocEntryFile>> entries;
  for (std::size_t i = 0; i < setup.files.size(); ++i) entries.push_back(std::make_unique<CTocEntryFile>(nullptr, nullptr));
  CPubDataSet& set = *setup.run.pCGetDataSet();
  for (auto _ : state) {
    state.PauseTiming();
    // The files are registered again before each round, outside the time; the measured part is
    // CheckPDFs alone.
    for (std::size_t i = 0; i < setup.files.size(); ++i) set.AddFilePDF(sToWString(setup.files[i]), *entries[i]);
    state.ResumeTiming();
    set.CheckPDFs();
  }
  state.SetItemsProcessed(state.iterations() * kPdfs);
}
BENCHMARK(BM_CheckPDFs)->Arg(1)->Arg(2)->Arg(4)->Arg(8)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_QpdfShellLoop(benchmark::State& state) {
  SPdfSetup& setup = rPdfSetup();
  if (!setup.ok) {
    state.SkipWithError("qpdf is not installed");
    return;
  }
  // The file name by the shell itself: no process but qpdf per file.
  const std::string script = "for f in \"$1\"/in/*.pdf; do /usr/bin/qpdf --decrypt --warning-exit-0 \"$f\" "
                             "\"$1/shell/${f##*/}\"; done";
  for (auto _ : state) iBenchSpawn({"/bin/sh", "-c", script, "sh", setup.folder});
  state.SetItemsProcessed(state.iterations() * kPdfs);
}
BENCHMARK(BM_QpdfShellLoop)->Unit(benchmark::kMillisecond)->UseRealTime();

// qpdf --check run on the same files one after another: the check alone,
// without the copy that CheckPDFs and the loop above write.
void BM_QpdfCheckLoop(benchmark::State& state) {
  SPdfSetup& setup = rPdfSetup();
  if (!setup.ok) {
    state.SkipWithError("qpdf is not installed");
    return;
  }
  const std::string script = "for f in \"$1\"/in/*.pdf; do /usr/bin/qpdf --check \"$f\" >/dev/null; done";
  for (auto _ : state) iBenchSpawn({"/bin/sh", "-c", script, "sh", setup.folder});
  state.SetItemsProcessed(state.iterations() * kPdfs);
}
BENCHMARK(BM_QpdfCheckLoop)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace suppl_bench
