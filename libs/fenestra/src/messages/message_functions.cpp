// Message functions: the globals and the three layers of each kind.
#include <cstdio>
#include <string>

#include "fenestra/messages.h"
#include "fundel/messages.h"
#include "win/utf8.h"

namespace {
// Language of the short overloads, which take no language argument. It stays German until
// SetUserLanguage is called.
eLanguage geUserLanguage = eLangGerman;
std::wstring gsMsgBoxTitle;

// Common path of the message kinds that show a box by id: it builds the text from the id and its
// parameters, then shows it. The same language selects the text and, through uGetMsgBoxLangID, the
// button captions. The result is the code of the chosen button.
int iShowById(HINSTANCE module, eLanguage language, const wchar_t* caption, MsgId id, const wchar_t* p1,
              const wchar_t* p2, const wchar_t* p3, const wchar_t* p4, UINT style) {
  std::wstring text = sGetErrorTextW(module, language, id, p1, p2, p3, p4);
  return MessageBoxExW(text.c_str(), caption, style, uGetMsgBoxLangID(language));
}
}  // namespace

LANGID uGetMsgBoxLangID(eLanguage language) {
  switch (language) {
    case eLangGerman: return LANG_ID_GERMAN;
    case eLangEnglish: return LANG_ID_ENGLISH;
    // French keeps its own id for a replaced box function; DescribeBox gives it English captions.
    case eLangFrench: return LANG_ID_FRENCH;
    // Other languages leave the choice to the user's default: 1024 is resolved in DescribeBox.
    default: return 1024;
  }
}

// Sets two languages that must stay in step: the short overloads read geUserLanguage, while
// iErrorMsgBox takes its captions from the basic language. Changing just one could mix a text in
// one language with buttons in another.
void SetUserLanguage(eLanguage language, bool bLoadLocaleFormats) {
  geUserLanguage = language;
  SetBasicLanguage(language, bLoadLocaleFormats);
}

eLanguage eGetUserLanguage() { return geUserLanguage; }

// Null gives an empty title, since assigning a null pointer to a std::wstring is not allowed.
void SetMsgBoxTitle(const wchar_t* title) { gsMsgBoxTitle = title ? title : L""; }

// The pointer refers to the global string, so it may dangle after the next SetMsgBoxTitle; copy
// the text to keep it longer.
const wchar_t* pcGetMsgBoxTitle() { return gsMsgBoxTitle.c_str(); }

// The result is false whatever button was pressed, so a caller can report an error and fail in one
// statement: return oErrorMsg(...).
bool oErrorMsg(HINSTANCE module, eLanguage language, const wchar_t* caption, MsgId id, const wchar_t* p1, const wchar_t* p2, const wchar_t* p3, const wchar_t* p4) {
  iShowById(module, language, caption, id, p1, p2, p3, p4, MB_ICONERROR);
  return false;
}
// Middle layer: it finds the module from the message id and adds the user language and the global
// title, then calls the full form. The other kinds below are layered in the same way.
bool oErrorMsg(MsgId id, const wchar_t* p1, const wchar_t* p2, const wchar_t* p3, const wchar_t* p4) {
  return oErrorMsg(hGetErrorModul(id), geUserLanguage, pcGetMsgBoxTitle(), id, p1, p2, p3, p4);
}
// The string overloads pass null for the parameters they lack. The pointers come from the caller's
// strings, which outlive the call, and the box is finished before it returns.
bool oErrorMsg(MsgId id, const std::wstring& s1) { return oErrorMsg(id, s1.c_str(), nullptr, nullptr, nullptr); }
bool oErrorMsg(MsgId id, const std::wstring& s1, const std::wstring& s2) { return oErrorMsg(id, s1.c_str(), s2.c_str(), nullptr, nullptr); }
bool oErrorMsg(MsgId id, const std::wstring& s1, const std::wstring& s2, const std::wstring& s3) { return oErrorMsg(id, s1.c_str(), s2.c_str(), s3.c_str(), nullptr); }
// The c_str() arguments match the const wchar_t* overload exactly, whereas this overload would
// need conversions to std::wstring. The call therefore reaches the middle layer and does not
// recurse.
bool oErrorMsg(MsgId id, const std::wstring& s1, const std::wstring& s2, const std::wstring& s3, const std::wstring& s4) { return oErrorMsg(id, s1.c_str(), s2.c_str(), s3.c_str(), s4.c_str()); }
// Differs from oErrorMsg in the icon alone; a warning also returns false, so do not use this form
// where the caller should carry on upon true.
bool oErrorWarn(HINSTANCE module, eLanguage language, const wchar_t* caption, MsgId id, const wchar_t* p1, const wchar_t* p2, const wchar_t* p3, const wchar_t* p4) {
  iShowById(module, language, caption, id, p1, p2, p3, p4, MB_ICONWARNING);
  return false;
}
bool oErrorWarn(MsgId id, const wchar_t* p1, const wchar_t* p2, const wchar_t* p3, const wchar_t* p4) {
  return oErrorWarn(hGetErrorModul(id), geUserLanguage, pcGetMsgBoxTitle(), id, p1, p2, p3, p4);
}
bool oErrorWarn(MsgId id, const std::wstring& s1) { return oErrorWarn(id, s1.c_str(), nullptr, nullptr, nullptr); }
bool oErrorWarn(MsgId id, const std::wstring& s1, const std::wstring& s2) { return oErrorWarn(id, s1.c_str(), s2.c_str(), nullptr, nullptr); }
bool oErrorWarn(MsgId id, const std::wstring& s1, const std::wstring& s2, const std::wstring& s3) { return oErrorWarn(id, s1.c_str(), s2.c_str(), s3.c_str(), nullptr); }
bool oErrorWarn(MsgId id, const std::wstring& s1, const std::wstring& s2, const std::wstring& s3, const std::wstring& s4) { return oErrorWarn(id, s1.c_str(), s2.c_str(), s3.c_str(), s4.c_str()); }
// Returns false even though it merely informs; the value says nothing about success or about the
// user's answer.
bool oErrorInfo(HINSTANCE module, eLanguage language, const wchar_t* caption, MsgId id, const wchar_t* p1, const wchar_t* p2, const wchar_t* p3, const wchar_t* p4) {
  iShowById(module, language, caption, id, p1, p2, p3, p4, MB_ICONINFORMATION);
  return false;
}
bool oErrorInfo(MsgId id, const wchar_t* p1, const wchar_t* p2, const wchar_t* p3, const wchar_t* p4) {
  return oErrorInfo(hGetErrorModul(id), geUserLanguage, pcGetMsgBoxTitle(), id, p1, p2, p3, p4);
}
bool oErrorInfo(MsgId id, const std::wstring& s1) { return oErrorInfo(id, s1.c_str(), nullptr, nullptr, nullptr); }
bool oErrorInfo(MsgId id, const std::wstring& s1, const std::wstring& s2) { return oErrorInfo(id, s1.c_str(), s2.c_str(), nullptr, nullptr); }
bool oErrorInfo(MsgId id, const std::wstring& s1, const std::wstring& s2, const std::wstring& s3) { return oErrorInfo(id, s1.c_str(), s2.c_str(), s3.c_str(), nullptr); }
bool oErrorInfo(MsgId id, const std::wstring& s1, const std::wstring& s2, const std::wstring& s3, const std::wstring& s4) { return oErrorInfo(id, s1.c_str(), s2.c_str(), s3.c_str(), s4.c_str()); }
// Answers IDYES or IDNO from the standard box. Both are nonzero, so compare the result with IDYES
// instead of testing it as a bool. The box has no Escape answer, and without a widget application
// the result is IDNO.
int iErrorAsk(HINSTANCE module, eLanguage language, const wchar_t* caption, MsgId id, const wchar_t* p1, const wchar_t* p2, const wchar_t* p3, const wchar_t* p4) {
  return iShowById(module, language, caption, id, p1, p2, p3, p4, MB_ICONQUESTION | MB_YESNO);
}
int iErrorAsk(MsgId id, const wchar_t* p1, const wchar_t* p2, const wchar_t* p3, const wchar_t* p4) {
  return iErrorAsk(hGetErrorModul(id), geUserLanguage, pcGetMsgBoxTitle(), id, p1, p2, p3, p4);
}
int iErrorAsk(MsgId id, const std::wstring& s1) { return iErrorAsk(id, s1.c_str(), nullptr, nullptr, nullptr); }
int iErrorAsk(MsgId id, const std::wstring& s1, const std::wstring& s2) { return iErrorAsk(id, s1.c_str(), s2.c_str(), nullptr, nullptr); }
int iErrorAsk(MsgId id, const std::wstring& s1, const std::wstring& s2, const std::wstring& s3) { return iErrorAsk(id, s1.c_str(), s2.c_str(), s3.c_str(), nullptr); }
int iErrorAsk(MsgId id, const std::wstring& s1, const std::wstring& s2, const std::wstring& s3, const std::wstring& s4) { return iErrorAsk(id, s1.c_str(), s2.c_str(), s3.c_str(), s4.c_str()); }
// Adds a third answer to iErrorAsk: Escape gives IDCANCEL, and so does a run without a widget
// application. Callers have to tell IDNO from IDCANCEL.
int iErrorAskCancel(HINSTANCE module, eLanguage language, const wchar_t* caption, MsgId id, const wchar_t* p1, const wchar_t* p2, const wchar_t* p3, const wchar_t* p4) {
  return iShowById(module, language, caption, id, p1, p2, p3, p4, MB_ICONQUESTION | MB_YESNOCANCEL);
}
int iErrorAskCancel(MsgId id, const wchar_t* p1, const wchar_t* p2, const wchar_t* p3, const wchar_t* p4) {
  return iErrorAskCancel(hGetErrorModul(id), geUserLanguage, pcGetMsgBoxTitle(), id, p1, p2, p3, p4);
}
int iErrorAskCancel(MsgId id, const std::wstring& s1) { return iErrorAskCancel(id, s1.c_str(), nullptr, nullptr, nullptr); }
int iErrorAskCancel(MsgId id, const std::wstring& s1, const std::wstring& s2) { return iErrorAskCancel(id, s1.c_str(), s2.c_str(), nullptr, nullptr); }
int iErrorAskCancel(MsgId id, const std::wstring& s1, const std::wstring& s2, const std::wstring& s3) { return iErrorAskCancel(id, s1.c_str(), s2.c_str(), s3.c_str(), nullptr); }
int iErrorAskCancel(MsgId id, const std::wstring& s1, const std::wstring& s2, const std::wstring& s3, const std::wstring& s4) { return iErrorAskCancel(id, s1.c_str(), s2.c_str(), s3.c_str(), s4.c_str()); }
// No default button flag is passed, so Enter starts out on OK, while Escape and the unattended
// case give IDCANCEL. An action that depends on IDOK is thus not confirmed when nobody can answer.
int iErrorOKCancel(HINSTANCE module, eLanguage language, const wchar_t* caption, MsgId id, const wchar_t* p1, const wchar_t* p2, const wchar_t* p3, const wchar_t* p4) {
  return iShowById(module, language, caption, id, p1, p2, p3, p4, MB_ICONWARNING | MB_OKCANCEL);
}
int iErrorOKCancel(MsgId id, const wchar_t* p1, const wchar_t* p2, const wchar_t* p3, const wchar_t* p4) {
  return iErrorOKCancel(hGetErrorModul(id), geUserLanguage, pcGetMsgBoxTitle(), id, p1, p2, p3, p4);
}
int iErrorOKCancel(MsgId id, const std::wstring& s1) { return iErrorOKCancel(id, s1.c_str(), nullptr, nullptr, nullptr); }
int iErrorOKCancel(MsgId id, const std::wstring& s1, const std::wstring& s2) { return iErrorOKCancel(id, s1.c_str(), s2.c_str(), nullptr, nullptr); }
int iErrorOKCancel(MsgId id, const std::wstring& s1, const std::wstring& s2, const std::wstring& s3) { return iErrorOKCancel(id, s1.c_str(), s2.c_str(), s3.c_str(), nullptr); }
int iErrorOKCancel(MsgId id, const std::wstring& s1, const std::wstring& s2, const std::wstring& s3, const std::wstring& s4) { return iErrorOKCancel(id, s1.c_str(), s2.c_str(), s3.c_str(), s4.c_str()); }
// The same buttons and answers as iErrorOKCancel, with the information icon in place of the
// warning.
int iErrorInfoOKCancel(HINSTANCE module, eLanguage language, const wchar_t* caption, MsgId id, const wchar_t* p1, const wchar_t* p2, const wchar_t* p3, const wchar_t* p4) {
  return iShowById(module, language, caption, id, p1, p2, p3, p4, MB_ICONINFORMATION | MB_OKCANCEL);
}
int iErrorInfoOKCancel(MsgId id, const wchar_t* p1, const wchar_t* p2, const wchar_t* p3, const wchar_t* p4) {
  return iErrorInfoOKCancel(hGetErrorModul(id), geUserLanguage, pcGetMsgBoxTitle(), id, p1, p2, p3, p4);
}
int iErrorInfoOKCancel(MsgId id, const std::wstring& s1) { return iErrorInfoOKCancel(id, s1.c_str(), nullptr, nullptr, nullptr); }
int iErrorInfoOKCancel(MsgId id, const std::wstring& s1, const std::wstring& s2) { return iErrorInfoOKCancel(id, s1.c_str(), s2.c_str(), nullptr, nullptr); }
int iErrorInfoOKCancel(MsgId id, const std::wstring& s1, const std::wstring& s2, const std::wstring& s3) { return iErrorInfoOKCancel(id, s1.c_str(), s2.c_str(), s3.c_str(), nullptr); }
int iErrorInfoOKCancel(MsgId id, const std::wstring& s1, const std::wstring& s2, const std::wstring& s3, const std::wstring& s4) { return iErrorInfoOKCancel(id, s1.c_str(), s2.c_str(), s3.c_str(), s4.c_str()); }
// Takes the text in the user language but shows it through iErrorMsgBox, whose captions follow the
// basic language; SetUserLanguage keeps the two together.
bool oErrorMsg(const CVXExceptionW& error) {
  std::wstring text = error.sGetMsg(static_cast<DWORD>(geUserLanguage));
  iErrorMsgBox(pcGetMsgBoxTitle(), text.c_str(), MB_ICONERROR);
  return false;
}

bool oErrorMsg(HINSTANCE module, eLanguage language, const wchar_t* caption, const CVXExceptionW& error) {
  std::wstring text = error.sGetMsg(module, language);
  // Calls MessageBoxExW directly because iErrorMsgBox would use the basic language for the
  // captions instead of the one passed in.
  MessageBoxExW(text.c_str(), caption, MB_ICONERROR, uGetMsgBoxLangID(language));
  return false;
}

// For finished texts with no message id. The caption comes before the text here, the reverse of
// MessageBoxExW, so the two arguments are swapped in the call.
int iErrorMsgBox(const wchar_t* caption, const wchar_t* text, int style) {
  return MessageBoxExW(text, caption, static_cast<UINT>(style), uGetMsgBoxLangID(eGetBasicLanguage()));
}

int iErrorMsgBox(const wchar_t* text, int style) { return iErrorMsgBox(pcGetMsgBoxTitle(), text, style); }

// Console counterpart of oErrorMsg: it writes the message to stdout as UTF-8 with a line end. It
// shows no box, so a function set by SetMessageBoxFunction does not see it.
bool oErrorPrt(HINSTANCE module, eLanguage language, MsgId id, const wchar_t* p1, const wchar_t* p2,
               const wchar_t* p3, const wchar_t* p4) {
  std::string line = sUtf16ToUtf8(sGetErrorTextW(module, language, id, p1, p2, p3, p4));
  line.push_back('\n');
  std::fputs(line.c_str(), stdout);
  // Flushed at once, so the line is not held in the buffer when stdout goes to a file or a pipe.
  std::fflush(stdout);
  return false;
}

// Fills in module and language like the other short forms; no title is needed for a printed line.
bool oErrorPrt(MsgId id, const wchar_t* p1, const wchar_t* p2, const wchar_t* p3, const wchar_t* p4) {
  return oErrorPrt(hGetErrorModul(id), geUserLanguage, id, p1, p2, p3, p4);
}
