/*
 * Computes an SBoxSpec from the bit groups of a Windows message box style, with captions picked by
 * language. The low four bits choose the buttons, the next four the icon, and higher bits the
 * default button.
 */
#include "box_spec.h"

#include "fenestra/messages.h"
#include "fenestra/wnd.h"
#include "win/module.h"

SBoxSpec DescribeBox(UINT style, LANGID language) {
  // Resolved before the comparison below, so that a German user default yields German captions.
  if (language == 1024) language = GetUserDefaultUILanguage();
  const bool german = language == LANG_ID_GERMAN;
  const std::wstring ok = L"OK";
  const std::wstring cancel = german ? L"Abbrechen" : L"Cancel";
  const std::wstring yes = german ? L"&Ja" : L"&Yes";
  const std::wstring no = german ? L"&Nein" : L"&No";

  SBoxSpec spec;
  switch (style & 0xF0) {
    case MB_ICONERROR: spec.eIcon = eBoxIcon::Error; break;
    case MB_ICONQUESTION: spec.eIcon = eBoxIcon::Question; break;
    case MB_ICONWARNING: spec.eIcon = eBoxIcon::Warning; break;
    case MB_ICONINFORMATION: spec.eIcon = eBoxIcon::Information; break;
    default: break;
  }
  switch (style & 0x0F) {
    case MB_OKCANCEL:
      spec.buttons = {{IDOK, ok}, {IDCANCEL, cancel}};
      spec.iEscape = spec.iUnattended = IDCANCEL;
      break;
    case MB_YESNOCANCEL:
      spec.buttons = {{IDYES, yes}, {IDNO, no}, {IDCANCEL, cancel}};
      spec.iEscape = spec.iUnattended = IDCANCEL;
      break;
    case MB_YESNO:
      spec.buttons = {{IDYES, yes}, {IDNO, no}};
      // Zero is no button's code here, so it can mark the missing Escape answer.
      spec.iEscape = 0;  // a Yes/No box cannot be escaped
      spec.iUnattended = IDNO;
      break;
    default:
      spec.buttons = {{IDOK, ok}};
      spec.iEscape = spec.iUnattended = IDOK;
      break;
  }
  // MB_DEFBUTTON3 is tested first, so it wins if both bits are set.
  std::size_t def = (style & MB_DEFBUTTON3) ? 2 : (style & MB_DEFBUTTON2) ? 1 : 0;
  if (def >= spec.buttons.size()) def = 0;
  // Each case fills in at least one button, so index 0 is valid.
  spec.iDefault = spec.buttons[def].iCode;
  return spec;
}
