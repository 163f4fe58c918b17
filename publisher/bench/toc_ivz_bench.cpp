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

#include "fundel/convert.h"
#include "pressel/data_set.h"
#include "pressel/messages.h"
#include "pressel/toc_entry.h"
#include "pressel/toc_entry_toc.h"

namespace toc_ivz_bench {
constexpr int kEntries = 5000;

struct STree {
  STree() : toc(nullptr, nullptr) {
    std::string pattern = (std::filesystem::temp_directory_path() / "pressel-ivz-bench-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) std::abort();
    folder = pattern;
    toc.SetTitle(L"Bench & book");
    toc.SetCode(L"BENCH-C3002-00001");
    DWORD chapter = 0;
    for (int i = 0; i < kEntries; ++i) {
      CTocEntry* entry = nullptr;
      if (i % 50 == 0) {
        auto* chap = new CTocEntryChap(&toc, &toc, ++chapter, L"");
        chap->SetTitle(L"Chapter " + std::to_wstring(chapter));
        entry = chap;
      } else if (i % 2 == 0) {
        auto* file = new CTocEntryFile(&toc, &toc, L"file" + std::to_wstring(i) + L".pdf");
        file->SetTitle(L"File <" + std::to_wstring(i) + L">");
        file->SetFlagExist();
        entry = file;
        entry->SetLevel(1);
      } else {
        auto* dm = new CTocEntryDM(&toc, &toc);
        dm->SetDMC(L"BENCH-A-00-00-00-00A-" + std::to_wstring(i) + L"A-D");
        dm->SetPreNum(std::to_wstring(chapter) + L".");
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

STree& rTree() {
  static STree tree;
  return tree;
}

void MainTocXml(benchmark::State& state) {
  STree& tree = rTree();
  for (auto _ : state) tree.toc.WriteIVZ_XML(sToWString(tree.folder), eLangEnglish);
}
BENCHMARK(MainTocXml)->Unit(benchmark::kMillisecond);

void MainTocFprintf(benchmark::State& state) {
  STree& tree = rTree();
  tree.toc.WriteIVZ_XML(sToWString(tree.folder), eLangEnglish);
  std::ifstream in(tree.folder + "/MainTOC.xml", std::ios::binary);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line + "\n");
  const std::string path = tree.folder + "/ref.xml";
  for (auto _ : state) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    for (const std::string& line : lines) std::fprintf(file, "%s", line.c_str());
    std::fclose(file);
  }
}
BENCHMARK(MainTocFprintf)->Unit(benchmark::kMillisecond);

void BuildIvz(benchmark::State& state) {
  STree& tree = rTree();
  for (auto _ : state) {
    autovector<SVZEntry*> entries;
    std::vector<std::string> files;
    DWORD main = 0;
    tree.toc.BuildIVZ_PDF(false, sToWString(tree.folder), entries, files, &main, 0);
    benchmark::DoNotOptimize(entries.size());
  }
}
BENCHMARK(BuildIvz)->Unit(benchmark::kMillisecond);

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
        const auto* dm = static_cast<const CTocEntryDM*>(entry);
        line->msNumber = dm->rsGetPreNum() + std::to_wstring(dm->uGetChapNum());
        line->SetNotInPub(eLangEnglish, dm->rsGetDMC());
      }
      entries.push_back(line.release());
    }
    benchmark::DoNotOptimize(entries.size());
  }
}
BENCHMARK(BuildIvzPlainLoop)->Unit(benchmark::kMillisecond);
}  // namespace toc_ivz_bench
