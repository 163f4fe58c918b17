// The list core against its plain references: filling 20,000 generated rows
// (status, cells and the rows of the filter list) beside putting the same
// texts into a QStandardItemModel; the command flags of 5,000 marked rows
// beside one pass that reads the same fields.
#include <benchmark/benchmark.h>

#include <QStandardItemModel>

#include "fundel/paths.h"
#include "quillon/list/doc_list_columns.h"
#include "quillon/list/doc_list_ctrl.h"
#include "quillon/list/doc_list_flags.h"
#include "quillon/list/doc_list_rows.h"

namespace {

std::vector<CDocum> Records(int count) {
  std::vector<CDocum> records(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) {
    CDocum& r = records[static_cast<std::size_t>(i)];
    r.miFileID = i + 1;
    r.miOriginalID = i / 3 + 1;
    r.msFileName = L"DMC-AE-A-07-05-00-" + std::to_wstring(i) + L"A-040A-A.xml";
    r.msFolder = L"Data modules";
    r.miVersion = 1 + i % 4;
    r.miSize = 1000 + i;
    r.mdDate = 45000.0 + i / 100.0;
    r.miLanguage = i % 3;
    r.muStatus = (i % 7 == 0) ? 1 : 0;
    r.miNote = i % 11 == 0;
    r.miKind = i % 5 == 0 ? 3 : 0;
    r.moIsDocument = true;
    r.msUser = L"Sample Author";
    r.mvsMetaValues = {L"Team " + std::to_wstring(i % 9)};
  }
  return records;
}

struct SListSetup {
  SDocListColumns columns;
  std::vector<SDocListColumnSpec> specs;
  SListSetup() {
    SColumnContext context;
    context.mvMeta = {{1, true, L"Responsible"}};
    specs = vDocListColumns(context, columns);
  }
};

void BM_FillListCore(benchmark::State& state) {
  const std::vector<CDocum> records = Records(20000);
  SListSetup setup;
  for (auto _ : state) {
    CFilterListCtrlEx list;
    for (const SDocListColumnSpec& spec : setup.specs) list.iAddColumn(spec.msHeader, spec.muWidth, spec.meFilter, spec.meSort);
    list.SetHiddenCols(kHiddenColumns);
    SRowContext context{eDocListDocuments, false, 5, &setup.columns, nullptr};
    for (const CDocum& record : records) {
      const SRowCells cells = BuildRowCells(record, context);
      list.SetItemData(list.AddItem(cells.mvTexts, cells.mvImages), reinterpret_cast<std::uintptr_t>(&record));
    }
    benchmark::DoNotOptimize(list.GetItemCount());
  }
}
BENCHMARK(BM_FillListCore)->Unit(benchmark::kMillisecond);

void BM_FillStandardItemModel(benchmark::State& state) {
  const std::vector<CDocum> records = Records(20000);
  SListSetup setup;
  SRowContext context{eDocListDocuments, false, 5, &setup.columns, nullptr};
  std::vector<std::vector<std::wstring>> texts;
  for (const CDocum& record : records) texts.push_back(BuildRowCells(record, context).mvTexts);
  for (auto _ : state) {
    QStandardItemModel model(static_cast<int>(texts.size()), static_cast<int>(texts.front().size()));
    for (int row = 0; row < static_cast<int>(texts.size()); ++row)
      for (int column = 0; column < static_cast<int>(texts[static_cast<std::size_t>(row)].size()); ++column)
        model.setItem(row, column,
                      new QStandardItem(QString::fromStdWString(
                          texts[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)])));
    benchmark::DoNotOptimize(model.rowCount());
  }
}
BENCHMARK(BM_FillStandardItemModel)->Unit(benchmark::kMillisecond);

// Argument 1: with the S1000D commands and the name check of data modules.
void BM_FlagsOfMarkedRows(benchmark::State& state) {
  std::vector<CDocum> records = Records(5000);
  SFlagInputs in;
  in.mRights = SUserRights{false, false, 0, 1, 1, 1};
  in.miSessionUser = 5;
  in.miProjectFlags = state.range(0) ? 0x10004 : 4;
  in.miOptions1 = state.range(0) ? 16 | 128 : 16;
  for (CDocum& record : records) in.mvRows.push_back(&record);
  CommandFlags flags{};
  for (auto _ : state) benchmark::DoNotOptimize(uListFlags(in, flags));
}
BENCHMARK(BM_FlagsOfMarkedRows)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_OnePassOverTheSameFields(benchmark::State& state) {
  std::vector<CDocum> records = Records(5000);
  std::vector<const CDocum*> rows;
  for (const CDocum& record : records) rows.push_back(&record);
  for (auto _ : state) {
    std::int64_t sum = 0;
    for (const CDocum* r : rows)
      sum += r->miCheckedOut + r->miCheckOutUser + r->muStatus + r->miKind + r->miNote + r->miSize +
             static_cast<std::int64_t>(r->msFileName.size() + r->msActivity.size());
    benchmark::DoNotOptimize(sum);
  }
}
BENCHMARK(BM_OnePassOverTheSameFields)->Unit(benchmark::kMicrosecond);

// The same pass, also splitting each file name into name and extension.
void BM_OnePassSplittingTheNames(benchmark::State& state) {
  std::vector<CDocum> records = Records(5000);
  for (auto _ : state) {
    std::int64_t sum = 0;
    for (const CDocum& r : records) {
      std::wstring name, extension;
      SplitPath(r.msFileName, nullptr, &name, &extension);
      sum += r.miCheckedOut + r.miCheckOutUser + r.muStatus + r.miKind + r.miNote + r.miSize +
             static_cast<std::int64_t>(name.size() + extension.size() + r.msActivity.size());
    }
    benchmark::DoNotOptimize(sum);
  }
}
BENCHMARK(BM_OnePassSplittingTheNames)->Unit(benchmark::kMicrosecond);

}  // namespace
