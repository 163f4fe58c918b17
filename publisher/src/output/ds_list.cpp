#include "output/ds_list.h"

namespace pressel_output {
std::string sInsertAfterDsListLines(const std::string& text, const std::string& scriptLine) {
  static const std::string kStart = "<dslist";
  std::string out;
  out.reserve(text.size() + scriptLine.size());
  std::size_t i = 0;
  while (i < text.size()) {
    // i is the start of a line.
    if (text.compare(i, kStart.size(), kStart) == 0) {
      const std::size_t close = text.find('>', i + kStart.size());
      if (close != std::string::npos) {
        std::size_t end = close + 1;
        if (end < text.size() && text[end] == '\r') ++end;
        if (end < text.size() && text[end] == '\n') {
          out.append(text, i, end + 1 - i);
          out += scriptLine;
          i = end + 1;
          continue;
        }
      }
    }
    const std::size_t lineEnd = text.find('\n', i);
    const std::size_t next = lineEnd == std::string::npos ? text.size() : lineEnd + 1;
    out.append(text, i, next - i);
    i = next;
  }
  return out;
}

std::string sHtmlRefsToXml(const std::string& text) {
  static const std::string kAttr = "filename='";
  auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; };
  std::string out;
  out.reserve(text.size());
  std::size_t nextDot = 0;  // the first "." at or after the last search start
  bool dotKnown = false;
  std::size_t i = 0;
  while (i < text.size()) {
    if (blank(text[i]) && text.compare(i + 1, kAttr.size(), kAttr) == 0) {
      const std::size_t name = i + 1 + kAttr.size();
      if (!dotKnown || nextDot < name) {
        nextDot = text.find('.', name);
        dotKnown = true;
      }
      if (nextDot != std::string::npos && nextDot > name && text.compare(nextDot, 4, ".htm") == 0) {
        out.append(text, i, nextDot - i);
        out += ".xml";
        i = nextDot + 4;
        if (i < text.size() && text[i] == 'l') ++i;
        continue;
      }
    }
    out += text[i];
    ++i;
  }
  return out;
}

std::wstring sSafeStyleLanguage(const std::wstring& language) {
  if (language.size() < 2 || language.size() > 3) return L"en";
  for (wchar_t c : language)
    if (!((c >= L'a' && c <= L'z') || (c >= L'A' && c <= L'Z'))) return L"en";
  return language;
}
}  // namespace pressel_output
