/*
 * Finds a picture for a command id. The icon named by the command's descriptor is looked up in the
 * current theme, then an SVG resource named by the id, and a null icon is the last resort.
 * UseCommandIconTheme belongs before the first lookup, because it can change the theme searched.
 */
#include "quillon/shell/command_icons.h"

#include <QFile>
#include <QString>
#include <QStringList>

#include "quillon/base/commands.h"

const char* pcCommandIconName(std::uint32_t id) {
  const SCommandDescriptor* command = pFindCommand(id);
  return command != nullptr ? command->mpcIcon : nullptr;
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
  // One icon serves as the probe: a theme that has it is kept.
  if (!QIcon::fromTheme(QStringLiteral("document-open-symbolic")).isNull()) return;
  // The system's icon folder also when the environment names other data folders.
  QStringList paths = QIcon::themeSearchPaths();
  if (!paths.contains(QStringLiteral("/usr/share/icons"))) {
    paths << QStringLiteral("/usr/share/icons");
    QIcon::setThemeSearchPaths(paths);
  }
  QIcon::setThemeName(QStringLiteral("Adwaita"));
}
