#include "fundel/message_list.h"

#include <map>

#include "fundel/messages.h"

namespace {

std::string sNarrow(const std::wstring& text) {
  std::string out;
  for (wchar_t c : text) out += c < 128 ? static_cast<char>(c) : '?';
  return out;
}

void CheckText(const SListedMessage& m, eLanguage language, const wchar_t* listed, std::string& faults) {
  const std::string name = m.pcName;
  if (listed == nullptr || *listed == L'\0') {
    faults += name + ": no text in language " + std::to_string(language) + "\n";
    return;
  }
  const std::wstring answered = sGetErrorTextW(hGetErrorModul(m.id), language, m.id);
  std::wstring expected = listed;
  ReplParam(expected, nullptr, nullptr, nullptr, nullptr);
  if (answered != expected)
    faults += name + " (" + std::to_string(m.id.uValue) + "): answered \"" + sNarrow(answered) + "\"\n";
}

}  // namespace

std::string sMessageListFaults(std::span<const SListedMessage> list) {
  std::string faults;
  std::map<DWORD, const char*> names;
  for (const SListedMessage& m : list) {
    auto [at, added] = names.emplace(m.id.uValue, m.pcName);
    if (!added) faults += std::string(m.pcName) + " has the number of " + at->second + "\n";
    CheckText(m, eLangGerman, m.pcGerman, faults);
    CheckText(m, eLangEnglish, m.pcEnglish, faults);
  }
  return faults;
}
