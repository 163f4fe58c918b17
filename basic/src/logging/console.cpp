#include "fundel/console.h"

#include <unistd.h>

#include <cstdio>
#include <string>

const char* pcAnsiForAttribute(DWORD attribute) {
  static thread_local std::string sequence;
  attribute &= 0xFF;
  if (attribute == 7 || attribute == 15) return "\x1b[0m";
  auto colour = [](DWORD bits) { return ((bits & 4) ? 1 : 0) | ((bits & 2) ? 2 : 0) | ((bits & 1) ? 4 : 0); };
  DWORD fg = attribute & 0xF, bg = attribute >> 4;
  sequence = "\x1b[0;" + std::to_string(((fg & 8) ? 90 : 30) + colour(fg));
  if (bg != 0) sequence += ";" + std::to_string(((bg & 8) ? 100 : 40) + colour(bg));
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
