// The library keys, the text cipher, the password digest and hex output.
#include <cstring>
#include <mutex>
#include <vector>

#include "fundel/base64.h"
#include "fundel/cipher.h"

namespace {
// Encrypts texts to hex or Base64, decrypts the hex form and turns passwords into a fixed-length
// digest. The process shares one pair of keys, one for texts and one for passwords, guarded by
// this mutex. MakeCipher fetches a copy of the pair for each operation, so a change by
// SetCipherKeySettings takes effect with the next call, and texts encoded before it need the
// former key to be decoded.
std::mutex gKeyMutex;

// Callers must hold gKeyMutex while they use the reference; the language protects the first
// initialisation but not later assignments.
SCipherKeySettings& rKeys() {
  static SCipherKeySettings keys = GetDefaultCipherKeySettings();
  return keys;
}

CCipher MakeCipher(bool textKey) {
  SCipherKeySettings keys = GetCipherKeySettings();
  CCipher cipher;
  cipher.SetKey(textKey ? keys.aTextKey.data() : keys.aPasswordKey.data(), 16);
  // Wipes the local copy of the keys; explicit_bzero is not optimised away as a plain memset
  // before the return could be.
  explicit_bzero(&keys, sizeof keys);
  return cipher;
}

// The text's bytes, zero-padded to whole blocks (at least one), encrypted.
std::vector<unsigned char> vEncryptText(const std::string& text) {
  // The minimum gives an empty text a block of its own, so its hex form has 32 digits or more and
  // passes the length test in oDecodeText.
  std::size_t size = std::max<std::size_t>(16, CCipher::GetNeededBufferSize(text.size()));
  std::vector<unsigned char> buffer(size, 0);
  std::memcpy(buffer.data(), text.data(), text.size());
  MakeCipher(true).Encode(buffer.data(), buffer.size());
  return buffer;
}

int iHexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// Text bytes: anything but control characters other than tab, line feed and
// carriage return (zero bytes are padding).
bool oIsTextByte(unsigned char b) { return b == 0 || b == 9 || b == 10 || b == 13 || (b >= 0x20 && b != 0x7F); }
}  // namespace

SCipherKeySettings GetDefaultCipherKeySettings() {
  return {{0x5d, 0x19, 0xc4, 0xe0, 0xb7, 0xa3, 0x6f, 0x2e, 0x91, 0xd8, 0x04, 0xc5, 0xa7, 0xbe, 0x3f, 0x60},
          {0xc4, 0xa9, 0x1d, 0x37, 0xe0, 0x5b, 0xf6, 0x82, 0x19, 0xad, 0x74, 0xc0, 0x3e, 0xb5, 0xf9, 0x26}};
}

void SetCipherKeySettings(const SCipherKeySettings& settings) {
  std::lock_guard<std::mutex> lock(gKeyMutex);
  rKeys() = settings;
}

SCipherKeySettings GetCipherKeySettings() {
  std::lock_guard<std::mutex> lock(gKeyMutex);
  // The copy is made before the lock is released, so a caller gets both keys from the same
  // setting.
  return rKeys();
}

std::string sToHexFromBuffer(const unsigned char* bytes, std::size_t count) {
  static const char digits[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(count * 2);
  for (std::size_t i = 0; i < count; ++i) {
    out.push_back(digits[bytes[i] >> 4]);
    out.push_back(digits[bytes[i] & 0x0F]);
  }
  return out;
}

namespace {
std::string sPasswordDigest(unsigned char (&block)[16]) {
  MakeCipher(false).Encode(block, sizeof block);
  // The block gives 32 hex digits, of which the first 5 and the last 5 are dropped. The 22 that
  // remain are not a whole block, so the digest can be compared but not decoded.
  std::string digest = sToHexFromBuffer(block, sizeof block).substr(5, 22);
  explicit_bzero(block, sizeof block);
  return digest;
}
}  // namespace

std::string sEncodePassword(const std::string& password) {
  unsigned char block[16] = {};
  // At most 16 bytes enter the digest; a shorter password is filled up with zeros.
  std::memcpy(block, password.data(), std::min<std::size_t>(password.size(), 16));
  return sPasswordDigest(block);
}

std::string sEncodePassword(const std::wstring& password) {
  unsigned char block[16] = {};
  std::size_t filled = 0;
  for (std::size_t i = 0; i < password.size() && password[i] != 0 && filled < 16; ++i) {
    auto unit = static_cast<std::uint32_t>(password[i]);
    block[filled++] = static_cast<unsigned char>(unit & 0xFF);
    // Units below 0x100 take one byte, larger ones two with the low byte first: 0x20AC becomes AC
    // 20. In the last free place the high byte is dropped.
    if (unit >= 0x100 && filled < 16) block[filled++] = static_cast<unsigned char>((unit >> 8) & 0xFF);
  }
  return sPasswordDigest(block);
}

std::string sEncodeText(const std::string& text) {
  std::vector<unsigned char> buffer = vEncryptText(text);
  return sToHexFromBuffer(buffer.data(), buffer.size());
}

std::string sEncodeTextBase64(const std::string& text) {
  std::vector<unsigned char> buffer = vEncryptText(text);
  return sEncodeBase64(reinterpret_cast<const char*>(buffer.data()), buffer.size());
}

bool oDecodeText(const std::string& cipherText, std::string& out) {
  out.clear();
  // 32 hex digits make one 16-byte block, and the cipher works on whole blocks.
  if (cipherText.empty() || cipherText.size() % 32 != 0) return false;
  std::vector<unsigned char> buffer(cipherText.size() / 2);
  for (std::size_t i = 0; i < buffer.size(); ++i) {
    int high = iHexDigit(cipherText[2 * i]), low = iHexDigit(cipherText[2 * i + 1]);
    if (high < 0 || low < 0) return false;
    buffer[i] = static_cast<unsigned char>(high * 16 + low);
  }
  MakeCipher(true).Decode(buffer.data(), buffer.size());
  bool ok = true;
  // The format carries no checksum; control characters in the result are the sign of a wrong key
  // or a damaged text.
  for (unsigned char b : buffer) ok = ok && oIsTextByte(b);
  if (ok)
    for (unsigned char b : buffer)
      if (b != 0) out.push_back(static_cast<char>(b));
  explicit_bzero(buffer.data(), buffer.size());
  return ok;
}

std::string sDecodeText(const std::string& cipherText) {
  std::string out;
  // A failure and a decoded empty text both return ""; use oDecodeText to tell them apart.
  oDecodeText(cipherText, out);
  return out;
}

extern "C" wchar_t* sEncodeTextWcharWrapper(void* /*unused*/, const char* text) {
  std::string hex = sEncodeText(text ? text : "");
  // The caller owns the array and must release it with delete[].
  auto* out = new wchar_t[hex.size() + 1];
  for (std::size_t i = 0; i < hex.size(); ++i) out[i] = static_cast<wchar_t>(hex[i]);
  out[hex.size()] = 0;
  return out;
}
