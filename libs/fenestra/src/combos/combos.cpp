/*
 * Draws combo box and list items with colours, indents and states of their own, and keeps the data
 * behind them. Each widget class installs a delegate in its constructor; at paint time the
 * delegate reads the row's look back from the combo box or from the item's roles. The grouped
 * combo box keeps entry numbers, colours and styles in vectors parallel to its items, so rows have
 * to come from AddEntry or AddGroup and go with Clear. When the user picks a heading,
 * OnCbnSelChange goes back to the last selection held in miLastSel. The list box stores tip,
 * enabled state and number with each item.
 */
#include <QApplication>
#include <QHelpEvent>
#include <QPainter>
#include <QStandardItemModel>
#include <QStyledItemDelegate>
#include <QToolTip>

#include "fenestra/combos.h"
#include "fenestra/trees.h"
#include "fundel/find_replace.h"
#include "startup/qt_text.h"

namespace fenestra_combos {

// The type role belongs to the grouped combo box, the other three to CListBoxEx. They start at
// Qt::UserRole because Qt keeps the lower numbers for itself.
constexpr int giTypeRole = Qt::UserRole;
constexpr int giTipRole = Qt::UserRole + 1;
constexpr int giEnabledRole = Qt::UserRole + 2;
constexpr int giDataRole = Qt::UserRole + 3;

// A COLORREF has red in its lowest byte while Qt's packed colour has blue there, so the parts are
// passed singly; handing over the whole number would swap red and blue.
QColor qColor(COLORREF color) { return QColor(GetRValue(color), GetGValue(color), GetBValue(color)); }

class CGroupedDelegate : public QStyledItemDelegate {
 public:
  // The combo box is also the parent, so Qt deletes the delegate together with it.
  explicit CGroupedDelegate(CGroupedComboBox* combo) : QStyledItemDelegate(combo), mpCombo(combo) {}
  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    SGroupedItemLook look = mpCombo->sGetItemLook(index.row(), option.state & QStyle::State_Selected);
    QFont font = option.font;
    font.setItalic(look.oItalic);
    font.setBold(look.oBold);
    QColor back = look.oSystemColors ? option.palette.color(QPalette::Base) : qColor(look.uBackground);
    QColor text = look.oSystemColors ? option.palette.color(QPalette::Text) : qColor(look.uText);
    // The painter is shared by the rows of the view; without save and restore this row's font and
    // pen would carry over to the next one.
    painter->save();
    painter->fillRect(option.rect, back);
    painter->setFont(font);
    painter->setPen(text);
    painter->drawText(option.rect.adjusted(look.iIndent, 0, 0, 0), static_cast<int>(look.eAlign | Qt::AlignVCenter),
                      index.data(Qt::DisplayRole).toString());
    painter->restore();
  }

 private:
  CGroupedComboBox* mpCombo;
};

class CListBoxDelegate : public QStyledItemDelegate {
 public:
  explicit CListBoxDelegate(QListWidget* list) : QStyledItemDelegate(list), mpList(list) {}
  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    // A disabled list greys all its rows, a disabled item only itself. An item without the role
    // counts as disabled, because an empty QVariant converts to false.
    bool enabled = mpList->isEnabled() && index.data(giEnabledRole).toBool();
    // A disabled row is drawn without the highlight even if the view has it selected.
    bool selected = enabled && (option.state & QStyle::State_Selected);
    QColor back = selected ? qColor(guSelectionColor) : option.palette.color(QPalette::Base);
    QColor text = selected ? QColor(Qt::black)
                           : option.palette.color(enabled ? QPalette::Active : QPalette::Disabled, QPalette::Text);
    painter->save();
    painter->fillRect(option.rect, back);
    painter->setPen(text);
    painter->drawText(option.rect.adjusted(2, 2, 0, 0), Qt::AlignLeft | Qt::AlignTop, index.data().toString());
    painter->restore();
  }

 private:
  QListWidget* mpList;
};

class CListCtrlDelegate : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;
  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    if (index.column() != 0) return;  // further columns are not drawn
    QRect rect = option.rect;
    QIcon icon = index.data(Qt::DecorationRole).value<QIcon>();
    painter->save();
    if (!icon.isNull()) {
      icon.paint(painter, QRect(rect.topLeft(), QSize(16, 16)));
      rect.setLeft(rect.left() + 16);
    }
    rect.adjust(3, 2, -3, 0);
    bool selected = option.state & QStyle::State_Selected;
    // Filled after the rectangle was narrowed, so the highlight does not cover the icon. With an
    // icon in a row starting at x = 0, the icon takes 0 to 15 and the fill starts at 16 + 3 = 19.
    painter->fillRect(rect, selected ? qColor(guSelectionColor) : option.palette.color(QPalette::Base));
    painter->setPen(selected ? QColor(Qt::black) : option.palette.color(QPalette::Text));
    painter->drawText(rect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, index.data().toString());
    painter->restore();
  }
};

}  // namespace fenestra_combos

// --- CGroupedComboBox ---------------------------------------------------------

SGroupedItemLook sGroupedItemLook(bool heading, DWORD color, DWORD style, bool selected, int groupCount) {
  SGroupedItemLook look;
  look.oItalic = style & CGroupedComboBox::eItalic;
  look.oBold = style & CGroupedComboBox::eBold;
  // If both bits are set, centred wins over right.
  if (style & CGroupedComboBox::eCentered) look.eAlign = Qt::AlignHCenter;
  else if (style & CGroupedComboBox::eRight) look.eAlign = Qt::AlignRight;
  // Entries are indented only once there is a group to stand under; a list without headings looks
  // like a plain one. Headings get 6 pixels and entries 16.
  if (groupCount > 0 && look.eAlign == Qt::AlignLeft) look.iIndent = heading ? 6 : 16;
  // guDefaultColor marks "no colour given" and is not itself drawn.
  bool own = color != CGroupedComboBox::guDefaultColor;
  // The order of the cases is the precedence: a heading shows no selection, and an entry with its
  // own colour keeps it even when selected.
  if (heading) {
    look.uBackground = own ? color : RGB(240, 240, 240);
    look.uText = own ? 0 : RGB(90, 90, 90);
  } else if (own) {
    look.uBackground = color;
    look.uText = 0;
  } else if (selected) {
    look.uBackground = guSelectionColor;
    look.uText = 0;
  } else {
    look.oSystemColors = true;
  }
  return look;
}

CGroupedComboBox::CGroupedComboBox(QWidget* parent) : QComboBox(parent) {
  setItemDelegate(new fenestra_combos::CGroupedDelegate(this));
  // Qt sends activated for the user's choices and not for setCurrentIndex, so the SetCurSel call
  // in OnCbnSelChange does not start the handler again.
  connect(this, &QComboBox::activated, this, [this](int) { OnCbnSelChange(); });
}

// Adds the item alone, without a type or an element in the parallel vectors; AddEntry and AddGroup
// supply those.
int CGroupedComboBox::AddString(const wchar_t* text) {
  addItem(qsFromW(text));
  return count() - 1;
}

void CGroupedComboBox::AddEntry(const wchar_t* text, DWORD color, DWORD style) {
  int index = AddString(text);
  setItemData(index, eEntry, fenestra_combos::giTypeRole);
  // Numbers the entries without the headings, from 0. For heading, entry, entry, heading, entry
  // the numbers are -1, 0, 1, -1, 2; the last comes from 5 items - 2 groups - 1.
  mvEntryNumbers.push_back(count() - miGroupCount - 1);
  mvColors.push_back(color);
  mvStyles.push_back(style);
}

void CGroupedComboBox::AddGroup(const wchar_t* text, DWORD color, DWORD style) {
  int index = AddString(text);
  setItemData(index, eGroupHeader, fenestra_combos::giTypeRole);
  ++miGroupCount;
  mvEntryNumbers.push_back(-1);
  mvColors.push_back(color);
  mvStyles.push_back(style);
}

int CGroupedComboBox::SetCurSel(int index) {
  // Stored as given, even when out of range; going back to such a value later ends in the branch
  // that clears the selection.
  miLastSel = index;
  if (index < -1 || index >= count()) {
    setCurrentIndex(-1);
    return -1;
  }
  setCurrentIndex(index);
  return index;
}

void CGroupedComboBox::Clear() {
  QComboBox::clear();
  clearEditText();
  // The counters go together with the items, since the next entry number is worked out from
  // count() and miGroupCount.
  miLastSel = -1;
  miGroupCount = 0;
  mvEntryNumbers.clear();
  mvColors.clear();
  mvStyles.clear();
}

int CGroupedComboBox::GetCurSelEntry() const {
  int index = currentIndex();
  if (index < 0 || static_cast<std::size_t>(index) >= mvEntryNumbers.size()) return -1;
  return mvEntryNumbers[static_cast<std::size_t>(index)];
}

bool CGroupedComboBox::IsGroupHeader(int index) const {
  return index >= 0 && index < count() && itemData(index, fenestra_combos::giTypeRole).toInt() == eGroupHeader;
}

void CGroupedComboBox::OnCbnSelChange() {
  int index = currentIndex();
  // With entry 2 selected, a click on a heading in row 3 puts the selection back to 2. After Clear
  // the last selection is -1, so the box ends up with none.
  if (IsGroupHeader(index)) SetCurSel(miLastSel);
  else miLastSel = index;
}

SGroupedItemLook CGroupedComboBox::sGetItemLook(int index, bool selected) const {
  // A negative index becomes a huge number here and fails both size checks, which gives the
  // default colour and style.
  auto i = static_cast<std::size_t>(index);
  DWORD color = i < mvColors.size() ? mvColors[i] : guDefaultColor;
  DWORD style = i < mvStyles.size() ? mvStyles[i] : 0;
  return sGroupedItemLook(IsGroupHeader(index), color, style, selected, miGroupCount);
}

// --- CListBoxEx -------------------------------------------------------------------

std::wstring sListBoxTipText(const std::wstring& text) {
  // A text of 79 characters stays whole; one of 80 is cut to 76 plus three dots, so the result has
  // at most 79.
  return text.size() >= 80 ? text.substr(0, 76) + L"..." : text;
}

CListBoxEx::CListBoxEx(QWidget* parent) : QListWidget(parent) {
  setItemDelegate(new fenestra_combos::CListBoxDelegate(this));
  setMouseTracking(true);
}

int CListBoxEx::InsertString(int index, const wchar_t* text, int enabled) {
  // -1 appends, and count() is accepted as the place behind the last item.
  if (index < -1 || index > count()) return -1;  // LB_ERR
  auto* item = new QListWidgetItem(qsFromW(text));
  item->setData(fenestra_combos::giTipRole, QString());
  // The state lives in a role of its own, not in Qt's item flags; the delegate and oIsItemEnabled
  // read it from there.
  item->setData(fenestra_combos::giEnabledRole, enabled != 0);
  item->setData(fenestra_combos::giDataRole, QVariant::fromValue<qulonglong>(0));
  int at = index == -1 ? count() : index;
  insertItem(at, item);
  return at;
}

int CListBoxEx::AddString(const wchar_t* text, int enabled) { return InsertString(-1, text, enabled); }

int CListBoxEx::DeleteString(UINT index) {
  if (index >= static_cast<UINT>(count())) return -1;
  // takeItem hands the item over to the caller, so it has to be deleted here.
  delete takeItem(static_cast<int>(index));
  return count();
}

void CListBoxEx::ResetContent() { clear(); }

DWORD CListBoxEx::GetItemData(int index) const {
  QListWidgetItem* it = item(index);
  // A row out of range gives 0, the same as a row whose data was not set.
  return it ? static_cast<DWORD>(it->data(fenestra_combos::giDataRole).toULongLong()) : 0;
}

int CListBoxEx::SetItemData(int index, DWORD data) {
  QListWidgetItem* it = index >= 0 && index < count() ? item(index) : nullptr;
  if (!it) return 0;
  it->setData(fenestra_combos::giDataRole, QVariant::fromValue<qulonglong>(data));
  return 1;
}

void CListBoxEx::SetToolTipText(DWORD index, const std::wstring& text) {
  if (index >= static_cast<DWORD>(count())) return;
  // The full text is stored, with line breaks turned into a paragraph sign; it is shortened only
  // when read by sGetToolTipText.
  item(static_cast<int>(index))->setData(fenestra_combos::giTipRole, qsFromW(sFindReplConst(text, L"\r\n", L"\u00B6")));
}

std::wstring CListBoxEx::sGetToolTipText(int index) const {
  QListWidgetItem* it = item(index);
  return it ? sListBoxTipText(sFromQ(it->data(fenestra_combos::giTipRole).toString())) : std::wstring();
}

int CListBoxEx::oIsItemEnabled(UINT index) const {
  QListWidgetItem* it = item(static_cast<int>(index));
  return it && it->data(fenestra_combos::giEnabledRole).toBool() ? 1 : 0;
}

bool CListBoxEx::viewportEvent(QEvent* event) {
  if (event->type() == QEvent::ToolTip) {
    auto* help = static_cast<QHelpEvent*>(event);
    QListWidgetItem* it = itemAt(help->pos());
    std::wstring tip = it ? sGetToolTipText(row(it)) : std::wstring();
    if (tip.empty()) QToolTip::hideText();
    else QToolTip::showText(help->globalPos(), qsFromW(tip), viewport(), visualItemRect(it));
    // Counts as handled even without a tip, so that the base class does not show one of its own.
    return true;
  }
  return QListWidget::viewportEvent(event);
}

// --- CListCtrlEx ------------------------------------------------------------------

CListCtrlEx::CListCtrlEx(QWidget* parent) : QTreeWidget(parent) {
  // Without the expander column the tree looks like a flat list.
  setRootIsDecorated(false);
  setItemDelegate(new fenestra_combos::CListCtrlDelegate(this));
}
