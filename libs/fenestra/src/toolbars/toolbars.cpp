/*
 * Builds toolbars and menus from command ids and keeps the icons that belong to them. Icons go
 * into one process-wide list, and a second table maps each command id to an index in that list, so
 * buttons and menu entries of the same command show the same picture. The id itself is stored as a
 * property on the QAction. The read/edit-with part looks up the programs for a file type, assigns
 * them consecutive ids from two ranges and inserts them into menus; GetApplWith has to run for a
 * type before its menus can be filled.
 */
#include <QAction>
#include <QApplication>
#include <QFileInfo>
#include <QMenu>
#include <QStyle>
#include <QToolBar>

#include <cwctype>

#include "fenestra/buttons.h"
#include "fenestra/toolbars.h"
#include "fundel/shell.h"
#include "shell_dialogs/startup.h"
#include "startup/qt_text.h"

namespace fenestra_toolbars {

constexpr const char* gpcCommandId = "zeranCommandId";

// One instance serves the whole process. mCommandImages holds indexes into mvImages, so images
// must not be removed or reordered.
struct SSharedImages {
  bool mbPrepared = false;
  std::vector<QIcon> mvImages;
  std::map<UINT, int> mCommandImages;
  std::set<UINT> mUnpermitted;
};

SSharedImages& rShared() {
  static SSharedImages images;
  return images;
}

std::wstring sLower(std::wstring text) {
  for (wchar_t& c : text) c = static_cast<wchar_t>(std::towlower(static_cast<wint_t>(c)));
  return text;
}

// A single ampersand in a menu text marks the shortcut letter and is not shown; "R&D" has to
// become "R&&D" to appear as written.
QString qsDoubleAmpersands(const std::wstring& name) {
  QString text = qsFromW(name);
  text.replace(QLatin1Char('&'), QStringLiteral("&&"));
  return text;
}

}  // namespace fenestra_toolbars

void SetCommandID(QAction* action, UINT id) {
  if (action) action->setProperty(fenestra_toolbars::gpcCommandId, static_cast<qulonglong>(id));
}

// A stored id wins even if the action opens a submenu. A submenu without one gives 0xFFFFFFFF; a
// separator, a null action or a plain action without an id gives 0.
UINT uGetCommandID(const QAction* action) {
  if (!action || action->isSeparator()) return 0;
  QVariant id = action->property(fenestra_toolbars::gpcCommandId);
  if (id.isValid()) return static_cast<UINT>(id.toULongLong());
  return action->menu() ? 0xFFFFFFFFu : 0;
}

// --- CMFCToolBarIconAdder -----------------------------------------------------

void CMFCToolBarIconAdder::Init() { fenestra_toolbars::rShared().mbPrepared = true; }

// Returns the position of the new icon, 0 for the first. The same icon added twice takes two
// places.
unsigned long CMFCToolBarIconAdder::uAddIcon(const QIcon& icon) {
  auto& images = fenestra_toolbars::rShared().mvImages;
  images.push_back(icon);
  return static_cast<unsigned long>(images.size() - 1);
}

// An index past the end gives a null icon.
QIcon CMFCToolBarIconAdder::GetImage(unsigned long index) {
  auto& images = fenestra_toolbars::rShared().mvImages;
  return index < images.size() ? images[index] : QIcon();
}

unsigned long CMFCToolBarIconAdder::uGetImageCount() {
  return static_cast<unsigned long>(fenestra_toolbars::rShared().mvImages.size());
}

void CMFCToolBarIconAdder::SetCommandImage(UINT command, int image) {
  fenestra_toolbars::rShared().mCommandImages[command] = image;
}

// Returns -1 for a command without a recorded image, which callers test before they fetch an icon.
int CMFCToolBarIconAdder::iGetCommandImage(UINT command) {
  auto& map = fenestra_toolbars::rShared().mCommandImages;
  auto found = map.find(command);
  return found == map.end() ? -1 : found->second;
}

std::set<UINT>& CMFCToolBarIconAdder::rGetUnpermittedCommands() { return fenestra_toolbars::rShared().mUnpermitted; }

// Records the image for the command even when it is negative; the action then simply has no icon.
// The parent owns the action, and with a null parent the caller does.
QAction* CMFCToolBarIconAdder::pCreateButton(UINT command, int image, QObject* parent) {
  SetCommandImage(command, image);
  auto* action = new QAction(parent);
  SetCommandID(action, command);
  if (image >= 0) action->setIcon(GetImage(static_cast<unsigned long>(image)));
  return action;
}

// --- CToolBarAdder ----------------------------------------------------------------

CToolBarAdder::CToolBarAdder(bool useMap, std::map<unsigned long, unsigned long>& commandImages)
    : mbUseMap(useMap), mpCommandImages(&commandImages) {
  // Without the map mode the adder loads icons itself and writes their indexes into the caller's
  // map. In map mode it reads those indexes back and loads nothing for its commands. The map is
  // held by pointer and must outlive the adder.
  if (!useMap) {
    CMFCToolBarIconAdder::Init();
    mIcons.Create(16, 16, ILC_COLOR24 | ILC_MASK, 1, 1);
  }
}

unsigned long CToolBarAdder::uLoadIcon(unsigned long iconId) {
  // A missing icon adds an empty image, as the resource search gives.
  QIcon icon = hGetIconRes16(iconId);
  // The icon goes into the adder's own list as well as the shared one; the index returned is that
  // of the shared list.
  mIcons.Add(icon);
  return CMFCToolBarIconAdder::uAddIcon(icon);
}

void CToolBarAdder::AddCommand(unsigned long command, unsigned long iconId, bool noButton) {
  unsigned long image;
  if (mbUseMap) {
    image = (*mpCommandImages)[command];  // 0 when none was recorded
  } else {
    image = uLoadIcon(iconId);
    (*mpCommandImages)[command] = image;
  }
  QAction* button = CMFCToolBarIconAdder::pCreateButton(static_cast<UINT>(command), static_cast<int>(image),
                                                        mpToolBar ? static_cast<QObject*>(mpToolBar) : nullptr);
  // With noButton or without a toolbar the action is thrown away, but the command's image stays
  // recorded for menus. An action without a toolbar has no parent and is deleted at once; the
  // other is left to the event loop.
  if (!noButton && mpToolBar) {
    mpToolBar->addAction(button);
  } else if (!mpToolBar) {
    delete button;
  } else {
    button->deleteLater();
  }
}

void CToolBarAdder::AddCommandRes(unsigned long command, unsigned long iconId, bool noButton) {
  // Fenestra is the thread's resource module during the call, and the caller's module is back on
  // return.
  CResHandle resources(gpcDllNameFenestra);
  AddCommand(command, iconId, noButton);
}

void CToolBarAdder::AddSeparator() {
  if (mpToolBar) mpToolBar->addSeparator();
}

unsigned long CToolBarAdder::uAddIcon(unsigned long iconId) { return uLoadIcon(iconId); }

// Walks submenus depth first in menu order and appends to the list without clearing it. A
// submenu's own id is not added, only those of the entries inside it.
void CToolBarAdder::AddAllCommandsToList(std::list<UINT>& commands, const QMenu* menu) {
  if (!menu) return;
  for (const QAction* action : menu->actions()) {
    if (action->isSeparator()) continue;
    if (action->menu()) {
      AddAllCommandsToList(commands, action->menu());
      continue;
    }
    UINT id = uGetCommandID(action);
    if (id != 0) commands.push_back(id);
  }
}

// Returns 1 when no entry of the submenu can be used: each one is a separator, an unpermitted
// command or a nested submenu without actions. A submenu with no actions at all also gives 1.
int CToolBarAdder::oIsSubMenuEmpty(const QAction* button) {
  if (!button) return 0;
  UINT id = uGetCommandID(button);
  // Only an action that opens a menu and has no command of its own (0 or 0xFFFFFFFF) can count as
  // an empty submenu.
  if ((id != 0 && id != 0xFFFFFFFFu) || !button->menu()) return 0;
  const std::set<UINT>& unpermitted = CMFCToolBarIconAdder::rGetUnpermittedCommands();
  for (const QAction* item : button->menu()->actions()) {
    if (item->isSeparator()) continue;
    if (item->menu()) {
      // A nested submenu counts as filled once it has any action; its entries are not checked for
      // permission.
      if (!item->menu()->actions().isEmpty()) return 0;
      continue;
    }
    if (!unpermitted.count(uGetCommandID(item))) return 0;
  }
  return 1;
}

// --- CReadEditWith ----------------------------------------------------------------

QIcon hGetProgramIcon(const std::wstring& programPath) {
  // Several entries may name the same program. One without a loadable icon is passed over, so a
  // later one can still supply it.
  for (const SDesktopProgram& program : vGetDesktopPrograms()) {
    if (program.sProgram != programPath || program.sIcon.empty()) continue;
    QString name = qsFromW(program.sIcon);
    // An entry's icon is either a full path to an image or a name to look up in the icon theme.
    QIcon icon = QFileInfo(name).isAbsolute() ? QIcon(name) : QIcon::fromTheme(name);
    if (!icon.isNull()) return icon;
  }
  QIcon fallback = QIcon::fromTheme(QStringLiteral("application-x-executable"));
  if (fallback.isNull() && QApplication::style()) fallback = QApplication::style()->standardIcon(QStyle::SP_FileIcon);
  return fallback;
}

CReadEditWith::CReadEditWith(UINT readFirst, UINT readLast, UINT editFirst, UINT editLast)
    : muReadFirst(readFirst), muReadLast(readLast), muEditFirst(editFirst), muEditLast(editLast) {}

void CReadEditWith::GetApplWith(const std::wstring& fileType) {
  using fenestra_toolbars::sLower;
  // The programs of the last type are kept, case ignored: "TXT" after "txt" does no new search.
  if (sLower(fileType) == sLower(msFileType)) return;
  mvNames.clear();
  mvPaths.clear();
  std::vector<std::wstring> allPaths;
  GetAppPaths((L"." + fileType).c_str(), mvNames, allPaths);
  if (mvNames.empty()) {
    // With no type remembered, oFillMenu refuses and the next call for this type searches again.
    msFileType.clear();
    return;
  }
  msFileType = fileType;
  // Both ends of the range belong to it, so ids 100 to 109 hold ten programs and an eleventh gets
  // no id.
  std::size_t count = std::min<std::size_t>(mvNames.size(), std::size_t{muReadLast - muReadFirst} + 1);
  for (std::size_t i = 0; i < count; ++i) {
    const std::wstring& path = allPaths[i];
    mvPaths.push_back(path);
    // Remembering the image per path, across file types, keeps a program's icon from being added
    // to the shared list again.
    auto found = mProgramImages.find(path);
    int image;
    if (found != mProgramImages.end()) {
      image = found->second;
    } else {
      image = static_cast<int>(CMFCToolBarIconAdder::uAddIcon(hGetProgramIcon(path)));
      mProgramImages[path] = image;
    }
    // A program has the same offset in both ranges: with ranges from 100 and 200 the third program
    // gets ids 102 and 202, with one image.
    CMFCToolBarIconAdder::SetCommandImage(muReadFirst + static_cast<UINT>(i), image);
    CMFCToolBarIconAdder::SetCommandImage(muEditFirst + static_cast<UINT>(i), image);
  }
}

std::size_t CReadEditWith::uProgramCount(UINT first, UINT last) const {
  return std::min<std::size_t>(mvNames.size(), std::size_t{last - first} + 1);
}

// Fills the menu only for the type GetApplWith loaded last; for another type it returns false and
// leaves the menu unchanged.
bool CReadEditWith::oFillMenu(const std::wstring& fileType, QMenu* menu, UINT first, UINT last) {
  using fenestra_toolbars::sLower;
  if (!menu || msFileType.empty() || sLower(fileType) != sLower(msFileType)) return false;
  QList<QAction*> existing = menu->actions();
  // Inserting before the former first entry puts the programs on top in their own order. In an
  // empty menu the null pointer makes each insert append.
  QAction* before = existing.isEmpty() ? nullptr : existing.first();
  // mvNames holds all the programs found while mvPaths was cut to the read range, so the smaller
  // count applies.
  std::size_t count = std::min(uProgramCount(first, last), mvPaths.size());
  for (std::size_t i = 0; i < count; ++i) {
    UINT id = first + static_cast<UINT>(i);
    auto* action = new QAction(fenestra_toolbars::qsDoubleAmpersands(mvNames[i]), menu);
    SetCommandID(action, id);
    int image = CMFCToolBarIconAdder::iGetCommandImage(id);
    if (image >= 0) action->setIcon(CMFCToolBarIconAdder::GetImage(static_cast<unsigned long>(image)));
    menu->insertAction(before, action);
  }
  menu->insertSeparator(before);
  return true;
}

bool CReadEditWith::oFillMenuRead(const std::wstring& fileType, QMenu* menu) {
  return oFillMenu(fileType, menu, muReadFirst, muReadLast);
}

bool CReadEditWith::oFillMenuEdit(const std::wstring& fileType, QMenu* menu) {
  return oFillMenu(fileType, menu, muEditFirst, muEditLast);
}

// The upper limit is the number of loaded programs, not muReadLast: with three paths from 100 only
// 100 to 102 match.
bool CReadEditWith::oIsReadIDInRange(UINT id) const {
  return id >= muReadFirst && id < muReadFirst + mvPaths.size();
}

bool CReadEditWith::oIsEditIDInRange(UINT id) const {
  return id >= muEditFirst && id < muEditFirst + mvPaths.size();
}
