// The help viewer program: "-mapid <id> <file>" shows that topic of the file.
#include <QApplication>
#include <QStringList>

#include "fenestra/help.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  const QStringList args = QCoreApplication::arguments();
  if (args.size() != 4 || args[1] != QLatin1String("-mapid")) return 2;
  bool ok = false;
  const DWORD mapId = args[2].toUInt(&ok);
  if (!ok) return 2;
  const QByteArray file = args[3].toUtf8();
  SetHelpFilename(file.constData());
  ShowHelp(mapId);
  return QApplication::exec();
}
