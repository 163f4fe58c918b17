// Ready-made dialogs: CDlgFolder (choose a folder from a tree of the desktop
// folder, the computer and its mounts; create and rename folders on the way),
// CDlgOpenWith (pick the program that opens a document, from the desktop's
// program entries) and CDlgCalendar (pick a date, as an OLE automation date).
#pragma once

#include <QIcon>

#include <map>
#include <string>
#include <vector>

#include "fenestra/dialogs.h"
#include "fenestra/edits.h"
#include "fenestra/trees.h"
#include "fundel/language.h"
#include "fundel/message_id.h"

class QCalendarWidget;
class QCheckBox;
class QLabel;
class QPushButton;

// --- Folder dialog cores ----------------------------------------------------------

// Kinds of the drive-type mask.
constexpr DWORD guDriveRemovable = 1;
constexpr DWORD guDriveFixed = 2;
constexpr DWORD guDriveNetwork = 4;
constexpr DWORD guDriveCdRom = 8;
constexpr DWORD guDriveRam = 16;
constexpr DWORD guDriveBind = 32;

struct SMountPoint {
  std::wstring sPath;
  std::string sFileSystem;
  bool oBind = false;  // the mount shows a folder of another file system
};

// The kind of a mount: removable (below /media or /run/media), network (nfs,
// cifs, smb3, sshfs), CD-ROM (iso9660, udf), RAM (tmpfs, ramfs), else fixed.
DWORD uMountKind(const SMountPoint& mount);
// Shown when its kind is in the mask, and a bind mount only with bit 32.
bool oMountShown(const SMountPoint& mount, DWORD mask);
// "/" and the mounted volumes, bind mounts marked (from /proc/self/mountinfo).
std::vector<SMountPoint> vGetMountPoints();

// The name for a new folder in the folder: the base, else "base (2)", "base (3)", ...
std::wstring sNewFolderName(const std::wstring& folder, const std::wstring& base);
// 39100 for a name that is empty, "." or ".." or holds "/"; else 0.
MsgId uCheckFolderName(const std::wstring& name);
// Renames the folder at the path to the name in the same parent: 0 with the
// new path, 39099 when the name exists, 39100 for any other failure.
MsgId uRenameFolder(const std::wstring& path, const std::wstring& name, std::wstring& newPath);
// The subfolders listed for a folder, sorted: no hidden ones (a leading
// "."), none whose "desktop.ini" holds "CLSID=" as UTF-16 text.
std::vector<std::wstring> vListSubfolders(const std::wstring& folder);

class CDlgFolder : public CDialogVX {
  Q_OBJECT
 public:
  enum eFolderFlag : DWORD { eCanCreate = 1, eCanRename = 2, eDrive = 4, eDesktop = 8, eComputer = 16 };
  using FTest = bool (*)(const std::wstring& path);

  CDlgFolder(const std::wstring& caption, eLanguage language, const std::wstring& startFolder, const QIcon& icon,
             bool newFolderAllowed, const char* helpFile, bool secondIconSet);

  void SetDriveTypes(unsigned long mask) { muDriveTypes = mask; }
  void SetHelpTopic(unsigned long id) { SetHelpID(id); }
  void SetTestFctn(FTest test) { mpTest = test; }
  int DoModal() override;
  void GetPathName(std::wstring& path) const { path = msChosenPath; }
  std::wstring sGetPathName() const { return msChosenPath; }
  void ExpandToPath(const std::wstring& path);
  void Refresh(bool toStartFolder);

  // The new-folder command on the selected item.
  void OnNewFolder();
  // The end of a label edit with the typed text (empty: cancelled).
  void OnEndLabelEdit(QTreeWidgetItem* item, const std::wstring& text);
  void OnOK() override;
  void OnCancel() override;

  CTreeCtrlEx* pGetTree() const { return mpTree; }
  CEditDrop* pGetPathEdit() const { return mpPathEdit; }
  QTreeWidgetItem* pGetDesktopItem() const { return mhDesktop; }
  QTreeWidgetItem* pGetComputerItem() const { return mhComputer; }
  const std::wstring& rsGetDesktopPath() const { return msDesktopPath; }
  // The item's path; empty for the computer item.
  std::wstring sItemPath(const QTreeWidgetItem* item) const;
  static DWORD uItemFlag(const QTreeWidgetItem* item);

 protected:
  BOOL OnInitDialog() override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  QTreeWidgetItem* pAddItem(QTreeWidgetItem* parent, const QString& label, DWORD flag, bool placeholder);
  void FillSubfolders(QTreeWidgetItem* item);
  void OnItemExpanding(QTreeWidgetItem* item);
  void OnSelChanged();
  void OnPathEditChanged();
  void OnContextMenu(const QPoint& pos);
  void StartRename();
  void SetPathText(const std::wstring& path);
  void ShowMessage(MsgId id, const std::wstring& param, bool warning);

  QPushButton* mpNewFolderButton;
  CEditDrop* mpPathEdit;
  bool mbSettingPathText = false;
  CTreeCtrlEx* mpTree;
  QLabel* mpIconLabel;
  QPushButton* mpOk;
  std::wstring msCaption;
  eLanguage meLanguage;
  std::wstring msStartFolder;
  std::wstring msRenamePath;
  std::wstring msOldName;
  QIcon mIcon;
  FTest mpTest = nullptr;
  bool mbNewFolderAllowed;
  bool mbLabelEditPending = false;
  QTreeWidgetItem* mhEditedItem = nullptr;
  std::wstring msDesktopPath;
  const char* mpcHelpFile;
  DWORD muDriveTypes = 47;
  bool mbSecondIconSet;
  std::wstring msChosenPath;
  QTreeWidgetItem* mhDesktop = nullptr;
  QTreeWidgetItem* mhComputer = nullptr;
};

// --- Open-with dialog ---------------------------------------------------------------

// A program the open-with dialog offers.
struct SOfferedProgram {
  std::wstring sName;  // the entry's name, else the program file's
  std::wstring sPath;  // the program file
};
// The desktop's program entries that show a window, ordered by name (case
// ignored): entries that ask not to be shown (NoDisplay) and programs that
// need a terminal (Terminal=true) are left out; one row per program file and
// per name, the later entry (by id, then by program file) winning.
std::vector<SOfferedProgram> vGetOfferedPrograms();

class CDlgOpenWith : public CDialogVX {
  Q_OBJECT
 public:
  CDlgOpenWith(unsigned long iconId, unsigned long helpId);
  CDlgOpenWith(bool alwaysByDefault, unsigned long typeFirst, unsigned long typeSecond, unsigned long iconId,
               unsigned long helpId);

  int DoModal() override;
  // The chosen or remembered program; empty when none is chosen or the
  // choice is "no program".
  const std::wstring& rsGetAppl() const { return msProgram; }
  // "No program" is chosen, or remembered for the publication type: the
  // result is not to be opened.
  bool oNoProgram() const { return mbNoProgram; }
  void OnOK() override;
  // Browse's target: adds the program (an executable file) or selects its row.
  bool oAddProgram(const std::wstring& path);
  void OnBrowse();

  QTreeWidget* pGetList() const { return mpList; }
  QCheckBox* pGetAlways() const { return mpAlways; }
  // The profile entry of the publication type.
  std::wstring sGetProfileEntry() const;

 protected:
  BOOL OnInitDialog() override;

 private:
  struct SNoCase {
    bool operator()(const std::wstring& a, const std::wstring& b) const;
  };
  void Build();
  bool oHasType() const { return muTypeFirst != 0xFFFFFFFFu || muTypeSecond != 0xFFFFFFFFu; }
  QTreeWidgetItem* pAddRow(const std::wstring& name, const QIcon& icon);
  void SelectRow(QTreeWidgetItem* row);

  QTreeWidget* mpList;
  QCheckBox* mpAlways;
  QPushButton* mpOk;
  std::map<std::wstring, std::wstring, SNoCase> mPrograms;
  QTreeWidgetItem* mpNoProgramRow = nullptr;
  bool mbNoProgram = false;
  bool mbAlwaysByDefault = false;
  unsigned long muTypeFirst = 0xFFFFFFFFu;
  unsigned long muTypeSecond = 0xFFFFFFFFu;
  std::wstring msProgram;
};

// --- Calendar dialog ----------------------------------------------------------------

class CDlgCalendar : public QDialog {
  Q_OBJECT
 public:
  CDlgCalendar(eLanguage language, unsigned long titleId, unsigned long textId, unsigned long helpId, QWidget* parent);

  void SetDate(double date) { mdDate = date; }
  double dGetDate() const { return mdDate; }
  int DoModal();
  QCalendarWidget* pGetCalendar() const { return mpCalendar; }
  void OnInitDialog();
  void OnOK();

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  double mdDate = 0;
  eLanguage meLanguage;
  unsigned long muTitleId;
  unsigned long muTextId;
  unsigned long muHelpId;
  QLabel* mpText;
  QCalendarWidget* mpCalendar;
};

// OLE automation dates (days since 30 December 1899) and calendar days.
double dOleDateOf(const QDate& date);
QDate qOleDateToDate(double date);
