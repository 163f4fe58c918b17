// Filling the metadata page's list with 2 x 32 definitions in 7 languages
// (the cells of vMetaDefCells, the hidden id and flag, the pinned rows'
// colours) against filling the same cells into a bare QStandardItemModel.
#include <benchmark/benchmark.h>

#include <QStandardItemModel>

#include <string>
#include <vector>

#include "fenestra/lists.h"
#include "quillon/admin/meta_defs.h"

namespace {

// Times refilling a list of metadata definitions, once in the program's own list control and once
// in a plain Qt model. Both take their entries from rSet and turn them into cells inside the timed
// loop, so the difference lies in the containers. The list or model is created once, and every
// iteration clears and fills it twice, with set 0 and then set 1.
constexpr int kLanguages = 7;
constexpr int kDefinitions = 32;

std::vector<SMetaDefEntry> vSet(int set) {
  std::vector<SMetaDefEntry> entries;
  for (int i = 0; i < kDefinitions; ++i) {
    // Every fifth definition is language neutral and gets one name instead of seven: i = 0, 5, up
    // to 30, which is 7 of the 32.
    SMetaDefEntry entry{eEntryState::kUnchanged, i + 1, L"@field" + std::to_wstring(set * 100 + i), i % 5 == 0, {}};
    for (int n = 0; n < (entry.moNeutral ? 1 : kLanguages); ++n)
      entry.mvNames.push_back(L"Name " + std::to_wstring(i) + L"/" + std::to_wstring(n));
    entries.push_back(std::move(entry));
  }
  return entries;
}

const std::vector<SMetaDefEntry>& rSet(int set) {
  // Both sets are built on the first call and kept, so later iterations do not pay for them.
  static const std::vector<SMetaDefEntry> sets[2] = {vSet(0), vSet(1)};
  return sets[set];
}

void BM_MetaPageList(benchmark::State& state) {
  CSortListCtrl list;
  // Ten columns: the last two take the id and the neutral flag pushed after the cells of
  // vMetaDefCells.
  for (int column = 0; column < kLanguages + 3; ++column) list.iAddColumn(L"", 100, eSortText);
  list.SetHiddenCols(2);
  for (auto _ : state) {
    for (int set = 0; set < 2; ++set) {
      list.DeleteAllItems();
      for (const SMetaDefEntry& entry : rSet(set)) {
        std::vector<std::wstring> cells = vMetaDefCells(entry, kLanguages);
        cells.push_back(std::to_wstring(entry.miId));
        cells.push_back(entry.moNeutral ? L"1" : L"0");
        list.SetItemData(list.AddItem(cells), static_cast<std::uint64_t>(entry.miId));
      }
      for (int row = 0; row < 2; ++row) list.SetRowColor(row, 0xF9E9D4);
    }
    benchmark::DoNotOptimize(list.GetItemCount());
  }
}
BENCHMARK(BM_MetaPageList);

void BM_BareItemModel(benchmark::State& state) {
  QStandardItemModel model(0, kLanguages + 3);
  for (auto _ : state) {
    for (int set = 0; set < 2; ++set) {
      // Removing the rows deletes their items but keeps the columns.
      model.setRowCount(0);
      for (const SMetaDefEntry& entry : rSet(set)) {
        std::vector<std::wstring> cells = vMetaDefCells(entry, kLanguages);
        cells.push_back(std::to_wstring(entry.miId));
        cells.push_back(entry.moNeutral ? L"1" : L"0");
        QList<QStandardItem*> row;
        // The model takes ownership of the items with appendRow, so nothing is deleted here.
        for (const std::wstring& cell : cells) row.append(new QStandardItem(QString::fromStdWString(cell)));
        model.appendRow(row);
      }
    }
    benchmark::DoNotOptimize(model.rowCount());
  }
}
BENCHMARK(BM_BareItemModel);

}  // namespace
