/*
 * Turns a Windows message box style and a language into an SBoxKind, without showing anything.
 * MessageBoxExW runs its box from the result, or answers from it when there is no widget
 * application. For example, MB_ICONQUESTION | MB_YESNO | MB_DEFBUTTON2 gives the question icon,
 * Yes and No, and IDNO as default.
 */
#include "box_kind.h"

#include "fenestra/messages.h"
#include "fenestra/wnd.h"
#include "win/module.h"

SBoxKind DescribeBox(UINT style, LANGID language) {
  if (language == 1024) language = GetUserDefaultUILanguage();
  const bool german = language == LANG_ID_GERMAN;
  const std::wstring ok = L"OK";
  const std::wstring cancel = german ? L"Abbrechen" : L"Cancel";
  const std::wstring yes = german ? L"&Ja" : L"&Yes";
  const std::wstring no = german ? L"&Nein" : L"&No";

  SBoxKind kind;
  switch (style & 0xF0) {
    case MB_ICONERROR: kind.eIcon = eBoxIcon::Error; break;
    case MB_ICONQUESTION: kind.eIcon = eBoxIcon::Question; break;
    case MB_ICONWARNING: kind.eIcon = eBoxIcon::Warning; break;
    case MB_ICONINFORMATION: kind.eIcon = eBoxIcon::Information; break;
    default: break;
  }
  switch (style & 0x0F) {
    case MB_OKCANCEL:
      kind.buttons = {{IDOK, ok}, {IDCANCEL, cancel}};
      kind.iEscape = kind.iUnattended = IDCANCEL;
      break;
    case MB_YESNOCANCEL:
      kind.buttons = {{IDYES, yes}, {IDNO, no}, {IDCANCEL, cancel}};
      kind.iEscape = kind.iUnattended = IDCANCEL;
      break;
    case MB_YESNO:
      kind.buttons = {{IDYES, yes}, {IDNO, no}};
      kind.iEscape = 0;  // a Yes/No box cannot be escaped
      kind.iUnattended = IDNO;
      break;
    // Button sets without a case of their own also get the single OK.
    default:
      kind.buttons = {{IDOK, ok}};
      kind.iEscape = kind.iUnattended = IDOK;
      break;
  }
  std::size_t def = (style & MB_DEFBUTTON3) ? 2 : (style & MB_DEFBUTTON2) ? 1 : 0;
  // A default beyond the last button falls back to the first: MB_OKCANCEL | MB_DEFBUTTON3 gives
  // index 2 of 2 buttons, so IDOK.
  if (def >= kind.buttons.size()) def = 0;
  kind.iDefault = kind.buttons[def].iCode;
  return kind;
}
