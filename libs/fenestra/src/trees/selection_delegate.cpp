/*
 * Paints selected items, and focused ones when mbFocusedToo is set, with guSelectionColor behind
 * black text, and leaves other items to Qt. oTreeItemColors decides whether and with which
 * colours, and paint applies them.
 */
#include "selection_delegate.h"

#include <QPainter>

#include "fenestra/trees.h"

// On false, text and background are left as the caller set them.
bool oTreeItemColors(bool selected, bool focused, COLORREF& text, COLORREF& background) {
  if (!selected && !focused) return false;
  text = 0;
  background = guSelectionColor;
  return true;
}

void CSelectionColorDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                    const QModelIndex& index) const {
  COLORREF text = 0, background = 0;
  bool selected = option.state & QStyle::State_Selected;
  bool focused = mbFocusedToo && (option.state & QStyle::State_HasFocus);
  if (!oTreeItemColors(selected, focused, text, background)) {
    QStyledItemDelegate::paint(painter, option, index);
    return;
  }
  QStyleOptionViewItem look(option);
  initStyleOption(&look, index);
  QColor back(GetRValue(background), GetGValue(background), GetBValue(background));
  painter->fillRect(look.rect, back);
  // With these flags still set, the style would draw its own highlight and focus frame over the
  // fill above and take the text colour from HighlightedText instead of the Text role set below.
  look.state &= ~(QStyle::State_Selected | QStyle::State_HasFocus);
  look.backgroundBrush = Qt::NoBrush;
  look.palette.setColor(QPalette::Text, QColor(GetRValue(text), GetGValue(text), GetBValue(text)));
  QStyledItemDelegate::paint(painter, look, index);
}
