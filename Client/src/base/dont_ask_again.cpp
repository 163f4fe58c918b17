#include "quillon/base/dont_ask_again.h"

#include <algorithm>
#include <cwchar>

void ParseDontAskAgain(const std::wstring& text, std::set<DWORD>& ids) {
  std::size_t start = 0;
  while (start <= text.size()) {
    const std::size_t comma = std::min(text.find(L',', start), text.size());
    const std::wstring part = text.substr(start, comma - start);
    if (!part.empty()) ids.insert(static_cast<DWORD>(std::wcstoul(part.c_str(), nullptr, 10)));
    start = comma + 1;
  }
}

std::wstring sJoinDontAskAgain(const std::set<DWORD>& ids) {
  std::wstring text;
  for (DWORD id : ids) text += (text.empty() ? L"" : L",") + std::to_wstring(id);
  return text;
}
