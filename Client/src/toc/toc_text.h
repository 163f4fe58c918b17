// Wide texts (UTF-16 units in wchar_t) to and from the toolkit's strings,
// and the texts of the TOC dialogs' templates.
#pragma once

#include <QString>

#include <string>

namespace quillon {

inline QString qsUnits(const std::wstring& text) {
  return QString::fromStdU16String(std::u16string(text.begin(), text.end()));
}

inline std::wstring sUnits(const QString& text) {
  const std::u16string units = text.toStdU16String();
  return std::wstring(units.begin(), units.end());
}

// A text of a dialog template in the user-interface language.
QString qsTemplateText(const wchar_t* german, const wchar_t* english);

}  // namespace quillon
