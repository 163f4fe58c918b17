/*
 * Shows a tree of named values as rows of a two-column tree widget and lets the user edit the
 * value column in place. The grid owns the top-level properties and a group owns its sub-items,
 * while the rows hold raw pointers back to them. An edit runs through the delegate: the property
 * makes the editor, gets the typed text back, stores it and tells the grid, which marks the
 * property and emits propertyChanged. Setters end in a redraw of the row, which does nothing until
 * the property sits in a grid. Because rows and properties point at each other, rows must be
 * removed before properties are destroyed.
 */
#include "fenestra/prop_grid.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QStyledItemDelegate>

#include "fenestra/messages.h"
#include "fundel/message_ids.h"
#include "fundel/messages.h"
#include "startup/qt_text.h"

// --- Property ---------------------------------------------------------------

CMFCPropertyGridProperty::CMFCPropertyGridProperty(const std::wstring& name, const std::wstring& value,
                                                   const std::wstring& description, DWORD_PTR data)
    : msName(name), msValue(value), msOriginal(value), msDescription(description), muData(data),
      moGroup(false), moValueList(false) {}

// A group leaves its own value and original value empty. With valueList set, its row shows text
// built from the sub-items; without it, the value cell stays blank.
CMFCPropertyGridProperty::CMFCPropertyGridProperty(const std::wstring& groupName, DWORD_PTR data, bool valueList)
    : msName(groupName), muData(data), moGroup(true), moValueList(valueList) {}

CMFCPropertyGridProperty::~CMFCPropertyGridProperty() = default;

void CMFCPropertyGridProperty::SetName(const std::wstring& name) {
  msName = name;
  Redraw();
}

void CMFCPropertyGridProperty::SetValue(const std::wstring& value) {
  msValue = value;
  Redraw();
}

// Puts the original value back and so discards the edit; the original itself is not changed. It
// writes msValue directly and sends no change notice, and it goes down through the sub-items
// before redrawing.
void CMFCPropertyGridProperty::ResetOriginalValue() {
  msValue = msOriginal;
  moModified = false;
  for (auto& sub : mvSubItems) sub->ResetOriginalValue();
  Redraw();
}

// Returns false only for a duplicate that insertUnique forbids. The comparison is exact, so "abc"
// and "ABC" count as two options.
bool CMFCPropertyGridProperty::AddOption(const std::wstring& option, bool insertUnique) {
  if (insertUnique)
    for (const auto& existing : mvOptions)
      if (existing == option) return false;
  mvOptions.push_back(option);
  return true;
}

void CMFCPropertyGridProperty::Enable(bool enable) {
  moEnabled = enable;
  Redraw();
}

// Computes the flag rather than just setting it: typing the original value back in clears the mark
// again.
void CMFCPropertyGridProperty::SetModifiedFlag() {
  moModified = msValue != msOriginal;
  Redraw();
}

// Takes ownership of item even when it fails: if this property is not a group, the item is deleted
// here and the caller's pointer must not be used again.
bool CMFCPropertyGridProperty::AddSubItem(CMFCPropertyGridProperty* item) {
  if (!item) return false;
  if (!moGroup) {
    delete item;
    return false;
  }
  item->mpParent = this;
  mvSubItems.emplace_back(item);
  // A group that is already shown gets the new row at once. Otherwise AddRow creates the sub-rows
  // later, when the group itself is added to a grid.
  if (mpGrid) {
    item->SetGrid(mpGrid);
    mpGrid->AddRow(item, mpItem);
  }
  return true;
}

CMFCPropertyGridProperty* CMFCPropertyGridProperty::GetSubItem(int index) const {
  if (index < 0 || index >= GetSubItemsCount()) return nullptr;
  return mvSubItems[static_cast<std::size_t>(index)].get();
}

// A value list joins its sub-values: "10" and "20" give "10, 20". The separator depends on the
// text so far, so an empty first value leaves no leading comma: "" and "20" give "20".
std::wstring CMFCPropertyGridProperty::FormatProperty() {
  if (!moGroup) return msValue;
  std::wstring out;
  if (!moValueList) return out;
  for (const auto& sub : mvSubItems) {
    if (!out.empty()) out += L", ";
    out += sub->FormatProperty();
  }
  return out;
}

// Expects the typed text in msEditText, put there by SetEditText. The stored value is read back
// for the comparison, so the grid hears nothing when the edit left it as it was. Groups of this
// base class store nothing.
BOOL CMFCPropertyGridProperty::OnUpdateValue() {
  if (moGroup) return TRUE;
  const std::wstring before = msValue;
  SetValue(msEditText);
  if (msValue != before && mpGrid) mpGrid->OnPropertyChanged(this);
  return TRUE;
}

BOOL CMFCPropertyGridProperty::OnEndEdit() { return TRUE; }

// Returns null, meaning no editing, for a property outside a grid and for a group that is not a
// value list. With options present, forbidding edits still leaves the list to choose from but
// takes away free typing.
QWidget* CMFCPropertyGridProperty::CreateInPlaceEdit(const QRect& rect, BOOL& defaultFormat) {
  if (!mpGrid || (moGroup && !moValueList)) return nullptr;
  const bool readOnly = !moEnabled || !moAllowEdit;
  QWidget* editor = nullptr;
  if (!mvOptions.empty()) {
    auto* combo = new QComboBox(mpGrid->viewport());
    combo->setEditable(!readOnly);
    for (const auto& option : mvOptions) combo->addItem(qsFromW(option));
    editor = combo;
  } else {
    auto* line = new QLineEdit(mpGrid->viewport());
    line->setReadOnly(readOnly);
    editor = line;
  }
  editor->setGeometry(rect);
  defaultFormat = TRUE;
  return editor;
}

// Setters may run before the property has a row; they then change the data only, and AddRow fills
// in the row later.
void CMFCPropertyGridProperty::Redraw() {
  if (mpGrid && mpItem) mpGrid->UpdateRow(this);
}

void CMFCPropertyGridProperty::SetGrid(CMFCPropertyGridCtrl* grid) {
  mpGrid = grid;
  for (auto& sub : mvSubItems) sub->SetGrid(grid);
}

// --- Grid -------------------------------------------------------------------

namespace fenestra_prop_grid {

// Key under which column 1 of a row stores the address of its property. Column 0 carries nothing
// under this role.
constexpr int kPropertyRole = Qt::UserRole + 1;

// Lets the row's property create the editor and take its text back.
class CPropGridDelegate : public QStyledItemDelegate {
 public:
  explicit CPropGridDelegate(CMFCPropertyGridCtrl* grid) : QStyledItemDelegate(grid), mpGrid(grid) {}

  QWidget* createEditor(QWidget*, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    CMFCPropertyGridProperty* property = pProperty(index);
    if (!property || index.column() != 1) return nullptr;
    BOOL defaultFormat = FALSE;
    QWidget* editor = property->CreateInPlaceEdit(option.rect, defaultFormat);
    if (editor) editor->setAutoFillBackground(true);
    return editor;
  }

  void setEditorData(QWidget* editor, const QModelIndex& index) const override {
    CMFCPropertyGridProperty* property = pProperty(index);
    if (!property) return;
    const QString text = qsFromW(property->FormatProperty());
    if (auto* combo = qobject_cast<QComboBox*>(editor)) {
      // A value that is not among the options can be shown only if the combo box accepts free
      // text.
      int found = combo->findText(text);
      if (found >= 0)
        combo->setCurrentIndex(found);
      else if (combo->isEditable())
        combo->setEditText(text);
    } else if (auto* line = qobject_cast<QLineEdit*>(editor)) {
      line->setText(text);
    }
  }

  void setModelData(QWidget* editor, QAbstractItemModel*, const QModelIndex& index) const override {
    CMFCPropertyGridProperty* property = pProperty(index);
    if (!property) return;
    QString text;
    if (auto* combo = qobject_cast<QComboBox*>(editor))
      text = combo->currentText();
    else if (auto* line = qobject_cast<QLineEdit*>(editor))
      text = line->text();
    else
      return;
    // The order matters: OnUpdateValue reads the text set here, OnEndEdit then tidies the stored
    // value, and UpdateRow shows the result. Nothing is written to the model directly.
    property->SetEditText(sFromQ(text));
    property->OnUpdateValue();
    property->OnEndEdit();
    mpGrid->UpdateRow(property);
  }

  void updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option, const QModelIndex&) const override {
    editor->setGeometry(option.rect);
  }

 private:
  // Data missing under the role converts to 0 and so gives a null pointer, which the callers test
  // for.
  CMFCPropertyGridProperty* pProperty(const QModelIndex& index) const {
    return reinterpret_cast<CMFCPropertyGridProperty*>(index.data(kPropertyRole).value<quintptr>());
  }
  CMFCPropertyGridCtrl* mpGrid;
};

}  // namespace fenestra_prop_grid

CMFCPropertyGridCtrl::CMFCPropertyGridCtrl(QWidget* parent) : QTreeWidget(parent), CWnd(this) {
  setColumnCount(2);
  setHeaderHidden(true);
  setRootIsDecorated(true);
  setAllColumnsShowFocus(true);
  setSelectionMode(QAbstractItemView::SingleSelection);
  setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::SelectedClicked |
                  QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
  setItemDelegate(new fenestra_prop_grid::CPropGridDelegate(this));
  header()->setStretchLastSection(true);
  header()->setSectionResizeMode(0, QHeaderView::Interactive);
  // Editing always opens the value column of the current row.
  connect(this, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* item, QTreeWidgetItem*) {
    // Once column 1 is current the test fails, so moving the index from inside this handler cannot
    // loop.
    if (item && currentColumn() != 1) setCurrentItem(item, 1);
  });
}

CMFCPropertyGridCtrl::~CMFCPropertyGridCtrl() {
  // The rows go before the properties that their data points to.
  clear();
}

// An id of -1 leaves the control id alone. Qt hides a widget when its parent changes, so after
// such a change it stays hidden unless style has the bit 0x10000000.
BOOL CMFCPropertyGridCtrl::Create(DWORD style, const QRect& rect, QWidget* parent, int id) {
  if (parent) setParent(parent);
  setGeometry(rect);
  if (id != -1) SetDlgCtrlID(this, id);
  setFrameShape((style & 0x00800000u) ? QFrame::StyledPanel : QFrame::NoFrame);
  if (style & 0x00010000u) setFocusPolicy(Qt::StrongFocus);
  // Half the width goes to the names, for example 150 of 300; the stretched last section takes the
  // rest.
  setColumnWidth(0, rect.width() / 2);
  if (style & 0x10000000u) show();
  return TRUE;
}

// Takes ownership and returns the zero-based position among the top-level properties, or -1 for
// null. The two flags are ignored.
int CMFCPropertyGridCtrl::AddProperty(CMFCPropertyGridProperty* property, BOOL, BOOL) {
  if (!property) return -1;
  mvProps.emplace_back(property);
  property->SetGrid(this);
  AddRow(property, nullptr);
  return GetPropertyCount() - 1;
}

void CMFCPropertyGridCtrl::AddRow(CMFCPropertyGridProperty* property, QTreeWidgetItem* parentItem) {
  auto* item = parentItem ? new QTreeWidgetItem(parentItem) : new QTreeWidgetItem(this);
  item->setData(1, fenestra_prop_grid::kPropertyRole,
                QVariant::fromValue(reinterpret_cast<quintptr>(property)));
  // Must be set before the recursion and before UpdateRow: both find a row through mpItem, and
  // updating a sub-row also refreshes its parent's row.
  property->mpItem = item;
  for (auto& sub : property->mvSubItems) AddRow(sub.get(), item);
  if (property->IsGroup()) item->setExpanded(true);
  UpdateRow(property);
}

CMFCPropertyGridProperty* CMFCPropertyGridCtrl::GetProperty(int index) const {
  if (index < 0 || index >= GetPropertyCount()) return nullptr;
  return mvProps[static_cast<std::size_t>(index)].get();
}

CMFCPropertyGridProperty* CMFCPropertyGridCtrl::pGetPropertyOf(const QTreeWidgetItem* item) const {
  if (!item) return nullptr;
  return reinterpret_cast<CMFCPropertyGridProperty*>(
      item->data(1, fenestra_prop_grid::kPropertyRole).value<quintptr>());
}

// Rows go first because they hold raw pointers to the properties. Pointers that callers kept to
// properties are invalid afterwards.
void CMFCPropertyGridCtrl::RemoveAll() {
  clear();
  mvProps.clear();
}

void CMFCPropertyGridCtrl::EnableHeaderCtrl(BOOL enable, const wchar_t* nameTitle, const wchar_t* valueTitle) {
  msNameTitle = nameTitle != nullptr ? nameTitle : L"";
  msValueTitle = valueTitle != nullptr ? valueTitle : L"";
  UpdateHeaderTitles();
  setHeaderHidden(!enable);
}

// An empty title falls back to a message text in the user's language. As showEvent calls this too,
// a changed language appears the next time the grid is shown.
void CMFCPropertyGridCtrl::UpdateHeaderTitles() {
  const eLanguage language = eGetUserLanguage();
  const std::wstring name = msNameTitle.empty() ? sGetErrorTextW(language, fundel_msg::kDataField) : msNameTitle;
  const std::wstring value = msValueTitle.empty() ? sGetErrorTextW(language, fundel_msg::kValue) : msValueTitle;
  setHeaderLabels({qsFromW(name), qsFromW(value)});
}

void CMFCPropertyGridCtrl::showEvent(QShowEvent* event) {
  UpdateHeaderTitles();
  QTreeWidget::showEvent(event);
}

// With redraw FALSE, rows keep their present font until something else updates them.
void CMFCPropertyGridCtrl::MarkModifiedProperties(BOOL mark, BOOL redraw) {
  moMarkModified = mark != FALSE;
  if (!redraw) return;
  for (auto& property : mvProps) UpdateRow(property.get());
}

void CMFCPropertyGridCtrl::OnPropertyChanged(CMFCPropertyGridProperty* property) const {
  if (!property) return;
  // The flag is set before the signal so that receivers already see the right modified state.
  property->SetModifiedFlag();
  emit propertyChanged(property);
}

void CMFCPropertyGridCtrl::UpdateRow(CMFCPropertyGridProperty* property) {
  QTreeWidgetItem* item = property ? property->mpItem : nullptr;
  if (!item) return;
  item->setText(0, qsFromW(property->GetName()));
  item->setText(1, qsFromW(property->FormatProperty()));
  QFont font = this->font();
  font.setBold(moMarkModified && property->IsModified());
  item->setFont(1, font);
  Qt::ItemFlags flags = Qt::ItemIsSelectable;
  if (property->IsEnabled()) flags |= Qt::ItemIsEnabled;
  // A plain group has no value to edit, so its row can be selected but not opened for editing.
  if (property->IsEnabled() && (!property->IsGroup() || property->IsValueList())) flags |= Qt::ItemIsEditable;
  item->setFlags(flags);
  // A parent's text may be made up of its sub-values, so a change travels up to the top-level row.
  if (property->GetParent()) UpdateRow(property->GetParent());
}
