// Column and span tracking of CALS table groups for the module writer: the
// collected COLSPECs of a group, generated names for nameless ones, and an
// occupancy grid of the group's rows that gives entries without column
// information their column. Shared by both writer engines.
#pragma once

#include <cstdio>
#include <list>
#include <string>
#include <vector>

#include "win/types.h"

// One collected column specification.
struct SColspec {
  std::string msName;                 // COLNAME, empty when none was given
  std::vector<std::string> mvsNames;  // the other attributes, upper case, in order
  std::vector<std::string> mvsValues; // parallel to mvsNames, as the parser gives them
};

struct STableGrid {
  using Row = std::vector<bool>;  // one bit per column: true free, false occupied

  bool moColspecs = false;
  bool moColspecsWritten = false;
  std::vector<SColspec> mvColspecs;
  std::list<Row> mlRows;
  int miRow = 0;
  DWORD muFirstFree = 0;
  DWORD muCurRow = 0;
  DWORD muRowCount = 0;
  std::list<Row>::iterator mitCurRow = mlRows.end();

  // Records one COLSPEC given by its attribute names and values (implied
  // ones left out); with bFrame a plain-number COLWIDTH gets "*".
  void AddColspec(const std::vector<std::string>& names, const std::vector<std::string>& values, bool bFrame);
  // Index of the first column named exactly so; the column count when none
  // is or the name is empty.
  DWORD uFindColumn(const std::string& name) const;
  // "COLRS<k>", the first k from start that no column bears.
  std::string sGetColName(DWORD start) const;
  void NameColspecs();
  // Every COLSPEC on a line of its own after n tabs; values escaped for a
  // double-quoted attribute.
  std::string sGetColspecs(DWORD indent) const;
  void StartRow(int row);
  // Occupies columns first to last of the current row and m further rows;
  // false (possibly part-way) when a name is unknown, the span reversed or a
  // cell already occupied.
  bool PlaceEntry(const std::string& first, const std::string& last, DWORD moreRows);
  std::string sGetFreeColumn();
  void ClearColspecs() { mvColspecs.clear(); }
  void ResetRows();
  void DumpRows(FILE* out) const;
  // Ends tracking of the group: columns and rows cleared.
  void EndGroup();
};
