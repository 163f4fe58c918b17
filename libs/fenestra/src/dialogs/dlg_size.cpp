// The kept dialog size: its text and its registry key.
#include <QCoreApplication>

#include "fenestra/dialogs.h"
#include "fundel/strings.h"
#include "fundel/text_tests.h"
#include "startup/qt_text.h"

// Turns a dialog size into the text "width,height" and back, and builds the registry path for it.
// Parsing takes exactly two numbers of at most nine digits, each above 20 and at least 20 below
// the screen's; on failure width and height stay untouched. On a 1920 x 1080 screen "1900,1060"
// passes, "1901,1060" does not.
bool oParseDlgSize(const std::wstring& value, int screenWidth, int screenHeight, DWORD& width, DWORD& height) {
  std::vector<std::wstring> parts;
  SplitString(parts, value, L',');
  if (parts.size() != 2 || !oIsNumber(parts[0]) || !oIsNumber(parts[1])) return false;
  // Digits only, so stoul below meets no sign or point; the length test after it rules out
  // overflow.
  for (const std::wstring& part : parts)
    for (wchar_t c : part)
      if (c < L'0' || c > L'9') return false;
  // Longer numbers than 32 bits cannot fit any screen.
  if (parts[0].size() > 9 || parts[1].size() > 9) return false;
  DWORD w = static_cast<DWORD>(std::stoul(parts[0]));
  DWORD h = static_cast<DWORD>(std::stoul(parts[1]));
  if (w <= 20 || h <= 20) return false;
  if (static_cast<long long>(w) > screenWidth - 20LL || static_cast<long long>(h) > screenHeight - 20LL) return false;
  width = w;
  height = h;
  return true;
}

std::wstring sFormatDlgSize(DWORD width, DWORD height) {
  return std::to_wstring(width) + L"," + std::to_wstring(height);
}

std::wstring sGetProfileKey(const std::wstring& key) {
  return L"Software\\" + sFromQ(QCoreApplication::organizationName()) + L"\\" +
         sFromQ(QCoreApplication::applicationName()) + L"\\" + key;
}
