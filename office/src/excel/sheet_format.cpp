/*
 * Formats cells of a worksheet and sizes its columns and rows. Most methods pair a range from one
 * of the pIGetRange functions with an SStyleChange and pass both to Apply, while frames and single
 * lines go through Edges. Either way a CRangeHolder takes the range and gives access to the sheet
 * and the rectangle, and the sheet is changed inside calvo::Office. Alignments and font sizes are
 * checked before a range is taken. The two AutoFit methods estimate a size from the displayed text
 * and the font size, as nothing here measures glyphs.
 */
#include <algorithm>

#include "calvo/excel_sheet.h"
#include "dispatch/objects.h"
#include "excel/sheet_access.h"

using ooxml::SStyleChange;

namespace {

// The words are the SpreadsheetML names for horizontal alignment. Both directions share the type
// Constants, so a value such as xlTop compiles here and has to be refused at run time:
// CellHAlign(0, 0, xlTop) throws.
std::wstring sHorizontal(Constants align) {
  switch (align) {
    case xlGeneral: return L"general";
    case xlLeft: return L"left";
    case xlCenter: return L"center";
    case xlRight: return L"right";
    case xlFill: return L"fill";
    case xlJustify: return L"justify";
    case xlCenterAcrossSelection: return L"centerContinuous";
    case xlDistributed: return L"distributed";
    default: throw CDispatchError(DISP_E_EXCEPTION, L"The horizontal alignment is not valid.");
  }
}

std::wstring sVertical(Constants align) {
  switch (align) {
    case xlTop: return L"top";
    case xlCenter: return L"center";
    case xlBottom: return L"bottom";
    case xlJustify: return L"justify";
    case xlDistributed: return L"distributed";
    default: throw CDispatchError(DISP_E_EXCEPTION, L"The vertical alignment is not valid.");
  }
}

// These are SpreadsheetML border styles. The style word itself carries the weight, so there is no
// room for a dash pattern beside it.
std::wstring sWeight(Constants weight) {
  switch (weight) {
    case xlHairline: return L"hair";
    case xlThin: return L"thin";
    case xlMedium: return L"medium";
    case xlThick: return L"thick";
    default: throw CDispatchError(DISP_E_EXCEPTION, L"The line weight is not valid.");
  }
}

// Callers build the change before they take the range, so that a refused value
// leaves no range reference behind.
void Apply(IDispatch* range, const SStyleChange& change) {
  // The holder comes first, so that the range is in its care before rSheet or ApplyStyle can
  // throw. The lambda reads the rectangle from it, so it has to live until Office returns.
  calvo::CRangeHolder holder(range);
  ooxml::CSheet& sheet = holder.rSheet();
  calvo::Office([&] { sheet.ApplyStyle(holder.rRect(), change); });
}

SStyleChange Change(SStyleChange::eChange kind, double value = 0, std::wstring text = std::wstring()) {
  // The fields are filled by position: kind, number, colour, text, second text. Fill sets the
  // colour and Edges the second text, so both stay empty here. The 0 that goes along with Bold
  // does not mean off.
  SStyleChange change{kind, value, 0, std::move(text), L""};
  return change;
}

// Line style continuous, the weight, automatic colour, on each edge given.
void Edges(IDispatch* range, std::initializer_list<const wchar_t*> edges, Constants weight) {
  calvo::CRangeHolder holder(range);
  // The weight is checked after the holder has the range, the other way round from the callers of
  // Apply. A refused weight leaves through the holder's destructor, so callers may pass a fresh
  // range with an unchecked weight.
  std::wstring style = sWeight(weight);
  ooxml::CSheet& sheet = holder.rSheet();
  for (const wchar_t* edge : edges) {
    // One change carries one edge, with the edge name in the first text and the line style in the
    // second. A full frame therefore takes four ApplyStyle calls on the same rectangle.
    SStyleChange change{SStyleChange::BorderEdge, 0, 0, edge, style};
    calvo::Office([&] { sheet.ApplyStyle(holder.rRect(), change); });
  }
}

SStyleChange Fill(LONG color) {
  // The mask keeps the low 24 bits, with red lowest as in any COLORREF. RGB(184, 227, 247) is
  // 0x00F7E3B8 here and ends up as FFB8E3F7 in the saved styles; -1 becomes 0xFFFFFF.
  SStyleChange change{SStyleChange::FillColor, 0, static_cast<COLORREF>(color) & 0xFFFFFF, L"", L""};
  return change;
}

}  // namespace

void CExlSheet::CellBackground(DWORD c, DWORD r, LONG color) { Apply(pIGetRange(c, r), Fill(color)); }
void CExlSheet::CellBackground(DWORD c1, DWORD r1, DWORD c2, DWORD r2, LONG color) {
  Apply(pIGetRange(c1, r1, c2, r2), Fill(color));
}
// Columns and rows count from 0. The Col methods take one column and then two rows, the Row
// methods two columns and then the row. All of them are DWORD, so a swapped pair still compiles.
void CExlSheet::CellBackgroundCol(DWORD c, DWORD r1, DWORD r2, LONG color) { Apply(pIGetRangeCol(c, r1, r2), Fill(color)); }
void CExlSheet::CellBackgroundRow(DWORD c1, DWORD c2, DWORD r, LONG color) { Apply(pIGetRangeRow(c1, c2, r), Fill(color)); }

void CExlSheet::CellBold(DWORD c, DWORD r) { Apply(pIGetRange(c, r), Change(SStyleChange::Bold)); }
void CExlSheet::CellBoldCol(DWORD c, DWORD r1, DWORD r2) { Apply(pIGetRangeCol(c, r1, r2), Change(SStyleChange::Bold)); }
void CExlSheet::CellBoldRow(DWORD c1, DWORD c2, DWORD r) { Apply(pIGetRangeRow(c1, c2, r), Change(SStyleChange::Bold)); }

namespace {

SStyleChange Size(double points) {
  // The test is a negated range check so that NaN, which fails both comparisons, is refused too.
  // The bounds 1 and 409 themselves are accepted.
  if (!(points >= 1 && points <= 409)) throw CDispatchError(DISP_E_EXCEPTION, L"A font size lies between 1 and 409.");
  return Change(SStyleChange::FontSize, points);
}

}  // namespace

void CExlSheet::CellFontSize(DWORD c, DWORD r, double p) {
  // The change gets a statement of its own because C++ does not fix the order in which arguments
  // are evaluated. With Size(p) inside the Apply call, the range might already be taken when a
  // size such as 0.5 throws. The alignment methods below follow the same order.
  const SStyleChange change = Size(p);
  Apply(pIGetRange(c, r), change);
}
void CExlSheet::CellFontSizeCol(DWORD c, DWORD r1, DWORD r2, double p) {
  const SStyleChange change = Size(p);
  Apply(pIGetRangeCol(c, r1, r2), change);
}
void CExlSheet::CellFontSizeRow(DWORD c1, DWORD c2, DWORD r, double p) {
  const SStyleChange change = Size(p);
  Apply(pIGetRangeRow(c1, c2, r), change);
}

void CExlSheet::CellHAlign(DWORD c, DWORD r, Constants a) {
  const SStyleChange change = Change(SStyleChange::HAlign, 0, sHorizontal(a));
  Apply(pIGetRange(c, r), change);
}
void CExlSheet::CellHAlign(DWORD c1, DWORD r1, DWORD c2, DWORD r2, Constants a) {
  const SStyleChange change = Change(SStyleChange::HAlign, 0, sHorizontal(a));
  Apply(pIGetRange(c1, r1, c2, r2), change);
}
void CExlSheet::CellHAlignCol(DWORD c, DWORD r1, DWORD r2, Constants a) {
  const SStyleChange change = Change(SStyleChange::HAlign, 0, sHorizontal(a));
  Apply(pIGetRangeCol(c, r1, r2), change);
}
void CExlSheet::CellHAlignRow(DWORD c1, DWORD c2, DWORD r, Constants a) {
  const SStyleChange change = Change(SStyleChange::HAlign, 0, sHorizontal(a));
  Apply(pIGetRangeRow(c1, c2, r), change);
}
void CExlSheet::CellVAlign(DWORD c, DWORD r, Constants a) {
  const SStyleChange change = Change(SStyleChange::VAlign, 0, sVertical(a));
  Apply(pIGetRange(c, r), change);
}
void CExlSheet::CellVAlign(DWORD c1, DWORD r1, DWORD c2, DWORD r2, Constants a) {
  const SStyleChange change = Change(SStyleChange::VAlign, 0, sVertical(a));
  Apply(pIGetRange(c1, r1, c2, r2), change);
}
void CExlSheet::CellVAlignCol(DWORD c, DWORD r1, DWORD r2, Constants a) {
  const SStyleChange change = Change(SStyleChange::VAlign, 0, sVertical(a));
  Apply(pIGetRangeCol(c, r1, r2), change);
}
void CExlSheet::CellVAlignRow(DWORD c1, DWORD c2, DWORD r, Constants a) {
  const SStyleChange change = Change(SStyleChange::VAlign, 0, sVertical(a));
  Apply(pIGetRangeRow(c1, c2, r), change);
}

void CExlSheet::CellFrame(DWORD c, DWORD r, Constants w) { Edges(pIGetRange(c, r), {L"top", L"bottom", L"left", L"right"}, w); }
void CExlSheet::CellFrame(DWORD c1, DWORD r1, DWORD c2, DWORD r2, Constants w) {
  Edges(pIGetRange(c1, r1, c2, r2), {L"top", L"bottom", L"left", L"right"}, w);
}
void CExlSheet::CellFrameRow(DWORD c1, DWORD c2, DWORD r, Constants w) {
  Edges(pIGetRangeRow(c1, c2, r), {L"top", L"bottom", L"left", L"right"}, w);
}
void CExlSheet::CellFrame(ExcelRange& range, Constants w) {
  // DetachDispatch takes the reference out of the caller's driver, and Edges gives it to a holder.
  // The caller's range is empty afterwards, so passing the same one again ends in the exception
  // below.
  IDispatch* dispatch = range.DetachDispatch();
  if (dispatch == nullptr) throw CDispatchError(DISP_E_EXCEPTION, L"The range is missing.");
  Edges(dispatch, {L"top", L"bottom", L"left", L"right"}, w);
}
void CExlSheet::CellUnderline(DWORD c, DWORD r, Constants w) { Edges(pIGetRange(c, r), {L"bottom"}, w); }
void CExlSheet::CellUnderlineRow(DWORD c1, DWORD c2, DWORD r, Constants w) { Edges(pIGetRangeRow(c1, c2, r), {L"bottom"}, w); }
void CExlSheet::CellRightline(DWORD c, DWORD r, Constants w) { Edges(pIGetRange(c, r), {L"right"}, w); }
void CExlSheet::CellRightlineCol(DWORD c, DWORD r1, DWORD r2, Constants w) { Edges(pIGetRangeCol(c, r1, r2), {L"right"}, w); }

void CExlSheet::SetNumberFormat(DWORD c, DWORD r, const std::wstring& f) {
  Apply(pIGetRange(c, r), Change(SStyleChange::NumberFormat, 0, f));
}
void CExlSheet::SetNumberFormatCol(DWORD c, DWORD r1, DWORD r2, const std::wstring& f) {
  Apply(pIGetRangeCol(c, r1, r2), Change(SStyleChange::NumberFormat, 0, f));
}
void CExlSheet::SetNumberFormatRow(DWORD c1, DWORD c2, DWORD r, const std::wstring& f) {
  Apply(pIGetRangeRow(c1, c2, r), Change(SStyleChange::NumberFormat, 0, f));
}
void CExlSheet::SetStyle(DWORD c, DWORD r, const std::wstring& s) {
  Apply(pIGetRange(c, r), Change(SStyleChange::NamedStyle, 0, s));
}
void CExlSheet::SetStyleCol(DWORD c, DWORD r1, DWORD r2, const std::wstring& s) {
  Apply(pIGetRangeCol(c, r1, r2), Change(SStyleChange::NamedStyle, 0, s));
}
void CExlSheet::SetStyleRow(DWORD c1, DWORD c2, DWORD r, const std::wstring& s) {
  Apply(pIGetRangeRow(c1, c2, r), Change(SStyleChange::NamedStyle, 0, s));
}
// False is not skipped: it reaches ApplyStyle as a Wrap change with the value 0.
void CExlSheet::SetWrapText(DWORD c, DWORD r, bool w) { Apply(pIGetRange(c, r), Change(SStyleChange::Wrap, w ? 1 : 0)); }
void CExlSheet::SetWrapTextCol(DWORD c, DWORD r1, DWORD r2, bool w) {
  Apply(pIGetRangeCol(c, r1, r2), Change(SStyleChange::Wrap, w ? 1 : 0));
}
void CExlSheet::SetWrapTextRow(DWORD c1, DWORD c2, DWORD r, bool w) {
  Apply(pIGetRangeRow(c1, c2, r), Change(SStyleChange::Wrap, w ? 1 : 0));
}

// Unlike MergeRow this leaves the alignment alone; the tests check that no horizontal attribute is
// written.
void CExlSheet::MergeCol(DWORD c, DWORD r1, DWORD r2) {
  calvo::CRangeHolder holder(pIGetRangeCol(c, r1, r2));
  ooxml::CSheet& sheet = holder.rSheet();
  calvo::Office([&] { sheet.Merge(holder.rRect()); });
}

void CExlSheet::MergeRow(DWORD c1, DWORD c2, DWORD r) {
  calvo::CRangeHolder holder(pIGetRangeRow(c1, c2, r));
  ooxml::CSheet& sheet = holder.rSheet();
  calvo::Office([&] { sheet.Merge(holder.rRect()); });
  // The holder already has the first range, so Apply needs one of its own. Merging comes first, so
  // a merge that throws leaves the alignment untouched.
  Apply(pIGetRangeRow(c1, c2, r), Change(SStyleChange::HAlign, 0, L"center"));
}

void CExlSheet::SetColumnWidth(DWORD c, double width) {
  // Row 0 just completes a one-cell range that leads to the sheet. The rectangle is not read, and
  // c goes straight to SetColumnWidth. Widths are in characters, while the heights of SetRowHeight
  // are in points.
  calvo::CRangeHolder holder(pIGetRange(c, 0));
  ooxml::CSheet& sheet = holder.rSheet();
  calvo::Office([&] { sheet.SetColumnWidth(c, width); });
}

void CExlSheet::SetRowHeight(DWORD r, double height) {
  calvo::CRangeHolder holder(pIGetRange(0, r));
  ooxml::CSheet& sheet = holder.rSheet();
  calvo::Office([&] { sheet.SetRowHeight(r, height); });
}

namespace {

// Width in characters of a text at a font size (the default font at 11 points has one unit per character).
double dTextWidth(const std::wstring& text, double size, bool bold) {
  std::size_t longest = 0, current = 0;
  for (wchar_t c : text) {
    // A line break restarts the count, so the longest line decides: two characters, a break and
    // five characters give 5.
    current = c == L'\n' ? 0 : current + 1;
    longest = std::max(longest, current);
  }
  // Five characters at 22 points give 5 * 22 / 11 = 10 units, and 11 in bold, which is taken to be
  // a tenth wider.
  return static_cast<double>(longest) * size / 11.0 * (bold ? 1.1 : 1.0);
}

}  // namespace

void CExlSheet::AutoFitCol(DWORD c) {
  calvo::CRangeHolder holder(pIGetRange(c, 0));
  ooxml::CSheet& sheet = holder.rSheet();
  ooxml::CWorkbook& book = sheet.rBook();
  double width = 0;
  // Cells are stored by row, so fitting one column walks through the whole sheet.
  for (const ooxml::SRow& row : sheet.vRows())
    for (const ooxml::SCell& cell : row.vCells)
      if (cell.uCol == c && cell.eType != ooxml::eCellType::Empty)
        width = std::max(width, dTextWidth(sheet.sDisplayText(cell), book.dFontSize(cell.uStyle), book.oBold(cell.uStyle)));
  // A width of 0 means that no cell of the column shows text, and the workbook's default applies.
  // Otherwise 0.71 is added, so six plain characters at 11 points give 6.71, and the result is
  // capped at 255.
  double fitted = width > 0 ? std::min(255.0, width + 0.71) : book.dDefaultColumnWidth();
  calvo::Office([&] { sheet.SetColumnWidth(c, fitted); });
}

void CExlSheet::AutoFitRow(DWORD r) {
  calvo::CRangeHolder holder(pIGetRange(0, r));
  ooxml::CSheet& sheet = holder.rSheet();
  ooxml::CWorkbook& book = sheet.rBook();
  double height = 0;
  for (const ooxml::SRow& row : sheet.vRows()) {
    if (row.uRow != r) continue;
    for (const ooxml::SCell& cell : row.vCells) {
      if (cell.eType == ooxml::eCellType::Empty) continue;
      std::wstring text = sheet.sDisplayText(cell);
      // Line breaks in the text are what counts here. A text that wraps because its column is
      // narrow still counts as one line.
      double lines = 1 + static_cast<double>(std::count(text.begin(), text.end(), L'\n'));
      // A line at 11 points takes 15 points of height, so two lines at 11 or one line at 22 both
      // give 30. The tallest cell decides.
      height = std::max(height, lines * book.dFontSize(cell.uStyle) * 15.0 / 11.0);
    }
  }
  calvo::Office([&] {
    // The row is fetched after the loop has ended, so nothing rRow does to the rows can disturb
    // the walk over them.
    ooxml::SRow& row = sheet.rRow(r);
    // The height is capped at 409, and a row without filled cells stores 0. The custom flag is
    // cleared in both cases.
    row.dHeight = height > 0 ? std::min(409.0, height) : 0;
    row.oCustomHeight = false;
  });
}
