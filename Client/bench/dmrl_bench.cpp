// Reading a 20,000-row DMRL into entries, against reading the same cells
// with oGetText alone; exporting 20,000 DMRL rows, against writing the same
// cells through the office library. Both pairs on the same data in one run.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include "calvo/excel_sheet.h"
#include "fenestra/messages.h"
#include "quillon/model/dmrl_excel_writer.h"
#include "quillon/model/dmrl_list.h"

using namespace quillon;

namespace {

constexpr int kDmrlRows = 20000;

struct SDmrlCorpus {
  std::filesystem::path folder;
  std::vector<std::array<std::wstring, 31>> texts;
  std::vector<std::byte> list;
  const SDmrlRowList* pRows() const { return reinterpret_cast<const SDmrlRowList*>(list.data()); }
  std::wstring sBook(const char* name) const { return (folder / name).wstring(); }
};

const SDmrlCorpus& rDmrlCorpus() {
  static SDmrlCorpus corpus = [] {
    SDmrlCorpus c;
    std::string pattern = (std::filesystem::temp_directory_path() / "dmrl-bench-XXXXXX").string();
    c.folder = mkdtemp(pattern.data());
    c.texts.resize(kDmrlRows);
    for (int i = 0; i < kDmrlRows; ++i) {
      const wchar_t* fixed[31] = {L"BENCH", L"A", L"00", L"0", L"0", nullptr, L"00", L"A", L"040", L"A", L"A",
                                  L"", L"", L"", L"", L"001", L"2024-05-01", L"new", L"en", L"US", L"descript",
                                  nullptr, L"Information name", L"", L"", L"", L"Origin", L"K0002", L"Partner",
                                  L"K0001", L"01"};
      for (int t = 0; t < 31; ++t) c.texts[i][t] = fixed[t] ? fixed[t] : L"";
      // Distinct codes: subject, chapter and disassembly code count up.
      auto twoDigits = [](int n) { return std::wstring{static_cast<wchar_t>(L'0' + n / 10), static_cast<wchar_t>(L'0' + n % 10)}; };
      c.texts[i][5] = twoDigits(i % 100);
      c.texts[i][2] = twoDigits(i / 100 % 100);
      c.texts[i][6] = twoDigits(i / 10000);
      c.texts[i][21] = L"Technical name " + std::to_wstring(i);
    }
    c.list.resize(RpcListBytes<SDmrlRow>(kDmrlRows));
    auto* list = reinterpret_cast<SDmrlRowList*>(c.list.data());
    list->miCount = kDmrlRows;
    for (int i = 0; i < kDmrlRows; ++i) {
      list->pItems()[i].miKind = eDmrlAvee;
      wchar_t** cells = &list->pItems()[i].mpwCell1;
      for (int t = 0; t < 31; ++t) cells[t] = c.texts[i][t].empty() ? nullptr : c.texts[i][t].data();
    }
    CDMRLExcelWriter writer(c.pRows());
    writer.SetShowBook(false);
    writer.oSave(c.sBook("read.xlsx"));
    return c;
  }();
  return corpus;
}

int AnswerSilently(const wchar_t*, const wchar_t*, UINT, LANGID) { return IDOK; }

void BM_DmrlRead(benchmark::State& state) {
  SetMessageBoxFunction(&AnswerSilently);
  const SDmrlCorpus& corpus = rDmrlCorpus();
  for (auto _ : state) {
    CDMRLList list(new CDMRLFileExcel, nullptr);
    benchmark::DoNotOptimize(list.oRead(corpus.sBook("read.xlsx")));
    if (list.rvGetEntries().size() != kDmrlRows) state.SkipWithError("not every row was read");
  }
}
BENCHMARK(BM_DmrlRead)->Unit(benchmark::kMillisecond);

void BM_DmrlReadCellsOnly(benchmark::State& state) {
  const SDmrlCorpus& corpus = rDmrlCorpus();
  for (auto _ : state) {
    CExlAppl application;
    application.oStart();
    application.oOpen(corpus.sBook("read.xlsx"));
    CExlSheet sheet(application);
    sheet.oOpen(0);
    std::wstring text;
    for (DWORD row = 1; row <= kDmrlRows; ++row)
      for (DWORD column = 0; column < 27; ++column) benchmark::DoNotOptimize(sheet.oGetText(column, row, text));
  }
}
BENCHMARK(BM_DmrlReadCellsOnly)->Unit(benchmark::kMillisecond);

void BM_DmrlExport(benchmark::State& state) {
  const SDmrlCorpus& corpus = rDmrlCorpus();
  for (auto _ : state) {
    CDMRLExcelWriter writer(corpus.pRows());
    writer.SetShowBook(false);
    benchmark::DoNotOptimize(writer.oSave(corpus.sBook("export.xlsx")));
  }
}
BENCHMARK(BM_DmrlExport)->Unit(benchmark::kMillisecond);

// The same cells, as string cells aligned to the top, under the same header.
void BM_DmrlWriteCellsOnly(benchmark::State& state) {
  const SDmrlCorpus& corpus = rDmrlCorpus();
  constexpr int kSource[27] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 20, 21, 22, 23, 16, 15, 30, 29, 28, 27, 26, 25, 18, 19, 17, 24};
  for (auto _ : state) {
    CExlAppl application;
    application.oStart();
    application.oCreateBook(1);
    CExlSheet sheet(application);
    sheet.oOpen(0);
    const auto& headers = CDMRLFileExcel::rvAveeHeaders();
    for (DWORD column = 0; column < 27; ++column) sheet.SetValue(column, 0, L"'" + headers[column]);
    for (DWORD row = 0; row < kDmrlRows; ++row)
      for (DWORD column = 0; column < 27; ++column) {
        const std::wstring& text = corpus.texts[row][kSource[column]];
        if (text.empty()) continue;
        sheet.SetValue(column, row + 1, L"'" + text);
        sheet.CellVAlign(column, row + 1, xlTop);
      }
    benchmark::DoNotOptimize(application.oSaveAs(corpus.sBook("cells.xlsx")));
  }
}
BENCHMARK(BM_DmrlWriteCellsOnly)->Unit(benchmark::kMillisecond);

}  // namespace
