/*
 * Installs Qt's German translations for language 1 and removes them for other languages.
 */
#include "quillon/shell/qt_translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

#include <memory>

bool oInstallQtTranslations(int language) {
  static std::unique_ptr<QTranslator> installed;
  // Qt keeps only a pointer to the translator, so it is removed before the object is destroyed.
  if (installed) QCoreApplication::removeTranslator(installed.get());
  installed.reset();
  if (language != 1) return true;
  auto german = std::make_unique<QTranslator>();
  // "qt_de" gathers the catalogues of Qt's modules (qtbase_de and the others).
  if (!german->load(QStringLiteral("qt_de"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) return false;
  QCoreApplication::installTranslator(german.get());
  installed = std::move(german);
  return true;
}
