// Message-id ranges, message texts and the language settings.
//
// A library registers its range of ids with its module when it is loaded and
// removes it when it is unloaded; a text is looked up in the string table of
// the module that registered the id's range (the main program for ids outside
// every range), in exactly the language asked for, with fixed fallbacks and
// "%1" to "%4" filled in. No function here throws for a missing text.
//
// Thread safety: the range table and the process language are not locked;
// they are written at load, unload and start-up, and only read otherwise.
#pragma once

#include <string>

#include "fundel/language.h"
#include "fundel/message_id.h"
#include "win/types.h"

// Fundel's own file name, "Fundel64.dll" (see win/module.h for the mapping to
// the Linux file name).
extern const char* gpcDllNameBasic;

// The seven two-letter codes "xx", "de", "en", "fr", "it", "es", "nl".
extern const char* gppcLangShortA[7];
extern const wchar_t* gppcLangShortW[7];

// The process language, German (1) until set.
extern eLanguage geBasicLanguage;

// One registered range of message ids.
struct SErrorRange {
  DWORD uFirstID;
  DWORD uLastID;     // inclusive
  HINSTANCE hModule;  // null: the main program
  bool bAutoRemove;
};

// --- Range registry ---------------------------------------------------------

// Appends {first, first + count - 1, module, bAutoRemove}; no overlap check.
void SetErrorRange(void* module, DWORD first, DWORD count, bool bAutoRemove);
// The module is the loaded module of that file name (null when none is
// loaded: the main program); the entry is removed automatically (see
// DelErrorRange).
void SetErrorRange(const char* moduleFileName, DWORD first, DWORD count);
// Gives the first entry with exactly this range the new module; appends a new
// entry (flag clear) when there is none.
void SetErrorRangeOverwrite(void* module, DWORD first, DWORD count);
// Removes the most recent entry of the module, and an auto-remove entry that
// ends the table before and after; frees the table when it becomes empty.
void DelErrorRange(void* module);
// Does nothing; each library removes its own range when it unloads.
void ErrorRangeCleanUp();
// The module of the first entry (registration order) holding the id; null
// when none holds it or no table exists.
HINSTANCE hGetErrorModul(DWORD id);
// Number of entries in the range table (0 when it does not exist).
std::size_t uGetErrorRangeCount();

// --- Message texts ----------------------------------------------------------
// Every form ends in the same lookup. Pointer forms: a null pointer is no
// parameter. String forms: an empty string is no parameter. A placeholder
// whose parameter is absent stays in the text. The forms without a module
// take the module from hGetErrorModul(id).

bool oGetErrorText(HINSTANCE module, eLanguage language, std::string& out, MsgId id,
                   const char* p1 = nullptr, const char* p2 = nullptr, const char* p3 = nullptr,
                   const char* p4 = nullptr);
bool oGetErrorText(HINSTANCE module, eLanguage language, std::string& out, MsgId id, const std::string& p1);
bool oGetErrorText(HINSTANCE module, eLanguage language, std::string& out, MsgId id, const std::string& p1,
                   const std::string& p2);
bool oGetErrorText(HINSTANCE module, eLanguage language, std::string& out, MsgId id, const std::string& p1,
                   const std::string& p2, const std::string& p3);
bool oGetErrorText(HINSTANCE module, eLanguage language, std::string& out, MsgId id, const std::string& p1,
                   const std::string& p2, const std::string& p3, const std::string& p4);
bool oGetErrorText(eLanguage language, std::string& out, MsgId id, const char* p1 = nullptr,
                   const char* p2 = nullptr, const char* p3 = nullptr, const char* p4 = nullptr);
bool oGetErrorText(eLanguage language, std::string& out, MsgId id, const std::string& p1);
bool oGetErrorText(eLanguage language, std::string& out, MsgId id, const std::string& p1, const std::string& p2);
bool oGetErrorText(eLanguage language, std::string& out, MsgId id, const std::string& p1, const std::string& p2,
                   const std::string& p3);
bool oGetErrorText(eLanguage language, std::string& out, MsgId id, const std::string& p1, const std::string& p2,
                   const std::string& p3, const std::string& p4);

bool oGetErrorText(HINSTANCE module, eLanguage language, std::wstring& out, MsgId id,
                   const wchar_t* p1 = nullptr, const wchar_t* p2 = nullptr, const wchar_t* p3 = nullptr,
                   const wchar_t* p4 = nullptr);
bool oGetErrorText(HINSTANCE module, eLanguage language, std::wstring& out, MsgId id, const std::wstring& p1);
bool oGetErrorText(HINSTANCE module, eLanguage language, std::wstring& out, MsgId id, const std::wstring& p1,
                   const std::wstring& p2);
bool oGetErrorText(HINSTANCE module, eLanguage language, std::wstring& out, MsgId id, const std::wstring& p1,
                   const std::wstring& p2, const std::wstring& p3);
bool oGetErrorText(HINSTANCE module, eLanguage language, std::wstring& out, MsgId id, const std::wstring& p1,
                   const std::wstring& p2, const std::wstring& p3, const std::wstring& p4);
bool oGetErrorText(eLanguage language, std::wstring& out, MsgId id, const wchar_t* p1 = nullptr,
                   const wchar_t* p2 = nullptr, const wchar_t* p3 = nullptr, const wchar_t* p4 = nullptr);
bool oGetErrorText(eLanguage language, std::wstring& out, MsgId id, const std::wstring& p1);
bool oGetErrorText(eLanguage language, std::wstring& out, MsgId id, const std::wstring& p1,
                   const std::wstring& p2);
bool oGetErrorText(eLanguage language, std::wstring& out, MsgId id, const std::wstring& p1,
                   const std::wstring& p2, const std::wstring& p3);
bool oGetErrorText(eLanguage language, std::wstring& out, MsgId id, const std::wstring& p1,
                   const std::wstring& p2, const std::wstring& p3, const std::wstring& p4);

std::string sGetErrorTextA(HINSTANCE module, eLanguage language, MsgId id, const char* p1 = nullptr,
                           const char* p2 = nullptr, const char* p3 = nullptr, const char* p4 = nullptr);
std::string sGetErrorTextA(HINSTANCE module, eLanguage language, MsgId id, const std::string& p1);
std::string sGetErrorTextA(HINSTANCE module, eLanguage language, MsgId id, const std::string& p1,
                           const std::string& p2);
std::string sGetErrorTextA(HINSTANCE module, eLanguage language, MsgId id, const std::string& p1,
                           const std::string& p2, const std::string& p3);
std::string sGetErrorTextA(HINSTANCE module, eLanguage language, MsgId id, const std::string& p1,
                           const std::string& p2, const std::string& p3, const std::string& p4);
std::string sGetErrorTextA(eLanguage language, MsgId id, const char* p1 = nullptr, const char* p2 = nullptr,
                           const char* p3 = nullptr, const char* p4 = nullptr);
std::string sGetErrorTextA(eLanguage language, MsgId id, const std::string& p1);
std::string sGetErrorTextA(eLanguage language, MsgId id, const std::string& p1, const std::string& p2);
std::string sGetErrorTextA(eLanguage language, MsgId id, const std::string& p1, const std::string& p2,
                           const std::string& p3);
std::string sGetErrorTextA(eLanguage language, MsgId id, const std::string& p1, const std::string& p2,
                           const std::string& p3, const std::string& p4);

std::wstring sGetErrorTextW(HINSTANCE module, eLanguage language, MsgId id, const wchar_t* p1 = nullptr,
                            const wchar_t* p2 = nullptr, const wchar_t* p3 = nullptr, const wchar_t* p4 = nullptr);
std::wstring sGetErrorTextW(HINSTANCE module, eLanguage language, MsgId id, const std::wstring& p1);
std::wstring sGetErrorTextW(HINSTANCE module, eLanguage language, MsgId id, const std::wstring& p1,
                            const std::wstring& p2);
std::wstring sGetErrorTextW(HINSTANCE module, eLanguage language, MsgId id, const std::wstring& p1,
                            const std::wstring& p2, const std::wstring& p3);
std::wstring sGetErrorTextW(HINSTANCE module, eLanguage language, MsgId id, const std::wstring& p1,
                            const std::wstring& p2, const std::wstring& p3, const std::wstring& p4);
std::wstring sGetErrorTextW(eLanguage language, MsgId id, const wchar_t* p1 = nullptr, const wchar_t* p2 = nullptr,
                            const wchar_t* p3 = nullptr, const wchar_t* p4 = nullptr);
std::wstring sGetErrorTextW(eLanguage language, MsgId id, const std::wstring& p1);
std::wstring sGetErrorTextW(eLanguage language, MsgId id, const std::wstring& p1, const std::wstring& p2);
std::wstring sGetErrorTextW(eLanguage language, MsgId id, const std::wstring& p1, const std::wstring& p2,
                            const std::wstring& p3);
std::wstring sGetErrorTextW(eLanguage language, MsgId id, const std::wstring& p1, const std::wstring& p2,
                            const std::wstring& p3, const std::wstring& p4);

// Replaces "\" "n" by a line feed, then "%1" to "%4" by the parameters given
// and not empty, each scan resuming after the inserted text (so it never loops).
void ReplParam(std::string& text, const char* p1, const char* p2, const char* p3, const char* p4);
void ReplParam(std::wstring& text, const wchar_t* p1, const wchar_t* p2, const wchar_t* p3, const wchar_t* p4);

// The system's text for the calling thread's last error (errno), in German
// when the process language is German and the system has German texts, else
// English; "last error text could not be determined! (ErrorID = <n>)" when the
// system has no text for it.
std::string sGetLastErrorTextA();
std::wstring sGetLastErrorTextW();

// --- Languages --------------------------------------------------------------

// The Windows language id of a language: 0 for neutral, 1033, 1036, else 1031.
LANGID uGetBasicLangID(eLanguage language);

// Hook through which the dates library reloads its date-locale records when
// SetBasicLanguage is asked to (bLoadLocaleFormats); the argument is the
// Windows language id. Until one is installed, the request is recorded only.
using PFN_ReloadLocaleFormats = void (*)(LANGID langId);
void SetLocaleFormatReloader(PFN_ReloadLocaleFormats reloader);

// Sets the process language; with bLoadLocaleFormats also reloads, forced, the
// date-locale records for the language's Windows id.
void SetBasicLanguage(eLanguage language, bool bLoadLocaleFormats);
eLanguage eGetBasicLanguage();
// "de", "en", "fr" for 1, 2, 3; "xx" otherwise.
const char* pcGetBasicLanguage();
// The calling thread's locale: 0 for neutral, 1033, 1036, else 1031.
void SetThreadLang(eLanguage language);
// The calling thread's UI language: 1031 for 1, 1033 for anything else.
void SetUILanguage(DWORD language);
// The language of the user's default locale by its first two letters, or the
// default given.
eLanguage eGetUserLang(eLanguage defaultLanguage);
// Position of the code among gppcLangShortA/W (exact comparison), -1 if none;
// the code must not be null.
int iGetLangID(const char* code);
int iGetLangID(const wchar_t* code);
