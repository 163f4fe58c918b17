// Module handles and per-module string tables, in place of Windows resources.
//
// Every shared library of the system registers itself once when it is loaded
// (from its constructor function) with its Windows file name ("Fundel64.dll"),
// its Linux file name ("libFundel.so") and its string table, and unregisters
// when it is unloaded. The main program registers its own table as the null
// module. Lookups are by module, Windows language id and message id.
//
// Thread safety: registration and lookup may run on any thread; a module must
// not be unregistered while another thread still uses its handle.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "win/types.h"

// One message of a string table, in the two languages every library carries.
// A null or empty text means the id has no text in that language.
struct SStringTableRow {
  DWORD uId;
  const wchar_t* pcGerman;   // language 1031
  const wchar_t* pcEnglish;  // language 1033
};

// Registers a loaded module. The rows must outlive the registration. Returns
// the module's handle; never null.
HINSTANCE RegisterModule(std::string_view windowsName, std::string_view linuxName,
                         std::span<const SStringTableRow> rows);

// Removes a module registered by RegisterModule; the handle is invalid afterwards.
void UnregisterModule(HINSTANCE module);

// Installs the main program's own string table (the null module). Replaces an
// earlier one; an empty span removes it.
void SetMainStringTable(std::span<const SStringTableRow> rows);

// The handle of a loaded module by file name: its Windows name ("Fundel64.dll")
// or its Linux name ("libFundel.so"), compared without case, any folder part
// ignored. Null when no loaded module has that name (and for a null name, which
// on Windows names the main program; here the main program is the null module).
HINSTANCE GetModuleHandleA(const char* name);
HINSTANCE GetModuleHandleW(const wchar_t* name);

// The Windows file name a module was registered with; empty for null.
std::string sGetModuleWindowsName(HINSTANCE module);
// The Linux file name a module was registered with; empty for null.
std::string sGetModuleLinuxName(HINSTANCE module);

// Looks up text `id` of `module` (null: the main program) in the language
// `langId` (1031, 1033, or 0 for the platform's choice: the thread's UI
// language, then the user's default language, then English, then German).
// Returns false when the module has no text of that id in that language or
// its text is empty. Units are copied as stored (UTF-16 units in wchar_t).
bool oLoadModuleString(HINSTANCE module, LANGID langId, DWORD id, std::wstring& text);

// Thread locale and thread user-interface language (per calling thread).
// Both start as 0, meaning "not set".
void SetThreadLocale(LCID locale);
LCID GetThreadLocale();
void SetThreadUILanguage(LANGID language);
LANGID GetThreadUILanguage();

// The Windows language id of the user's default locale, from the locale
// environment (LC_ALL, LC_MESSAGES, LANG): "de..." 1031, "fr..." 1036,
// "en..." 1033; 1033 when none of them says.
LANGID GetUserDefaultUILanguage();

// The user's default locale name in Windows form ("de-DE", "en-US"), from the
// same environment; "en-US" when it names none.
std::wstring sGetUserDefaultLocaleName();
