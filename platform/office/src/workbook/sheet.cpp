#include <algorithm>
#include <map>

#include "number_formats/number_format.h"
#include "workbook/book_impl.h"

namespace ooxml {

CSheet::CSheet(CWorkbook& book, std::wstring name)
    : mpBook(&book), msName(std::move(name)), mpImpl(std::make_unique<SImpl>()) {}
CSheet::~CSheet() = default;

const SCell* CSheet::pCell(DWORD col, DWORD row) const {
  auto rowIt = std::lower_bound(mpImpl->vRows.begin(), mpImpl->vRows.end(), row,
                                [](const SRow& r, DWORD value) { return r.uRow < value; });
  if (rowIt == mpImpl->vRows.end() || rowIt->uRow != row) return nullptr;
  auto cellIt = std::lower_bound(rowIt->vCells.begin(), rowIt->vCells.end(), col,
                                 [](const SCell& c, DWORD value) { return c.uCol < value; });
  if (cellIt == rowIt->vCells.end() || cellIt->uCol != col) return nullptr;
  return &*cellIt;
}

SRow& CSheet::rRow(DWORD row) {
  if (row > guMaxRow) throw COfficeError(L"The row is beyond the last row of a sheet.");
  moChanged = true;
  if (mpImpl->vRows.empty() || mpImpl->vRows.back().uRow < row) {
    mpImpl->vRows.emplace_back().uRow = row;
    return mpImpl->vRows.back();
  }
  auto it = std::lower_bound(mpImpl->vRows.begin(), mpImpl->vRows.end(), row, [](const SRow& r, DWORD value) { return r.uRow < value; });
  if (it != mpImpl->vRows.end() && it->uRow == row) return *it;
  it = mpImpl->vRows.insert(it, SRow{});
  it->uRow = row;
  return *it;
}

SCell& CSheet::rCell(DWORD col, DWORD row) {
  if (col > guMaxColumn) throw COfficeError(L"The column is beyond the last column of a sheet.");
  SRow& r = rRow(row);
  auto& cells = r.vCells;
  if (cells.empty() || cells.back().uCol < col) {
    cells.emplace_back().uCol = col;
    // A new cell takes the format of its column.
    for (const SColumns& columns : mpImpl->vColumns)
      if (col >= columns.uMin && col <= columns.uMax) cells.back().uStyle = columns.uStyle;
    return cells.back();
  }
  auto it = std::lower_bound(cells.begin(), cells.end(), col, [](const SCell& c, DWORD value) { return c.uCol < value; });
  if (it != cells.end() && it->uCol == col) return *it;
  it = cells.insert(it, SCell{});
  it->uCol = col;
  for (const SColumns& columns : mpImpl->vColumns)
    if (col >= columns.uMin && col <= columns.uMax) it->uStyle = columns.uStyle;
  return *it;
}

void CSheet::SetNumber(DWORD col, DWORD row, double value) {
  SCell& cell = rCell(col, row);
  cell.eType = eCellType::Number;
  cell.dNumber = value;
  cell.iString = -1;
  cell.iFormula = -1;
}

void CSheet::SetText(DWORD col, DWORD row, const std::wstring& text) {
  std::int32_t index = mpBook->iAddString(text);
  SCell& cell = rCell(col, row);
  cell.eType = eCellType::Text;
  cell.iString = index;
  cell.iFormula = -1;
}

std::wstring CSheet::sDisplayText(DWORD col, DWORD row) const {
  const SCell* cell = pCell(col, row);
  return cell != nullptr ? sDisplayText(*cell) : std::wstring();
}

std::wstring CSheet::sDisplayText(const SCell& cell) const {
  switch (cell.eType) {
    case eCellType::Number: return sFormatNumber(cell.dNumber, mpBook->rsNumberFormat(cell.uStyle), mpBook->oDate1904());
    case eCellType::Text: {
      const std::wstring& code = mpBook->rsNumberFormat(cell.uStyle);
      return code.empty() ? mpBook->rsString(cell.iString) : sFormatText(mpBook->rsString(cell.iString), code);
    }
    case eCellType::Boolean: return cell.dNumber != 0 ? L"TRUE" : L"FALSE";
    case eCellType::Error: return mpBook->rsString(cell.iString);
    default: return std::wstring();
  }
}

bool CSheet::oUsedRange(SRect& rect) const {
  bool any = false;
  SRect used;
  for (const SRow& row : mpImpl->vRows) {
    if (row.vCells.empty()) continue;
    DWORD first = row.vCells.front().uCol, last = row.vCells.back().uCol;
    if (!any) {
      used = SRect{first, row.uRow, last, row.uRow};
      any = true;
    } else {
      used.uCol1 = std::min(used.uCol1, first);
      used.uCol2 = std::max(used.uCol2, last);
      used.uRow2 = row.uRow;
    }
  }
  for (const SRect& merge : mpImpl->vMerges) {
    if (!any) {
      used = merge;
      any = true;
    }
    used.uCol1 = std::min(used.uCol1, merge.uCol1), used.uCol2 = std::max(used.uCol2, merge.uCol2);
    used.uRow1 = std::min(used.uRow1, merge.uRow1), used.uRow2 = std::max(used.uRow2, merge.uRow2);
  }
  if (any) rect = used;
  return any;
}

void CSheet::ApplyStyle(const SRect& rect, const SStyleChange& change) {
  SRect target = rect;
  if (change.eKind == SStyleChange::BorderEdge) {
    if (change.sValue == L"top") target.uRow2 = rect.uRow1;
    if (change.sValue == L"bottom") target.uRow1 = rect.uRow2;
    if (change.sValue == L"left") target.uCol2 = rect.uCol1;
    if (change.sValue == L"right") target.uCol1 = rect.uCol2;
  }
  std::map<DWORD, DWORD> derived;
  for (DWORD row = target.uRow1; row <= target.uRow2; ++row) {
    for (DWORD col = target.uCol1; col <= target.uCol2; ++col) {
      SCell& cell = rCell(col, row);
      auto it = derived.find(cell.uStyle);
      if (it == derived.end()) it = derived.emplace(cell.uStyle, mpBook->uDerivedStyle(cell.uStyle, change)).first;
      cell.uStyle = it->second;
      if (col == target.uCol2) break;
    }
    if (row == target.uRow2) break;
  }
}

double CSheet::dColumnWidth(DWORD col) const {
  for (const SColumns& columns : mpImpl->vColumns)
    if (col >= columns.uMin && col <= columns.uMax && columns.dWidth > 0) return columns.dWidth;
  return mpBook->dDefaultColumnWidth();
}

void CSheet::SetColumnWidth(DWORD col, double width) {
  if (col > guMaxColumn) throw COfficeError(L"The column is beyond the last column of a sheet.");
  if (!(width >= 0 && width <= 255)) throw COfficeError(L"A column width lies between 0 and 255.");
  moChanged = true;
  for (std::size_t i = 0; i < mpImpl->vColumns.size(); ++i) {
    SColumns& columns = mpImpl->vColumns[i];
    if (col < columns.uMin || col > columns.uMax) continue;
    // Split the span so that only this column changes.
    SColumns before = columns, after = columns, one = columns;
    before.uMax = col - 1;
    after.uMin = col + 1;
    one.uMin = one.uMax = col;
    one.dWidth = width;
    one.oCustomWidth = true;
    mpImpl->vColumns.erase(mpImpl->vColumns.begin() + static_cast<std::ptrdiff_t>(i));
    std::vector<SColumns> parts;
    if (col > before.uMin) parts.push_back(before);
    parts.push_back(one);
    if (col < after.uMax) parts.push_back(after);
    mpImpl->vColumns.insert(mpImpl->vColumns.begin() + static_cast<std::ptrdiff_t>(i), parts.begin(), parts.end());
    return;
  }
  SColumns one;
  one.uMin = one.uMax = col;
  one.dWidth = width;
  one.oCustomWidth = true;
  auto it = std::lower_bound(mpImpl->vColumns.begin(), mpImpl->vColumns.end(), col,
                             [](const SColumns& c, DWORD value) { return c.uMin < value; });
  mpImpl->vColumns.insert(it, one);
}

double CSheet::dRowHeight(DWORD row) const {
  auto it = std::lower_bound(mpImpl->vRows.begin(), mpImpl->vRows.end(), row, [](const SRow& r, DWORD value) { return r.uRow < value; });
  if (it != mpImpl->vRows.end() && it->uRow == row && it->dHeight > 0) return it->dHeight;
  return mpImpl->dDefaultRowHeight;
}

void CSheet::SetRowHeight(DWORD row, double height) {
  if (!(height >= 0 && height <= 409)) throw COfficeError(L"A row height lies between 0 and 409 points.");
  SRow& r = rRow(row);
  r.dHeight = height;
  r.oCustomHeight = true;
}

double CSheet::dLeft(DWORD col) const {
  // A column of width w spans trunc(7w + 5) pixels of 0.75 points.
  double left = 0;
  for (DWORD c = 0; c < col; ++c) {
    double width = dColumnWidth(c);
    left += width > 0 ? static_cast<double>(static_cast<long>(7 * width + 5)) * 0.75 : 0;
  }
  return left;
}

double CSheet::dTop(DWORD row) const {
  double top = 0;
  std::size_t next = 0;
  for (DWORD r = 0; r < row; ++r) {
    while (next < mpImpl->vRows.size() && mpImpl->vRows[next].uRow < r) ++next;
    bool custom = next < mpImpl->vRows.size() && mpImpl->vRows[next].uRow == r && mpImpl->vRows[next].dHeight > 0;
    top += custom ? mpImpl->vRows[next].dHeight : mpImpl->dDefaultRowHeight;
  }
  return top;
}

void CSheet::Merge(const SRect& rect) {
  if (rect.uCol2 > guMaxColumn || rect.uRow2 > guMaxRow) throw COfficeError(L"The range lies outside the sheet.");
  SRect merged = rect;
  bool grown = true;
  while (grown) {
    grown = false;
    for (auto it = mpImpl->vMerges.begin(); it != mpImpl->vMerges.end();) {
      bool overlaps = !(it->uCol2 < merged.uCol1 || it->uCol1 > merged.uCol2 || it->uRow2 < merged.uRow1 ||
                        it->uRow1 > merged.uRow2);
      if (!overlaps) {
        ++it;
        continue;
      }
      merged.uCol1 = std::min(merged.uCol1, it->uCol1), merged.uCol2 = std::max(merged.uCol2, it->uCol2);
      merged.uRow1 = std::min(merged.uRow1, it->uRow1), merged.uRow2 = std::max(merged.uRow2, it->uRow2);
      it = mpImpl->vMerges.erase(it);
      grown = true;
    }
  }
  moChanged = true;
  if (merged.uCol1 == merged.uCol2 && merged.uRow1 == merged.uRow2) return;
  // Only the top-left cell keeps its value.
  for (SRow& row : mpImpl->vRows) {
    if (row.uRow < merged.uRow1 || row.uRow > merged.uRow2) continue;
    for (SCell& cell : row.vCells) {
      if (cell.uCol < merged.uCol1 || cell.uCol > merged.uCol2) continue;
      if (cell.uCol == merged.uCol1 && row.uRow == merged.uRow1) continue;
      cell.eType = eCellType::Empty;
      cell.iString = cell.iFormula = -1;
      cell.dNumber = 0;
    }
  }
  mpImpl->vMerges.push_back(merged);
}

SRect CSheet::MergeArea(DWORD col, DWORD row) const {
  for (const SRect& merge : mpImpl->vMerges)
    if (merge.oContains(col, row)) return merge;
  return SRect{col, row, col, row};
}

void CSheet::SetAutoFilter(const std::optional<SRect>& rect) {
  mpImpl->autoFilter = rect;
  moChanged = true;
}

const std::vector<SRow>& CSheet::vRows() const { return mpImpl->vRows; }
const std::vector<SRect>& CSheet::vMerges() const { return mpImpl->vMerges; }
const std::optional<SRect>& CSheet::rAutoFilter() const { return mpImpl->autoFilter; }

std::size_t CSheet::uPictureCount() const { return mpImpl->uPictures; }

}  // namespace ooxml
