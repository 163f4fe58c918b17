#include "quillon/shell/command_icons.h"

#include <QFile>
#include <QString>
#include <QStringList>
#include <utility>

namespace {

// Command id and its theme name.
const std::pair<std::uint32_t, const char*> kThemeNames[] = {
    // Standard
    {32866, "folder-open"}, {32912, "view-refresh"},
    // View
    {32915, "sidebar-show"}, {32905, "x-office-document"}, {32906, "folder-documents"}, {32907, "image-x-generic"},
    {32908, "folder-pictures"}, {32920, "document-open-recent"}, {32913, "insert-link"}, {32911, "view-reveal"},
    {32910, "insert-text"},
    // TOC
    {32879, "document-new"}, {32896, "document-open"}, {32895, "document-save"}, {32899, "edit-undo"},
    {32892, "edit-redo"}, {32891, "document-send"}, {32882, "text-x-generic"}, {32884, "view-list-bullet"},
    {32885, "insert-image"}, {32886, "view-grid"}, {32878, "go-up"}, {32877, "go-down"},
    // Tools
    {32817, "insert-object"}, {32819, "insert-image"}, {32802, "send-to"}, {32839, "object-select"},
    {32841, "emblem-default"}, {32838, "process-stop"}, {32925, "task-due"}, {32921, "view-continuous"},
    // File
    {32827, "document-print-preview"}, {32799, "document-edit"}, {32791, "changes-prevent"},
    {32787, "changes-allow"}, {32788, "document-save-as"}, {32832, "document-revert"}, {32794, "edit-delete"},
    // Pictures of the menus
    {32774, "preferences-system"}, {32773, "system-switch-user"}, {32861, "help-contents"},
    {57664, "help-about"}, {32914, "view-dual"}, {32822, "edit-copy"}, {32810, "edit-find"},
};

}  // namespace

const char* pcCommandIconName(std::uint32_t id) {
  for (const auto& [command, name] : kThemeNames)
    if (command == id) return name;
  return nullptr;
}

QIcon hCommandIcon(std::uint32_t id) {
  if (const char* name = pcCommandIconName(id)) {
    QIcon icon = QIcon::fromTheme(QString::fromLatin1(name) + QStringLiteral("-symbolic"));
    if (!icon.isNull()) return icon;
  }
  const QString own = QStringLiteral(":/quillon/command/%1.svg").arg(id);
  return QFile::exists(own) ? QIcon(own) : QIcon();
}

void UseCommandIconTheme() {
  if (!QIcon::fromTheme(QStringLiteral("document-open-symbolic")).isNull()) return;
  // The system's icon folder also when the environment names other data folders.
  QStringList paths = QIcon::themeSearchPaths();
  if (!paths.contains(QStringLiteral("/usr/share/icons"))) {
    paths << QStringLiteral("/usr/share/icons");
    QIcon::setThemeSearchPaths(paths);
  }
  QIcon::setThemeName(QStringLiteral("Adwaita"));
}
