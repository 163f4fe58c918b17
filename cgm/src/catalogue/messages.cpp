// Raising and reporting the library's messages.
#include "metafold/messages.h"

#include "fundel/convert.h"
#include "fundel/exception.h"
#include "fundel/messages.h"
#include "metafold/state.h"
#include "win/utf8.h"

// Turns message ids and their parameters into either a thrown exception or a text handed to the
// state. AddCgmMessage formats through sCgmMessageText, which widens the narrow parameters, looks
// the text up in the basic language and returns it as UTF-8.
void ThrowCgm(MsgId id, const std::string& p1, const std::string& p2) {
  throw CVXExceptionA(MsgId{id}, p1, p2, eLogError);
}

namespace {

// A narrow parameter (Latin-1, like every narrow text of the library) widened.
std::wstring wsParam(const char* text) { return text ? sToWString(std::string(text)) : std::wstring(); }

}  // namespace

std::string sCgmMessageText(MsgId id, const char* p1, const char* p2, const char* p3, const char* p4) {
  const std::wstring w1 = wsParam(p1), w2 = wsParam(p2), w3 = wsParam(p3), w4 = wsParam(p4);
  return sUtf16ToUtf8(sGetErrorTextW(eGetBasicLanguage(), MsgId{id}, w1.c_str(), w2.c_str(), w3.c_str(), w4.c_str()));
}

void AddCgmMessage(const SGlobalParams& state, MsgId id, const char* p1, const char* p2, const char* p3,
                   const char* p4) {
  // Tested before formatting, so a state without a message target costs no text lookup.
  if (!state.pMessages) return;
  state.AddMessage(sCgmMessageText(id, p1, p2, p3, p4));
}
