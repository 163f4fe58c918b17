// Colours as Windows RGB values (red in the lowest byte); all 32 bits set
// stands for no colour. Names (CSS Color Module Level 4, "transparent",
// "none", "clear", "amber" and a few German names), #hex, rgb(a) and hsl(a)
// texts, and the grey level of a colour.
//
// The colour-name table is filled on the first lookup and emptied by
// BasicCleanUp; lookups, the fill and the clean-up may run on any threads.
#pragma once

#include <string>

#include "win/types.h"

constexpr COLORREF gcNoColor = 0xFFFFFFFFu;

// True and the colour when the name (blanks and "-" removed, case kept) is in the table.
bool oGetColorByName(const std::string& name, DWORD& color);
// True and the colour when the text is a colour; the colour is unchanged on false.
bool oParseColor(const std::string& text, DWORD& color);
bool oParseColor(const std::wstring& text, DWORD& color);
// 0.3 red + 0.59 green + 0.11 blue, each channel as a share of 255 (at most 1).
double dConvertRGB2Grayscale(COLORREF color);
double dConvertRGB2Grayscale(DWORD red, DWORD green, DWORD blue);

// Frees the basic library's lazily built tables (the colour-name table); the
// next lookup fills it again.
void BasicCleanUp();
