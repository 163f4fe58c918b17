// Standard buttons, icons and tool tips: the button kinds with their icon and
// tool-tip text, the functions that put them on buttons, and buttons whose
// EnableWindow moves the focus away before the focused button is disabled.
// Icons map to the theme's freedesktop names, with the library's own images
// where the theme has none; disabled buttons show the icon greyed.
#pragma once

#include <QPushButton>

#include <map>
#include <string>

#include "fundel/language.h"
#include "win/types.h"

class CWnd;
class QLabel;

// The standard button kinds; a value not listed here is no button kind.
enum eButCode : int {
  eButNew = 0, eButOpen = 1, eButSave = 2, eButSaveAs = 3, eButEdit = 4, eButDelete = 5, eButDelete2 = 6,
  eButRun = 7, eButRun2 = 8, eButStop = 9, eButStop2 = 10, eButInsert = 11, eButInsert2 = 12,
  eButRemove = 13, eButRemove2 = 14, eButSelectAll = 15, eButDeselect = 16, eButRefresh = 17,
  eButDocuments = 18, eButDocuments2 = 19, eButCopy = 20, eButOpenWith = 21, eButClear = 22,
  eButClear2 = 23, eButRead = 24, eButRead2 = 25, eButEdit2 = 26, eButEdit3 = 27, eButHelp = 28,
  eButUp = 29, eButDown = 30, eButUndo = 31, eButRedo = 32, eButDatabase = 33, eButHistory = 34,
  eButTocs = 35, eButTools = 36, eButUser = 37, eButUserGroup = 38, eButImport = 39, eButExport = 40,
  eButExport2 = 41, eButLock = 42, eButUnlock = 43, eButSearch = 44, eButNewFolder = 45,
  eButNewFolder2 = 46, eButCompare = 47, eButLatest = 48, eButRename = 49, eButSettings = 50,
  eButAttachments = 54, eButBrowseFile = 56, eButBrowseFile2 = 57, eButBrowseFolder = 58,
  eButBrowseFolder2 = 59, eButLog = 60, eButLog2 = 61, eButExcelExport = 62, eButColor = 63,
  eButLabel = 64, eButVoting = 65, eButVoting2 = 66, eButProjects = 67, eButDiagnostics = 68,
};

// The icon and text id of a kind; false for a value that is no button kind.
bool oGetButCodeRes(eButCode code, unsigned& iconId, unsigned& textId);
// The freedesktop icon name of one of the library's icon ids; empty when
// only the library's own image fits (or the id is unknown).
std::string sGetIconThemeName(DWORD iconId);
// True for an icon id of the library.
bool oIsLibraryIcon(DWORD iconId);
// The tool-tip text of a text id: the text in the language (the caller sees
// "&" as written).
std::wstring sGetToolTipText(DWORD textId, eLanguage language);

// --- Icons ------------------------------------------------------------------

// The library's icon at 16 x 16 and at the standard size; null for an
// unknown id.
QIcon hGetIconRes16(DWORD iconId);
QIcon hGetIconRes(DWORD iconId);

// --- Tool tips ----------------------------------------------------------------

// The tool tips of one window.
class CToolTipCtrl {
 public:
  bool oHasWindow() const { return mpWindow != nullptr; }
  bool oCreate(CWnd* window);
  // Gives the control its tool tip; an empty text adds none.
  void AddTool(QWidget* control, const std::wstring& text);
  std::wstring sGetText(const QWidget* control) const;

 private:
  CWnd* mpWindow = nullptr;
  std::map<const QWidget*, std::wstring> mTools;
};

bool oInitToolTips(CWnd* window, CToolTipCtrl& toolTip);

// --- Buttons ----------------------------------------------------------------

// The library's push buttons: CMFCButtonEx adds nothing; CButtonVX and
// CMFCButtonVX disable focus-safe.
class CMFCButtonEx : public QPushButton {
 public:
  using QPushButton::QPushButton;
};

class CButtonVX : public QPushButton {
 public:
  using QPushButton::QPushButton;
  // Disabling the focused button first gives the focus to its parent window.
  BOOL EnableWindow(BOOL enable);
};

class CMFCButtonVX : public CMFCButtonEx {
 public:
  using CMFCButtonEx::CMFCButtonEx;
  BOOL EnableWindow(BOOL enable);
};

// Disables (or enables) a control, moving the focus to its window first when
// the control is focused and is being disabled. Returns whether it was
// disabled before.
BOOL EnableWindowFocusSafe(QWidget* control, BOOL enable);

bool oAddButtonITT(QAbstractButton* button, DWORD iconId, DWORD textId, CToolTipCtrl* toolTip, eLanguage language);
bool oAddButtonITT(QAbstractButton* button, eButCode code, DWORD textId, CToolTipCtrl* toolTip, eLanguage language);
bool oAddButtonITT(QAbstractButton* button, eButCode code, CToolTipCtrl* toolTip, eLanguage language);
bool oAddButtonToolTips(QAbstractButton* button, DWORD iconId, DWORD textId, CToolTipCtrl* toolTip,
                        eLanguage language);
bool oAddButtonToolTips(QAbstractButton* button, eButCode code, DWORD textId, CToolTipCtrl* toolTip,
                        eLanguage language);
bool oAddButtonToolTips(QAbstractButton* button, eButCode code, CToolTipCtrl* toolTip, eLanguage language);
bool oAddToolTip(QLabel* label, DWORD textId, CToolTipCtrl* toolTip, eLanguage language);
bool oChangeButIcon(QAbstractButton* button, DWORD iconId);
bool oChangeButIcon(QAbstractButton* button, eButCode code);
bool oChangeButton(QAbstractButton* button, eButCode code);

// Icons 1012, 1006, 1003 on the given buttons and, with a tool-tip control,
// the tips "Add", "Edit", "Delete"; false without a tool-tip control.
bool oInitStandardButtonITT(QAbstractButton* newButton, QAbstractButton* editButton,
                            QAbstractButton* deleteButton, CWnd* window, eLanguage language,
                            CToolTipCtrl* toolTip);
// The same in the user language.
bool oInitStandardButtonITT(QAbstractButton* newButton, QAbstractButton* editButton,
                            QAbstractButton* deleteButton, CWnd* window, CToolTipCtrl* toolTip);
