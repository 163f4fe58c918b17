#include "quillon/tools/client_resources.h"

#include <QAudioDevice>
#include <QCoreApplication>
#include <QFile>
#include <QMediaDevices>
#include <QSoundEffect>
#include <QUrl>

#include "fenestra/buttons.h"
#include "quillon/dialogs/language_choice.h"

QString qsBitmapResource(int id) { return QStringLiteral(":/quillon/bitmap/%1.png").arg(id); }
QString qsSoundResource(int id) { return QStringLiteral(":/quillon/wave/%1.wav").arg(id); }

void PlayResourceSound(int id) {
  const QString path = qsSoundResource(id);
  if (!QCoreApplication::instance() || !QFile::exists(path) || QMediaDevices::defaultAudioOutput().isNull()) return;
  auto* effect = new QSoundEffect(QCoreApplication::instance());
  QObject::connect(effect, &QSoundEffect::playingChanged, effect, [effect] {
    if (!effect->isPlaying()) effect->deleteLater();
  });
  effect->setSource(QUrl(QStringLiteral("qrc") + path));
  effect->play();
}

QIcon hGetClientIcon(DWORD id) {
  const QString own = QStringLiteral(":/quillon/icon/%1.svg").arg(id);
  return QFile::exists(own) ? QIcon(own) : hGetIconRes(id);
}

QIcon hGetTypeIcon(std::int32_t language) { return hGetClientIcon(quillon::uLanguageIcon(language)); }
