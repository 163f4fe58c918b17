// The shared value tables of the structure object rules.
#include "brex/brex.h"

const CBrexValues::MTable& CBrexValues::rTable() const {
  static const MTable empty;
  return mpTable ? *mpTable : empty;
}

// Gives a table for writing: a shared one is copied first, so the other holders don't see the
// change.
CBrexValues::MTable& CBrexValues::rOwnTable() {
  if (!mpTable)
    mpTable = std::make_shared<MTable>();
  else if (mpTable.use_count() > 1)
    mpTable = std::make_shared<MTable>(*mpTable);
  return *mpTable;
}

// The count comes first so that a missing value never costs a copy of a shared table.
std::size_t CBrexValues::erase(const std::wstring& value) {
  if (count(value) == 0) return 0;
  return rOwnTable().erase(value);
}

void CBrexValues::TakeOver(const CBrexValues& other) {
  if (other.empty() || mpTable == other.mpTable) return;
  if (empty()) {
    mpTable = other.mpTable;
    return;
  }
  // For a value in both tables the other's texts win.
  MTable& own = rOwnTable();
  for (const auto& [value, texts] : other.rTable()) own[value] = texts;
}
