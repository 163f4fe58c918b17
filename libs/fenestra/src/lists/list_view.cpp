// The table view, model and delegate over a list core.
#include <QApplication>
#include <QDrag>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QPainter>
#include <QScrollBar>
#include <QToolTip>

#include "fenestra/list_view.h"

#include "fenestra/image_list.h"
#include "startup/qt_text.h"

namespace fenestra_view {

// Puts a CSortListCtrl on screen through a Qt table view, model and delegate, while the list keeps
// all the data. The model reads texts and column formats from the list on demand, and the delegate
// paints owner-drawn cells itself. Changes in the list arrive through the observer, which
// refreshes the model first and then the header or the selection. User actions go the other way,
// from Qt signals and events into the list. The shared flag moSyncing marks either direction as
// running, so that an update does not echo back to its source.
QColor qColor(COLORREF color) { return QColor(GetRValue(color), GetGValue(color), GetBValue(color)); }

// Right is tested before centre and wins when both apply: a centred column in a row with
// LIST_ROW_RIGHT is drawn to the right. The header passes 0 as row style, so there the column
// format alone decides.
Qt::Alignment eAlignment(int format, DWORD rowStyle) {
  if ((format & LVCFMT_RIGHT) || (rowStyle & LIST_ROW_RIGHT)) return Qt::AlignRight;
  if ((format & LVCFMT_CENTER) || (rowStyle & LIST_ROW_CENTER)) return Qt::AlignHCenter;
  return Qt::AlignLeft;
}

// Every line cut with an ellipsis at the end to the width.
QString qsElideLines(const QString& text, const QFontMetrics& metrics, int width) {
  // elidedText works on a single line, so each line is cut by itself and the line breaks survive.
  QStringList lines = text.split(QLatin1Char('\n'));
  for (QString& line : lines) line = metrics.elidedText(line, Qt::ElideRight, width);
  return lines.join(QLatin1Char('\n'));
}

}  // namespace fenestra_view

// --- Model --------------------------------------------------------------------

CSortListModel::CSortListModel(CSortListCtrl& list, QObject* parent) : QAbstractTableModel(parent), mrList(list) {}

// A valid parent means Qt asks for the children of a cell. A table has none, so the answer must be
// 0.
int CSortListModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : mrList.GetItemCount(); }

int CSortListModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(mrList.uGetCols());
}

// The column is the logical one, not the position on screen, so moving columns does not change
// which text a cell shows.
QVariant CSortListModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid()) return {};
  if (role == Qt::DisplayRole) return qsFromW(mrList.GetItemText(index.row(), index.column()));
  if (role == Qt::ToolTipRole) {
    std::wstring tip = mrList.sGetToolTip(index.row(), index.column());
    return tip.empty() ? QVariant() : QVariant(qsFromW(tip));
  }
  return {};
}

// Column titles and their alignment only; the vertical header gets an empty value.
QVariant CSortListModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal) return {};
  if (role == Qt::DisplayRole) return qsFromW(mrList.sGetColumnText(section));
  if (role == Qt::TextAlignmentRole)
    return QVariant::fromValue(fenestra_view::eAlignment(mrList.iGetColumnFormat(section), 0) | Qt::AlignVCenter);
  return {};
}

// Runs after the list has already changed, so the begin and end calls enclose no work and only
// tell Qt what happened. Layout, selection and focus changes leave the model's data alone and fall
// to the default.
void CSortListModel::Changed(eListChange change, int row) {
  switch (change) {
    case eListChange::Reset:
    case eListChange::Columns:
      beginResetModel();
      endResetModel();
      break;
    case eListChange::Inserted:
      beginInsertRows(QModelIndex(), row, row);
      endInsertRows();
      break;
    case eListChange::Rows:
      if (rowCount() > 0 && columnCount() > 0) {
        // A negative row stands for all rows: with 5 rows, -1 reports rows 0 to 4. The check above
        // keeps an empty table from producing a last row of -1.
        int first = row < 0 ? 0 : row, last = row < 0 ? rowCount() - 1 : row;
        emit dataChanged(index(first, 0), index(last, columnCount() - 1));
      }
      break;
    default:
      break;
  }
}

// --- Delegate -------------------------------------------------------------------

CSortListDelegate::CSortListDelegate(CSortListCtrl& list, QObject* parent) : QStyledItemDelegate(parent), mrList(list) {}

// Without LVS_OWNERDRAWFIXED the standard Qt painting is used, and the list's row styles, colours
// and images play no part.
void CSortListDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
  if (!(mrList.uGetStyle() & LVS_OWNERDRAWFIXED)) {
    QStyledItemDelegate::paint(painter, option, index);
    return;
  }
  const int row = index.row(), column = index.column();
  COLORREF background = 0, text = 0;
  // GetCellColors is given the position on screen, not the logical column. With the order {2,0,1},
  // column 0 stands at position 1.
  mrList.GetCellColors(row, mrList.iIndexToOrder(column), background, text);
  painter->save();
  painter->fillRect(option.rect, fenestra_view::qColor(background));
  QFont font = option.font;
  DWORD style = mrList.uGetRowStyle(row);
  // A row with neither flag keeps the view's font untouched. With one flag set, both properties
  // are written, so an italic row without LIST_ROW_BOLD gets normal weight.
  if (style & (LIST_ROW_ITALIC | LIST_ROW_BOLD)) {
    font.setItalic(style & LIST_ROW_ITALIC);
    font.setWeight((style & LIST_ROW_BOLD) ? QFont::Bold : QFont::Normal);
  }
  painter->setFont(font);
  painter->setPen(fenestra_view::qColor(text));
  // Right and bottom are left plus width and top plus height, one more than QRect::right() and
  // bottom() return. A cell at 10 with width 50 ends at 60 here, not at 59.
  SListRect cell{option.rect.left(), option.rect.top(), option.rect.left() + option.rect.width(),
                 option.rect.top() + option.rect.height()};
  const CImageList* images = mrList.pGetSmallImageList();
  // Without an image list the index is -1, so no icon is drawn and SGetTextRect is told that there
  // is none.
  const int image = images ? mrList.iGetItemImage(row, column) : -1;
  if (image >= 0) {
    const QIcon icon = images->ExtractIcon(image);
    // Centres the 16 pixel icon in the row: a height of 20 leaves 2 pixels above it.
    const int top = option.rect.top() + (option.rect.height() - 16) / 2;
    if (!icon.isNull()) icon.paint(painter, QRect(option.rect.left() + 2, top, 16, 16));
  }
  SListRect r = mrList.SGetTextRect(cell, image >= 0);
  QRect textRect(r.left, r.top, r.iWidth(), r.iHeight());
  Qt::Alignment align = fenestra_view::eAlignment(mrList.iGetColumnFormat(column), style);
  // Only single-line rows are centred vertically; text in taller rows starts at the top of its
  // rectangle.
  if (mrList.uGetLinesPerRow() == 1) align |= Qt::AlignVCenter;
  // Measured with the row's own font, since bold text is wider and would otherwise be cut too
  // late.
  QString shown = fenestra_view::qsElideLines(qsFromW(mrList.GetItemText(row, column)), QFontMetrics(font),
                                              textRect.width());
  painter->drawText(textRect, static_cast<int>(align), shown);
  painter->restore();
}

// --- View -----------------------------------------------------------------------

CSortListView::CSortListView(CSortListCtrl& list, QWidget* parent)
    : QTableView(parent), mrList(list), mpModel(new CSortListModel(list, this)) {
  // The model and header must exist before the observer is set, because Changed() uses both. The
  // final SyncFromList() then brings over the widths, order and selection the list already has.
  mrList.AttachView(this);
  setModel(mpModel);
  mpHeader = new CSortHeaderView(list, this);
  setHorizontalHeader(mpHeader);
  setItemDelegate(new CSortListDelegate(list, this));
  verticalHeader()->hide();
  verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  setShowGrid(mrList.uGetExtendedStyle() & LVS_EX_GRIDLINES);
  setSelectionBehavior(QAbstractItemView::SelectRows);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setWordWrap(false);
  setDragEnabled(true);
  setDragDropMode(QAbstractItemView::DragOnly);
  mrList.SetTextMeasure([this](const std::wstring& text) {
    return fontMetrics().horizontalAdvance(qsFromW(text));
  });
  // This callback and the ones for text measure and scrolling capture the view, so the destructor
  // has to take them back.
  mrList.SetObserver([this](eListChange change, int row) { Changed(change, row); });
  if (auto* filter = dynamic_cast<CFilterListCtrl*>(&mrList)) {
    filter->SetScrollFunctions(
        [this] {
          return SListScroll{horizontalScrollBar()->value(), viewport()->width(),
                             style()->pixelMetric(QStyle::PM_ScrollBarExtent)};
        },
        [this](int dx) { horizontalScrollBar()->setValue(horizontalScrollBar()->value() + dx); });
  }
  connect(mpHeader, &QHeaderView::sectionResized, this, [this](int column, int, int size) {
    // Widths set by SyncFromList() come from the list and are not written back, but a filter list
    // hears of each resize, whichever side caused it.
    if (!moSyncing) mrList.SetColumnWidth(column, size);
    if (auto* filter = dynamic_cast<CFilterListCtrl*>(&mrList)) filter->OnHeaderChanged(HDN_ITEMCHANGEDW, column);
  });
  connect(mpHeader, &QHeaderView::sectionMoved, this, [this](int column, int, int) {
    if (moSyncing) return;
    std::vector<int> order;
    // Collects the logical columns from left to right, which is the form in which the list keeps
    // its order.
    for (int v = 0; v < mpHeader->count(); ++v) order.push_back(mpHeader->logicalIndex(v));
    // SetColumnOrder() reports a column change. The flag keeps Changed() from answering with a
    // SyncFromList() while the header is still handling the move.
    moSyncing = true;
    mrList.SetColumnOrder(order);
    moSyncing = false;
    if (auto* filter = dynamic_cast<CFilterListCtrl*>(&mrList)) filter->OnHeaderChanged(HDN_ENDDRAG, column);
  });
  connect(mpHeader, &QHeaderView::sectionClicked, this, [this](int column) { mrList.OnColumnClick(column); });
  SyncFromList();
}

// The list outlives the view, so each callback that captured this view is cleared before the view
// goes. OnDestroy() comes first, while the callbacks and the attached view are still in place.
CSortListView::~CSortListView() {
  mrList.OnDestroy();
  mrList.SetObserver(nullptr);
  mrList.SetTextMeasure(nullptr);
  if (auto* filter = dynamic_cast<CFilterListCtrl*>(&mrList)) {
    filter->SetScrollFunctions(nullptr, nullptr);
    filter->pCGetFilterHeader()->SetHost(nullptr);
    filter->pCGetFilterHeader()->SetItemRectFunction(nullptr);
  }
  mrList.AttachView(nullptr);
}

// Copies the list's widths, order, row height, selection mode and sort arrow to the widgets.
// moSyncing keeps the header signals raised on the way from being stored as user changes.
void CSortListView::SyncFromList() {
  moSyncing = true;
  const int columns = static_cast<int>(mrList.uGetCols());
  for (int c = 0; c < columns && c < mpHeader->count(); ++c) mpHeader->resizeSection(c, mrList.iGetColumnWidth(c));
  const std::vector<int>& order = mrList.rvGetColumnOrder();
  // Places the sections from left to right, so those before v are already final. For {2,0,1} on a
  // fresh header, section 2 moves from position 2 to 0, and the other two then stand right without
  // a move.
  for (int v = 0; v < static_cast<int>(order.size()) && v < mpHeader->count(); ++v) {
    int from = mpHeader->visualIndex(order[static_cast<std::size_t>(v)]);
    if (from != v) mpHeader->moveSection(from, v);
  }
  QFontMetrics metrics = fontMetrics();
  verticalHeader()->setDefaultSectionSize(mrList.iGetRowHeight(metrics.height(), metrics.leading()));
  setSelectionMode((mrList.uGetStyle() & LVS_SINGLESEL) ? QAbstractItemView::SingleSelection
                                                        : QAbstractItemView::ExtendedSelection);
  CSortHeaderCtrl* header = mrList.pCGetHeader();
  mpHeader->setSortIndicatorShown(header->iGetSortColumn() >= 0);
  if (header->iGetSortColumn() >= 0)
    mpHeader->setSortIndicator(header->iGetSortColumn(), header->oGetAscending() ? Qt::AscendingOrder : Qt::DescendingOrder);
  // Must be dropped before SyncSelection(), which returns at once while the flag is set.
  moSyncing = false;
  SyncSelection();
  mpHeader->updateGeometry();
  viewport()->update();
}

// The model goes first, so that header and selection work with its new rows and columns.
void CSortListView::Changed(eListChange change, int row) {
  mpModel->Changed(change, row);
  switch (change) {
    case eListChange::Reset:
    case eListChange::Columns:
    case eListChange::Layout:
    case eListChange::Header:
      // Skipped when the view itself made the change, for instance after the user moved a column.
      if (!moSyncing) SyncFromList();
      break;
    case eListChange::Selection:
      SyncSelection();
      break;
    case eListChange::EnsureVisible:
      SyncSelection();
      if (row >= 0) scrollTo(mpModel->index(row, 0));
      break;
    case eListChange::Focus:
      setFocus();
      break;
    default:
      viewport()->update();
      break;
  }
}

// Carries selection and focus from the list to the view; selectionChanged() is the way back. The
// selection is rebuilt from scratch and replaces the old one in one call.
void CSortListView::SyncSelection() {
  if (moSyncing || !selectionModel()) return;
  moSyncing = true;
  QItemSelection selection;
  for (int r = 0; r < mrList.GetItemCount(); ++r)
    if (mrList.oIsSelected(r)) selection.select(mpModel->index(r, 0), mpModel->index(r, mpModel->columnCount() - 1));
  selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect);
  int focused = mrList.iGetFocusedItem();
  // NoUpdate moves the current cell without touching the selection just set.
  if (focused >= 0) selectionModel()->setCurrentIndex(mpModel->index(focused, 0), QItemSelectionModel::NoUpdate);
  moSyncing = false;
  viewport()->update();
}

// Writes the user's selection into the list, row by row and only where the two differ. The base
// call comes before the flag test because Qt needs it for repainting in both directions.
void CSortListView::selectionChanged(const QItemSelection& selected, const QItemSelection& deselected) {
  QTableView::selectionChanged(selected, deselected);
  if (moSyncing) return;
  // SetItemSelected() and SetFocusedItem() may report back through the observer; with the flag
  // set, SyncSelection() ignores that and leaves the half-copied selection alone.
  moSyncing = true;
  for (int r = 0; r < mrList.GetItemCount(); ++r) {
    bool on = selectionModel()->isRowSelected(r, QModelIndex());
    if (on != mrList.oIsSelected(r)) mrList.SetItemSelected(r, on);
  }
  if (currentIndex().isValid()) mrList.SetFocusedItem(currentIndex().row());
  moSyncing = false;
}

void CSortListView::keyPressEvent(QKeyEvent* event) {
  // Only Delete and Plus are offered to the list. Other keys give 0 and go straight to QTableView,
  // as do those two when the list declines them.
  UINT key = event->key() == Qt::Key_Delete ? VK_DELETE : event->key() == Qt::Key_Plus ? VK_ADD : 0;
  if (key && mrList.oOnKeyDown(key, event->modifiers() & Qt::ControlModifier, event->modifiers() & Qt::KeypadModifier)) {
    event->accept();
    return;
  }
  QTableView::keyPressEvent(event);
}

void CSortListView::focusInEvent(QFocusEvent* event) {
  QTableView::focusInEvent(event);
  mrList.SetFocusState(true);
  // moQuietFocus lets the view take the focus without the filter list being told.
  if (auto* filter = dynamic_cast<CFilterListCtrl*>(&mrList); filter && !moQuietFocus) filter->OnSetFocus();
}

void CSortListView::focusOutEvent(QFocusEvent* event) {
  QTableView::focusOutEvent(event);
  mrList.SetFocusState(false);
}

void CSortListView::changeEvent(QEvent* event) {
  QTableView::changeEvent(event);
  if (event->type() == QEvent::PaletteChange) mrList.OnSysColorChange();
  // The row height is computed from the font metrics, so a new font needs a full sync.
  if (event->type() == QEvent::FontChange) SyncFromList();
}

// Tooltips are answered here and the event ends with true, so the base class does not show its
// own. An empty tip hides one left over from another cell.
bool CSortListView::viewportEvent(QEvent* event) {
  if (event->type() == QEvent::ToolTip) {
    auto* help = static_cast<QHelpEvent*>(event);
    QModelIndex index = indexAt(help->pos());
    std::wstring tip = index.isValid() ? mrList.sGetToolTip(index.row(), index.column()) : std::wstring();
    if (tip.empty())
      QToolTip::hideText();
    else
      QToolTip::showText(help->globalPos(), qsFromW(tip), viewport(), visualRect(index));
    return true;
  }
  return QTableView::viewportEvent(event);
}

// Only a CDragListCtrl can be dragged. The list supplies the text, and the function set here runs
// the Qt drag with it.
void CSortListView::startDrag(Qt::DropActions) {
  auto* drag = dynamic_cast<CDragListCtrl*>(&mrList);
  if (!drag) return;
  drag->SetDragFunction([this](const std::wstring& text) {
    auto* data = new QMimeData;
    data->setText(qsFromW(text));
    auto* running = new QDrag(this);
    running->setMimeData(data);
    // exec() returns when the drag is over, so the function can be removed right after
    // OnBeginDrag().
    running->exec(Qt::CopyAction | Qt::MoveAction | Qt::LinkAction);
  });
  drag->OnBeginDrag(currentIndex().row());
  drag->SetDragFunction(nullptr);
}
