#include "fundel/console.h"

#include <unistd.h>

#include <cstdio>
#include <string>

const char* pcAnsiForAttribute(DWORD attribute) {
  static thread_local std::string sequence;
  attribute &= 0xFF;
  if (attribute == 7 || attribute == 15) return "\x1b[0m";
  // The bits of a console colour: blue, green, red, bright; the terminal's
  // colour numbers count red, green, blue.
  constexpr DWORD kBlue = 1, kGreen = 2, kRed = 4, kBright = 8;
  auto colour = [](DWORD bits) {
    return ((bits & kRed) ? 1 : 0) | ((bits & kGreen) ? 2 : 0) | ((bits & kBlue) ? 4 : 0);
  };
  DWORD fg = attribute & 0xF, bg = attribute >> 4;
  sequence = "\x1b[0;" + std::to_string(((fg & kBright) ? 90 : 30) + colour(fg));
  if (bg != 0) sequence += ";" + std::to_string(((bg & kBright) ? 100 : 40) + colour(bg));
  sequence += "m";
  return sequence.c_str();
}

bool oConsoleShowsColour() { return isatty(STDOUT_FILENO) != 0; }

void SetConsoleColor(DWORD attribute) {
  if (!oConsoleShowsColour()) return;
  std::fputs(pcAnsiForAttribute(attribute), stdout);
  std::fflush(stdout);
}

void SetConsoleColorDebug() { SetConsoleColor(8); }
void SetConsoleColorError() { SetConsoleColor(12); }
void SetConsoleColorInfo() { SetConsoleColor(9); }
void SetConsoleColorNormal() { SetConsoleColor(15); }
void SetConsoleColorSuccess() { SetConsoleColor(10); }
void SetConsoleColorWarn() { SetConsoleColor(14); }
void SetConsoleCodepageLatin1() {}
void SetConsoleWidth(DWORD) {}
