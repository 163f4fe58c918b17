// Constant tables of the SGML and XML character replacement.
#pragma once

#include <cstddef>
#include <cstdint>

struct SEntityRow {
  const char* pcName;
  std::uint16_t uValue;
};

struct SCharRange {
  std::uint16_t uFirst, uLast;  // inclusive
};

// Sorted by name (byte order); 498 and 969 rows.
extern const SEntityRow gaGeneralEntities[];
extern const std::size_t guGeneralEntityCount;
extern const SEntityRow gaIsoEntities[];
extern const std::size_t guIsoEntityCount;

extern const SCharRange gaXmlNameStart[];
extern const std::size_t guXmlNameStartCount;
extern const SCharRange gaXmlNameChar[];
extern const std::size_t guXmlNameCharCount;
