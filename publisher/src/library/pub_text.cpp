#include "pub_text.h"

#include "fundel/convert.h"

namespace pressel {
namespace {
// Reads blanks, a sign and digits; the magnitude saturates at 2^32.
long long iScanSigned(const std::wstring& text) {
  std::size_t i = 0;
  while (i < text.size() && (text[i] == L' ' || text[i] == L'\t' || text[i] == L'\n' || text[i] == L'\r')) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == L'+' || text[i] == L'-')) negative = text[i++] == L'-';
  long long value = 0;
  for (; i < text.size() && text[i] >= L'0' && text[i] <= L'9'; ++i) {
    value = value * 10 + (text[i] - L'0');
    if (value > 0x100000000LL) value = 0x100000000LL;
  }
  return negative ? -value : value;
}
}  // namespace

int iWtoi(const std::wstring& text) {
  long long value = iScanSigned(text);
  if (value > 0x7FFFFFFFLL) return 0x7FFFFFFF;
  if (value < -0x80000000LL) return static_cast<int>(-0x7FFFFFFFLL - 1);
  return static_cast<int>(value);
}

DWORD uScanDecimal(const std::wstring& text) {
  long long value = iScanSigned(text);
  if (value >= 0x100000000LL) return 0xFFFFFFFFu;
  return static_cast<DWORD>(static_cast<std::uint64_t>(value) & 0xFFFFFFFFu);
}

std::wstring sJoinPath(const std::wstring& folder, const std::wstring& path) {
  if (folder.empty()) return path;
  if (folder.back() == L'/' || folder.back() == L'\\') return folder + path;
  return folder + L"/" + path;
}

bool oIsPlainFileName(const std::wstring& name) {
  return !name.empty() && name != L"." && name != L".." && name.find_first_of(L"/\\") == std::wstring::npos;
}

std::string sJoinPath(const std::string& folder, const std::string& path) {
  if (folder.empty()) return path;
  if (folder.back() == '/' || folder.back() == '\\') return folder + path;
  return folder + "/" + path;
}

std::wstring sQueryValue(const std::wstring& value) {
  static const wchar_t kHex[] = L"0123456789ABCDEF";
  std::wstring out;
  for (wchar_t c : value) {
    if (c == L'&' || c == L'=' || c == L'#' || c == L'%' || c == L'+' || c == L'?' || c == L' ' || c < 0x20) {
      out += L'%';
      out += kHex[(c >> 4) & 0xF];
      out += kHex[c & 0xF];
    } else {
      out += c;
    }
  }
  return out;
}

std::wstring sEncodeQueryText(const std::wstring& text) {
  const std::wstring encoded = sEncodeURI(text);
  return encoded == text ? sQueryValue(text) : encoded;
}
}  // namespace pressel
