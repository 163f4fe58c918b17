/*
 * Shows a folder tree with a desktop node and, below it, a computer node with the mount points,
 * and returns the folder the user picks. Tree levels are read from disk when first expanded; until
 * then a placeholder child stands in for them. Selecting a node writes its path into the read-only
 * edit, and that text is what creating, renaming and OK work on. Signal blocking and the flags
 * mbSettingPathText and mbLabelEditPending keep the dialog's own changes from being handled as
 * user input. Refresh rebuilds the tree and walks back down to a path.
 */
#include <QApplication>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

#include <sys/stat.h>

#include <cerrno>

#include "fenestra/messages.h"
#include "fenestra/shell_dialogs.h"
#include "fundel/message_ids.h"
#include "fundel/messages.h"
#include "fundel/registry.h"
#include "shell_dialogs/startup.h"
#include "startup/qt_text.h"
#include "win/utf8.h"

namespace fenestra_folder_dialog {

// Both roles sit on column 0: the first holds the node's flag bits, the second marks the dummy
// child of a folder that hasn't been read yet.
constexpr int giFlagRole = Qt::UserRole;
constexpr int giPlaceholderRole = Qt::UserRole + 1;

// stat follows links, so a symbolic link to a folder is accepted.
bool oIsFolder(const std::wstring& path) {
  struct stat info;
  return !path.empty() && stat(sUtf16ToUtf8(path).c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// With the slash at the end, comparing path beginnings can't mistake "/srv/data2" for something
// inside "/srv/data". An empty path becomes "/".
std::wstring sWithSlash(std::wstring path) {
  if (path.empty() || path.back() != L'/') path += L'/';
  return path;
}

// A missing registry value and an empty one both lead to the fallback, so the node gets a label in
// either case.
std::wstring sLabelFromRegistry(const wchar_t* clsid, const wchar_t* fallback) {
  std::wstring label;
  if (!oGetRegDefaultValue(HKEY_CLASSES_ROOT, (std::wstring(L"CLSID\\") + clsid).c_str(), label) || label.empty())
    label = fallback;
  return label;
}

}  // namespace fenestra_folder_dialog

CDlgFolder::CDlgFolder(const std::wstring& caption, eLanguage language, const std::wstring& startFolder,
                       const QIcon& icon, bool newFolderAllowed, const char* helpFile, bool secondIconSet)
    : CDialogVX(317, 0, secondIconSet ? 1092 : 1051, nullptr),
      msCaption(caption),
      meLanguage(language),
      msStartFolder(startFolder),
      mIcon(icon),
      mbNewFolderAllowed(newFolderAllowed),
      mpcHelpFile(helpFile),
      mbSecondIconSet(secondIconSet) {
  // Refresh and sItemPath rely on this path, so it is fetched before the tree is first filled.
  msDesktopPath = sGetShellFolder(std::wstring(L"Desktop"));
  SetTemplateSize(270, 214);
  bool german = language == eLangGerman;
  setWindowTitle(german ? QStringLiteral("Verzeichnis auswählen") : QStringLiteral("Select folder"));
  auto* label = new QLabel(german ? QStringLiteral("Wählen Sie ein Verzeichnis aus der folgenden Liste:")
                                  : QStringLiteral("Select a folder from the following list:"), this);
  mpTree = new CTreeCtrlEx(this);
  mpTree->setEditTriggers(QAbstractItemView::SelectedClicked | QAbstractItemView::EditKeyPressed);
  mpPathEdit = new CEditDrop(this);
  mpPathEdit->setReadOnly(true);
  mpIconLabel = new QLabel(this);
  mpNewFolderButton = new QPushButton(this);
  // This button and OK start disabled; OnSelChanged enables them to suit the selected node.
  mpNewFolderButton->setEnabled(false);
  mpOk = new QPushButton(QStringLiteral("OK"), this);
  mpOk->setEnabled(false);
  mpOk->setDefault(true);
  auto* cancel = new QPushButton(german ? QStringLiteral("Abbrechen") : QStringLiteral("Cancel"), this);
  SetDlgCtrlID(mpTree, 1321);
  SetDlgCtrlID(mpPathEdit, 1322);
  SetDlgCtrlID(mpIconLabel, 1323);
  SetDlgCtrlID(mpNewFolderButton, 1324);
  SetDlgCtrlID(mpOk, IDOK);
  SetDlgCtrlID(cancel, IDCANCEL);
  auto* layout = new QVBoxLayout(this);
  auto* top = new QHBoxLayout;
  top->addWidget(label, 1);
  top->addWidget(mpNewFolderButton);
  layout->addLayout(top);
  layout->addWidget(mpTree, 1);
  auto* pathRow = new QHBoxLayout;
  pathRow->addWidget(mpIconLabel);
  pathRow->addWidget(mpPathEdit, 1);
  layout->addLayout(pathRow);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(mpOk);
  buttons->addWidget(cancel);
  layout->addLayout(buttons);
  connect(mpOk, &QPushButton::clicked, this, [this] { OnOK(); });
  connect(cancel, &QPushButton::clicked, this, [this] { OnCancel(); });
  connect(mpNewFolderButton, &QPushButton::clicked, this, [this] { OnNewFolder(); });
  connect(mpTree, &QTreeWidget::itemExpanded, this, [this](QTreeWidgetItem* item) { OnItemExpanding(item); });
  connect(mpTree, &QTreeWidget::itemSelectionChanged, this, [this] { OnSelChanged(); });
  // itemChanged reports every change of an item's data, not just finished edits. The two
  // conditions let through only the item whose rename StartRename has begun.
  connect(mpTree, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem* item, int) {
    if (mbLabelEditPending && item == mhEditedItem) OnEndLabelEdit(item, sFromQ(item->text(0)));
  });
  connect(mpPathEdit, &QLineEdit::textChanged, this, [this] { OnPathEditChanged(); });
  mpTree->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(mpTree, &QWidget::customContextMenuRequested, this, [this](const QPoint& pos) { OnContextMenu(pos); });
}

// The thread language and the resource handle are set up first and the handle lives until the
// dialog has closed, so texts loaded meanwhile can use both.
int CDlgFolder::DoModal() {
  SetThreadLang(meLanguage);
  CResHandle resources(gpcDllNameFenestra);
  return CDialogVX::DoModal();
}

// Refresh comes last because it selects a node, and that in turn fills the path edit and sets the
// button states.
BOOL CDlgFolder::OnInitDialog() {
  CDialogVX::OnInitDialog();
  if (!mpcHelpFile) setWindowFlag(Qt::WindowContextHelpButtonHint, false);
  if (!mIcon.isNull()) mpIconLabel->setPixmap(mIcon.pixmap(32, 32));
  if (!msCaption.empty()) setWindowTitle(qsFromW(msCaption));
  if (mbNewFolderAllowed) {
    oAddButtonITT(mpNewFolderButton, mbSecondIconSet ? eButNewFolder2 : eButNewFolder, nullptr, meLanguage);
    mToolTip.AddTool(mpNewFolderButton, sGetErrorTextW(meLanguage, fundel_msg::kCreateNewFolder));
    mpNewFolderButton->setToolTip(qsFromW(sGetErrorTextW(meLanguage, fundel_msg::kCreateNewFolder)));
  } else {
    mpNewFolderButton->hide();
  }
  msChosenPath.clear();
  SetPathText(L"");
  mpPathEdit->Init(CEditDrop::eFolders);
  Refresh(true);
  return TRUE;
}

// A null item has no flags, so callers can test a bit without checking for a current item first.
DWORD CDlgFolder::uItemFlag(const QTreeWidgetItem* item) {
  return item ? item->data(0, fenestra_folder_dialog::giFlagRole).toUInt() : 0;
}

// A null parent makes a top-level node. With placeholder set, the node gets an empty child so that
// the tree offers to expand it before its subfolders are known.
QTreeWidgetItem* CDlgFolder::pAddItem(QTreeWidgetItem* parent, const QString& label, DWORD flag, bool placeholder) {
  auto* item = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(mpTree);
  item->setText(0, label);
  item->setData(0, fenestra_folder_dialog::giFlagRole, static_cast<uint>(flag));
  // Tree items aren't editable by default, so nodes without eCanRename can't be opened for
  // editing.
  if (flag & eCanRename) item->setFlags(item->flags() | Qt::ItemIsEditable);
  QStyle* style = QApplication::style();
  if (style) {
    QStyle::StandardPixmap image = (flag & eDesktop)    ? QStyle::SP_DesktopIcon
                                   : (flag & eComputer) ? QStyle::SP_ComputerIcon
                                   : (flag & eDrive)    ? QStyle::SP_DriveHDIcon
                                                        : QStyle::SP_DirClosedIcon;
    item->setIcon(0, style->standardIcon(image));
  }
  if (placeholder) {
    auto* empty = new QTreeWidgetItem(item);
    empty->setData(0, fenestra_folder_dialog::giPlaceholderRole, true);
  }
  return item;
}

// Reads one level only. Each new node gets a placeholder without a look at the disk, so a folder
// with no subfolders also appears expandable until it is opened.
void CDlgFolder::FillSubfolders(QTreeWidgetItem* item) {
  QApplication::setOverrideCursor(Qt::WaitCursor);
  std::wstring path = sItemPath(item);
  for (const std::wstring& name : vListSubfolders(path)) pAddItem(item, qsFromW(name), eCanCreate | eCanRename, true);
  item->sortChildren(0, Qt::AscendingOrder);
  QApplication::restoreOverrideCursor();
}

// Replaces the placeholder by the real subfolders on first expansion. Later expansions find a real
// child or none and return, so changes on disk show up only after Refresh. The desktop and
// computer nodes are filled by Refresh itself.
void CDlgFolder::OnItemExpanding(QTreeWidgetItem* item) {
  if (!item || item == mhDesktop || item == mhComputer || item->childCount() == 0) return;
  QTreeWidgetItem* first = item->child(0);
  if (!first->data(0, fenestra_folder_dialog::giPlaceholderRole).toBool()) return;
  delete first;
  FillSubfolders(item);
}

// Builds the tree anew, which deletes the old items; item pointers taken earlier are invalid
// afterwards, and mhDesktop and mhComputer are set again here.
void CDlgFolder::Refresh(bool toStartFolder) {
  using namespace fenestra_folder_dialog;
  // Keeps OnSelChanged and OnItemExpanding from running on a half-built tree.
  const QSignalBlocker block(mpTree);
  mpTree->clear();
  mhDesktop = pAddItem(nullptr, qsFromW(sLabelFromRegistry(L"{00021400-0000-0000-C000-000000000046}", L"Desktop")),
                       eDesktop | eCanCreate, false);
  mhComputer = pAddItem(mhDesktop, qsFromW(sLabelFromRegistry(L"{20D04FE0-3AEA-1069-A2D8-08002B30309D}", L"Computer")),
                        eComputer, false);
  if (oIsFolder(msDesktopPath)) FillSubfolders(mhDesktop);
  for (const SMountPoint& mount : vGetMountPoints())
    if (oMountShown(mount, muDriveTypes)) pAddItem(mhComputer, qsFromW(mount.sPath), eDrive | eCanCreate, true);
  mhDesktop->setExpanded(true);
  mhComputer->setExpanded(true);
  // Signals must be on again before the selection below: ExpandToPath needs the expansion signal
  // to load each level and the selection signal to update the path text and buttons.
  mpTree->blockSignals(false);
  if (msStartFolder != msDesktopPath) {
    // The edit's text is copied before the call, since ExpandToPath first selects the computer
    // node, which empties the edit.
    ExpandToPath(toStartFolder ? msStartFolder : sFromQ(mpPathEdit->text()));
  } else {
    mpTree->setCurrentItem(mhDesktop);
  }
}

// Builds the path from the node upwards until it meets the desktop or a drive, whose label is the
// mount path itself. Drive "/", then "srv", then "data" gives "/srv/data". The computer node has
// no path and gives an empty string.
std::wstring CDlgFolder::sItemPath(const QTreeWidgetItem* item) const {
  if (!item || item == mhComputer) return {};
  if (item == mhDesktop) return msDesktopPath;
  if (uItemFlag(item) & eDrive) return sFromQ(item->text(0));
  std::wstring parent = sItemPath(item->parent());
  return fenestra_folder_dialog::sWithSlash(parent) + sFromQ(item->text(0));
}

// Walks down from the computer node, taking at each level the child whose path begins the target.
// For "/srv/data" the target is "/srv/data/" and the matches are "/", "/srv/" and "/srv/data/". If
// a part is missing, the deepest folder found stays selected.
void CDlgFolder::ExpandToPath(const std::wstring& path) {
  using fenestra_folder_dialog::sWithSlash;
  mpTree->setCurrentItem(mhComputer);
  mpTree->scrollToItem(mhDesktop);
  std::wstring target = sWithSlash(path);
  QTreeWidgetItem* level = mhComputer;
  while (level) {
    QTreeWidgetItem* match = nullptr;
    // An exact match first, then one that ignores case.
    for (int pass = 0; pass < 2 && !match; ++pass) {
      for (int i = 0; i < level->childCount() && !match; ++i) {
        QTreeWidgetItem* child = level->child(i);
        // A placeholder has an empty label, so its path would equal its parent's and wrongly
        // match.
        if (child->data(0, fenestra_folder_dialog::giPlaceholderRole).toBool()) continue;
        std::wstring head = sWithSlash(sItemPath(child));
        if (head.size() > target.size()) continue;
        QString a = qsFromW(head), b = qsFromW(target.substr(0, head.size()));
        if (a.compare(b, pass == 0 ? Qt::CaseSensitive : Qt::CaseInsensitive) == 0) match = child;
      }
    }
    if (!match) break;
    // Expanding triggers OnItemExpanding, which loads the children that the next round searches.
    match->setExpanded(true);
    mpTree->setCurrentItem(match);
    level = match;
  }
}

// The flag is up while setText emits textChanged, so OnPathEditChanged ignores the change. Without
// it, each selection would rebuild the tree that is just reporting it.
void CDlgFolder::SetPathText(const std::wstring& path) {
  mbSettingPathText = true;
  mpPathEdit->setText(qsFromW(path));
  mbSettingPathText = false;
}

void CDlgFolder::OnSelChanged() {
  QTreeWidgetItem* item = mpTree->currentItem();
  if (!item) return;
  SetPathText(sItemPath(item));
  // The computer node is no folder and can't be the result.
  mpOk->setEnabled(item != mhComputer);
  mpNewFolderButton->setEnabled(uItemFlag(item) & eCanCreate);
}

// Handles text that arrived by another way than SetPathText and moves the tree to it.
void CDlgFolder::OnPathEditChanged() {
  if (mbSettingPathText) return;
  Refresh(false);
}

void CDlgFolder::ShowMessage(MsgId id, const std::wstring& param, bool warning) {
  const wchar_t* p1 = param.empty() ? nullptr : param.c_str();
  if (warning) oErrorWarn(hGetErrorModul(id), meLanguage, pcGetMsgBoxTitle(), id, p1);
  else oErrorMsg(hGetErrorModul(id), meLanguage, pcGetMsgBoxTitle(), id, p1);
}

// Creates a folder with a free default name below the current node and then opens that name for
// editing.
void CDlgFolder::OnNewFolder() {
  QTreeWidgetItem* item = mpTree->currentItem();
  if (!item || !(uItemFlag(item) & eCanCreate)) return;
  std::wstring folder = sFromQ(mpPathEdit->text());
  if (!fenestra_folder_dialog::oIsFolder(folder)) {
    ShowMessage(fundel_msg::kFolderDoesNotExistAny, folder, false);
    return;
  }
  std::wstring name = sNewFolderName(folder, sGetErrorTextW(meLanguage, fundel_msg::kNewFolder));
  // Must happen before mkdir: expanding an unread node lists its folders from disk, and the new
  // one would then appear twice, once from that listing and once from pAddItem.
  item->setExpanded(true);
  std::wstring path = fenestra_folder_dialog::sWithSlash(folder) + name;
  if (mkdir(sUtf16ToUtf8(path).c_str(), 0777) != 0) {
    if (errno == EACCES || errno == EPERM) ShowMessage(fundel_msg::kPermissionDenied, L"", false);
    return;
  }
  QTreeWidgetItem* added;
  {
    const QSignalBlocker block(mpTree);
    // No placeholder here, since a folder just created has nothing to expand.
    added = pAddItem(item, qsFromW(name), eCanCreate | eCanRename, false);
    item->sortChildren(0, Qt::AscendingOrder);
  }
  mpTree->setCurrentItem(added);
  // StartRename takes the path to rename from the edit, so the text has to be in place first.
  SetPathText(path);
  StartRename();
}

// Notes the path, old name and item before the editor opens, because OnEndLabelEdit needs all
// three once the item's text has already changed.
void CDlgFolder::StartRename() {
  QTreeWidgetItem* item = mpTree->currentItem();
  if (!item || !(uItemFlag(item) & eCanRename)) return;
  msRenamePath = sFromQ(mpPathEdit->text());
  msOldName = sFromQ(item->text(0));
  mhEditedItem = item;
  mbLabelEditPending = true;
  if (isVisible()) mpTree->editItem(item, 0);
}

// Runs when the item already shows the typed text, so an empty name or a failed rename has to put
// the old one back. The disk is touched only if the name differs.
void CDlgFolder::OnEndLabelEdit(QTreeWidgetItem* item, const std::wstring& text) {
  if (!item) return;
  bool again = false;
  {
    // The setText calls below would otherwise emit itemChanged and enter this method again.
    const QSignalBlocker block(mpTree);
    if (text.empty()) {
      item->setText(0, qsFromW(msOldName));
    } else if (text != msOldName) {
      std::wstring newPath;
      MsgId failure = uRenameFolder(msRenamePath, text, newPath);
      if (failure) {
        ShowMessage(failure, L"", false);
        item->setText(0, qsFromW(msOldName));
        again = true;
      } else {
        msRenamePath = newPath;
        item->setText(0, qsFromW(text));
      }
    }
  }
  // After a failed rename the edit stays pending and the editor opens once more, so the user can
  // try another name.
  mbLabelEditPending = again;
  if (again) {
    if (isVisible()) mpTree->editItem(item, 0);
    return;
  }
  mhEditedItem = nullptr;
  mpTree->setCurrentItem(item);
  // The item is often the current one already, in which case no selection signal comes and the new
  // path must be written here.
  SetPathText(msRenamePath);
}

void CDlgFolder::OnContextMenu(const QPoint& pos) {
  // Both menu actions work on the current item, so the node under the pointer is made current
  // first. A click beside the nodes keeps the present selection.
  if (QTreeWidgetItem* hit = mpTree->itemAt(pos)) mpTree->setCurrentItem(hit);
  QTreeWidgetItem* item = mpTree->currentItem();
  bool german = meLanguage == eLangGerman;
  QMenu menu(german ? QStringLiteral("Verzeichnis") : QStringLiteral("Folder"), this);
  QAction* create = menu.addAction(german ? QStringLiteral("Neuer Ordner") : QStringLiteral("New Folder"));
  QAction* rename = menu.addAction(german ? QStringLiteral("Ordner umbenennen") : QStringLiteral("Rename Folder"));
  create->setEnabled(uItemFlag(item) & eCanCreate);
  rename->setEnabled(uItemFlag(item) & eCanRename);
  QAction* chosen = menu.exec(mpTree->viewport()->mapToGlobal(pos));
  if (chosen == create) OnNewFolder();
  else if (chosen == rename) StartRename();
}

void CDlgFolder::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_F5) {
    Refresh(false);
    mpTree->setFocus();
    return;
  }
  if (event->key() == Qt::Key_F2 && mpTree->hasFocus()) {
    StartRename();
    return;
  }
  CDialogVX::keyPressEvent(event);
}

// While a name is being edited, OK only passes Enter to the editor to finish the rename; the
// dialog stays open and needs a second OK.
void CDlgFolder::OnOK() {
  if (mbLabelEditPending && mpTree->oIsEditing()) {
    if (QWidget* editor = QApplication::focusWidget()) {
      QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
      QApplication::sendEvent(editor, &enter);
    }
    return;
  }
  // Longer paths are cut to their first 259 characters, and the test and the folder check below
  // see the cut text.
  msChosenPath = sFromQ(mpPathEdit->text()).substr(0, 259);
  // The optional test can reject the folder; the dialog then stays open without a message from
  // here.
  if (mpTest && !mpTest(msChosenPath)) return;
  if (fenestra_folder_dialog::oIsFolder(msChosenPath)) {
    CDialogVX::OnOK();
    return;
  }
  ShowMessage(fundel_msg::kFolderDoesNotExistAny, msChosenPath, true);
  // The chosen folder is gone from disk, so the tree is rebuilt to match.
  Refresh(false);
}

void CDlgFolder::OnCancel() {
  if (mbLabelEditPending && mpTree->oIsEditing()) {
    if (QWidget* editor = QApplication::focusWidget()) {
      QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
      QApplication::sendEvent(editor, &escape);
    }
    // An abandoned edit doesn't change the item, so no itemChanged arrives to end the pending
    // state. The first Cancel thus ends the edit, and the next one closes the dialog.
    mbLabelEditPending = false;
    return;
  }
  CDialogVX::OnCancel();
}
