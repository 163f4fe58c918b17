// The tables and rules of the message boxes.
#include "fenestra/msgbox.h"
#include "fundel/strings.h"

namespace {
// The last number of each button is the code that MsgBoxKeyMap, iMsgBoxReturnCode and
// iMsgBoxKeyEnd also hand back as literals, so both places must change together.
constexpr SMsgBoxButton kYes{1303, L"&Ja", L"&Yes", 6};
constexpr SMsgBoxButton kNo{1300, L"&Nein", L"&No", 7};
constexpr SMsgBoxButton kCancel{2, L"Abbrechen", L"Cancel", 2};
constexpr SMsgBoxButton kOK{1, L"OK", L"OK", 1};
}  // namespace

std::vector<SMsgBoxButton> MsgBoxButtons(UINT templateId) {
  switch (templateId) {
    case 302: return {kYes, kNo, kCancel};
    case 303: return {kYes, {1304, L"Ja, für &alle", L"Yes for &all", 10}, kNo, kCancel};
    case 304:
      // Unlike 303, these texts carry no mnemonic for the two "all" buttons, and MsgBoxKeyMap
      // likewise has no key for them under 304.
      return {kYes, {1304, L"Ja, für alle", L"Yes for all", 10}, kNo, {1301, L"Nein, für alle", L"No for all", 12},
              kCancel};
    case 305: return {kOK, {1302, L"OK, für &alle", L"OK for &all", 11}, kCancel};
    case 306: return {kYes, kNo};
    case 307: return {kOK, kCancel};
    case 308: return {kOK};
    default: return {};
  }
}

std::map<int, int> MsgBoxKeyMap(UINT templateId, eLanguage language) {
  const int yesKey = language == eLangGerman ? 'J' : 'Y';
  switch (templateId) {
    case 302:
    case 304:
    case 306: return {{yesKey, 6}, {'N', 7}};
    case 303: return {{'A', 10}, {yesKey, 6}, {'N', 7}};
    case 305: return {{'A', 11}};
    default: return {};
  }
}

// 305, 307 and 308 have an OK button and give 1; 302 to 304 and 306 give 6 for Yes.
int iMsgBoxReturnCode(UINT templateId) { return templateId >= 305 && templateId != 306 ? 1 : 6; }

bool oMsgBoxHasCheckBox(UINT templateId) { return templateId == 307 || templateId == 308; }

int iMsgBoxKeyEnd(UINT templateId, const std::map<int, int>& keyMap, int key) {
  constexpr int kEscape = 0x01000000, kReturn = 0x01000004, kEnter = 0x01000005;  // Qt key codes
  // 306 has no Cancel button, so Escape answers No there.
  if (key == kEscape) return templateId == 306 ? 7 : 2;
  if (key == kReturn || key == kEnter) return iMsgBoxReturnCode(templateId);
  auto it = keyMap.find(key);
  // 0 means that the key does not end the box.
  return it == keyMap.end() ? 0 : it->second;
}

std::wstring sWrapWideWords(const std::wstring& text, int limit,
                            const std::function<int(const std::wstring&)>& width) {
  if (limit <= 0 || width(text) <= limit) return text;
  std::vector<std::wstring> words;
  SplitString(words, text, L' ');
  std::wstring out;
  for (std::size_t i = 0; i < words.size(); ++i) {
    if (i > 0) out.push_back(L' ');
    const std::wstring& word = words[i];
    const int w = width(word);
    if (w <= limit) {
      out += word;
      continue;
    }
    // An overwide word is cut by character count, not by measured pieces. With a width of 250 and
    // a limit of 100, n is 3; ten characters then give c = 3 and pieces of 3, 3 and 4, the last
    // taking the remainder.
    const std::size_t n = static_cast<std::size_t>(w / limit + 1);
    const std::size_t c = word.size() / n;
    std::size_t pos = 0;
    for (std::size_t piece = 0; piece + 1 < n; ++piece, pos += c) out += word.substr(pos, c) + L"\n";
    out += word.substr(pos);
  }
  return out;
}
