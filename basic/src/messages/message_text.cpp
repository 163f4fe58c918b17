#include <string_view>

#include "fundel/convert.h"
#include "fundel/messages.h"
#include "fundel/numbers.h"
#include "win/module.h"

namespace {

std::wstring sLoadErrorText(HINSTANCE module, DWORD id, LANGID langId) {
  std::wstring text;
  if (oLoadModuleString(module, langId, id, text)) return text;
  switch (id) {
    case 39035: return L"%1";
    case 39133: return L"%1 | %2";
    case 39134: return L"%1 | %2 | %3";
    case 39135: return L"%1 | %2 | %3 | %4";
    default: return L"Error No. " + sGetStrW(id) + L" is unknown.";
  }
}

template <typename Char>
void replaceAll(std::basic_string<Char>& text, std::basic_string_view<Char> what,
                std::basic_string_view<Char> with) {
  std::size_t pos = 0;
  while ((pos = text.find(what.data(), pos, what.size())) != std::basic_string<Char>::npos) {
    text.replace(pos, what.size(), with.data(), with.size());
    pos += with.size();
  }
}

template <typename Char>
void replParam(std::basic_string<Char>& text, const Char* const (&params)[4]) {
  if (text.size() < 2) return;
  const Char lineBreakMarker[] = {Char('\\'), Char('n')};
  const Char lineFeed[] = {Char('\n')};
  replaceAll<Char>(text, {lineBreakMarker, 2}, {lineFeed, 1});
  for (int i = 0; i < 4; ++i) {
    const Char* param = params[i];
    if (!param || !*param) continue;
    const Char placeholder[] = {Char('%'), Char('1' + i)};
    replaceAll<Char>(text, {placeholder, 2}, param);
  }
}

const char* cstr(const std::string& s) { return s.c_str(); }
const wchar_t* cstr(const std::wstring& s) { return s.c_str(); }

std::wstring textW(HINSTANCE module, eLanguage language, DWORD id, const wchar_t* p1, const wchar_t* p2,
                   const wchar_t* p3, const wchar_t* p4) {
  std::wstring text = sLoadErrorText(module, id, uGetBasicLangID(language));
  ReplParam(text, p1, p2, p3, p4);
  return text;
}

std::string textA(HINSTANCE module, eLanguage language, DWORD id, const char* p1, const char* p2, const char* p3,
                  const char* p4) {
  std::string text = sToString(sLoadErrorText(module, id, uGetBasicLangID(language)));
  ReplParam(text, p1, p2, p3, p4);
  return text;
}

}  // namespace

void ReplParam(std::string& text, const char* p1, const char* p2, const char* p3, const char* p4) {
  const char* const params[4] = {p1, p2, p3, p4};
  replParam(text, params);
}

void ReplParam(std::wstring& text, const wchar_t* p1, const wchar_t* p2, const wchar_t* p3, const wchar_t* p4) {
  const wchar_t* const params[4] = {p1, p2, p3, p4};
  replParam(text, params);
}

// --- The grid of forms: each ends in textA/textW. ---------------------------

#define ZERAN_TEXT_FORMS(Str, Char, TEXT)                                                                     \
  bool oGetErrorText(HINSTANCE m, eLanguage l, Str& out, MsgId id, const Char* p1, const Char* p2,            \
                     const Char* p3, const Char* p4) {                                                        \
    out = TEXT(m, l, id, p1, p2, p3, p4);                                                                     \
    return true;                                                                                              \
  }                                                                                                           \
  bool oGetErrorText(HINSTANCE m, eLanguage l, Str& out, MsgId id, const Str& p1) {                           \
    out = TEXT(m, l, id, cstr(p1), nullptr, nullptr, nullptr);                                                \
    return true;                                                                                              \
  }                                                                                                           \
  bool oGetErrorText(HINSTANCE m, eLanguage l, Str& out, MsgId id, const Str& p1, const Str& p2) {            \
    out = TEXT(m, l, id, cstr(p1), cstr(p2), nullptr, nullptr);                                               \
    return true;                                                                                              \
  }                                                                                                           \
  bool oGetErrorText(HINSTANCE m, eLanguage l, Str& out, MsgId id, const Str& p1, const Str& p2,              \
                     const Str& p3) {                                                                         \
    out = TEXT(m, l, id, cstr(p1), cstr(p2), cstr(p3), nullptr);                                              \
    return true;                                                                                              \
  }                                                                                                           \
  bool oGetErrorText(HINSTANCE m, eLanguage l, Str& out, MsgId id, const Str& p1, const Str& p2,              \
                     const Str& p3, const Str& p4) {                                                          \
    out = TEXT(m, l, id, cstr(p1), cstr(p2), cstr(p3), cstr(p4));                                             \
    return true;                                                                                              \
  }                                                                                                           \
  bool oGetErrorText(eLanguage l, Str& out, MsgId id, const Char* p1, const Char* p2, const Char* p3,         \
                     const Char* p4) {                                                                        \
    return oGetErrorText(hGetErrorModul(id), l, out, id, p1, p2, p3, p4);                                     \
  }                                                                                                           \
  bool oGetErrorText(eLanguage l, Str& out, MsgId id, const Str& p1) {                                        \
    return oGetErrorText(hGetErrorModul(id), l, out, id, p1);                                                 \
  }                                                                                                           \
  bool oGetErrorText(eLanguage l, Str& out, MsgId id, const Str& p1, const Str& p2) {                         \
    return oGetErrorText(hGetErrorModul(id), l, out, id, p1, p2);                                             \
  }                                                                                                           \
  bool oGetErrorText(eLanguage l, Str& out, MsgId id, const Str& p1, const Str& p2, const Str& p3) {          \
    return oGetErrorText(hGetErrorModul(id), l, out, id, p1, p2, p3);                                         \
  }                                                                                                           \
  bool oGetErrorText(eLanguage l, Str& out, MsgId id, const Str& p1, const Str& p2, const Str& p3,            \
                     const Str& p4) {                                                                         \
    return oGetErrorText(hGetErrorModul(id), l, out, id, p1, p2, p3, p4);                                     \
  }

ZERAN_TEXT_FORMS(std::string, char, textA)
ZERAN_TEXT_FORMS(std::wstring, wchar_t, textW)
#undef ZERAN_TEXT_FORMS

#define ZERAN_RESULT_FORMS(Name, Str, Char)                                                                   \
  Str Name(HINSTANCE m, eLanguage l, MsgId id, const Char* p1, const Char* p2, const Char* p3,                \
           const Char* p4) {                                                                                  \
    Str out;                                                                                                  \
    oGetErrorText(m, l, out, id, p1, p2, p3, p4);                                                             \
    return out;                                                                                               \
  }                                                                                                           \
  Str Name(HINSTANCE m, eLanguage l, MsgId id, const Str& p1) { return Name(m, l, id, cstr(p1)); }            \
  Str Name(HINSTANCE m, eLanguage l, MsgId id, const Str& p1, const Str& p2) {                                \
    return Name(m, l, id, cstr(p1), cstr(p2));                                                                \
  }                                                                                                           \
  Str Name(HINSTANCE m, eLanguage l, MsgId id, const Str& p1, const Str& p2, const Str& p3) {                 \
    return Name(m, l, id, cstr(p1), cstr(p2), cstr(p3));                                                      \
  }                                                                                                           \
  Str Name(HINSTANCE m, eLanguage l, MsgId id, const Str& p1, const Str& p2, const Str& p3, const Str& p4) {  \
    return Name(m, l, id, cstr(p1), cstr(p2), cstr(p3), cstr(p4));                                            \
  }                                                                                                           \
  Str Name(eLanguage l, MsgId id, const Char* p1, const Char* p2, const Char* p3, const Char* p4) {           \
    return Name(hGetErrorModul(id), l, id, p1, p2, p3, p4);                                                   \
  }                                                                                                           \
  Str Name(eLanguage l, MsgId id, const Str& p1) { return Name(hGetErrorModul(id), l, id, p1); }              \
  Str Name(eLanguage l, MsgId id, const Str& p1, const Str& p2) {                                             \
    return Name(hGetErrorModul(id), l, id, p1, p2);                                                           \
  }                                                                                                           \
  Str Name(eLanguage l, MsgId id, const Str& p1, const Str& p2, const Str& p3) {                              \
    return Name(hGetErrorModul(id), l, id, p1, p2, p3);                                                       \
  }                                                                                                           \
  Str Name(eLanguage l, MsgId id, const Str& p1, const Str& p2, const Str& p3, const Str& p4) {               \
    return Name(hGetErrorModul(id), l, id, p1, p2, p3, p4);                                                   \
  }

ZERAN_RESULT_FORMS(sGetErrorTextA, std::string, char)
ZERAN_RESULT_FORMS(sGetErrorTextW, std::wstring, wchar_t)
#undef ZERAN_RESULT_FORMS
