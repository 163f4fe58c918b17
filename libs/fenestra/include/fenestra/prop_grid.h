// The property grid: CMFCPropertyGridProperty, a plain object with a name, a
// text value and its original, options, edit permission, enabled state, the
// modified mark and owned sub-items; CMFCPropertyGridCtrl, a two-column tree
// view of properties (header titles, modified values in bold, line or combo
// editors in place). The property logic runs without a grid: the in-place
// editor's text is set with SetEditText before OnUpdateValue.
#pragma once

#include <QTreeWidget>

#include <memory>
#include <string>
#include <vector>

#include "fenestra/wnd.h"

class CMFCPropertyGridCtrl;
class QTreeWidgetItem;

class CMFCPropertyGridProperty {
 public:
  // An ordinary property with a text value.
  CMFCPropertyGridProperty(const std::wstring& name, const std::wstring& value,
                           const std::wstring& description = std::wstring(), DWORD_PTR data = 0);
  // A group; with valueList its value is the list of its sub-items' values.
  explicit CMFCPropertyGridProperty(const std::wstring& groupName, DWORD_PTR data = 0, bool valueList = false);
  virtual ~CMFCPropertyGridProperty();
  CMFCPropertyGridProperty(const CMFCPropertyGridProperty&) = delete;
  CMFCPropertyGridProperty& operator=(const CMFCPropertyGridProperty&) = delete;

  const std::wstring& GetName() const { return msName; }
  void SetName(const std::wstring& name);
  const std::wstring& GetDescription() const { return msDescription; }
  DWORD_PTR GetData() const { return muData; }
  void SetData(DWORD_PTR data) { muData = data; }

  const std::wstring& GetValue() const { return msValue; }
  const std::wstring& GetOriginalValue() const { return msOriginal; }
  // Stores the value and redraws the row; the modified mark stays.
  virtual void SetValue(const std::wstring& value);
  void SetOriginalValue(const std::wstring& value) { msOriginal = value; }
  // Back to the original value, not modified.
  void ResetOriginalValue();

  // Appends an option (not twice with insertUnique); false when refused.
  bool AddOption(const std::wstring& option, bool insertUnique = true);
  void RemoveAllOptions() { mvOptions.clear(); }
  int GetOptionCount() const { return static_cast<int>(mvOptions.size()); }
  const std::vector<std::wstring>& rvGetOptions() const { return mvOptions; }

  void AllowEdit(bool allow = true) { moAllowEdit = allow; }
  bool IsAllowEdit() const { return moAllowEdit; }
  void Enable(bool enable = true);
  bool IsEnabled() const { return moEnabled; }

  bool IsModified() const { return moModified; }
  // Marks the property modified exactly when its value differs from the original.
  void SetModifiedFlag();

  bool IsGroup() const { return moGroup; }
  bool IsValueList() const { return moValueList; }
  // Takes ownership; false for a property that is no group.
  bool AddSubItem(CMFCPropertyGridProperty* item);
  int GetSubItemsCount() const { return static_cast<int>(mvSubItems.size()); }
  CMFCPropertyGridProperty* GetSubItem(int index) const;
  CMFCPropertyGridProperty* GetParent() const { return mpParent; }
  CMFCPropertyGridCtrl* GetGrid() const { return mpGrid; }

  // The text of the in-place editor, which OnUpdateValue takes.
  void SetEditText(const std::wstring& text) { msEditText = text; }
  const std::wstring& sGetEditText() const { return msEditText; }

  // The shown value (a value-list group: its sub-items' values joined by ", ").
  virtual std::wstring FormatProperty();
  // The editor's text becomes the value; the grid hears of a change.
  virtual BOOL OnUpdateValue();
  // Editing ended.
  virtual BOOL OnEndEdit();
  // The in-place editor over the value column: a QComboBox for a property
  // with options, else a QLineEdit; read-only when disabled or not editable;
  // null without a grid or for a group that is no value list.
  virtual QWidget* CreateInPlaceEdit(const QRect& rect, BOOL& defaultFormat);

 protected:
  void Redraw();

 private:
  friend class CMFCPropertyGridCtrl;
  void SetGrid(CMFCPropertyGridCtrl* grid);

  std::wstring msName;
  std::wstring msValue;
  std::wstring msOriginal;
  std::wstring msDescription;
  std::wstring msEditText;
  DWORD_PTR muData;
  std::vector<std::wstring> mvOptions;
  std::vector<std::unique_ptr<CMFCPropertyGridProperty>> mvSubItems;
  CMFCPropertyGridProperty* mpParent = nullptr;
  CMFCPropertyGridCtrl* mpGrid = nullptr;
  QTreeWidgetItem* mpItem = nullptr;
  bool moGroup;
  bool moValueList;
  bool moAllowEdit = true;
  bool moEnabled = true;
  bool moModified = false;
};

class CMFCPropertyGridCtrl : public QTreeWidget, public CWnd {
  Q_OBJECT
 public:
  explicit CMFCPropertyGridCtrl(QWidget* parent = nullptr);
  ~CMFCPropertyGridCtrl() override;

  // Places the grid over the rectangle of the parent with the control id
  // (−1: none); shown with WS_VISIBLE.
  BOOL Create(DWORD style, const QRect& rect, QWidget* parent, int id);
  // Takes ownership and adds a top-level row; the index or −1.
  int AddProperty(CMFCPropertyGridProperty* property, BOOL redraw = TRUE, BOOL adjustLayout = TRUE);
  int GetPropertyCount() const { return static_cast<int>(mvProps.size()); }
  CMFCPropertyGridProperty* GetProperty(int index) const;
  void RemoveAll();

  // Shows or hides the column header. A null or empty title is the grid's
  // own ("Data field", "Value") in the interface language (eGetUserLanguage),
  // read again whenever the grid is shown, so that it follows the language.
  void EnableHeaderCtrl(BOOL enable, const wchar_t* nameTitle = nullptr, const wchar_t* valueTitle = nullptr);
  void MarkModifiedProperties(BOOL mark = TRUE, BOOL redraw = TRUE);
  bool IsMarkModifiedProperties() const { return moMarkModified; }

  // A property's value changed through its editor: marks it modified as its
  // value differs from the original, redraws it and emits propertyChanged.
  virtual void OnPropertyChanged(CMFCPropertyGridProperty* property) const;
  // Redraws the row of a property (value, bold mark, enabled state).
  void UpdateRow(CMFCPropertyGridProperty* property);
  // The property of a tree row; null when none.
  CMFCPropertyGridProperty* pGetPropertyOf(const QTreeWidgetItem* item) const;

 signals:
  void propertyChanged(CMFCPropertyGridProperty* property) const;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  friend class CMFCPropertyGridProperty;
  void AddRow(CMFCPropertyGridProperty* property, QTreeWidgetItem* parentItem);
  void UpdateHeaderTitles();
  std::vector<std::unique_ptr<CMFCPropertyGridProperty>> mvProps;
  std::wstring msNameTitle;   // the caller's titles; empty: the grid's own
  std::wstring msValueTitle;
  bool moMarkModified = false;
};
