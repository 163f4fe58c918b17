// Combo boxes and list boxes: CGroupedComboBox (entries under headings that
// cannot be selected, each item with its own colour, weight, slant and
// alignment), CListBoxEx (items shown disabled, with a tool tip and a value of
// the owner) and CListCtrlEx (a row as its small icon and first column's text).
// All three show the selection in black on RGB(144, 200, 246).
#pragma once

#include <QComboBox>
#include <QListWidget>
#include <QTreeWidget>

#include <string>
#include <vector>

#include "win/types.h"

// How a grouped combo item is drawn.
struct SGroupedItemLook {
  int iIndent = 0;
  bool oItalic = false;
  bool oBold = false;
  Qt::Alignment eAlign = Qt::AlignLeft;
  COLORREF uBackground = 0;
  COLORREF uText = 0;
  bool oSystemColors = false;  // the window's own colours (uBackground, uText unused)
};
SGroupedItemLook sGroupedItemLook(bool heading, DWORD color, DWORD style, bool selected, int groupCount);

class CGroupedComboBox : public QComboBox {
 public:
  enum ItemType { eEntry = 0, eGroupHeader = 1 };
  enum : DWORD { eItalic = 0x01, eBold = 0x02, eCentered = 0x10, eRight = 0x20 };
  static constexpr DWORD guDefaultColor = 0xFFFFFFFFu;

  explicit CGroupedComboBox(QWidget* parent = nullptr);

  void AddEntry(const wchar_t* text, DWORD color = guDefaultColor, DWORD style = 0);
  void AddGroup(const wchar_t* text, DWORD color = guDefaultColor, DWORD style = 0);
  virtual int AddString(const wchar_t* text);
  virtual int SetCurSel(int index);
  virtual void Clear();
  // The selected entry's number among the entries; -1 for none or a heading.
  int GetCurSelEntry() const;
  bool IsGroupHeader(int index) const;
  // A selection made by the user: a heading falls back to the last entry.
  void OnCbnSelChange();

  SGroupedItemLook sGetItemLook(int index, bool selected) const;

 private:
  int miLastSel = -1;
  int miGroupCount = 0;
  std::vector<int> mvEntryNumbers;
  std::vector<DWORD> mvColors;
  std::vector<DWORD> mvStyles;
};

// A tool-tip text of 80 characters or more: its first 76 and "...".
std::wstring sListBoxTipText(const std::wstring& text);

class CListBoxEx : public QListWidget {
 public:
  explicit CListBoxEx(QWidget* parent = nullptr);

  int AddString(const wchar_t* text, int enabled = 1);
  int InsertString(int index, const wchar_t* text, int enabled = 1);
  // The number of items left; -1 for a bad index.
  int DeleteString(UINT index);
  void ResetContent();
  DWORD GetItemData(int index) const;
  int SetItemData(int index, DWORD data);
  // CR LF pairs become the pilcrow sign.
  void SetToolTipText(DWORD index, const std::wstring& text);
  std::wstring sGetToolTipText(int index) const;
  int oIsItemEnabled(UINT index) const;

 protected:
  bool viewportEvent(QEvent* event) override;
};

class CListCtrlEx : public QTreeWidget {
 public:
  explicit CListCtrlEx(QWidget* parent = nullptr);
};
