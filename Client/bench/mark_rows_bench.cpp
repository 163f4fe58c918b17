// Marking 10,000 files by DocListID and language in a list of 20,000 rows
// (the rows, their records and the view that shows them) beside a plain
// std::map lookup of every row's DocListID and language in the same files.
#include <benchmark/benchmark.h>

#include <QDockWidget>

#include "../tests/list/list_test_support.h"
#include "bench_qt_app.h"
#include "fenestra/list_view.h"
#include "quillon/list/doc_list_columns.h"
#include "quillon/list/doc_list_ctrl.h"
#include "quillon/list/doc_list_rows.h"

namespace markbench {

constexpr int kRows = 20000;

std::vector<CDocum> Records() {
  std::vector<CDocum> records(kRows);
  for (int i = 0; i < kRows; ++i) {
    CDocum& r = records[static_cast<std::size_t>(i)];
    r.miFileID = i + 1;
    r.miOriginalID = i / 2 + 1;  // two languages of every file
    r.miLanguage = 1 + i % 2;
    r.msFileName = L"DMC-AE-A-07-05-00-" + std::to_wstring(i) + L"A-040A-A.xml";
    r.moIsDocument = true;
  }
  return records;
}

// The files to mark: every file once, in the language of its second row.
CDocumListCtrl::FilesToMark Files() {
  CDocumListCtrl::FilesToMark files;
  for (int file = 1; file <= kRows / 2; ++file) files[file] = {L"file", 2};
  return files;
}

// A documents list whose rows are put in directly.
class CLoadedList : public CDocumListCtrl {
 public:
  void Load(std::vector<CDocum>& records) {
    SColumnContext context;
    for (const SDocListColumnSpec& spec : vDocListColumns(context, mColumns))
      mInner.iAddColumn(spec.msHeader, spec.muWidth, spec.meFilter, spec.meSort);
    mInner.SetHiddenCols(kHiddenColumns);
    for (CDocum& record : records) SetRow(-1, record);
    pGetView()->SyncFromList();
  }
};

struct SBenchList {
  std::vector<CDocum> records = Records();
  QDockWidget pane;
  CLoadedList* list = new CLoadedList;
  listtest::CRecordingPanes panes;
  SBenchList() {
    list->oCreate(&pane, 124, eDocListDocuments, false);
    list->oInit(false, false);
    pane.setWidget(list);
    pane.show();
    panes.mpDocumentsPane = &pane;
    list->Load(records);
  }
};

void BM_MarkRowsOf10000FilesIn20000Rows(benchmark::State& state) {
  EnsureBenchApplication();
  SBenchList bench;
  const CDocumListCtrl::FilesToMark files = Files();
  for (auto _ : state) {
    state.PauseTiming();
    bench.list->rGetInner().UnmarkAll();
    QCoreApplication::processEvents();
    state.ResumeTiming();
    CDocumListCtrl::FilesToMark left = files;
    std::vector<std::wstring> names;
    bench.list->MarkRows(left, false, names);
    benchmark::DoNotOptimize(names.size());
  }
  if (bench.list->rGetInner().uGetSelectedCount() != kRows / 2) state.SkipWithError("wrong rows marked");
}
BENCHMARK(BM_MarkRowsOf10000FilesIn20000Rows)->Unit(benchmark::kMillisecond);

void BM_MapLookupOfTheSameRows(benchmark::State& state) {
  const std::vector<CDocum> records = Records();
  const CDocumListCtrl::FilesToMark files = Files();
  for (auto _ : state) {
    CDocumListCtrl::FilesToMark left = files;
    std::vector<int> rows;
    for (int row = 0; row < kRows; ++row) {
      const CDocum& record = records[static_cast<std::size_t>(row)];
      auto found = left.find(record.miOriginalID);
      if (found == left.end() || found->second.second != record.miLanguage) continue;
      rows.push_back(row);
      left.erase(found);
    }
    benchmark::DoNotOptimize(rows.size());
  }
}
BENCHMARK(BM_MapLookupOfTheSameRows)->Unit(benchmark::kMillisecond);

}  // namespace markbench
