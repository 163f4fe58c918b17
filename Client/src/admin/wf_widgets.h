// What the workflow dialogs' widgets share.
#pragma once

#include <QString>

#include <string>

inline QString qWfText(const std::wstring& text) { return QString::fromStdWString(text); }
inline std::wstring sWfText(const wchar_t* text) { return text ? text : L""; }
