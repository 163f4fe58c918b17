// The installer's lenient decipher over the basic library's text key.
#include <string.h>

#include <vector>

#include "fundel/cipher.h"
#include "text/text.h"

namespace {
int iHexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}
}  // namespace

std::string setup::sDecodeText(const std::string& hexText) {
  std::vector<unsigned char> buffer;
  for (std::size_t i = 0; i + 1 < hexText.size(); i += 2) {
    int high = iHexValue(hexText[i]), low = iHexValue(hexText[i + 1]);
    buffer.push_back(high < 0 || low < 0 ? 0 : static_cast<unsigned char>(high * 16 + low));
  }
  buffer.resize(CCipher::GetNeededBufferSize(buffer.empty() ? 1 : buffer.size()), 0);
  SCipherKeySettings keys = GetCipherKeySettings();
  CCipher cipher;
  cipher.SetKey(keys.aTextKey.data(), keys.aTextKey.size());
  cipher.Decode(buffer.data(), buffer.size());
  explicit_bzero(&keys, sizeof keys);
  std::string out;
  for (unsigned char b : buffer)
    if (b != 0) out.push_back(static_cast<char>(b));
  explicit_bzero(buffer.data(), buffer.size());
  return out;
}
