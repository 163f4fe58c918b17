// String layouts.
#include "layouts/layouts.h"
#include "metafold/state.h"

// Builds string elements either from stored parameters, where msText stays empty if the length is
// zero, or from given text, which is encoded into a buffer and written behind the header. The
// overloads with extra bool arguments leave out that reading or writing.
CStructString::CStructString(const SInfo& info, bool clean) : CStructCGM(info) {
  if (info.uLen != 0) msText = sGetStringP(0, 0, clean);
}

CStructString::CStructString(const SInfo& info, bool, bool) : CStructCGM(info) {}

CStructString::CStructString(eCGMElem type, const std::string& text, SGlobalParams& state, DWORD extra)
    : CStructCGM(type, state), msText(text) {
  // Size and writing get the same oUtf16 flag, because the buffer must match the encoding.
  const DWORD size = uGetSingleStrLen(text, state.oUtf16);
  std::string bytes(size, '\0');
  WriteString(bytes.data(), text, state.oUtf16);
  SetHeaderAndWrite(bytes.data(), size, extra);
}

CStructString::CStructString(bool, eCGMElem type, const std::string& text, SGlobalParams& state)
    : CStructCGM(type, state), msText(text) {}

CStructStringN::CStructStringN(eCGMElem type, const std::vector<std::string>& texts, SGlobalParams& state,
                               DWORD extra)
    : CStructCGM(type, state), mvsTexts(texts) {
  const std::string bytes = sEncodeStrings(texts, state.oUtf16);
  SetHeaderAndWrite(bytes.data(), static_cast<DWORD>(bytes.size()), extra);
}

// Encodes the strings one after another with nothing between them; an empty list gives no bytes.
std::string CStructStringN::sEncodeStrings(const std::vector<std::string>& texts, bool twoBytes) {
  std::string bytes;
  for (const std::string& text : texts) {
    std::string one(uGetSingleStrLen(text, twoBytes), '\0');
    WriteString(one.data(), text, twoBytes);
    bytes += one;
  }
  return bytes;
}
