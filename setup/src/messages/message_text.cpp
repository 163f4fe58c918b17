// Message texts in the setup language with their parameters, and the
// language switch.
#include "fundel/convert.h"
#include "fundel/find_replace.h"
#include "messages/message_table.h"
#include "messages/messages.h"
#include "vars/vars.h"
#include "win/module.h"
#include "win/utf8.h"

namespace {
// The text of an id in one language; false when it has none or an empty one.
bool oLoadText(DWORD id, LANGID language, std::wstring& wide) {
  // German and English come from the library's string table, the other languages from the Romance
  // table.
  if (language == 1031 || language == 1033) {
    if (!oLoadModuleString(GetModuleHandleA("libSetup.so"), language, id, wide)) return false;
  } else {
    for (const SRomanceMessageRow& row : RomanceMessageTable()) {
      if (row.uId != id) continue;
      // The last branch serves any other id; uGetLanguageId returns just five values, so here that
      // is 1034.
      const wchar_t* found = language == 1036 ? row.pcFrench : language == 1040 ? row.pcItalian : row.pcSpanish;
      if (found) wide = found;
      break;
    }
  }
  // Callers pass an empty string: a missing row or a null column leaves it as it was, and this
  // test turns that into false.
  if (wide.empty()) return false;
  // Limits the template only; inserted parameters can make the final message longer.
  wide = wide.substr(0, 1022);
  return true;
}

// "a\tb\tc" fills "%1", "%2" and "%3". Placeholders without a value stay in the text, and whatever
// follows the second tab, further tabs included, goes to "%3".
void InsertParams(std::string& text, const std::string& params) {
  if (params.empty()) return;
  std::size_t first = params.find('\t');
  if (first == std::string::npos) {
    FindRepl(text, "%1", params);
    return;
  }
  std::size_t second = params.find('\t', first + 1);
  FindRepl(text, "%1", params.substr(0, first));
  if (second == std::string::npos) {
    FindRepl(text, "%2", params.substr(first + 1));
    return;
  }
  FindRepl(text, "%2", params.substr(first + 1, second - first - 1));
  FindRepl(text, "%3", params.substr(second + 1));
}
}  // namespace

LANGID uGetLanguageId(const char* language) {
  // The match is exact, so "DE" or "de-AT" gives English.
  std::string code = language ? language : "";
  if (code == "de") return 1031;
  if (code == "fr") return 1036;
  if (code == "it") return 1040;
  if (code == "es") return 1034;
  return 1033;
}

void SetThreadLanguage(const char* language) { SetThreadUILanguage(uGetLanguageId(language)); }

namespace {
// The text with its parameters, the template made narrow by `narrow`.
template <class Narrow>
void BuildMsgText(DWORD id, const char* params, const char* language, std::string& out, Narrow narrow) {
  std::string paramText = params ? params : "";
  SetThreadLanguage(language);
  std::wstring wide;
  if (!oLoadText(id, uGetLanguageId(language), wide)) {
    // The thread stays on English after the call; without the fallback it stays on the requested
    // language. Neither is restored.
    SetThreadLanguage("en");
    if (!oLoadText(id, 1033, wide)) {
      out = "Error No. " + std::to_string(id) + " is unknown. (" + paramText + ")";
      return;
    }
  }
  // Only the template is converted; the parameters are narrow already and go in afterwards
  // unchanged.
  std::string text = narrow(wide);
  InsertParams(text, paramText);
  out = std::move(text);
}
}  // namespace

void GetMsgText(MsgId id, const char* params, const char* language, std::string& out) {
  BuildMsgText(id, params, language, out, [](const std::wstring& wide) { return sToString(wide); });
}

std::string sGetMsgTextUtf8(MsgId id, const std::string& params, const char* language) {
  // Only null selects the setup variable; an empty string is a code of its own and gives English.
  const std::string setupLanguage = language ? std::string(language) : sGetSetupVar("Language");
  std::string out;
  BuildMsgText(id, params.c_str(), setupLanguage.c_str(), out, [](const std::wstring& wide) { return sUtf16ToUtf8(wide); });
  return out;
}

LANGID uGetSetupBoxLanguage() {
  // The store is tested first because the variable is read from it.
  return pGetSetupVars() ? uGetLanguageId(sGetSetupVar("Language").c_str()) : LANGID{1024};
}

std::string& sGetMsgText(std::string& out, MsgId id, const std::string& params, const char* language) {
  std::string setupLanguage = language ? std::string(language) : sGetSetupVar("Language");
  GetMsgText(id, params.c_str(), setupLanguage.c_str(), out);
  return out;
}

std::string sGetMsgText(MsgId id, const std::string& params, const char* language) {
  std::string out;
  return sGetMsgText(out, id, params, language);
}

std::string sJoinErrorParams(const char* p1, const char* p2, const char* p3) {
  // A null p1 still holds its place: (null, "b") gives "\tb", so "b" fills "%2". A null p2 does
  // not: ("a", null, "c") gives "a\tc", and "c" moves up to "%2". Pass "" to keep a position.
  std::string joined = p1 ? p1 : "";
  for (const char* further : {p2, p3})
    if (further) joined += std::string("\t") + further;
  return joined;
}
