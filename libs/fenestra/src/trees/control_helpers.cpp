/*
 * Helpers for list views, combo boxes, list boxes, bitmaps and COM error texts. The list functions
 * work through the view's model and selection model and report top-level rows by number. The combo
 * functions work as a pair: filling stores an id as item data, and selecting searches for it.
 * Bitmap loading turns the screen's scale into a percentage and picks the nearest available size
 * that is not larger.
 */
#include <QAbstractItemView>
#include <QComboBox>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QItemSelectionModel>
#include <QListWidget>
#include <QScreen>

#include <cmath>
#include <cwchar>

#include "fenestra/message_ids.h"
#include "fenestra/messages.h"
#include "fenestra/trees.h"
#include "startup/qt_text.h"

namespace fenestra_control_helpers {

// The property that holds the extent ListBoxSetHScrollSize set.
constexpr const char* gpcHExtent = "zeranHExtent";

}  // namespace fenestra_control_helpers

// The check mark is read from column 0. The result is cleared first, so a null list leaves it
// empty.
void CListCtrl_GetCheckAll(QAbstractItemView* list, std::vector<unsigned long>& rows) {
  rows.clear();
  if (!list || !list->model()) return;
  QAbstractItemModel* model = list->model();
  for (int row = 0; row < model->rowCount(); ++row)
    if (model->index(row, 0).data(Qt::CheckStateRole).toInt() == Qt::Checked) rows.push_back(static_cast<unsigned long>(row));
}

void CListCtrl_GetSelectAll(QAbstractItemView* list, std::vector<unsigned long>& rows) {
  rows.clear();
  if (!list || !list->model() || !list->selectionModel()) return;
  // A row counts as selected only if the selection covers it across its columns, not when a single
  // cell is picked.
  for (int row = 0; row < list->model()->rowCount(); ++row)
    if (list->selectionModel()->isRowSelected(row, QModelIndex())) rows.push_back(static_cast<unsigned long>(row));
}

void CListCtrl_SetCheckAll(QAbstractItemView* list, bool check) {
  if (!list || !list->model()) return;
  QAbstractItemModel* model = list->model();
  for (int row = 0; row < model->rowCount(); ++row)
    model->setData(model->index(row, 0), check ? Qt::Checked : Qt::Unchecked, Qt::CheckStateRole);
}

void CListCtrl_SetSelectAll(QAbstractItemView* list, bool select) {
  if (!list || !list->model() || !list->selectionModel()) return;
  QAbstractItemModel* model = list->model();
  QItemSelectionModel* selection = list->selectionModel();
  // At least one column is assumed, which keeps the last column index from becoming -1.
  int rows = model->rowCount(), columns = std::max(1, model->columnCount());
  if (rows == 0) return;
  // Selecting takes a single range from the first to the last cell, so the selection model gets
  // one change instead of one per row.
  if (select) {
    QItemSelection all(model->index(0, 0), model->index(rows - 1, columns - 1));
    selection->select(all, QItemSelectionModel::Select | QItemSelectionModel::Rows);
    return;
  }
  for (int row = 0; row < rows; ++row)
    if (selection->isRowSelected(row, QModelIndex()))
      selection->select(model->index(row, 0), QItemSelectionModel::Deselect | QItemSelectionModel::Rows);
}

bool CListCtrl_oHasCheckedAny(QAbstractItemView* list) {
  std::vector<unsigned long> rows;
  CListCtrl_GetCheckAll(list, rows);
  return !rows.empty();
}

// The strings come in pairs of id and text: "7", "Rot", "9", "" gives "Rot" with id 7 and "<leer>"
// with id 9. A last string without a partner is ignored, and an id that does not start with a
// number becomes 0.
void ComboBoxFillIDVal(QComboBox& combo, const std::vector<std::wstring>& pairs, bool withNull) {
  // The null entry carries id 0, so ComboBoxSelectByID finds it with 0.
  if (withNull) combo.addItem(QStringLiteral("<null>"), QVariant::fromValue<qulonglong>(0));
  for (std::size_t i = 0; i + 1 < pairs.size(); i += 2) {
    unsigned long id = std::wcstoul(pairs[i].c_str(), nullptr, 10);
    const std::wstring& text = pairs[i + 1];
    combo.addItem(text.empty() ? QStringLiteral("<leer>") : qsFromW(text), QVariant::fromValue<qulonglong>(id));
  }
}

// The first entry with the id is selected; without a match the current selection stays.
void ComboBoxSelectByID(QComboBox& combo, unsigned long id) {
  for (int i = 0; i < combo.count(); ++i) {
    QVariant data = combo.itemData(i);
    // Missing item data would convert to 0, so the validity check keeps such entries from matching
    // id 0.
    if (data.isValid() && data.toULongLong() == id) {
      combo.setCurrentIndex(i);
      return;
    }
  }
}

void CopyImageList(const CImageList& source, CImageList& target, bool create) {
  if (create) target.Create(16, 16, ILC_COLOR24 | ILC_MASK, 1, 1);
  for (int i = 0; i < source.GetImageCount(); ++i) target.Add(source.ExtractIcon(i));
}

// Gives all items the width of the longest text plus 4 pixels, so a widest text of 120 makes 124
// and the view can scroll that far. An empty list gets extent 0. The widths are not updated by
// later changes to the items, so call it again after them.
void ListBoxSetHScrollSize(QListWidget& list) {
  QFontMetrics metrics(list.font());
  int widest = 0;
  for (int i = 0; i < list.count(); ++i) widest = std::max(widest, metrics.horizontalAdvance(list.item(i)->text()));
  int extent = list.count() == 0 ? 0 : widest + 4;
  list.setProperty(fenestra_control_helpers::gpcHExtent, extent);
  list.setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  for (int i = 0; i < list.count(); ++i) {
    QSize hint = list.item(i)->sizeHint();
    // An item without a size hint of its own reports a negative height; the font height takes its
    // place.
    list.item(i)->setSizeHint(QSize(extent, hint.height() > 0 ? hint.height() : metrics.height()));
  }
}

int iGetListBoxHScrollSize(const QListWidget& list) {
  return list.property(fenestra_control_helpers::gpcHExtent).toInt();
}

// Rounds to the nearest multiple of 5 percent: a ratio of 1.25 gives 125 and 1.33 gives 135.
// Without a screen the result is 100.
int iGetDisplayScale() {
  QScreen* screen = QGuiApplication::primaryScreen();
  double ratio = screen ? screen->devicePixelRatio() : 1.0;
  return static_cast<int>(std::lround(ratio * 100.0 / 5.0)) * 5;
}

// Tries the largest size that fits the scale and falls back to smaller ones when a bitmap is
// missing: 175 tries id150, id125, then id100. A scale below 100 gives an empty bitmap without
// loading.
QPixmap LoadBitmapScaledAt(int scalePercent, const std::function<QPixmap(unsigned long)>& load, unsigned long id100,
                           unsigned long id125, unsigned long id150, unsigned long id200) {
  if (scalePercent < 100) return {};
  std::vector<unsigned long> candidates;
  if (scalePercent >= 200) candidates.push_back(id200);
  if (scalePercent >= 150) candidates.push_back(id150);
  if (scalePercent >= 125) candidates.push_back(id125);
  candidates.push_back(id100);
  for (unsigned long id : candidates) {
    QPixmap bitmap = load(id);
    if (!bitmap.isNull()) return bitmap;
  }
  return {};
}

QPixmap LoadBitmapScaled(HINSTANCE, unsigned long id100, unsigned long id125, unsigned long id150,
                         unsigned long id200) {
  auto load = [](unsigned long id) { return QPixmap(QStringLiteral(":/bitmaps/%1.png").arg(id)); };
  return LoadBitmapScaledAt(iGetDisplayScale(), load, id100, id125, id150, id200);
}

void ShiftWindow(QWidget* window, int dx, int dy) {
  if (!window) return;
  window->move(window->pos() + QPoint(dx, dy));
  window->update();
}

// The error's own description comes first. Without one the text names the place, such as "General
// error in a.cpp(12)".
std::wstring sComErrorText(const _com_error& error, const std::string& sourceFile, unsigned long line) {
  if (!error.Description().empty()) return error.Description();
  // Each byte of the file name becomes one wide character, which is exact for ASCII names.
  std::wstring file(sourceFile.begin(), sourceFile.end());
  return L"General error in " + file + L"(" + std::to_wstring(line) + L")";
}

void ShowComError(_com_error& error, std::string sourceFile, unsigned long line) {
  oErrorMsg(fenestra_msg::kComErrorText, sComErrorText(error, sourceFile, line));
}
