/*
 * Supplies texts in the session's language, turns file filters into Qt's form and keeps client
 * settings in the current user's registry. The language comes from rSession(), so a worker with a
 * snapshot gets texts in the language it was started with. The settings functions share one key: a
 * failed read gives the caller's fallback, a failed write gives false.
 */
#include "quillon/base/tool_texts.h"

#include <QStringList>

#include "fundel/messages.h"
#include "fundel/registry.h"
#include "junctor/names.h"
#include "quillon/base/globals.h"
#include "quillon/base/session_snapshot.h"

std::wstring sToolText(DWORD id) {
  return sGetErrorTextW(static_cast<eLanguage>(rSession().miLanguage), MsgId{id});
}

QString qsToolText(DWORD id) { return QString::fromStdWString(sToolText(id)); }

// The input holds pairs of name and patterns split by '|': "Images (*.png)|*.png;*.jpg|" becomes
// "Images (*.png *.jpg)". An empty name ends the list, and a last name without patterns is
// dropped.
QString qsNameFilter(const std::wstring& filter) {
  const QStringList parts = QString::fromStdWString(filter).split(QLatin1Char('|'));
  QStringList filters;
  for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
    if (parts[i].isEmpty()) break;
    QString patterns = parts[i + 1];
    patterns.replace(QLatin1Char(';'), QLatin1Char(' '));
    // The name shows its patterns already; Qt reads the patterns from the
    // parentheses, so they are set to the real ones.
    QString name = parts[i];
    const qsizetype open = name.lastIndexOf(QLatin1Char('('));
    if (open >= 0) name.truncate(open);
    filters << name.trimmed() + QStringLiteral(" (") + patterns + QLatin1Char(')');
  }
  return filters.join(QStringLiteral(";;"));
}

std::wstring sGetClientSetting(const wchar_t* name, const std::wstring& fallback) {
  std::wstring value;
  if (!oGetRegValue(HKEY_CURRENT_USER, sGetRegKeyClientSettings().c_str(), name, value)) return fallback;
  return value;
}

bool oWriteClientSetting(const wchar_t* name, const std::wstring& value) {
  const std::wstring key = sGetRegKeyClientSettings();
  if (!oCreateRegKey(HKEY_CURRENT_USER, key.c_str())) return false;
  return oSetRegValue(HKEY_CURRENT_USER, key.c_str(), name, value);
}

QString qsTemplateText(const wchar_t* german, const wchar_t* english) {
  return QString::fromWCharArray(rSession().miLanguage == 1 ? german : english);
}
