// The INI reader behind GetIniSecItems.
#pragma once

#include <string>
#include <string_view>
#include <vector>

// Appends the entries of the first section named `section` (without case) in
// INI text: one per non-blank line, key and value trimmed around the first
// "=" ("key=value", or the line itself without "="); comment lines (";")
// included as they stand. False when the section does not exist.
bool oParseIniSection(std::string_view content, std::string_view section, std::vector<std::string>& entries);
