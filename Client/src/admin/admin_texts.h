// What the administration dialogs share: their texts in the user's
// language, the shown form of multi-line cell texts, and the class icons of
// the project lists.
#pragma once

#include <QIcon>

#include <string>

#include "win/types.h"

bool oAdminEnglish();
// The message text of the id in the user-interface language.
std::wstring sAdminText(DWORD id, const std::wstring& parameter = {});
// A cell text with line breaks as the pilcrow sign and tabs as blanks; null gives "".
std::wstring sShownText(const wchar_t* text);
// The icon of a class button (bit 1 no DTD, 2 simple DTD, 4 S1000D), drawn.
QIcon ProjectClassIcon(unsigned classBit);
