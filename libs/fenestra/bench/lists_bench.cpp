// The list core against the toolkit's sort-filter proxy over a standard
// item model, on the same generated 100,000 rows of 10 columns: sorting by
// a text column (with a further key) and by an integer column, and
// filtering two columns by their filter texts.
#include <benchmark/benchmark.h>

#include <QSortFilterProxyModel>
#include <QStandardItemModel>

#include <random>
#include <regex>

#include "fenestra/filters.h"
#include "startup/qt_text.h"

namespace {

constexpr int kBenchRows = 100000;
constexpr int kBenchColumns = 10;

// Column 0 and 2..9 words, column 1 a number.
struct SBenchData {
  // The rows are the common input of the list and the proxy benchmarks. The fixed seed gives the
  // same random numbers in each run, which keeps timings comparable.
  std::vector<std::vector<std::wstring>> rows;
  SBenchData() {
    std::mt19937 random(42);
    const wchar_t* syllables[] = {L"ka", L"Lo", L"mi", L"ne", L"Su", L"ra", L"te", L"vo", L"Ab", L"ül"};
    // Joins two to four syllables of two letters, so words have 4 to 8 characters, in mixed case
    // and partly with a non-ASCII letter.
    auto word = [&] {
      std::wstring text;
      int parts = 2 + static_cast<int>(random() % 3);
      for (int i = 0; i < parts; ++i) text += syllables[random() % 10];
      return text;
    };
    rows.resize(kBenchRows);
    for (auto& row : rows) {
      for (int c = 0; c < kBenchColumns; ++c)
        row.push_back(c == 1 ? std::to_wstring(random() % 1000000) : word());
    }
  }
};

// The first call generates the data; every benchmark makes that call while filling its list or
// model, before its timed loop.
const SBenchData& rBenchData() {
  static const SBenchData data;
  return data;
}

void FillBenchList(CSortListCtrl& list) {
  for (int c = 0; c < kBenchColumns; ++c)
    list.iAddColumn(L"C" + std::to_wstring(c), 80, c == 1 ? eSortInt : eSortText);
  for (const auto& row : rBenchData().rows) list.AddItem(row);
}

// setItem passes ownership of each item to the model, so the returned pointer frees all of them.
std::unique_ptr<QStandardItemModel> pBenchModel() {
  auto model = std::make_unique<QStandardItemModel>(kBenchRows, kBenchColumns);
  for (int r = 0; r < kBenchRows; ++r)
    for (int c = 0; c < kBenchColumns; ++c) {
      const std::wstring& text = rBenchData().rows[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)];
      auto* item = new QStandardItem;
      // The number is stored as an int, so the proxy compares by value: 9 sorts before 10, while
      // as text "10" would come first. Values stay below 1,000,000, well within stoi's range.
      if (c == 1)
        item->setData(std::stoi(text), Qt::DisplayRole);
      else
        item->setData(qsFromW(text), Qt::DisplayRole);
      model->setItem(r, c, item);
    }
  return model;
}

void BM_ListSortText(benchmark::State& state) {
  CSortListCtrl list;
  FillBenchList(list);
  list.SetMultiColumnSort(1, 2u, 1);
  int i = 0;
  // The second argument runs 1, 0, 1, 0, so an iteration never repeats the order the previous one
  // has just produced.
  for (auto _ : state) list.Sort(0, ++i % 2);
}

void BM_ListSortInt(benchmark::State& state) {
  CSortListCtrl list;
  FillBenchList(list);
  int i = 0;
  for (auto _ : state) list.Sort(1, ++i % 2);
}

// The locale-aware setting matters for the text column only, as integers are compared numerically.
// The model is declared before the proxy and so outlives it.
void ProxySort(benchmark::State& state, int column) {
  auto model = pBenchModel();
  QSortFilterProxyModel proxy;
  proxy.setSortLocaleAware(true);
  proxy.setSourceModel(model.get());
  int i = 0;
  // The order has to flip each time: asked again for the same column and order, the proxy returns
  // without sorting.
  for (auto _ : state) proxy.sort(column, ++i % 2 ? Qt::AscendingOrder : Qt::DescendingOrder);
}

void BM_ProxySortText(benchmark::State& state) { ProxySort(state, 0); }
void BM_ProxySortInt(benchmark::State& state) { ProxySort(state, 1); }

// The owner refills the list with the rows its filter texts accept.
void BM_ListFilter(benchmark::State& state) {
  CFilterListCtrl list;
  for (int c = 0; c < kBenchColumns; ++c)
    list.iAddColumn(L"C" + std::to_wstring(c), 80, c < 2 ? eFilterEdit : eFilterNone, c == 1 ? eSortInt : eSortText);
  CFilterValList values(list);
  values.Load(L"Bench", false);
  CFilterHeaderCtrl& header = *list.pCGetFilterHeader();
  int i = 0;
  std::size_t shown = 0;
  for (auto _ : state) {
    // The first filter alternates, so each iteration has a different set of rows to show.
    header.SetFilterText(0, ++i % 2 ? L"ka*" : L"Lo*");
    header.SetFilterText(1, L"*7?");
    std::vector<std::wstring> texts;
    values.GetFilterTexts(texts, true);
    // Both expressions are compiled inside the timed loop, as their cost is part of applying a
    // filter. With regex_match the whole cell has to fit: "*7?" accepts 170 but neither 7 nor 107.
    const std::wregex first(texts[0]), second(texts[1]);
    list.DeleteAllItems();
    for (const auto& row : rBenchData().rows)
      if (std::regex_match(row[0], first) && std::regex_match(row[1], second)) list.AddItem(row);
    shown = static_cast<std::size_t>(list.GetItemCount());
  }
  // This is the count of the last iteration, so it belongs to "ka*" after an odd number of
  // iterations and to "Lo*" after an even one.
  state.counters["rows"] = static_cast<double>(shown);
}

void BM_ProxyFilter(benchmark::State& state) {
  auto model = pBenchModel();
  // A proxy holds one expression for its key column, so two are chained: bySecond sees only the
  // rows byFirst lets through, and a row must pass both.
  QSortFilterProxyModel byFirst, bySecond;
  byFirst.setSourceModel(model.get());
  byFirst.setFilterKeyColumn(0);
  bySecond.setSourceModel(&byFirst);
  bySecond.setFilterKeyColumn(1);
  int i = 0;
  for (auto _ : state) {
    // anchoredPattern makes the expression cover the whole cell, matching what regex_match demands
    // in the list benchmark; unanchored, "ka.*" would also accept "Loka".
    byFirst.setFilterRegularExpression(
        QRegularExpression(QRegularExpression::anchoredPattern(++i % 2 ? "ka.*" : "Lo.*")));
    bySecond.setFilterRegularExpression(QRegularExpression(QRegularExpression::anchoredPattern(".*7.")));
    // The proxy builds its row mapping lazily; asking for the count makes sure the filtering
    // happens within the iteration.
    benchmark::DoNotOptimize(bySecond.rowCount());
  }
  state.counters["rows"] = static_cast<double>(bySecond.rowCount());
}

}  // namespace

BENCHMARK(BM_ListSortText)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ProxySortText)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ListSortInt)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ProxySortInt)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ListFilter)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ProxyFilter)->Unit(benchmark::kMillisecond);
