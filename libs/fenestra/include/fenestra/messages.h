// Message functions by message id and language: error, warning, information
// and question boxes in three layers (explicit module, language and caption;
// by id with the user language and the box title; by id with string
// parameters), the user language, the title of all boxes and balloons.
//
// The o functions show the box and return false; the i functions return the
// button pressed (IDOK 1, IDCANCEL 2, IDYES 6, IDNO 7). A box asked for off
// the application's thread runs on it through a blocking queued call; without
// a QApplication the text goes to standard error and questions answer No (Yes
// and No boxes) or Cancel.
#pragma once

#include <string>

#include "fenestra/wnd.h"
#include "fundel/exception.h"
#include "fundel/language.h"
#include "fundel/message_id.h"
#include "win/types.h"

class QIcon;

constexpr UINT MB_OK = 0x00;
constexpr UINT MB_OKCANCEL = 0x01;
constexpr UINT MB_YESNOCANCEL = 0x03;
constexpr UINT MB_YESNO = 0x04;
constexpr UINT MB_ICONERROR = 0x10;
constexpr UINT MB_ICONQUESTION = 0x20;
constexpr UINT MB_ICONWARNING = 0x30;
constexpr UINT MB_ICONINFORMATION = 0x40;
constexpr UINT MB_DEFBUTTON2 = 0x100;
constexpr UINT MB_DEFBUTTON3 = 0x200;

constexpr DWORD NIIF_INFO = 1;
constexpr DWORD NIIF_WARNING = 2;
constexpr DWORD NIIF_ERROR = 3;

// The language id of a box's buttons: 1 -> 1031, 2 -> 1033, 3 -> 1036,
// anything else 1024 (the user's default language).
LANGID uGetMsgBoxLangID(eLanguage language);

// The system's message box: text, caption, style (MB_...), button language.
// Owner: the active window, else none. Returns the button's code.
int MessageBoxExW(const wchar_t* text, const wchar_t* caption, UINT style, LANGID language);

// Replaces the box (null: the standard one), e.g. where a program answers its
// boxes itself. Returns the previous one.
using PFN_MessageBoxExW = int (*)(const wchar_t* text, const wchar_t* caption, UINT style, LANGID language);
PFN_MessageBoxExW SetMessageBoxFunction(PFN_MessageBoxExW function);

// --- The global settings ----------------------------------------------------

// Sets the user language and passes both arguments to SetBasicLanguage.
void SetUserLanguage(eLanguage language, bool bLoadLocaleFormats);
eLanguage eGetUserLanguage();
// Copies the title of all boxes (null: empty).
void SetMsgBoxTitle(const wchar_t* title);
const wchar_t* pcGetMsgBoxTitle();

// --- Message boxes by id ----------------------------------------------------

// MB_ICONERROR
bool oErrorMsg(HINSTANCE module, eLanguage language, const wchar_t* caption, MsgId id, const wchar_t* p1 = nullptr, const wchar_t* p2 = nullptr, const wchar_t* p3 = nullptr, const wchar_t* p4 = nullptr);
bool oErrorMsg(MsgId id, const wchar_t* p1 = nullptr, const wchar_t* p2 = nullptr, const wchar_t* p3 = nullptr, const wchar_t* p4 = nullptr);
bool oErrorMsg(MsgId id, const std::wstring& s1);
bool oErrorMsg(MsgId id, const std::wstring& s1, const std::wstring& s2);
bool oErrorMsg(MsgId id, const std::wstring& s1, const std::wstring& s2, const std::wstring& s3);
bool oErrorMsg(MsgId id, const std::wstring& s1, const std::wstring& s2, const std::wstring& s3, const std::wstring& s4);

// MB_ICONWARNING
bool oErrorWarn(HINSTANCE module, eLanguage language, const wchar_t* caption, MsgId id, const wchar_t* p1 = nullptr, const wchar_t* p2 = nullptr, const wchar_t* p3 = nullptr, const wchar_t* p4 = nullptr);
bool oErrorWarn(MsgId id, const wchar_t* p1 = nullptr, const wchar_t* p2 = nullptr, const wchar_t* p3 = nullptr, const wchar_t* p4 = nullptr);
bool oErrorWarn(MsgId id, const std::wstring& s1);
bool oErrorWarn(MsgId id, const std::wstring& s1, const std::wstring& s2);
bool oErrorWarn(MsgId id, const std::wstring& s1, const std::wstring& s2, const std::wstring& s3);
bool oErrorWarn(MsgId id, const std::wstring& s1, const std::wstring& s2, const std::wstring& s3, const std::wstring& s4);

// MB_ICONINFORMATION
bool oErrorInfo(HINSTANCE module, eLanguage language, const wchar_t* caption, MsgId id, const wchar_t* p1 = nullptr, const wchar_t* p2 = nullptr, const wchar_t* p3 = nullptr, const wchar_t* p4 = nullptr);
bool oErrorInfo(MsgId id, const wchar_t* p1 = nullptr, const wchar_t* p2 = nullptr, const wchar_t* p3 = nullptr, const wchar_t* p4 = nullptr);
bool oErrorInfo(MsgId id, const std::wstring& s1);
bool oErrorInfo(MsgId id, const std::wstring& s1, const std::wstring& s2);
bool oErrorInfo(MsgId id, const std::wstring& s1, const std::wstring& s2, const std::wstring& s3);
bool oErrorInfo(MsgId id, const std::wstring& s1, const std::wstring& s2, const std::wstring& s3, const std::wstring& s4);

// MB_ICONQUESTION | MB_YESNO
int iErrorAsk(HINSTANCE module, eLanguage language, const wchar_t* caption, MsgId id, const wchar_t* p1 = nullptr, const wchar_t* p2 = nullptr, const wchar_t* p3 = nullptr, const wchar_t* p4 = nullptr);
int iErrorAsk(MsgId id, const wchar_t* p1 = nullptr, const wchar_t* p2 = nullptr, const wchar_t* p3 = nullptr, const wchar_t* p4 = nullptr);
int iErrorAsk(MsgId id, const std::wstring& s1);
int iErrorAsk(MsgId id, const std::wstring& s1, const std::wstring& s2);
int iErrorAsk(MsgId id, const std::wstring& s1, const std::wstring& s2, const std::wstring& s3);
int iErrorAsk(MsgId id, const std::wstring& s1, const std::wstring& s2, const std::wstring& s3, const std::wstring& s4);

// MB_ICONQUESTION | MB_YESNOCANCEL
int iErrorAskCancel(HINSTANCE module, eLanguage language, const wchar_t* caption, MsgId id, const wchar_t* p1 = nullptr, const wchar_t* p2 = nullptr, const wchar_t* p3 = nullptr, const wchar_t* p4 = nullptr);
int iErrorAskCancel(MsgId id, const wchar_t* p1 = nullptr, const wchar_t* p2 = nullptr, const wchar_t* p3 = nullptr, const wchar_t* p4 = nullptr);
int iErrorAskCancel(MsgId id, const std::wstring& s1);
int iErrorAskCancel(MsgId id, const std::wstring& s1, const std::wstring& s2);
int iErrorAskCancel(MsgId id, const std::wstring& s1, const std::wstring& s2, const std::wstring& s3);
int iErrorAskCancel(MsgId id, const std::wstring& s1, const std::wstring& s2, const std::wstring& s3, const std::wstring& s4);

// MB_ICONWARNING | MB_OKCANCEL
int iErrorOKCancel(HINSTANCE module, eLanguage language, const wchar_t* caption, MsgId id, const wchar_t* p1 = nullptr, const wchar_t* p2 = nullptr, const wchar_t* p3 = nullptr, const wchar_t* p4 = nullptr);
int iErrorOKCancel(MsgId id, const wchar_t* p1 = nullptr, const wchar_t* p2 = nullptr, const wchar_t* p3 = nullptr, const wchar_t* p4 = nullptr);
int iErrorOKCancel(MsgId id, const std::wstring& s1);
int iErrorOKCancel(MsgId id, const std::wstring& s1, const std::wstring& s2);
int iErrorOKCancel(MsgId id, const std::wstring& s1, const std::wstring& s2, const std::wstring& s3);
int iErrorOKCancel(MsgId id, const std::wstring& s1, const std::wstring& s2, const std::wstring& s3, const std::wstring& s4);

// MB_ICONINFORMATION | MB_OKCANCEL
int iErrorInfoOKCancel(HINSTANCE module, eLanguage language, const wchar_t* caption, MsgId id, const wchar_t* p1 = nullptr, const wchar_t* p2 = nullptr, const wchar_t* p3 = nullptr, const wchar_t* p4 = nullptr);
int iErrorInfoOKCancel(MsgId id, const wchar_t* p1 = nullptr, const wchar_t* p2 = nullptr, const wchar_t* p3 = nullptr, const wchar_t* p4 = nullptr);
int iErrorInfoOKCancel(MsgId id, const std::wstring& s1);
int iErrorInfoOKCancel(MsgId id, const std::wstring& s1, const std::wstring& s2);
int iErrorInfoOKCancel(MsgId id, const std::wstring& s1, const std::wstring& s2, const std::wstring& s3);
int iErrorInfoOKCancel(MsgId id, const std::wstring& s1, const std::wstring& s2, const std::wstring& s3, const std::wstring& s4);
// The exception's text in the user language with the box title, as an error.
bool oErrorMsg(const CVXExceptionW& error);
// The exception's text from that module in that language, with the caption.
bool oErrorMsg(HINSTANCE module, eLanguage language, const wchar_t* caption, const CVXExceptionW& error);

// The text unchanged, with the style, in the basic library's language.
int iErrorMsgBox(const wchar_t* caption, const wchar_t* text, int style);
int iErrorMsgBox(const wchar_t* text, int style);

// Writes the message text and a line feed to standard output (UTF-8); no box.
bool oErrorPrt(HINSTANCE module, eLanguage language, MsgId id, const wchar_t* p1 = nullptr,
               const wchar_t* p2 = nullptr, const wchar_t* p3 = nullptr, const wchar_t* p4 = nullptr);
bool oErrorPrt(MsgId id, const wchar_t* p1 = nullptr, const wchar_t* p2 = nullptr, const wchar_t* p3 = nullptr,
               const wchar_t* p4 = nullptr);

// --- Balloons ---------------------------------------------------------------

// Shows a balloon from the window's icon in the notification area, adding the
// icon (tip cut to 127 characters) on the first call for the window. Title,
// text cut to 63 and 255 characters; the balloon icon when given, else the
// info flags (NIIF_...). Nothing happens where there is no tray.
void ShowBalloon(CWnd* window, const QIcon& icon, const wchar_t* title, const wchar_t* text, const wchar_t* tip,
                 DWORD infoFlags, const QIcon& balloonIcon);
// The same with both icons by the library's icon ids (0: none).
void ShowBalloon(CWnd* window, DWORD iconId, const wchar_t* title, const wchar_t* text, const wchar_t* tip,
                 DWORD infoFlags, DWORD balloonIconId);
