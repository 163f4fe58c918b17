#include "checkin/check_in_names.h"

#include "fundel/convert.h"

#include <array>
#include <cwctype>

namespace devserver {

namespace {

// The longest file name the file systems hold, in bytes, and what the store
// adds to a stem: "_" and a row id of up to ten digits.
constexpr std::size_t kMostNameBytes = 255;
constexpr std::size_t kRowSuffixBytes = 11;

bool oIsControl(wchar_t c) { return c < 0x20 || (c >= 0x7f && c < 0xa0); }

// The formatting characters that turn the order of what is shown: the
// embeddings, overrides and isolates.
bool oIsBidiControl(wchar_t c) {
  return (c >= 0x202a && c <= 0x202e) || (c >= 0x2066 && c <= 0x2069) || c == 0x200e || c == 0x200f ||
         c == 0x061c;
}

// CON, PRN, AUX, NUL, COM1 to COM9 and LPT1 to LPT9, with any extension and
// in any case.
bool oIsDeviceName(const std::wstring& step) {
  std::wstring stem = step.substr(0, step.find(L'.'));
  while (!stem.empty() && stem.back() == L' ') stem.pop_back();
  for (wchar_t& c : stem) c = static_cast<wchar_t>(std::towupper(static_cast<wint_t>(c)));
  for (const wchar_t* device : {L"CON", L"PRN", L"AUX", L"NUL"})
    if (stem == device) return true;
  return stem.size() == 4 && (stem.compare(0, 3, L"COM") == 0 || stem.compare(0, 3, L"LPT") == 0) &&
         stem[3] >= L'1' && stem[3] <= L'9';
}

}  // namespace

bool oIsStorableName(const std::wstring& name) {
  if (name.empty()) return false;
  std::wstring step;
  for (std::size_t i = 0; i <= name.size(); ++i) {
    const wchar_t c = i < name.size() ? name[i] : L'\\';
    if (c == L'\\' || c == L'/') {
      if (step.empty() || step == L"." || step == L".." || oIsDeviceName(step)) return false;
      const std::size_t bytes = sEncodeUTF8(step).size();
      if (bytes + (i == name.size() ? kRowSuffixBytes : 0) > kMostNameBytes) return false;
      step.clear();
      continue;
    }
    if (c == L':' || oIsControl(c) || oIsBidiControl(c)) return false;
    step += c;
  }
  return true;
}

std::wstring sShownName(const std::wstring& name) {
  constexpr std::size_t kMostShown = 80;
  std::wstring shown;
  for (wchar_t c : name.substr(0, kMostShown)) shown += oIsControl(c) || oIsBidiControl(c) ? L'?' : c;
  return name.size() > kMostShown ? shown + L"..." : shown;
}

}  // namespace devserver
