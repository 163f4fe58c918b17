// The widgets of the sortable and filterable lists: a table view over a
// list core, its header (with the filter row and its editors for a
// CFilterListCtrl) and the delegate that draws the cells. The core keeps all
// state; the widgets show it and report the user's actions to it.
#pragma once

#include <QAbstractTableModel>
#include <QHeaderView>
#include <QPointer>
#include <QStyledItemDelegate>
#include <QTableView>

#include "fenestra/filter_list.h"
#include "fenestra/lists.h"

class QComboBox;
class QLineEdit;

// The rows and columns of a list core as a table model.
class CSortListModel : public QAbstractTableModel {
  Q_OBJECT
 public:
  explicit CSortListModel(CSortListCtrl& list, QObject* parent = nullptr);
  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  int columnCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
  // The core changed (its observer).
  void Changed(eListChange change, int row);

 private:
  CSortListCtrl& mrList;
};

// Draws a cell with the list's colours, row styles and alignment.
class CSortListDelegate : public QStyledItemDelegate {
  Q_OBJECT
 public:
  CSortListDelegate(CSortListCtrl& list, QObject* parent);
  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

 private:
  CSortListCtrl& mrList;
};

class CSortListView;

// The list's header: the sort arrow, and for a filter list the second row
// with its filter fields and editors.
class CSortHeaderView : public QHeaderView, public CFilterHeaderCtrl::IEditorHost {
  Q_OBJECT
 public:
  CSortHeaderView(CSortListCtrl& list, CSortListView* view);
  ~CSortHeaderView() override;
  QSize sizeHint() const override;
  QWidget* pGetEditor() const;

  void OpenEditor(int column, CFilterHeaderCtrl::eEditor kind, const SListRect& rect) override;
  void CloseEditor() override;
  void FocusEditor() override;
  void FocusList() override;
  void Redraw() override;

 protected:
  void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void changeEvent(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  CFilterHeaderCtrl* pFilterHeader() const;
  SListRect SItemRect(int column) const;
  bool oEditorKey(QKeyEvent* key);

  CSortListCtrl& mrList;
  CSortListView* mpView;
  QPointer<QLineEdit> mpEdit;
  QPointer<QComboBox> mpCombo;
  bool moPressOpenedEditor = false;
};

// The table view of a list core; the core must outlive it.
class CSortListView : public QTableView {
  Q_OBJECT
 public:
  explicit CSortListView(CSortListCtrl& list, QWidget* parent = nullptr);
  ~CSortListView() override;
  CSortListCtrl& rGetList() const { return mrList; }
  CSortHeaderView* pGetHeader() const { return mpHeader; }
  // Applies the core's widths, order, row height and selection.
  void SyncFromList();
  // While set, getting the focus is not reported (7): a closing editor hands it on.
  void SetQuietFocus(bool quiet) { moQuietFocus = quiet; }

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  void changeEvent(QEvent* event) override;
  bool viewportEvent(QEvent* event) override;
  void startDrag(Qt::DropActions supportedActions) override;
  void selectionChanged(const QItemSelection& selected, const QItemSelection& deselected) override;

 private:
  void Changed(eListChange change, int row);
  void SyncSelection();

  CSortListCtrl& mrList;
  CSortListModel* mpModel;
  CSortHeaderView* mpHeader;
  bool moSyncing = false;
  bool moQuietFocus = false;
};
