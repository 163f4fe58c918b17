// The drawing rules of the sortable list: colour and style tables, cell
// colours, row height, auto width, keys, tool tips, the context-menu point.
#include <QGuiApplication>
#include <QPalette>

#include <algorithm>

#include "fenestra/lists.h"
#include "fundel/colors.h"
#include "fundel/strings.h"

namespace fenestra_look {

// The alpha part is dropped, since a COLORREF made by RGB has none.
COLORREF uFromQColor(const QColor& color) {
  return RGB(static_cast<BYTE>(color.red()), static_cast<BYTE>(color.green()), static_cast<BYTE>(color.blue()));
}

// Grows a table with "none" up to the index and sets the entry.
template <class T>
void SetTableEntry(std::vector<T>& table, int index, T value) {
  if (index < 0) return;
  // Setting index 3 in an empty table makes four entries, of which 0 to 2 read as "none". The
  // table never shrinks here.
  if (table.size() <= static_cast<std::size_t>(index)) table.resize(static_cast<std::size_t>(index) + 1, T(CLR_LIST_NONE));
  table[static_cast<std::size_t>(index)] = value;
}

// An index outside the table reads as "none", so the tables may be shorter than the list and
// callers need no range check.
template <class T>
T Entry(const std::vector<T>& table, int index) {
  return index >= 0 && static_cast<std::size_t>(index) < table.size() ? table[static_cast<std::size_t>(index)]
                                                                       : T(CLR_LIST_NONE);
}

}  // namespace fenestra_look

// Only the window, text and inactive selection colours come from the caller; the active selection
// is fixed to black on light blue.
void CSortListCtrl::SetSystemColors(COLORREF window, COLORREF windowText, COLORREF buttonFace) {
  muBkColor = window;
  muTextColor = windowText;
  muInactiveSelColor = buttonFace;
  muSelColor = RGB(144, 200, 246);
  muSelTextColor = RGB(0, 0, 0);
  Notify(eListChange::Rows);
}

void CSortListCtrl::OnSysColorChange() {
  // Without a GUI application there is no palette to ask, so fixed light colours are used.
  if (qGuiApp) {
    QPalette palette = QGuiApplication::palette();
    SetSystemColors(fenestra_look::uFromQColor(palette.color(QPalette::Base)),
                    fenestra_look::uFromQColor(palette.color(QPalette::Text)),
                    fenestra_look::uFromQColor(palette.color(QPalette::Button)));
  } else {
    SetSystemColors(RGB(255, 255, 255), RGB(0, 0, 0), RGB(240, 240, 240));
  }
}

// The index is the column number, not the display position, so the colour follows a column that
// the user moves.
void CSortListCtrl::SetColumnColor(int column, COLORREF color) {
  fenestra_look::SetTableEntry(mvColColors, column, color);
  // The style bit also matters for sGetToolTip, which returns nothing without it.
  muStyle |= LVS_OWNERDRAWFIXED;
  Notify(eListChange::Rows);
}

// The colour is filed under the row number, whereas a cell colour is kept in the row record
// itself.
void CSortListCtrl::SetRowColor(int row, COLORREF color) {
  fenestra_look::SetTableEntry(mvRowColors, row, color);
  muStyle |= LVS_OWNERDRAWFIXED;
  Notify(eListChange::Rows, row);
}

void CSortListCtrl::SetRowStyle(int row, DWORD style) {
  if (row < 0) return;
  // 0xFFFFFFFF marks rows that were skipped while growing; uGetRowStyle turns it into 0, so they
  // have no style.
  if (mvRowStyles.size() <= static_cast<std::size_t>(row)) mvRowStyles.resize(static_cast<std::size_t>(row) + 1, 0xFFFFFFFFu);
  mvRowStyles[static_cast<std::size_t>(row)] = style;
  muStyle |= LVS_OWNERDRAWFIXED;
  Notify(eListChange::Rows, row);
}

void CSortListCtrl::SetCellColor(int row, int column, COLORREF color) {
  if (!oValidRow(row) || column < 0 || column >= static_cast<int>(mvColumns.size())) return;
  SSortListRow& record = *mvRows[static_cast<std::size_t>(row)];
  // The colours of a row are allocated at the first coloured cell and grow again if columns were
  // added since.
  if (record.vCellColors.size() < mvColumns.size()) record.vCellColors.resize(mvColumns.size(), CLR_LIST_NONE);
  record.vCellColors[static_cast<std::size_t>(column)] = color;
  Notify(eListChange::Rows, row);
}

void CSortListCtrl::SetAlternatingColors(COLORREF even, COLORREF odd) {
  muEven = even;
  muOdd = odd;
  Notify(eListChange::Rows);
}

// The row height depends on the line count, so it has to be measured again. Any count but 1 also
// switches on oAutoSizeColumn.
void CSortListCtrl::SetLinesPerRow(DWORD lines) {
  muLines = lines;
  CallMeasureItem();
}

COLORREF CSortListCtrl::uGetColumnColor(int column) const { return fenestra_look::Entry(mvColColors, column); }
COLORREF CSortListCtrl::uGetRowColor(int row) const { return fenestra_look::Entry(mvRowColors, row); }

DWORD CSortListCtrl::uGetRowStyle(int row) const {
  DWORD style = fenestra_look::Entry(mvRowStyles, row);
  return style == 0xFFFFFFFFu ? 0 : style;
}

COLORREF CSortListCtrl::uGetCellColor(int row, int column) const {
  const SSortListRow* record = pGetRow(row);
  return record ? fenestra_look::Entry(record->vCellColors, column) : CLR_LIST_NONE;
}

// Takes a display position, which mvOrder maps to the column. Unselected cells use the first
// colour set in the order cell, column, row, then the alternating or window colour.
void CSortListCtrl::GetCellColors(int row, int displayPos, COLORREF& background, COLORREF& text) const {
  int column = displayPos >= 0 && displayPos < static_cast<int>(mvOrder.size()) ? mvOrder[static_cast<std::size_t>(displayPos)] : displayPos;
  COLORREF plain = muBkColor;
  // The even colour decides whether rows alternate at all; the odd one alone has no effect. Row 0
  // is even.
  if (muEven != CLR_LIST_NONE) plain = (row % 2 == 0) ? muEven : muOdd;
  bool selected = oIsSelected(row);
  // Without full-row select just the leftmost displayed cell shows the selection, whichever column
  // has been moved there.
  if (!selected || (displayPos != 0 && !(muExStyle & LVS_EX_FULLROWSELECT))) {
    background = uGetCellColor(row, column);
    if (background == CLR_LIST_NONE) background = uGetColumnColor(column);
    if (background == CLR_LIST_NONE) background = uGetRowColor(row);
    if (background == CLR_LIST_NONE) background = plain;
    // A background darker than half grey gets white text, so that it stays readable.
    text = dConvertRGB2Grayscale(background) < 0.5 ? RGB(255, 255, 255) : muTextColor;
    return;
  }
  if (moFocused) {
    background = muSelColor;
    text = muSelTextColor;
  } else if (muStyle & LVS_SHOWSELALWAYS) {
    background = muInactiveSelColor;
    text = muTextColor;
  } else {
    background = plain;
    text = muTextColor;
  }
}

// The margin of 4 applies to single-line rows only. A text height of 16 without leading gives 20,
// or 22 with grid lines; three lines give 48 and 50.
int CSortListCtrl::iGetRowHeight(int textHeight, int externalLeading) const {
  int height = (textHeight + externalLeading) * static_cast<int>(muLines);
  if (muLines == 1) height += 4;
  if (muExStyle & LVS_EX_GRIDLINES) height += 2;
  return height;
}

// Refuses single-line lists and lists without a measuring function. The widest single line of all
// cells counts, not the whole text; as it starts at 6, the column gets at least 12.
bool CSortListCtrl::oAutoSizeColumn(int column) {
  if (muLines == 1 || column < 0 || column >= static_cast<int>(mvColumns.size()) || !mfnMeasure) return false;
  int widest = 6;
  for (int r = 0; r < GetItemCount(); ++r) {
    std::vector<std::wstring> lines;
    SplitString(lines, GetItemText(r, column), L'\n');
    for (const std::wstring& line : lines) widest = std::max(widest, mfnMeasure(line));
  }
  SetColumnWidth(column, widest + 6);
  return true;
}

std::wstring CSortListCtrl::sCutToolTip(const std::wstring& text) {
  // A text of 100 characters becomes 77 plus the three dots, exactly 80; one of 80 stays whole.
  std::wstring tip = text.size() > 80 ? text.substr(0, 77) + L"..." : text;
  return tip.substr(0, 80);
}

// Gives a text only where the cell cannot show it in full. An empty result means no tip.
std::wstring CSortListCtrl::sGetToolTip(int row, int column) const {
  if (!(muStyle & LVS_OWNERDRAWFIXED) || (muExStyle & LVS_EX_LABELTIP) || !oValidRow(row)) return {};
  if (column < 0 || column >= static_cast<int>(mvColumns.size()) || !mfnMeasure) return {};
  std::wstring text = GetItemText(row, column);
  int margin;
  if (column == 0)
    margin = moSmallImages ? 22 : 6;
  else
    margin = ((muExStyle & LVS_EX_SUBITEMIMAGES) && iGetItemImage(row, column) >= 0) ? 28 : 12;
  // With a width of 100 and a text of 90, 10 remain: too little for column 1 with its margin of
  // 12, so a tip appears, but enough for column 0 without images, which needs 6.
  if (iGetColumnWidth(column) - mfnMeasure(text) >= margin) return {};
  return sCutToolTip(text);
}

// Delete is passed on as a message and still returns false, so it does not count as handled here.
// Ctrl and the keypad plus fit all columns, in multi-line lists only.
bool CSortListCtrl::oOnKeyDown(UINT key, bool ctrl, bool keypad) {
  if (key == VK_DELETE) {
    SendMessage(WM_KEYDOWN, VK_DELETE, 0);
    return false;
  }
  if (key == VK_ADD && ctrl && keypad && muLines > 1) {
    for (int c = 0; c < static_cast<int>(mvColumns.size()); ++c) oAutoSizeColumn(c);
    return true;
  }
  return false;
}

// A cell from 0 to 100 with an image gives a text area from 19 to 97.
SListRect CSortListCtrl::SGetTextRect(const SListRect& cell, bool image) const {
  SListRect text = cell;
  if (image) text.left += 16;
  text.left += 3;
  text.right -= 3;
  if (muLines == 1) text.top += 2;
  return text;
}

eCntxtMenuPos CSortListCtrl::eCheckContextMenuPos(int& x, int& y, const SListRect& headerRect,
                                                  const SListRect& listRect,
                                                  const std::function<SListRect(int row)>& rowLabelRect,
                                                  int originX, int originY) const {
  // The position -1, -1 means that the menu was called by key. The point becomes the middle of the
  // first selected row's label plus the origin: a label from 10 to 50 and an origin of 100 give x
  // = 130. Without a selection the origin is added to -1.
  if (x == -1 && y == -1) {
    DWORD selected = uGetSelectedItem();
    if (selected != 0xFFFFFFFFu && rowLabelRect) {
      SListRect label = rowLabelRect(static_cast<int>(selected));
      x = (label.left + label.right) / 2;
      y = (label.top + label.bottom) / 2;
    }
    x += originX;
    y += originY;
    return eCntxtKeyboard;
  }
  // The header is tested first and wins where both rectangles cover the point. Mouse positions are
  // left unchanged.
  if (headerRect.oContains(x, y)) return eCntxtHeader;
  if (listRect.oContains(x, y)) return eCntxtList;
  return eCntxtElsewhere;
}
