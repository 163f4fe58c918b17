/*
 * Reads the column widths and cells of a table and works out how wide its columns become. Width
 * texts turn into points or weights, which vBaseWidths spreads over the table, while vLongestWords
 * measures the cells for the least width a column needs. RaiseToMinimums then moves width from
 * roomy columns to narrow ones. Results pass between the steps as vectors with one entry per
 * column, in column order, and no state is kept between calls.
 */
#include "layout/table_columns.h"

#include <libxml/tree.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>

#include "folivo/objects.h"
#include "fundel/convert.h"
#include "fundel/xml_dom.h"
#include "helper/attribute_text.h"
#include "styles/css_values.h"

namespace folivo_table_columns {
namespace {

// An element of no namespace with one of the names, as a path's name test
// takes it.
bool oIsNamed(const CXmlNode& node, std::initializer_list<const char*> names) {
  // Looks at the libxml2 node directly. An element in a default namespace has ns set too and does
  // not match, even without a prefix.
  const xmlNode* raw = node.pGetRaw();
  if (raw == nullptr || raw->type != XML_ELEMENT_NODE || raw->ns != nullptr || raw->name == nullptr) return false;
  const char* own = reinterpret_cast<const char*>(raw->name);
  return std::any_of(names.begin(), names.end(), [own](const char* name) { return std::strcmp(own, name) == 0; });
}

// A cell's span, at least 1.
std::size_t uSpanOf(const CXmlNode& cell, const char* name) {
  const double value = dCssNumber(folivo_attributes::sAttribText(cell, name));
  // A span out of range becomes 1 instead of being clamped, so 1001 gives 1. NaN fails the
  // comparison and gives 1 as well, and 2.9 is cut to 2.
  return value >= 1 && value <= 1000 ? static_cast<std::size_t>(value) : 1;
}

// Calls use with each text (and CDATA section) below the node, at any
// depth, in document order.
template <class F>
void ForEachTextBelow(const CXmlNode& node, const F& use) {
  for (CXmlNode child = node.firstChild(); child; child = child.nextSibling()) {
    const eXmlNodeType type = child.eType();
    if (type == eXmlText || type == eXmlCData)
      use(child);
    else if (type == eXmlElement)
      ForEachTextBelow(child, use);
  }
}

// Glyph widths are in thousandths of the font size: a word of 2500 at size 10 is 25 points wide.
// The final max takes in a last word with no blank after it.
double dWidestWord(const std::string& text, const CPDFObjFont& font, double size) {
  DWORD widest = 0, word = 0;
  for (const char c : text) {
    if (c == ' ' || c == '\t' || c == '\r' || c == '\n') {
      widest = std::max(widest, word);
      word = 0;
    } else {
      // Without the cast, bytes above 127 would be negative where char is signed.
      word += font.uGetCharWidth(static_cast<unsigned char>(c));
    }
  }
  return std::max(widest, word) * size / 1000.0;
}
}  // namespace

CXmlNodeList vChildElements(const CXmlNode& parent, std::initializer_list<const char*> names) {
  std::vector<CXmlNode> found;
  for (CXmlNode child = parent.firstChild(); child; child = child.nextSibling())
    if (oIsNamed(child, names)) found.push_back(child);
  return CXmlNodeList(std::move(found));
}

CXmlNodeList vGroupedChildren(const CXmlNode& parent, const char* name, bool direct,
                              std::initializer_list<const char*> groups) {
  std::vector<CXmlNode> found;
  for (CXmlNode child = parent.firstChild(); child; child = child.nextSibling()) {
    if (direct && oIsNamed(child, {name})) {
      found.push_back(child);
    } else if (oIsNamed(child, groups)) {
      // Goes one level down, so rows of a table nested in a cell are not picked up.
      for (CXmlNode inner = child.firstChild(); inner; inner = inner.nextSibling())
        if (oIsNamed(inner, {name})) found.push_back(inner);
    }
  }
  return CXmlNodeList(std::move(found));
}

SColumnWidth SReadColumnWidth(const std::string& text) {
  SColumnWidth width;
  // The sign is dropped, and a value that is not finite counts as none given.
  width.dValue = std::fabs(dCssNumber(text));
  if (!std::isfinite(width.dValue)) width.dValue = 0;
  // "85pt" is absolute, but "0pt" is not: it becomes a column without a weight and shares the
  // rest.
  width.oAbsolute = text.find("pt") != std::string::npos && width.dValue > 0;
  return width;
}

std::vector<double> vBaseWidths(const std::vector<SColumnWidth>& columns, double width) {
  double absolute = 0, weights = 0, smallest = 0;
  std::size_t shared = 0;
  for (const SColumnWidth& column : columns) {
    if (column.oAbsolute) {
      absolute += column.dValue;
      continue;
    }
    ++shared;
    // Zero means no weight and is left out, so the smallest weight really given stands in for the
    // missing ones.
    if (column.dValue != 0 && (smallest == 0 || column.dValue < smallest)) smallest = column.dValue;
  }
  if (smallest == 0) smallest = 1;
  for (const SColumnWidth& column : columns)
    if (!column.oAbsolute) weights += column.dValue != 0 ? column.dValue : smallest;
  // The absolute columns fill the table when no column shares the rest.
  const double scale = absolute > 0 && (absolute > width || shared == 0) ? width / absolute : 1;
  // Absolute columns of 300 and 300 in a width of 400 are scaled by 2/3 to 200 each. The max keeps
  // rounding from making the rest negative.
  const double rest = std::max(0.0, width - absolute * scale);
  std::vector<double> widths;
  widths.reserve(columns.size());
  // For a width of 500 and columns 100pt, 1, 3 and none, the rest is 400 and the weights are 1 + 3
  // + 1 = 5, giving 100, 80, 240 and 80.
  for (const SColumnWidth& column : columns) {
    if (column.oAbsolute)
      widths.push_back(column.dValue * scale);
    else
      widths.push_back(weights > 0 ? (column.dValue != 0 ? column.dValue : smallest) * rest / weights : 0);
  }
  return widths;
}

std::vector<double> vLongestWords(const CXmlNode& table, std::size_t columns, const CPDFObjFont& font, double size,
                                  double allowance) {
  std::vector<double> longest(columns, 0);
  std::vector<std::size_t> covered(columns, 0);  // rows still taken by a cell above, per column
  for (const CXmlNode& row : vGroupedChildren(table, "tr", true, {"thead", "tbody", "tfoot"})) {
    std::size_t column = 0;
    const auto skipCovered = [&] {
      // Each column passed over uses up one row of its count. A rowspan of 3 leaves 2, so the
      // column is skipped in the next two rows and free in the third.
      for (; column < columns && covered[column] > 0; ++column) --covered[column];
    };
    for (const CXmlNode& cell : vChildElements(row, {"td", "th"})) {
      skipCovered();
      if (column >= columns) break;
      // A colspan past the last column is cut: 4 at index 3 of 5 columns counts as 2. This keeps
      // the writes to covered in range.
      const std::size_t span = std::min(uSpanOf(cell, "colspan"), columns - column);
      const std::size_t rows = uSpanOf(cell, "rowspan");
      // Word by word of each text (an element's edge, a line break say, ends a word too).
      if (span == 1)
        ForEachTextBelow(cell, [&](const CXmlNode& text) {
          // The allowance is added per text, so a column without any text stays at 0.
          longest[column] =
              std::max(longest[column], dWidestWord(sToString(text.sNodeValue()), font, size) + allowance);
        });
      for (std::size_t k = 0; k < span; ++k) covered[column + k] = rows - 1;
      column += span;
    }
    // Covered columns after the row's last cell must count down too, or they would stay taken for
    // too many rows.
    skipCovered();
  }
  return longest;
}

// Changes widths in place and keeps their sum. minimums needs at least as many entries as widths.
void RaiseToMinimums(std::vector<double>& widths, const std::vector<double>& minimums) {
  double needed = 0, spare = 0;
  for (std::size_t i = 0; i < widths.size(); ++i) {
    if (widths[i] < minimums[i])
      needed += minimums[i] - widths[i];
    else
      spare += widths[i] - minimums[i];
  }
  // Also keeps the divisions below from dividing by zero.
  if (needed <= 0 || spare <= 0) return;
  // What is spared goes to the narrow columns: all they need, or shares of it by need.
  const double given = std::min(needed, spare);
  // Widths 50, 150, 100 with minimums 80, 90, 100 need 30 and can spare 60, giving 80, 120, 100.
  // Widths 50, 110 with minimums 90, 90 need 40 but spare 20, giving 70 and 90.
  for (std::size_t i = 0; i < widths.size(); ++i)
    widths[i] = widths[i] < minimums[i] ? widths[i] + (minimums[i] - widths[i]) * given / needed
                                        : widths[i] - (widths[i] - minimums[i]) * given / spare;
}
}  // namespace folivo_table_columns
