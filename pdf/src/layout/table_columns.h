// The column widths of a table: absolute and proportional widths, and no
// column narrower than its longest word where the table has the room; the
// rows, cells and columns of a table element.
#pragma once

#include <initializer_list>
#include <string>
#include <vector>

#include "xml/node.h"

class CPDFObjFont;

namespace folivo_table_columns {
// What a path of names selects below the parent, in document order, names
// of no namespace as a path takes them: "td|th", the child elements of one
// of the names;
CXmlNodeList vChildElements(const CXmlNode& parent, std::initializer_list<const char*> names);
// "tr|thead/tr|tbody/tr" (direct) or "thead/tr" (not direct), the child
// elements of the name, and those of the children named as a group.
CXmlNodeList vGroupedChildren(const CXmlNode& parent, const char* name, bool direct,
                              std::initializer_list<const char*> groups);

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
