// Column and span tracking of table groups.
#include "tables/table_grid.h"

#include "fundel/strings.h"
#include "fundel/text_tests.h"
#include "writer/writer_text.h"

// Collects the column specifications of a table group, names the nameless ones and tracks which
// cells its rows occupy. Columns must be complete before StartRow, because each row is made as
// wide as the column list at that moment. StartRow then selects a row, PlaceEntry marks a span in
// it, and sGetFreeColumn finds the first cell still free. EndGroup clears columns and rows for the
// next group.
void STableGrid::AddColspec(const std::vector<std::string>& names, const std::vector<std::string>& values,
                            bool bFrame) {
  SColspec colspec;
  for (std::size_t i = 0; i < names.size() && i < values.size(); ++i) {
    const std::string name = sToUpper(names[i]);
    if (name == "COLNAME") {
      colspec.msName = values[i];
      continue;
    }
    std::string value = values[i];
    // A width of "12" becomes "12*"; a value that is not a plain number stays as given.
    if (bFrame && name == "COLWIDTH" && oIsNumber(value)) value += "*";
    colspec.mvsNames.push_back(name);
    colspec.mvsValues.push_back(value);
  }
  mvColspecs.push_back(std::move(colspec));
}

DWORD STableGrid::uFindColumn(const std::string& name) const {
  const DWORD count = static_cast<DWORD>(mvColspecs.size());
  if (name.empty()) return count;
  for (DWORD i = 0; i < count; ++i)
    if (mvColspecs[i].msName == name) return i;
  return count;
}

std::string STableGrid::sGetColName(DWORD start) const {
  for (DWORD k = start;; ++k) {
    std::string name = "COLRS" + std::to_string(k);
    if (uFindColumn(name) == mvColspecs.size()) return name;
  }
}

void STableGrid::NameColspecs() {
  // Names are given from left to right, so each search sees those just made. If a later column
  // already bears COLRS1, the first nameless one gets COLRS2, and a nameless second column then
  // gets COLRS3.
  for (std::size_t i = 0; i < mvColspecs.size(); ++i)
    if (mvColspecs[i].msName.empty()) mvColspecs[i].msName = sGetColName(static_cast<DWORD>(i + 1));
}

std::string STableGrid::sGetColspecs(DWORD indent) const {
  std::string out;
  auto attr = [&out](const std::string& name, const std::string& value) {
    out += " " + name + "=\"" + sEscapeWriterValue(value, '"') + "\"";
  };
  for (const SColspec& colspec : mvColspecs) {
    out += "\n" + std::string(indent, '\t') + "<COLSPEC";
    attr("COLNAME", colspec.msName);
    for (std::size_t i = 0; i < colspec.mvsNames.size(); ++i)
      if (colspec.mvsNames[i] != "COLNAME") attr(colspec.mvsNames[i], colspec.mvsValues[i]);
    out += " />";
  }
  return out;
}

void STableGrid::StartRow(int row) {
  const DWORD columns = static_cast<DWORD>(mvColspecs.size());
  const DWORD target = row < 1 ? 1 : static_cast<DWORD>(row);
  // Rows skipped on the way to the target are created too, with all cells free.
  while (muRowCount < target) {
    mlRows.emplace_back(columns, true);
    ++muRowCount;
  }
  mitCurRow = mlRows.end();
  // Walks back from the end of the list: with 5 rows and target 3 it takes three steps and stands
  // on the third row.
  for (DWORD pos = muRowCount + 1; pos > target; --pos) --mitCurRow;
  muCurRow = target;
  muFirstFree = columns;
  for (DWORD i = 0; i < columns; ++i)
    if ((*mitCurRow)[i]) {
      muFirstFree = i;
      break;
    }
}

bool STableGrid::PlaceEntry(const std::string& first, const std::string& last, DWORD moreRows) {
  const DWORD columns = static_cast<DWORD>(mvColspecs.size());
  const DWORD b = uFindColumn(first);
  const DWORD e = uFindColumn(last);
  // uFindColumn returns the column count for an unknown name, so that value means failure. A
  // muCurRow of 0 means that no row was started.
  if (b == columns || e == columns || e < b || muCurRow == 0) return false;
  auto it = mitCurRow;
  for (DWORD i = muCurRow; i <= muCurRow + moreRows; ++i) {
    // A span may reach below the last row: the row is added now with its columns occupied, and
    // StartRow later finds it in place.
    if (i > muRowCount) {
      Row row(columns, true);
      for (DWORD j = b; j <= e; ++j) row[j] = false;
      mlRows.push_back(std::move(row));
      ++muRowCount;
      it = std::prev(mlRows.end());
      mitCurRow = it;
    } else {
      if (i > muCurRow) ++it;
      mitCurRow = it;
      for (DWORD j = b; j <= e; ++j) {
        if (!(*it)[j]) return false;
        (*it)[j] = false;
      }
    }
  }
  // The loop left the iterator on the last spanned row; it must return to the current row for the
  // next entry.
  mitCurRow = mlRows.begin();
  std::advance(mitCurRow, muCurRow - 1);
  muFirstFree = e + 1;
  return true;
}

std::string STableGrid::sGetFreeColumn() {
  const DWORD columns = static_cast<DWORD>(mvColspecs.size());
  muFirstFree = columns;
  if (muCurRow == 0 || mitCurRow == mlRows.end()) return "";
  for (DWORD i = 0; i < columns; ++i)
    if ((*mitCurRow)[i]) {
      muFirstFree = i;
      return mvColspecs[i].msName;
    }
  return "";
}

void STableGrid::ResetRows() {
  mlRows.clear();
  // Clearing the list invalidates an iterator to a row, so it is moved to the end, which
  // sGetFreeColumn checks for.
  mitCurRow = mlRows.end();
  miRow = 0;
  muCurRow = 0;
  muRowCount = 0;
}

void STableGrid::DumpRows(FILE* out) const {
  for (const Row& row : mlRows) {
    std::fputc('\n', out);
    for (bool free : row) std::fputs(free ? "\t1" : "\t0", out);
  }
}

void STableGrid::EndGroup() {
  ClearColspecs();
  ResetRows();
  moColspecs = false;
}
