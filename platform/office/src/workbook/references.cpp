#include <charconv>
#include <cmath>

#include "ooxml/workbook.h"
#include "workbook/book_impl.h"

namespace ooxml {

std::wstring sColumnName(DWORD column) {
  if (column > guMaxColumn) return std::wstring();
  std::wstring name;
  DWORD n = column + 1;
  while (n > 0) {
    name.insert(0, 1, static_cast<wchar_t>(L'A' + (n - 1) % 26));
    n = (n - 1) / 26;
  }
  return name;
}

namespace {

bool oParseCell(std::wstring_view text, DWORD& col, DWORD& row) {
  std::size_t i = 0;
  if (i < text.size() && text[i] == L'$') ++i;
  DWORD c = 0;
  std::size_t letters = 0;
  while (i < text.size() && ((text[i] >= L'A' && text[i] <= L'Z') || (text[i] >= L'a' && text[i] <= L'z'))) {
    wchar_t upper = text[i] >= L'a' ? static_cast<wchar_t>(text[i] - L'a' + L'A') : text[i];
    c = c * 26 + static_cast<DWORD>(upper - L'A' + 1);
    if (++letters > 3) return false;
    ++i;
  }
  if (letters == 0 || c - 1 > guMaxColumn) return false;
  if (i < text.size() && text[i] == L'$') ++i;
  DWORD r = 0;
  std::size_t digits = 0;
  while (i < text.size() && text[i] >= L'0' && text[i] <= L'9') {
    r = r * 10 + static_cast<DWORD>(text[i] - L'0');
    if (++digits > 7) return false;
    ++i;
  }
  if (digits == 0 || i != text.size() || r == 0 || r - 1 > guMaxRow) return false;
  col = c - 1;
  row = r - 1;
  return true;
}

}  // namespace

bool oParseReference(const std::wstring& text, SRect& rect) {
  std::wstring_view view(text);
  std::size_t colon = view.find(L':');
  SRect result;
  if (!oParseCell(view.substr(0, colon), result.uCol1, result.uRow1)) return false;
  result.uCol2 = result.uCol1;
  result.uRow2 = result.uRow1;
  if (colon != std::wstring_view::npos) {
    if (!oParseCell(view.substr(colon + 1), result.uCol2, result.uRow2)) return false;
    if (result.uCol2 < result.uCol1) std::swap(result.uCol1, result.uCol2);
    if (result.uRow2 < result.uRow1) std::swap(result.uRow1, result.uRow2);
  }
  rect = result;
  return true;
}

std::wstring sReference(const SRect& rect) {
  std::wstring first = sColumnName(rect.uCol1) + std::to_wstring(rect.uRow1 + 1);
  if (rect.uCol1 == rect.uCol2 && rect.uRow1 == rect.uRow2) return first;
  return first + L":" + sColumnName(rect.uCol2) + std::to_wstring(rect.uRow2 + 1);
}

void AppendNumber(std::string& out, double value) {
  char buffer[32];
  auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  out.append(buffer, result.ptr);
}

bool oReadNumber(std::wstring_view text, double& value) {
  char buffer[64];
  std::size_t n = 0;
  std::size_t start = 0;
  while (start < text.size() && text[start] == L' ') ++start;
  if (start < text.size() && text[start] == L'+') ++start;
  for (std::size_t i = start; i < text.size(); ++i) {
    wchar_t c = text[i];
    if (n + 1 >= sizeof buffer || c > 127) return false;
    buffer[n++] = static_cast<char>(c);
  }
  while (n > 0 && buffer[n - 1] == ' ') --n;
  if (n == 0) return false;
  double parsed = 0;
  auto result = std::from_chars(buffer, buffer + n, parsed);
  if (result.ec != std::errc() || result.ptr != buffer + n || !std::isfinite(parsed)) return false;
  value = parsed;
  return true;
}

std::wstring sDecodeEscapes(std::wstring text) {
  std::size_t at = text.find(L"_x");
  if (at == std::wstring::npos) return text;
  std::wstring out;
  std::size_t i = 0;
  auto hex = [](wchar_t c) -> int {
    if (c >= L'0' && c <= L'9') return c - L'0';
    if (c >= L'A' && c <= L'F') return c - L'A' + 10;
    if (c >= L'a' && c <= L'f') return c - L'a' + 10;
    return -1;
  };
  while (i < text.size()) {
    if (i + 7 <= text.size() && text[i] == L'_' && text[i + 1] == L'x' && text[i + 6] == L'_') {
      int value = 0;
      bool ok = true;
      for (std::size_t k = 2; k < 6 && ok; ++k) {
        int digit = hex(text[i + k]);
        ok = digit >= 0;
        value = value * 16 + digit;
      }
      if (ok) {
        out += static_cast<wchar_t>(value);
        i += 7;
        continue;
      }
    }
    out += text[i++];
  }
  return out;
}

}  // namespace ooxml
