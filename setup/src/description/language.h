// The texts of the wizard pages: the language file res/Language.xml beside
// the installer and the base document built into the library, looked up by
// key in the language of the setup variable Language ("xx" serves all).
#pragma once

#include <string>
#include <vector>

class QAbstractButton;
class QIcon;

// Loads both documents and sets the variables of the language file's Params
// element; false after a reported error.
bool oLoadLanguageFiles();
// The text of a key in the current language, else its neutral text, else
// empty; cut to 2047 characters. The result is one buffer per thread, valid
// until the thread's next lookup.
const char* pcGetText(const char* key);
const char* pcGetText(const std::string& key);
// The text of the current page's name followed by the key.
const char* pcGetPageText(const char* key);
// The base document's text.
void LoadBaseLanguageText(std::wstring& text);
// The icon as the button's image at 16 x 16, also when it is disabled.
void SetButtonIcon(QAbstractButton& button, const QIcon& icon);
// The bitmap of an icon name of the dialog description.
unsigned uIconBitmapId(const std::string& iconName);
std::string sLastOf(const std::vector<std::string>& list);
// Drops both documents.
void FreeLanguageFiles();
