// Base64 with the standard alphabet and "=" padding.
#include "fundel/base64.h"

namespace {
// Turns bytes into Base64 text and back by way of 24-bit groups held in one unsigned: three bytes
// on one side, four characters of 6 bits on the other. The encoder indexes the alphabet, and
// uValue gives the decoder the inverse. The decoder reports no error; it skips blanks and line
// ends and returns what it could read.
const char gpcAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

unsigned uValue(char c) {
  if (c >= 'A' && c <= 'Z') return static_cast<unsigned>(c - 'A');
  if (c >= 'a' && c <= 'z') return static_cast<unsigned>(c - 'a' + 26);
  if (c >= '0' && c <= '9') return static_cast<unsigned>(c - '0' + 52);
  if (c == '+') return 62;
  if (c == '/') return 63;
  // Any other character counts as 0, the same as 'A', and does not stop the decoding.
  return 0;
}
}  // namespace

std::string sEncodeBase64(const char* bytes, std::size_t count) {
  std::string out;
  out.reserve((count + 2) / 3 * 4);
  auto byte = [&](std::size_t i) { return static_cast<unsigned>(static_cast<unsigned char>(bytes[i])); };
  std::size_t i = 0;
  for (; i + 3 <= count; i += 3) {
    unsigned v = byte(i) << 16 | byte(i + 1) << 8 | byte(i + 2);
    out += {gpcAlphabet[v >> 18], gpcAlphabet[(v >> 12) & 63], gpcAlphabet[(v >> 6) & 63], gpcAlphabet[v & 63]};
  }
  if (count - i == 1) {
    // For the single byte 0x4D ("M") v is 0x4D0000; its top two groups are 19 and 16, hence
    // "TQ==".
    unsigned v = byte(i) << 16;
    out += {gpcAlphabet[v >> 18], gpcAlphabet[(v >> 12) & 63], '=', '='};
  } else if (count - i == 2) {
    unsigned v = byte(i) << 16 | byte(i + 1) << 8;
    out += {gpcAlphabet[v >> 18], gpcAlphabet[(v >> 12) & 63], gpcAlphabet[(v >> 6) & 63], '='};
  }
  return out;
}

std::string sEncodeBase64(const std::string& bytes) { return sEncodeBase64(bytes.data(), bytes.size()); }

std::string sDecodeBase64(const std::string& text) {
  std::string chars;
  chars.reserve(text.size());
  for (char c : text)
    if (c != ' ' && c != '\t' && c != '\r' && c != '\n') chars.push_back(c);
  std::size_t padding = 0;
  while (!chars.empty() && chars.back() == '=') {
    chars.pop_back();
    ++padding;
  }
  std::string out;
  out.reserve(chars.size() / 4 * 3 + 2);
  std::size_t i = 0;
  for (; i + 4 <= chars.size(); i += 4) {
    unsigned v = uValue(chars[i]) << 18 | uValue(chars[i + 1]) << 12 | uValue(chars[i + 2]) << 6 | uValue(chars[i + 3]);
    out += {static_cast<char>(v >> 16), static_cast<char>((v >> 8) & 0xFF), static_cast<char>(v & 0xFF)};
  }
  std::size_t rest = chars.size() - i;
  // The tail is decoded when padding and rest agree: "TWE=" leaves rest 3 and gives two bytes, but
  // "TWE" without the "=" gives none.
  if (padding == 1 && rest == 3) {
    unsigned v = uValue(chars[i]) << 18 | uValue(chars[i + 1]) << 12 | uValue(chars[i + 2]) << 6;
    out += {static_cast<char>(v >> 16), static_cast<char>((v >> 8) & 0xFF)};
  } else if (padding == 2 && rest == 2) {
    unsigned v = uValue(chars[i]) << 18 | uValue(chars[i + 1]) << 12;
    out.push_back(static_cast<char>(v >> 16));
  }
  return out;
}
