/*
 * Finds cells and moves values in and out of them. Coordinates and references become range objects
 * in pNewRange, which checks them against the sheet's limits; the cell methods put the returned
 * pointer in a CRangeHolder, which releases it on every way out, exceptions included. A sheet has
 * to be bound with oOpen first, otherwise asking for a range raises CDispatchError.
 */
#include "calvo/excel_sheet.h"
#include "dispatch/objects.h"
#include "excel/sheet_access.h"

namespace calvo {

CSheetObject& rSheetObject(IDispatch* dispatch) { return rObject<CSheetObject>(dispatch, L"The worksheet"); }

CRangeObject& rRange(IDispatch* dispatch) { return rObject<CRangeObject>(dispatch, L"The range"); }

IDispatch* pNewRange(IDispatch* sheet, const ooxml::SRect& rect) {
  if (rect.uCol1 > ooxml::guMaxColumn || rect.uCol2 > ooxml::guMaxColumn || rect.uRow1 > ooxml::guMaxRow ||
      rect.uRow2 > ooxml::guMaxRow)
    throw CDispatchError(DISP_E_EXCEPTION, L"The range lies outside the sheet.");
  // Corners may come in any order: columns 3 to 1 with rows 5 to 2 are stored as columns 1 to 3
  // and rows 2 to 5. Later code can rely on the first corner being the top left.
  ooxml::SRect ordered = rect;
  if (ordered.uCol2 < ordered.uCol1) std::swap(ordered.uCol1, ordered.uCol2);
  if (ordered.uRow2 < ordered.uRow1) std::swap(ordered.uRow1, ordered.uRow2);
  return new CRangeObject(&rSheetObject(sheet), ordered);
}

}  // namespace calvo

using calvo::CRangeObject;
using calvo::CSheetObject;

std::wstring CExlSheet::sGetColName(DWORD column) { return ooxml::sColumnName(column); }

std::wstring CExlSheet::sGetCellName(DWORD column, DWORD row) {
  std::wstring name = sGetColName(column);
  // The row is widened before 1 is added, so the largest DWORD does not wrap to 0. Column 27, row
  // 0 gives AB1.
  return name.empty() ? name : name + std::to_wstring(static_cast<unsigned long long>(row) + 1);
}

std::wstring CExlSheet::sGetRelCellName(DWORD column, DWORD row) {
  std::wstring name = sGetColName(column);
  // Both parts get a dollar sign: column 1, row 4 gives $B$5.
  return name.empty() ? name : L"$" + name + L"$" + std::to_wstring(static_cast<unsigned long long>(row) + 1);
}

IDispatch* CExlSheet::pIGetRange(const std::wstring& cell) {
  ooxml::SRect rect;
  if (!ooxml::oParseReference(cell, rect)) throw CDispatchError(DISP_E_EXCEPTION, L"No range is named " + cell + L".");
  return calvo::pNewRange(m_lpDispatch, rect);
}

IDispatch* CExlSheet::pIGetRange(DWORD column, DWORD row) {
  return calvo::pNewRange(m_lpDispatch, ooxml::SRect{column, row, column, row});
}

IDispatch* CExlSheet::pIGetRange(DWORD column1, DWORD row1, DWORD column2, DWORD row2) {
  return calvo::pNewRange(m_lpDispatch, ooxml::SRect{column1, row1, column2, row2});
}

IDispatch* CExlSheet::pIGetRangeCol(DWORD column, DWORD row1, DWORD row2) {
  return calvo::pNewRange(m_lpDispatch, ooxml::SRect{column, row1, column, row2});
}

IDispatch* CExlSheet::pIGetRangeRow(DWORD column1, DWORD column2, DWORD row) {
  return calvo::pNewRange(m_lpDispatch, ooxml::SRect{column1, row, column2, row});
}

bool CExlSheet::oOpen(DWORD index) {
  auto* book = dynamic_cast<calvo::CBookObject*>(mpApplication->rCGetBook().m_lpDispatch);
  if (book == nullptr || index >= book->mpBook->pBook->uSheetCount()) return false;
  try {
    // The sheet is fetched once as a trial, so one that cannot be read gives false here and the
    // sheet bound earlier stays bound.
    book->mpBook->pBook->rSheet(index);
  } catch (const ooxml::COfficeError&) {
    return false;
  }
  AttachDispatch(new CSheetObject(book->mpBook, index));
  return true;
}

bool CExlSheet::oOpen(const std::wstring& name) {
  auto* book = dynamic_cast<calvo::CBookObject*>(mpApplication->rCGetBook().m_lpDispatch);
  if (book == nullptr) return false;
  int index = book->mpBook->pBook->iFindSheet(name);
  return index >= 0 && oOpen(static_cast<DWORD>(index));
}

namespace {

// A plain decimal number: an optional minus, digits, an optional point with digits.
bool oPlainNumber(const std::wstring& text, double& value) {
  std::size_t i = 0, digits = 0;
  if (i < text.size() && text[i] == L'-') ++i;
  while (i < text.size() && text[i] >= L'0' && text[i] <= L'9') ++i, ++digits;
  if (i < text.size() && text[i] == L'.') {
    ++i;
    std::size_t fraction = 0;
    while (i < text.size() && text[i] >= L'0' && text[i] <= L'9') ++i, ++fraction;
    // A point needs a digit after it but none before it: "5." is refused, ".5" is accepted.
    if (fraction == 0) return false;
    digits += fraction;
  }
  // The whole text must be used up, so "1e5", "+5" and "5 " are not numbers. The limit of 300
  // digits keeps the value within a double's range, where std::stod would otherwise throw.
  if (digits == 0 || i != text.size() || digits > 300) return false;
  std::string narrow(text.begin(), text.end());
  value = std::stod(narrow);
  return true;
}

}  // namespace

void CExlSheet::SetValue(DWORD column, DWORD row, const std::wstring& text) {
  // Building the range checks the position and the bound sheet before anything is written.
  calvo::CRangeHolder range(pIGetRange(column, row));
  ooxml::CSheet& sheet = range.rSheet();
  double number = 0;
  calvo::Office([&] {
    // The apostrophe is tested first: "'007" is stored as the text 007, while "007" passes as a
    // number and becomes 7.
    if (!text.empty() && text[0] == L'\'') {
      sheet.SetText(column, row, text.substr(1));
    } else if (oPlainNumber(text, number)) {
      sheet.SetNumber(column, row, number);
    } else {
      sheet.SetText(column, row, text);
    }
  });
}

void CExlSheet::SetValue(DWORD column, DWORD row, double value) {
  calvo::CRangeHolder range(pIGetRange(column, row));
  // Infinity and NaN are turned away before they reach the sheet.
  if (!std::isfinite(value)) throw CDispatchError(DISP_E_EXCEPTION, L"A cell holds finite numbers only.");
  calvo::Office([&] { range.rSheet().SetNumber(column, row, value); });
}

bool CExlSheet::oGetText(DWORD column, DWORD row, std::wstring& text) {
  text.clear();
  calvo::CRangeHolder range(pIGetRange(column, row));
  text = calvo::sRangeText(range);
  return true;
}

bool CExlSheet::oGetText(const std::wstring& cell, std::wstring& text) {
  text.clear();
  // Unlike the overload taking coordinates, this one reports a bad reference or an unbound sheet
  // as false, with text left empty.
  try {
    calvo::CRangeHolder range(pIGetRange(cell));
    text = calvo::sRangeText(range);
    return true;
  } catch (const CDispatchError&) {
    return false;
  }
}

bool CExlSheet::oGetRowTexts(DWORD column, DWORD count, DWORD row, std::vector<std::wstring>& texts) {
  // With nothing to read, neither the position nor the bound sheet is checked.
  if (count == 0) return true;
  calvo::CRangeHolder range(pIGetRange(column, row));
  ooxml::CSheet& sheet = range.rSheet();
  for (DWORD i = 0; i < count; ++i) {
    // The next cell to the right; none beyond the last column.
    if (column + i > ooxml::guMaxColumn) return false;
    // Texts are appended to what the caller's vector already holds, and those read before running
    // past the last column stay in it.
    texts.push_back(sheet.sDisplayText(column + i, row));
  }
  return true;
}

bool CExlSheet::oFindColumns(DWORD column, DWORD count, DWORD row, const std::vector<std::wstring>& titles,
                             DWORD* indexes) {
  std::vector<std::wstring> texts;
  if (!oGetRowTexts(column, count, row, texts)) return false;
  for (std::size_t t = 0; t < titles.size(); ++t) {
    bool found = false;
    for (std::size_t i = 0; i < texts.size() && !found; ++i) {
      if (texts[i] == titles[t]) {
        // The index counts from the column argument, not from column A: starting at column 2, a
        // title in column 4 gives 2. The leftmost of equal titles wins. The caller's array needs
        // room for one entry per title, and entries found before a missing title are already
        // written.
        indexes[t] = static_cast<DWORD>(i);
        found = true;
      }
    }
    if (!found) return false;
  }
  return true;
}

void CExlSheet::GetUsedRange(DWORD& firstColumn, DWORD& columnCount, DWORD& firstRow, DWORD& rowCount) {
  ooxml::CSheet& sheet = calvo::rSheetObject(m_lpDispatch).rSheet();
  ooxml::SRect used;
  if (!sheet.oUsedRange(used)) used = ooxml::SRect{};
  firstColumn = used.uCol1;
  // Both ends belong to the range, so columns 2 to 4 count as 3.
  columnCount = used.uCol2 - used.uCol1 + 1;
  firstRow = used.uRow1;
  rowCount = used.uRow2 - used.uRow1 + 1;
}
