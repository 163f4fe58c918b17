// Lazily built lookup structures of the character replacement.
#pragma once

#include <cstdint>
#include <string_view>

#include "special_chars_data.h"

// Row of the name in the table, or null.
const SEntityRow* pFindEntity(const SEntityRow* table, std::size_t count, std::string_view name);
// Longest name of the general and of the ISO table (8 each).
std::size_t uLongestGeneralName();
std::size_t uLongestIsoName();
// Row number in the general table for each UTF-16 unit, 0xFFFF for none.
const std::uint16_t* pGetEntityIndex();
// 1: may begin an XML name, 2: may continue one, 0: neither.
const std::uint8_t* pGetXmlNameTable();
void FreeCharTables();
