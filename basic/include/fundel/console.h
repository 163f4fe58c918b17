// Console output: text colours as Windows console attributes (1 blue,
// 2 green, 4 red, 8 intensity; the same four bits shifted by 4 for the
// background), shown as ANSI sequences only when standard output is a
// terminal. There is no console window here: code page and width do nothing.
#pragma once

#include "win/types.h"

void SetConsoleColor(DWORD attribute);
// Whether SetConsoleColor shows anything: standard output is a terminal.
bool oConsoleShowsColour();
void SetConsoleColorDebug();    // 8
void SetConsoleColorError();    // 12
void SetConsoleColorInfo();     // 9
void SetConsoleColorNormal();   // 15, the terminal's own colours
void SetConsoleColorSuccess();  // 10
void SetConsoleColorWarn();     // 14
void SetConsoleCodepageLatin1();
void SetConsoleWidth(DWORD width);

// The ANSI sequence of an attribute ("\x1b[0m" for 7 and 15).
const char* pcAnsiForAttribute(DWORD attribute);
