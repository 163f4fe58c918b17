// Wide strings (UTF-16 units in wchar_t, the system's convention) to and
// from the toolkit's strings.
#pragma once

#include <QString>

#include <string>

inline QString qsFromW(std::wstring_view text) {
  QString out;
  out.reserve(static_cast<qsizetype>(text.size()));
  for (wchar_t unit : text) {
    auto code = static_cast<char32_t>(unit);
    if (code <= 0xFFFF)
      out.append(QChar(static_cast<char16_t>(code)));
    else
      out.append(QString::fromUcs4(&code, 1));
  }
  return out;
}

inline QString qsFromW(const wchar_t* text) { return text ? qsFromW(std::wstring_view(text)) : QString(); }

inline std::wstring sFromQ(const QString& text) {
  std::wstring out;
  out.reserve(static_cast<std::size_t>(text.size()));
  for (QChar c : text) out.push_back(static_cast<wchar_t>(c.unicode()));
  return out;
}
