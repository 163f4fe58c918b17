// Small services of the client's dialogs: their texts by message id in the
// user-interface language, save-file filters in the Qt form, and the
// settings of the section "Settings" of the client's registry key.
#pragma once

#include <QString>

#include <string>

#include "win/types.h"

// The message's text in the session's user-interface language.
std::wstring sToolText(DWORD id);
QString qsToolText(DWORD id);

// A filter text of the form "Name (*.a)|*.a|Other (*.b;*.c)|*.b;*.c||" as Qt
// name filters: "Name (*.a);;Other (*.b *.c)".
QString qsNameFilter(const std::wstring& filter);

// A text of the section "Settings"; the default when it is missing.
std::wstring sGetClientSetting(const wchar_t* name, const std::wstring& fallback = {});
// Writes a text of the section "Settings"; false when it cannot be written.
bool oWriteClientSetting(const wchar_t* name, const std::wstring& value);

// A text of a dialog template in the user-interface language (1 German, else English).
QString qsTemplateText(const wchar_t* german, const wchar_t* english);

// The icons of the client's dialogs: the dialog icon and the application icon.
inline constexpr DWORD kIdiDialog = 353;
inline constexpr DWORD kIdiApplication = 128;
