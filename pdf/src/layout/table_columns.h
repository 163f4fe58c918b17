// The column widths of a table: absolute and proportional widths, and no
// column narrower than its longest word where the table has the room.
#pragma once

#include <string>
#include <vector>

class CXmlNode;
class CPDFObjFont;

namespace folivo_table_columns {
// A col element's width: points for an absolute one ("85pt"), else a weight
// ("2", "2*"; 0 when none is given).
struct SColumnWidth {
  double dValue = 0;
  bool oAbsolute = false;
};
SColumnWidth SReadColumnWidth(const std::string& text);

// The widths over the table's width: absolute columns keep their points
// (all scaled together when they leave less than nothing, or fill the table
// when no column shares the rest), the others share the rest by weight (no
// weight: the smallest weight given, or 1).
std::vector<double> vBaseWidths(const std::vector<SColumnWidth>& columns, double width);

// The widest word of each column's own cells (a cell spanning columns
// counts for none), in points of the font at the size, plus allowance.
std::vector<double> vLongestWords(const CXmlNode& table, std::size_t columns, const CPDFObjFont& font, double size,
                                  double allowance);

// Widens every column below its minimum at the cost of those above theirs, in
// proportion to what they have to spare; when they spare less than is needed,
// the narrow columns share it by what each needs.
void RaiseToMinimums(std::vector<double>& widths, const std::vector<double>& minimums);
}  // namespace folivo_table_columns
