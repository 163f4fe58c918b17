// Tool-bar and menu helpers: CToolBarAdder puts command buttons with icons
// into a tool bar and remembers each command's image; CMFCToolBarIconAdder is
// the process-wide list of tool-bar images (and the image recorded for each
// command); CReadEditWith builds the read-with and edit-with menus of a file
// type from the programs the desktop offers for it.
//
// Commands are QActions carrying a command id (SetCommandID).
#pragma once

#include <QIcon>

#include <list>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "fenestra/image_list.h"
#include "win/types.h"

class QAction;
class QMenu;
class QToolBar;

// The command id of an action; 0 for a separator or an action without one,
// 0xFFFFFFFF (-1) for a submenu.
void SetCommandID(QAction* action, UINT id);
UINT uGetCommandID(const QAction* action);

class CMFCToolBarIconAdder {
 public:
  // Prepares the shared images (24-bit icons, no scaling).
  static void Init();
  // Adds the icon to the shared images; its index.
  static unsigned long uAddIcon(const QIcon& icon);
  static QIcon GetImage(unsigned long index);
  static unsigned long uGetImageCount();
  // The image recorded for a command (a button made for it); -1 when none.
  static void SetCommandImage(UINT command, int image);
  static int iGetCommandImage(UINT command);
  // Commands the user may not use.
  static std::set<UINT>& rGetUnpermittedCommands();
  // A button for a command: an action with its id, recording its image.
  static QAction* pCreateButton(UINT command, int image, QObject* parent);
};

class CToolBarAdder {
 public:
  CToolBarAdder(bool useMap, std::map<unsigned long, unsigned long>& commandImages);
  void Init(QToolBar* toolBar) { mpToolBar = toolBar; }
  void AddCommand(unsigned long command, unsigned long iconId, bool noButton);
  void AddCommandRes(unsigned long command, unsigned long iconId, bool noButton);
  void AddSeparator();
  // Loads the icon into the shared images; its index (no map entry, no button).
  unsigned long uAddIcon(unsigned long iconId);
  unsigned long uGetIconCount() const { return static_cast<unsigned long>(mIcons.GetImageCount()); }

  // The command ids of all items of the menu and, at their place, of its
  // submenus; separators are left out.
  static void AddAllCommandsToList(std::list<UINT>& commands, const QMenu* menu);
  // 1 when the menu button holds only separators, unpermitted commands and
  // empty submenus; 0 for a command button or any other menu.
  static int oIsSubMenuEmpty(const QAction* button);

 private:
  unsigned long uLoadIcon(unsigned long iconId);

  QToolBar* mpToolBar = nullptr;
  CImageList mIcons;
  bool mbUseMap;
  std::map<unsigned long, unsigned long>* mpCommandImages;
};

class CReadEditWith {
 public:
  CReadEditWith(UINT readFirst, UINT readLast, UINT editFirst, UINT editLast);

  // Fetches the programs for the extension (without the dot) unless it is the
  // held type (ignoring case).
  void GetApplWith(const std::wstring& fileType);
  bool oFillMenuRead(const std::wstring& fileType, QMenu* menu);
  bool oFillMenuEdit(const std::wstring& fileType, QMenu* menu);
  bool oIsReadIDInRange(UINT id) const;
  bool oIsEditIDInRange(UINT id) const;
  // Only for ids in range.
  const std::wstring& rsGetReadAppl(UINT id) const { return mvPaths[id - muReadFirst]; }
  const std::wstring& rsGetEditAppl(UINT id) const { return mvPaths[id - muEditFirst]; }
  const std::wstring& rsGetFileType() const { return msFileType; }

 private:
  bool oFillMenu(const std::wstring& fileType, QMenu* menu, UINT first, UINT last);
  std::size_t uProgramCount(UINT first, UINT last) const;

  UINT muReadFirst, muReadLast, muEditFirst, muEditLast;
  std::wstring msFileType;
  std::vector<std::wstring> mvNames;
  std::vector<std::wstring> mvPaths;
  std::map<std::wstring, int> mProgramImages;
};

// The icon of a program: the icon named by its desktop entry (a theme name
// or an image file), else the system's application icon.
QIcon hGetProgramIcon(const std::wstring& programPath);
