// MainTOC.xml and the print index lines of a 5,000-entry TOC (chapters of
// 49 entries: files and module references without module), against a bare
// fprintf loop writing the same bytes and a plain loop building the same
// index lines.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "dataset/data_set.h"
#include "fundel/convert.h"
#include "input/file_list.h"
#include "pressel/messages.h"
#include "pressel/run.h"
#include "pressel/toc_entry.h"
#include "pressel/toc_entry_toc.h"
#include "toc/toc_file.h"

namespace toc_ivz_bench {
constexpr int kEntries = 5000;

// The tree is put together in memory and never read from a file. The folder only receives what the
// benchmarks write and is deleted with the object.
struct STree {
  STree() : toc(nullptr, nullptr) {
    std::string pattern = (std::filesystem::temp_directory_path() / "pressel-ivz-bench-XXXXXX").string();
    // Without a folder the later writes would have no target, so the program stops here rather
    // than measure failing calls.
    if (mkdtemp(pattern.data()) == nullptr) std::abort();
    folder = pattern;
    toc.SetTitle(L"Bench & book");
    toc.SetCode(L"BENCH-C3002-00001");
    DWORD chapter = 0;
    for (int i = 0; i < kEntries; ++i) {
      CTocEntry* entry = nullptr;
      // Each group of 50 starts with a chapter, then odd numbers become modules and even ones
      // files. So 50 is chapter 2, 51 a module numbered "2." and 1, and 52 the file "file52.pdf".
      // In all there are 100 chapters, 2,500 modules and 2,400 files.
      if (i % 50 == 0) {
        auto* chap = new CTocEntryChap(&toc, &toc, ++chapter, L"");
        chap->SetTitle(L"Chapter " + std::to_wstring(chapter));
        entry = chap;
      } else if (i % 2 == 0) {
        auto* file = new CTocEntryFile(&toc, &toc, L"file" + std::to_wstring(i) + L".pdf");
        // The angle brackets, like the ampersand in the title of the book, cannot stand as they
        // are in XML text, so the writer has escaping to do on these entries.
        file->SetTitle(L"File <" + std::to_wstring(i) + L">");
        // No such PDF is created in the folder; the flag is set by hand.
        file->SetFlagExist();
        entry = file;
        entry->SetLevel(1);
      } else {
        auto* dm = new CTocEntryDM(&toc, &toc);
        dm->SetDMC(L"BENCH-A-00-00-00-00A-" + std::to_wstring(i) + L"A-D");
        dm->SetPreNum(std::to_wstring(chapter) + L".");
        // Modules take only odd numbers, 1, 3 and so on up to 49, because the files between them
        // use up the even ones.
        dm->SetChapNum(static_cast<DWORD>(i % 50));
        entry = dm;
        entry->SetLevel(1);
      }
      toc.rvGetTOCNotConst().push_back(entry);
    }
  }
  ~STree() {
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
  }
  CTocEntryZERAN toc;
  std::string folder;
};

// All benchmarks on this tree share one instance, built on first use. They must leave its entries
// unchanged, or the later ones would measure something else.
STree& rTree() {
  static STree tree;
  return tree;
}

void MainTocXml(benchmark::State& state) {
  STree& tree = rTree();
  for (auto _ : state) tree.toc.WriteIVZ_XML(sToWString(tree.folder), eLangEnglish);
}
BENCHMARK(MainTocXml)->Unit(benchmark::kMillisecond);

// The lower bound for MainTocXml: the finished lines are already in memory and are merely written
// out again.
void MainTocFprintf(benchmark::State& state) {
  STree& tree = rTree();
  // Writes the file once before reading it, so this benchmark also works when MainTocXml has been
  // filtered out.
  tree.toc.WriteIVZ_XML(sToWString(tree.folder), eLangEnglish);
  std::ifstream in(tree.folder + "/MainTOC.xml", std::ios::binary);
  std::vector<std::string> lines;
  // getline removes the line break, so it is put back to keep the output byte for byte the same.
  for (std::string line; std::getline(in, line);) lines.push_back(line + "\n");
  const std::string path = tree.folder + "/ref.xml";
  for (auto _ : state) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    // The line goes in as an argument and not as the format, so a percent sign in a title is
    // written as it stands.
    for (const std::string& line : lines) std::fprintf(file, "%s", line.c_str());
    std::fclose(file);
  }
}
BENCHMARK(MainTocFprintf)->Unit(benchmark::kMillisecond);

void BuildIvz(benchmark::State& state) {
  STree& tree = rTree();
  for (auto _ : state) {
    // The containers and the counter are new in each pass, so no lines pile up from one pass to
    // the next. Destroying them is part of the measured time.
    CIvzLines entries;
    std::vector<std::string> files;
    DWORD main = 0;
    tree.toc.BuildIVZ_PDF(false, sToWString(tree.folder), entries, files, &main, 0);
    benchmark::DoNotOptimize(entries.size());
  }
}
BENCHMARK(BuildIvz)->Unit(benchmark::kMillisecond);

// Builds the lines directly from the entries, without the writer's own logic. Files get no line,
// which leaves 2,600 of the 5,000 entries: 100 chapters and 2,500 modules.
void BuildIvzPlainLoop(benchmark::State& state) {
  STree& tree = rTree();
  for (auto _ : state) {
    autovector<SVZEntry*> entries;
    for (const CTocEntry* entry : tree.toc.rvGetTOC()) {
      if (entry->eGetType() == CTocEntry::TE_FILE) continue;
      auto line = std::make_unique<SVZEntry>();
      line->muLevel = entry->uGetLevel();
      if (entry->eGetType() == CTocEntry::TE_CHAP) {
        const auto* chap = static_cast<const CTocEntryChap*>(entry);
        line->msNumber = chap->rsGetPreNum() + std::to_wstring(chap->uGetChapNum());
        line->msText = chap->rsGetTitle();
        line->moChapter = true;
      } else {
        // The type is not tested here. The cast holds because STree creates only chapters, files
        // and modules, and the first two are dealt with above. A new kind of entry in the tree
        // needs its own branch.
        const auto* dm = static_cast<const CTocEntryDM*>(entry);
        // For entry 51 the prefix "2." and the number 1 join to "2.1".
        line->msNumber = dm->rsGetPreNum() + std::to_wstring(dm->uGetChapNum());
        line->SetNotInPub(eLangEnglish, dm->rsGetDMC());
      }
      // release gives up ownership, so the line is not deleted when the unique_ptr ends and the
      // pointer in the vector stays valid.
      entries.push_back(line.release());
    }
    benchmark::DoNotOptimize(entries.size());
  }
}
BENCHMARK(BuildIvzPlainLoop)->Unit(benchmark::kMillisecond);
}  // namespace toc_ivz_bench

namespace toc_ivz_bench {
constexpr int kIvzLines = 50000;

// A run whose TOC file (read from a small own-format file) holds 50,000
// chapters and external references.
struct SIvzRun {
  SIvzRun() : run(job, eLangEnglish, nullptr, nullptr) {
    std::string pattern = (std::filesystem::temp_directory_path() / "pressel-ivz-run-bench-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) std::abort();
    folder = pattern;
    const std::string toc = folder + "/BENCH-C3002-00001.xml";
    // The stream is a temporary and closes at the end of this statement, so the file is complete
    // when it is added and read below.
    std::ofstream(toc) << "<?xml version=\"1.0\"?>\n<TocStruct language=\"en\"><TocVar Name=\"Title\" Value=\"Bench\"/>"
                          "<TocVar Name=\"Modelic\" Value=\"BENCH\"/><TocVar Name=\"Issuer\" Value=\"C3002\"/>"
                          "<TocVar Name=\"Number\" Value=\"00001\"/><TocVar Name=\"IssNo\" Value=\"001\"/></TocStruct>\n";
    // The TOC file is added to the run's list and analysed before Read opens it. It holds only
    // TocVar elements and no Item, so the lines of the index come from the loop that follows.
    run.pCGetFileList()->AddFileHead(sToWString(toc));
    run.pCGetFileList()->Analyse(nullptr, false);
    run.pCGetTocNotConst()->Read(sToWString(toc), nullptr, false);
    CTocEntryTOC& root = *run.pCGetTocNotConst()->pGetMainTocEntryNotConst();
    for (int i = 0; i < kIvzLines; ++i) {
      CTocEntry* entry = nullptr;
      if (i % 10 == 0) {
        entry = new CTocEntryChap(&root, &root, static_cast<DWORD>(i / 10 + 1), L"");
      } else {
        auto* external = new CTocEntryEx(&root, &root);
        external->SetPreNum(std::to_wstring(i / 10 + 1) + L".");
        external->SetChapNum(static_cast<DWORD>(i % 10));
        entry = external;
        entry->SetLevel(1);
      }
      entry->SetTitle(L"Line <" + std::to_wstring(i) + L"> & more");
      root.rvGetTOCNotConst().push_back(entry);
    }
  }
  ~SIvzRun() {
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
  }
  // Has to stay in front of run: members are initialised in the order of declaration, and run is
  // constructed from job.
  SPublish job;
  CPubMain run;
  std::string folder;
};

SIvzRun& rIvzRun() {
  static SIvzRun run;
  return run;
}

void IvzXml(benchmark::State& state) {
  SIvzRun& run = rIvzRun();
  for (auto _ : state) {
    // The run is shared by all passes, so the list of index files is emptied first and each pass
    // starts from the same state.
    run.run.pCGetDataSet()->rvGetPdfIndexFilesNotConst().clear();
    run.run.pCGetDataSet()->CreateNum(sToWString(run.folder), true);
  }
}
BENCHMARK(IvzXml)->Unit(benchmark::kMillisecond);

// Measures the bare cost of putting the same bytes on disk in one call, as a floor for IvzXml.
void IvzFwrite(benchmark::State& state) {
  SIvzRun& run = rIvzRun();
  // Produces IVZ.xml once before the timing, so the result does not depend on IvzXml having run
  // earlier.
  run.run.pCGetDataSet()->CreateNum(sToWString(run.folder), true);
  std::ifstream in(run.folder + "/IVZ.xml", std::ios::binary);
  // The empty braces stand for the end-of-stream iterator, so the whole file is read, line breaks
  // included.
  const std::string bytes((std::istreambuf_iterator<char>(in)), {});
  const std::string path = run.folder + "/ref.xml";
  for (auto _ : state) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    std::fwrite(bytes.data(), 1, bytes.size(), file);
    std::fclose(file);
  }
}
BENCHMARK(IvzFwrite)->Unit(benchmark::kMillisecond);
}  // namespace toc_ivz_bench
