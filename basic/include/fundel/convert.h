// Conversions between the narrow (8-bit) and the wide (UTF-16) width.
#pragma once

#include <string>

// Widens byte by byte: each byte becomes the UTF-16 unit of the same value.
std::wstring sToWString(const std::string& text);
// Narrows unit by unit: units below 256 stay, every other unit becomes "?".
std::string sToString(const std::wstring& text);
