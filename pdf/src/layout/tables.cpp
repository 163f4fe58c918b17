// The table block: column widths, row groups, cells with their spans and
// vertical alignment, side by side in their rows.
#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>

#include "folivo/document.h"
#include "fundel/convert.h"
#include "helper/attribute_text.h"
#include "layout/table_columns.h"
#include "layout/tables.h"
#include "styles/css_values.h"

namespace folivo_tables {

// HTML's own limit of a colspan.
constexpr long long kMaxColspan = 1000;

// A value without leading digits reads as 0 and a negative one stays negative; the callers turn
// both into a span of 1.
long long lSpan(const CXmlNode& cell, const char* name) {
  return lFolivoAtoi(folivo_attributes::sAttribText(cell, name));
}

}  // namespace folivo_tables

// Skips leading white space, takes one sign and stops at the first character that is no digit: "
// -12px" gives -12, and text without leading digits gives 0.
long long lFolivoAtoi(const std::string& text) {
  std::size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || (text[i] >= '\t' && text[i] <= '\r'))) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  long long value = 0;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
    value = value * 10 + (text[i] - '0');
    // Stopping one above INT_MAX leaves both limits reachable: 99999999999 becomes 2147483647, and
    // with a minus sign -2147483648. As value stays at most INT_MAX before each step, the
    // multiplication cannot overflow a long long.
    if (value > INT_MAX) {
      value = static_cast<long long>(INT_MAX) + 1;
      break;
    }
  }
  if (negative) return std::max<long long>(-value, INT_MIN);
  return std::min<long long>(value, INT_MAX);
}

// Searches depth first and stops at the first hit. A no-break space is not among the four blank
// characters, so a cell that holds one counts as filled.
bool oHasVisibleContent(const CXmlNode& element) {
  for (CXmlNode child = element.firstChild(); child; child = child.nextSibling()) {
    if (child.eType() == eXmlElement) {
      if (child.sNodeName() == L"img" || oHasVisibleContent(child)) return true;
    } else if (child.eType() == eXmlText) {
      for (wchar_t c : child.sNodeValue())
        if (c != L' ' && c != L'\t' && c != L'\r' && c != L'\n') return true;
    }
  }
  return false;
}

// Changes the document itself, as the node is a handle. In a cell holding an empty b element, the
// space goes into the b element and is laid out in its style.
void FillEmptyCell(const CXmlNode& element) {
  CXmlNode inner = element;
  for (CXmlNode child = pXMLGetFirstChildW(inner); child; child = pXMLGetFirstChildW(inner)) inner = child;
  inner.SetText(L"\u00A0");
}

CPDFRenderBlockCell::CPDFRenderBlockCell(int kind, CPDFRenderBlock& parent, CPDFObjBase* output)
    : CPDFRenderBlock(kind, parent, output), mCFrames(output) {
  // The output is the list held by STableCell::pCList, which frees it; owning it here as well
  // would free it twice. The frame list has the same list as parent, so its OutToParent puts the
  // frames into the cell.
  moOwnsOutput = false;
  mCFrames.SetRender(output ? output->pCGetRender() : nullptr);
}

CPDFTable::CPDFTable(CPDFRenderBlock& parent, int kind)
    : CPDFRenderBlock(kind, parent, new CPDFObjTable(parent.mpCOutput)),
      mpdOwnY(std::make_unique<double>(*parent.mpdY)) {
  // The table lowers its own copy from here on, and the parent's running position stays as it was.
  mpdY = mpdOwnY.get();
}

void CPDFTable::Build(const CXmlNode& element) {
  const double top = dGetInsetTop();
  *mpdY -= top;
  // Pending lines and commands of the table block are written while the target is still the before
  // list, so they come out ahead of the table operator. Column widths follow, since LayoutRows
  // sizes its occupancy by them.
  LayoutLines();
  FlushCommands();
  SetColumnWidths(element);
  CPDFObjTable& table = rCGetTable();
  table.SetTarget(CPDFObjTable::eTargetHead);
  LayoutRows(folivo_table_columns::vGroupedChildren(element, "tr", false, {"thead"}));
  table.SetTarget(CPDFObjTable::eTargetBody);
  LayoutRows(folivo_table_columns::vGroupedChildren(element, "tr", true, {"tbody"}));
  table.SetTarget(CPDFObjTable::eTargetFoot);
  LayoutRows(folivo_table_columns::vGroupedChildren(element, "tr", false, {"tfoot"}));
  table.SetTarget(CPDFObjTable::eTargetAfter);
  // The total is complete only after all three row groups, because LayoutRows adds to mdRowsHeight
  // group by group.
  table.SetTotal(mdRowsHeight, top);
}

void CPDFTable::SetColumnWidths(const CXmlNode& element) {
  using namespace folivo_table_columns;
  mvColumns.clear();
  std::vector<SColumnWidth> widths;
  const CXmlNodeList cols = vGroupedChildren(element, "col", false, {"colgroup"});
  // Any col elements decide the number of columns. Without them the row with the largest sum of
  // colspans does, and all columns get equal weight: rows of 2 + 1 and of 1 + 1 + 1 + 1 make four.
  if (cols.length() > 0) {
    for (const CXmlNode& col : cols) widths.push_back(SReadColumnWidth(folivo_attributes::sAttribText(col, "width")));
  } else {
    long long columns = 0;
    for (const CXmlNode& row : vGroupedChildren(element, "tr", true, {"thead", "tbody", "tfoot"})) {
      long long sum = 0;
      for (const CXmlNode& cell : vChildElements(row, {"td", "th"}))
        sum += std::clamp<long long>(folivo_tables::lSpan(cell, "colspan"), 1, folivo_tables::kMaxColspan);
      columns = std::max(columns, sum);
    }
    widths.assign(static_cast<std::size_t>(columns), SColumnWidth{1, false});
  }
  // Without a usable width the columns still exist at width 0, so cells can be assigned to them.
  // The negated comparison also catches a width that is not a number.
  if (widths.empty() || !(mdWidth > 0)) {
    mvColumns.assign(widths.size(), 0);
    return;
  }
  mvColumns = vBaseWidths(widths, mdWidth);
  // No column narrower than the font size, nor than its longest word (in the bold face, with
  // a font size for the cell's padding and rules) where the table has the room.
  std::vector<double> minimums(mvColumns.size(), mdFontSize);
  if (const CPDFObjFont* font = pCGetFont(CPDFObjFont::eGetFontStyleBold(meFont, true))) {
    const std::vector<double> words =
        vLongestWords(element, mvColumns.size(), *font, mdFontSize, mdFontSize);
    for (std::size_t i = 0; i < minimums.size(); ++i) minimums[i] = std::max(minimums[i], words[i]);
  }
  RaiseToMinimums(mvColumns, minimums);
}

// Works on one row group in three passes: lay out the cells, settle the heights of spanning cells,
// then place and hand on the rows. Frames and vertical alignment need the final row heights, so
// nothing is handed on before the second pass ends.
void CPDFTable::LayoutRows(const CXmlNodeList& rows) {
  std::vector<std::unique_ptr<STableRow>> group;
  for (const CXmlNode& element : rows) {
    auto row = std::make_unique<STableRow>();
    row->uIndex = group.size();
    row->pCList = std::make_unique<CPDFObjOperListShift>(mpCOutput);
    row->pCList->SetRender(mpCOutput->pCGetRender());
    row->pCBlock = std::make_unique<CPDFRenderBlock>(eHtmlTr, *this, nullptr);
    row->vOccupancy.assign(mvColumns.size(), nullptr);
    if (!group.empty())
      for (std::size_t c = 0; c < mvColumns.size(); ++c) {
        STableCell* above = group.back()->vOccupancy[c];
        // A cell from above covers this row while its start plus its span exceeds the row's index.
        // Starting at 0 with a span of 3, it covers rows 1 and 2 but not 3.
        if (above && above->uStartRow + above->uRowspan > row->uIndex) row->vOccupancy[c] = above;
      }
    CPDFRenderBlock& block = *row->pCBlock;
    block.SetOutput(row->pCList.get());
    block.BeginElement(element, eHtmlTr, "tr");
    block.LayoutLines();
    block.FlushCommands();
    LayoutCells(element, *row);
    // A row without cells is dropped, and the next row takes over its index, so uIndex always
    // matches the position in group.
    if (row->vCells.empty()) {
      block.EndElement();
      continue;
    }
    group.push_back(std::move(row));
  }
  if (!mvSpanning.empty()) {
    const std::uint64_t kept = group.size();
    // A span ends with its row group: a rowspan of 1000 starting in row 1 of three becomes 2. This
    // also keeps the group indexing below in range.
    for (STableCell* cell : mvSpanning) cell->uRowspan = std::min<std::uint64_t>(cell->uRowspan, kept - cell->uStartRow);
    // Short spans go first, so that what they add to the rows already counts when a longer span
    // over the same rows is checked. Among equal spans the taller cell goes first.
    std::stable_sort(mvSpanning.begin(), mvSpanning.end(), [](const STableCell* a, const STableCell* b) {
      if (a->uRowspan != b->uRowspan) return a->uRowspan < b->uRowspan;
      return a->dContentHeight > b->dContentHeight;
    });
    for (STableCell* cell : mvSpanning) {
      double spanned = 0;
      for (std::uint64_t r = cell->uStartRow; r < cell->uStartRow + cell->uRowspan; ++r) spanned += group[r]->dHeight;
      const double missing = cell->dContentHeight - spanned;
      // The missing height is shared equally: a cell of 90 over rows of 20 and 40 lacks 30, so
      // they become 35 and 55.
      if (missing > 0)
        for (std::uint64_t r = cell->uStartRow; r < cell->uStartRow + cell->uRowspan; ++r)
          group[r]->dHeight += missing / static_cast<double>(cell->uRowspan);
      STableRow& start = *group[cell->uStartRow];
      // The keep count is the number of following rows that must stay on the page with this one,
      // so a span of 3 gives 2.
      start.uKeep = std::max<std::uint64_t>(start.uKeep, cell->uRowspan - 1);
    }
    // Heights may have grown, so every cell of the group is measured again, including those that
    // cover a single row.
    for (std::size_t r = 0; r < group.size(); ++r)
      for (auto& cell : group[r]->vCells) {
        cell->dAvailHeight = group[r]->dHeight;
        for (std::uint64_t k = 1; k < cell->uRowspan && r + k < group.size(); ++k)
          cell->dAvailHeight += group[r + k]->dHeight;
      }
    // These pointers refer to cells owned by group, which ends with this call; the next row group
    // must not see them.
    mvSpanning.clear();
  }
  CPDFObjTable& table = rCGetTable();
  for (auto& row : group) {
    // The row's offset is the height of all rows before it, negative because down is negative. The
    // sum runs on over header, body and footer, so the footer starts out below the whole body.
    row->dY = -mdRowsHeight;
    mdRowsHeight += row->dHeight;
    FinishRow(*row);
    row->pCBlock->EndElement();
    row->pCBlock->LayoutLines();
    row->pCBlock->FlushCommands();
    // List and height are filed under the same target one after the other, which keeps body lists,
    // heights and keep counts in the same order.
    row->pCList->OutToParent();
    table.AddRowHeight(row->dHeight, row->uKeep);
  }
}

void CPDFTable::LayoutCells(const CXmlNode& element, STableRow& row) {
  const double rowLineHeight = row.pCBlock->rCGetFormat().mdLineHeight;
  const CXmlNodeList cells = folivo_table_columns::vChildElements(element, {"td", "th"});
  const std::size_t columns = mvColumns.size();
  std::size_t column = 0;
  for (LONG index = 0; index < cells.length(); ++index) {
    while (column < columns && row.vOccupancy[column] && row.vOccupancy[column]->uRowspan != 1) ++column;
    // Cells for which no free column is left are dropped.
    if (column >= columns) break;
    const CXmlNode cellElement = cells.item(index);
    auto cell = std::make_unique<STableCell>();
    cell->pCList = std::make_unique<CPDFObjOperListShift>(row.pCList.get());
    cell->pCList->SetRender(row.pCList->pCGetRender());
    // Each cell runs down its own position from the same start, so neighbours do not push each
    // other down, and the difference at the end is the cell's height.
    cell->pdY = std::make_unique<double>(*mpdY);
    const double start = *mpdY;
    cell->pCBlock = std::make_unique<CPDFRenderBlockCell>(eHtmlTd, *row.pCBlock, cell->pCList.get());
    CPDFRenderBlockCell& block = *cell->pCBlock;
    block.mpdY = cell->pdY.get();
    const long long rowspan = folivo_tables::lSpan(cellElement, "rowspan");
    if (rowspan > 1) cell->uRowspan = static_cast<std::uint64_t>(rowspan);
    const long long colspan = folivo_tables::lSpan(cellElement, "colspan");
    // A colspan is cut at the table's right edge: 5 in column 2 of 4 becomes 2. The check above
    // ensures that at least one column is left.
    cell->uColspan = colspan > 1 ? std::min<std::uint64_t>(static_cast<std::uint64_t>(colspan), columns - column) : 1;
    for (std::uint64_t k = 0; k < cell->uColspan; ++k, ++column) {
      cell->dWidth += mvColumns[column];
      row.vOccupancy[column] = cell.get();
    }
    block.mdWidth = cell->dWidth;
    const std::string name = folivo_attributes::sElementName(cellElement);
    block.BeginElement(cellElement, static_cast<int>(uGetTagId(name)), name);
    block.ApplyInsets(true);
    *cell->pdY -= block.dGetInsetTop();
    // Has to come before Build, so that an otherwise empty cell has text to lay out.
    if (!oHasVisibleContent(cellElement)) FillEmptyCell(cellElement);
    block.Build(cellElement);
    const double own = block.rCGetFormat().mdLineHeight;
    block.EndElement();
    *cell->pdY -= block.dGetInsetBottom();
    block.LayoutLines();
    block.FlushCommands();
    // The text position goes back to the row's line height from that of the
    // cell's last line, which a paragraph of another size may have set.
    const double noted = cell->pCList->dGetEndLineHeight(own);
    if (rowLineHeight != noted) {
      cell->pCList->SetLastLineHeight(rowLineHeight);
      // The move is a fifth of the difference: a row line height of 12 after a last line of 17
      // gives -1.
      cell->pCList->AddTextMove(0, 0.2 * (rowLineHeight - noted), eTextMoveOnly);
    }
    block.ApplyInsets(false);
    *cell->pdY -= block.mdUsedHeight;
    cell->dContentHeight = cell->dAvailHeight = cell->dReturnHeight = start - *cell->pdY;
    // A spanning cell does not raise its first row. LayoutRows compares it with all the rows it
    // covers once their heights are known.
    if (cell->uRowspan > 1)
      mvSpanning.push_back(cell.get());
    else
      row.dHeight = std::max(row.dHeight, cell->dContentHeight);
    cell->uStartRow = row.uIndex;
    row.vCells.push_back(std::move(cell));
  }
  // The row height is known only after its last cell, so single-row cells get their available
  // height in a second pass.
  for (auto& cell : row.vCells)
    if (cell->uRowspan == 1) cell->dAvailHeight = row.dHeight;
}

// Text moves are relative to where the previous cell ended, while the shift of a cell's list is
// measured from the table's origin. x and previousShift therefore run along with the cells.
void CPDFTable::FinishRow(STableRow& row) {
  double x = 0;
  std::size_t column = 0;
  double previousShift = 0;
  const STableCell* previous = nullptr;
  CPDFObjOperListShift& rowList = *row.pCList;
  for (auto& owned : row.vCells) {
    STableCell& cell = *owned;
    CPDFObjOperListShift& list = *cell.pCList;
    if (previous) list.AddMove(previous->dWidth, previous->dReturnHeight);
    // Columns covered by a cell from a row above get no cell here, so the text moves across their
    // width. A cell that starts in this row ends the search.
    while (column < mvColumns.size()) {
      const STableCell* above = row.vOccupancy[column];
      if (!above || above->uRowspan == 1 || above->uStartRow == row.uIndex) break;
      list.AddMove(above->dWidth, 0);
      x += above->dWidth;
      column += std::max<std::uint64_t>(above->uColspan, 1);
    }
    CPDFRenderBlockCell& block = *cell.pCBlock;
    const std::int32_t align = block.rCGetBlkFormat().muVerticalAlign;
    double shift = 0;
    // Down is negative: content of 20 in a height of 50 gets -15 when centred and -30 at the
    // bottom.
    if (align == 1) shift = (cell.dContentHeight - cell.dAvailHeight) * 0.5;
    if (align == 2) shift = cell.dContentHeight - cell.dAvailHeight;
    // Takes back the previous cell's alignment along with applying this one's, so each cell is
    // aligned from the row's top.
    list.AddMove(0, shift - previousShift);
    list.AddShift(x, shift + row.dY);
    x += cell.dWidth;
    list.AddCellInfo(static_cast<eCellInfo>(1));
    // The list's shift also moves the frame, so the frame starts the same distance higher and ends
    // up at the row's top.
    block.DrawFrame(*mpdY - shift, cell.dAvailHeight, nullptr);
    CPDFObjOperList& frames = block.rCGetFrames();
    if (!frames.vGetOps().empty()) {
      const CPDFBlkFormat& format = block.rCGetBlkFormat();
      // These frames cover the height inside the borders, so border widths 0 and 2, top and
      // bottom, are taken off.
      frames.StretchOps(cell.dAvailHeight - format.mdBorderWidth[0] - format.mdBorderWidth[2]);
      frames.OutToParent();
    }
    rowList.AddCellInfo(static_cast<eCellInfo>(0));
    list.OutToParent();
    // pCOutRowSplit cuts the row into cells at this marker, so it must follow everything that
    // belongs to the cell.
    rowList.AddCellInfo(static_cast<eCellInfo>(2));
    column += cell.uColspan;
    previous = &cell;
    previousShift = shift;
  }
  // Returns to the left edge and ends exactly one row height below the top. With a return height
  // of 20, a row of 50 and a shift of -15, the text stands at -35 and moves by 20 - 50 + 15 = -15,
  // to -50.
  if (previous)
    rowList.AddTextMove(previous->dWidth - x, previous->dReturnHeight - row.dHeight - previousShift,
                        eTextMoveUsedHeight);
}
