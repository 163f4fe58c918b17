#include "fundel/convert.h"

#include <cstdint>

std::wstring sToWString(const std::string& text) {
  std::wstring out(text.size(), L'\0');
  for (std::size_t i = 0; i < text.size(); ++i) out[i] = static_cast<wchar_t>(static_cast<unsigned char>(text[i]));
  return out;
}

std::string sToString(const std::wstring& text) {
  std::string out(text.size(), '\0');
  for (std::size_t i = 0; i < text.size(); ++i) {
    auto unit = static_cast<std::uint32_t>(text[i]);
    out[i] = unit < 256 ? static_cast<char>(unit) : '?';
  }
  return out;
}
