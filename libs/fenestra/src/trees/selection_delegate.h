// The item delegate that paints selected (and, for trees, focused) items in
// the library's selection colour with black text.
#pragma once

#include <QStyledItemDelegate>

class CSelectionColorDelegate : public QStyledItemDelegate {
 public:
  CSelectionColorDelegate(QObject* parent, bool focusedToo) : QStyledItemDelegate(parent), mbFocusedToo(focusedToo) {}
  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

 private:
  bool mbFocusedToo;
};
