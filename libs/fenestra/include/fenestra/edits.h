// Edit fields: own colours (CEditColor), colours that show a change against
// a reference text (CEditColorChg), files or folders dropped from the desktop
// (CEditDrop) and a multi-line field whose horizontal scroll bar shows only
// while a line is too wide (CEditHScroll).
#pragma once

#include <QLineEdit>
#include <QPlainTextEdit>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "win/types.h"

// --- Cores ------------------------------------------------------------------

enum class eDropAnswer { None, Copy, Defer };

// The drop check: `files` is null when the data carries no file list.
eDropAnswer DropCheck(bool registered, DWORD fileType, wchar_t separator, const std::set<std::wstring>& extensions,
                      const std::vector<std::wstring>* files);
// The paths joined by the separator, in their order.
std::wstring sJoinDroppedFiles(const std::vector<std::wstring>& files, wchar_t separator);
// Adds the extensions of a ";" list in lower case; an empty list allows all
// extensions again.
void AddDropExtensions(std::set<std::wstring>& extensions, const std::wstring& list);
// Whether a text needs the horizontal scroll bar: one of its non-empty lines
// (a carriage return at a line's end removed) at least clientWidth - 12 wide.
bool oNeedsHScroll(const std::wstring& text, int clientWidth, const std::function<int(const std::wstring&)>& width);

// --- Fields -----------------------------------------------------------------

class CEditColor : public QLineEdit {
 public:
  explicit CEditColor(QWidget* parent = nullptr);
  void SetBkColor(COLORREF color);
  void SetTextColor(COLORREF color);
  BOOL SetReadOnly(BOOL readOnly);
  COLORREF uGetShownBkColor() const;
  COLORREF uGetShownTextColor() const;
  // The read-only background (the button face colour at load).
  static COLORREF uGetReadOnlyColor();

 protected:
  void ApplyColors();
  bool mbReadOnly = false;
  COLORREF muTextColor;
  COLORREF muBkColor;
};

class CEditColorChg : public CEditColor {
 public:
  explicit CEditColorChg(QWidget* parent = nullptr);
  void SetChgTextColor(COLORREF color) { muChgTextColor = color; }
  void SetChgBkColor(COLORREF color) { muChgBkColor = color; }
  // Starts tracking changes against the text; the field's text stays.
  void SetInitialText(const wchar_t* text);
  BOOL OnChange();

 private:
  std::wstring msReference;
  COLORREF muUnchangedText;
  COLORREF muUnchangedBk;
  bool mbTracking = false;
  COLORREF muChgTextColor;
  COLORREF muChgBkColor;
};

class CEditDrop : public QLineEdit {
 public:
  enum eFileType : DWORD { eNothing = 0, eFiles = 1, eFolders = 2, eAnything = 3 };

  explicit CEditDrop(QWidget* parent = nullptr);
  void SetFileType(eFileType type) { meFileType = type; }
  void Init(eFileType type);
  // Accepts drops from now on.
  void Init();
  void AllowMultiple(wchar_t separator) { mcSeparator = separator; }
  void RestrictExtension(const std::wstring& list) { AddDropExtensions(mExtensions, list); }
  eDropAnswer CheckDrop(const QMimeData* data) const;

 protected:
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dragMoveEvent(QDragMoveEvent* event) override;
  void dropEvent(QDropEvent* event) override;

 private:
  eFileType meFileType = eNothing;
  wchar_t mcSeparator = 0;
  std::set<std::wstring> mExtensions;
  bool mbRegistered = false;
};

class CEditHScroll : public QPlainTextEdit {
 public:
  explicit CEditHScroll(QWidget* parent = nullptr);
  void SetWindowTextW(const wchar_t* text);
  bool oIsScrollBarShown() const { return mbScrollBarShown; }

 protected:
  void CheckScrolling(const std::wstring& text);
  void keyPressEvent(QKeyEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  bool mbScrollBarShown = false;
};
