#include "fundel/clipboard.h"

#include <atomic>
#include <cstdio>

#include "clipboard/clipboard.h"

namespace {

std::atomic<UINT> guHtmlFormat{0};  // registered on first use

std::string sNarrowBytes(const std::string& text) { return text + '\0'; }

std::string sWideBytes(const std::wstring& text) {
  std::string bytes;
  bytes.reserve(2 * (text.size() + 1));
  for (wchar_t unit : text) {
    bytes += static_cast<char>(unit & 0xFF);
    bytes += static_cast<char>((unit >> 8) & 0xFF);
  }
  bytes.append(2, '\0');
  return bytes;
}

// Replaces the clipboard's content with one format.
bool oPutOnly(UINT format, const std::string& bytes) {
  IClipboardProvider* board = pGetClipboardProvider();
  if (!board || !board->oOpen()) return false;
  if (!board->oEmpty()) {
    board->Close();
    return false;
  }
  bool ok = board->oSetData(format, bytes);
  board->Close();
  return ok;
}

bool oGet(UINT format, std::string& bytes) {
  IClipboardProvider* board = pGetClipboardProvider();
  if (!board || !board->oHasFormat(format) || !board->oOpen()) return false;
  bool ok = board->oGetData(format, bytes);
  board->Close();
  return ok;
}

void WriteOffset(std::string& content, const char* label, std::size_t value) {
  char digits[16];
  std::snprintf(digits, sizeof(digits), "%08zu", value);
  std::size_t at = content.find(label) + std::char_traits<char>::length(label);
  content.replace(at, 8, digits);
}

}  // namespace

std::string sClipboardHtmlContent(const std::string& html) {
  std::string content =
      "Version:0.9\r\nStartHTML:00000000\r\nEndHTML:00000000\r\nStartFragment:00000000\r\nEndFragment:00000000\r\n"
      "<html><body>\r\n<!--StartFragment-->\r\n";
  std::size_t startHtml = content.find("<html>");
  std::size_t startFragment = content.size();
  content += html;
  std::size_t endFragment = content.size();
  content += "<!--EndFragment-->\r\n</body>\r\n</html>";
  WriteOffset(content, "StartHTML:", startHtml);
  WriteOffset(content, "EndHTML:", content.size());
  WriteOffset(content, "StartFragment:", startFragment);
  WriteOffset(content, "EndFragment:", endFragment);
  return content;
}

bool oClipboardCopyTo(const std::string& text) { return oPutOnly(CF_TEXT, sNarrowBytes(text)); }
bool oClipboardCopyTo(const std::wstring& text) { return oPutOnly(CF_UNICODETEXT, sWideBytes(text)); }

bool oClipboardCopyFrom(std::string& text) {
  std::string bytes;
  if (!oGet(CF_TEXT, bytes)) return false;
  text = bytes.substr(0, bytes.find('\0'));
  return true;
}

bool oClipboardCopyFrom(std::wstring& text) {
  std::string bytes;
  if (!oGet(CF_UNICODETEXT, bytes)) return false;
  std::wstring out;
  for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
    wchar_t unit = static_cast<wchar_t>(static_cast<unsigned char>(bytes[i]) | (static_cast<unsigned char>(bytes[i + 1]) << 8));
    if (unit == 0) break;
    out += unit;
  }
  text = out;
  return true;
}

bool oClipboardCopyToHTML(const std::string& text, const std::string& html) {
  IClipboardProvider* board = pGetClipboardProvider();
  if (!board || !board->oOpen()) return false;
  if (!board->oEmpty() || !board->oSetData(CF_TEXT, sNarrowBytes(text))) {
    board->Close();
    return false;
  }
  if (guHtmlFormat == 0) guHtmlFormat = RegisterClipboardFormatA("HTML Format");
  bool ok = false;
  if (html.size() < 100000000u - 169) ok = board->oSetData(guHtmlFormat, sClipboardHtmlContent(html) + '\0');
  board->Close();
  return ok;
}
