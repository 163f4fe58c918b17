// Readers of style values: lengths, plain numbers, dash lists and colours.
//
// Numbers are read as the C library reads decimals in the C locale (blanks,
// sign, digits, point, exponent), whatever the process locale; hexadecimal
// numbers, inf, nan and results that are not finite read as 0.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "win/types.h"

class CXmlNode;

// The decimal number at the start of the text; 0 when there is none.
double dCssNumber(std::string_view text);

// Points: px (and any value when pixels is set) counts 0.75; em and ex set
// *relative and give the factor, or count 9.6 points without it; anything
// else is points.
double dGetLength(const std::string& text, bool* relative, bool pixels);
// The number, or the default when the text holds anything but "-.0-9".
double dGetPlainNumber(const std::string& text, double fallback);
// Comma-separated pixel lengths in points.
std::vector<double> vParseDashArray(const std::string& text);
// An SVG length attribute in points: pixels unless it holds "pt"; 0 when
// absent or holding nan, ind or inf.
double dGetLengthAttrib(const CXmlNode& element, const char* name);

// "#rgb", "#rrggbb", "rgb(r, g, b)", "url(#name)" (a tiling pattern of the
// document, its index negated; 0 when it has none) or a colour name.
// Throws 38304 for an unknown name, 38301 for a malformed rgb().
DWORD uGetColorFromTextA(const std::string& text);
DWORD uGetColorFromTextW(const std::wstring& text);
